// How far the page may fall behind the program: the worker counts the
// bytes of output it has sent, the page acknowledges those its terminal has
// drawn, and while more than `limit` bytes are unacknowledged the program's
// next read is held (input_queue.js). A file of answers runs at the pace
// the page can show it, with a bounded backlog, instead of burying the
// page under output it cannot draw.
//
// Example: with limit 10, sent(12) closes it: hold() gives a Promise that
// acknowledged(4) settles, since 8 bytes are then outstanding.
export class OutputCredit {
  #outstanding = 0;
  #limit;
  /** @type {(() => void)[]} */
  #waiting = [];

  /** @param {number} limit bytes */
  constructor(limit) {
    this.#limit = limit;
  }

  /** @param {number} bytes */
  sent(bytes) {
    this.#outstanding += bytes;
  }

  /** @param {number} bytes */
  acknowledged(bytes) {
    this.#outstanding -= bytes;
    if (this.#outstanding <= this.#limit) {
      const waiting = this.#waiting;
      this.#waiting = [];
      for (const resume of waiting) resume();
    }
  }

  // null while the page keeps up; else a Promise that settles when it has.
  /** @returns {Promise<void> | null} */
  hold() {
    if (this.#outstanding <= this.#limit) return null;
    return new Promise((resume) => this.#waiting.push(resume));
  }
}
