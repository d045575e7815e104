// The host a run of the program is created with (the module's
// Module.host, src/console/platform/web_host_imports.js): it answers the
// program's reads from the input it is given and hands on what the program
// writes.
//
//   read(into)            the first piece given and not yet read (a typed
//                         line, or a whole file), at most into.length of
//                         it, as a terminal gives one line a read; when
//                         there is none yet, a Promise that settles when one
//                         is given or the input ends; 0 at the end.
//   write(stream, memory, offset, length)
//                         a copy of the bytes memory[offset, offset+length)
//                         to output(stream, copy): stream 1 is standard
//                         output, 2 standard error.
//   isTerminal(stream)    as the run was made: a terminal, or a file.
//
// Example: a host for a file of answers, new ProgramHost({terminal: false,
// output}), is given the file with supply(bytes) and endInput() before the
// run starts; the program then reads it as it would read a file.
export class ProgramHost {
  #pending = [];
  #ended = false;
  #waiting = null;
  #terminal;
  #output;
  #onWait;

  // onWait(): called each time the program has to wait for input.
  constructor({ terminal, output, onWait = () => {} }) {
    this.#terminal = terminal;
    this.#output = output;
    this.#onWait = onWait;
  }

  supply(bytes) {
    if (this.#ended || bytes.length === 0) return;
    this.#pending.push(bytes);
    this.#wakeReader();
  }

  endInput() {
    this.#ended = true;
    this.#wakeReader();
  }

  // Called by the program.
  read(into) {
    if (this.#pending.length > 0 || this.#ended) return this.#take(into);
    this.#onWait();
    return new Promise((resolve) => {
      this.#waiting = () => resolve(this.#take(into));
    });
  }

  write(stream, memory, offset, length) {
    this.#output(stream, memory.slice(offset, offset + length));
    return length;
  }

  isTerminal() {
    return this.#terminal;
  }

  #wakeReader() {
    const waiting = this.#waiting;
    this.#waiting = null;
    if (waiting) waiting();
  }

  #take(into) {
    if (this.#pending.length === 0) return 0;
    const first = this.#pending[0];
    const count = Math.min(first.length, into.length);
    into.set(first.subarray(0, count));
    if (count === first.length) this.#pending.shift();
    else this.#pending[0] = first.subarray(count);
    return count;
  }
}
