// The terminal's line discipline, as a terminal gives the program its
// input: what is typed is echoed and collects in a line that Backspace
// edits, and Enter sends the line with its line end. Ctrl-Z sends the line
// so far and the byte 0x1A (the program's end of input, shown as ^Z); Ctrl-D
// sends the line so far and ends the input, so that every later read gets
// nothing. Ctrl-C interrupts the program, as a terminal's does: it shows
// ^C and calls interrupt(); nothing after it is input. Keys typed while the
// program computes wait in the same way.
//
// receive() takes what the terminal widget reports for the keys (its onData
// text); echo(text) is called with what goes on the screen, deliver(bytes)
// with each piece of input for the program, end() once, at the end of the
// input. Example: receive('3'), receive('\x7f'), receive('2'), receive('\r')
// echoes '3', '\b \b', '2', '\r\n' and delivers the bytes of '2\n'.

const Enter = '\r';
const Backspaces = new Set(['\x7f', '\b']);
const CtrlZ = '\x1a';
const CtrlD = '\x04';
const CtrlC = '\x03';

export class LineDiscipline {
  #line = [];
  #ended = false;
  #echo;
  #deliver;
  #end;

  #interrupt;

  /** @param {{ echo: (text: string) => void, deliver: (bytes: Uint8Array) => void, end: () => void, interrupt?: () => void }} sides */
  constructor({ echo, deliver, end, interrupt = () => {} }) {
    this.#echo = echo;
    this.#deliver = deliver;
    this.#end = end;
    this.#interrupt = interrupt;
  }

  /** @returns {boolean} */
  get ended() {
    return this.#ended;
  }

  /** @param {string} data */
  receive(data) {
    // A key that is not a character (an arrow, a function key) comes as
    // one escape sequence: it is not input for this program.
    if (data.startsWith('\x1b')) return;
    for (const character of data) {
      if (this.#ended) return;
      this.#receiveOne(character);
    }
  }

  #receiveOne(character) {
    if (character === Enter || character === '\n') {
      this.#echo('\r\n');
      this.#send('\n');
    } else if (Backspaces.has(character)) {
      if (this.#line.length > 0) {
        this.#line.pop();
        this.#echo('\b \b');
      }
    } else if (character === CtrlZ) {
      this.#echo('^Z');
      this.#send(CtrlZ);
    } else if (character === CtrlC) {
      this.#echo('^C\r\n');
      this.#ended = true;
      this.#interrupt();
    } else if (character === CtrlD) {
      if (this.#line.length > 0) this.#send('');
      this.#ended = true;
      this.#end();
    } else if (character >= ' ') {
      this.#line.push(character);
      this.#echo(character);
    }
    // Other control characters are not input for this program.
  }

  #send(ending) {
    const text = this.#line.join('') + ending;
    this.#line = [];
    this.#deliver(new TextEncoder().encode(text));
  }
}
