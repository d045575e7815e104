// The program's standard input as the page gives it, inside the worker
// that runs the program: pieces (a typed line each, or a whole file of
// answers) that the program's reads take in order, a read taking at most
// one piece, as a terminal gives one line a read.
//
// read(into) answers the host's read (src/console/platform/web_host_imports.js):
// the number of bytes put into `into`, 0 once the input has ended and
// nothing is left, or, when nothing is there yet, a Promise of that number
// which settles when a piece is given or the input ends. Each piece has a
// number, from 0 in the order given; onRead(number) is called when a read
// first takes from a piece, so the page knows which typed line held a bad
// token. onWait() is called each time a read has to wait.
//
// A read may also be held back, before it takes anything, while
// holdRead() gives a Promise: the worker holds the program there while the
// page is behind with what it was sent (a read is the one place the
// program can wait). Holding a read changes nothing the program writes.
//
// Example: supply(bytes of '2\n'), then read(a 4-byte buffer) puts '2\n'
// there and gives 2, after onRead(0); a second read waits.
/**
 * @typedef {object} InputQueueEvents
 * @property {() => void} [onWait] a read has to wait
 * @property {(piece: number) => void} [onRead] a read first takes from the piece numbered so
 * @property {() => Promise<void> | null} [holdRead] a Promise to hold the next read until, or null
 */
export class InputQueue {
  /** @type {{ number: number, bytes: Uint8Array }[]} */
  #pieces = [];
  #given = 0;
  #lastRead = -1;
  #ended = false;
  /** @type {(() => void) | null} */
  #waiting = null;
  #onWait;
  #onRead;
  #holdRead;

  /** @param {InputQueueEvents} events */
  constructor({ onWait = () => {}, onRead = () => {}, holdRead = () => null } = {}) {
    this.#onWait = onWait;
    this.#onRead = onRead;
    this.#holdRead = holdRead;
  }

  // Gives the program `bytes`, unless the input has already ended. An
  // empty piece is nothing and has no number.
  /** @param {Uint8Array} bytes */
  supply(bytes) {
    if (this.#ended || bytes.length === 0) return;
    this.#pieces.push({ number: this.#given++, bytes });
    this.#wakeReader();
  }

  end() {
    this.#ended = true;
    this.#wakeReader();
  }

  /**
   * @param {Uint8Array} into
   * @returns {number | Promise<number>}
   */
  read(into) {
    const held = this.#holdRead();
    if (held) return held.then(() => this.read(into));
    if (this.#pieces.length > 0 || this.#ended) return this.#take(into);
    this.#onWait();
    return new Promise((resolve) => {
      this.#waiting = () => resolve(this.#take(into));
    });
  }

  #wakeReader() {
    const waiting = this.#waiting;
    this.#waiting = null;
    if (waiting) waiting();
  }

  #take(into) {
    if (this.#pieces.length === 0) return 0;
    const first = this.#pieces[0];
    if (first.number !== this.#lastRead) {
      this.#lastRead = first.number;
      this.#onRead(first.number);
    }
    const count = Math.min(first.bytes.length, into.length);
    into.set(first.bytes.subarray(0, count));
    if (count === first.bytes.length) this.#pieces.shift();
    else first.bytes = first.bytes.subarray(count);
    return count;
  }
}
