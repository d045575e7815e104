// The lines typed in a run, each as the terminal's line discipline sent it
// to the program, and which of them the program read last: after a typing
// slip ends the program, the line it was reading holds the bad token, and
// a new run can start from the other lines, typed again.
//
// Example: typed('2\n'), typed('4 1,5 9\n'), the program reads piece 1
// and stops: badLine is '4 1,5 9', linesWithoutTheBadOne ['2'] and text
// '2\n4 1,5 9\n'.
export class TypedLines {
  #lines = [];
  #lastRead = -1;
  #ended = false;

  // `text`: what was sent, its line end (or Ctrl-Z) included.
  /** @param {string} text */
  typed(text) {
    this.#lines.push(text);
  }

  // Ctrl-D ended the input.
  ended() {
    this.#ended = true;
  }

  // Every key that reached the program, as text: the lines with their line
  // ends, a Ctrl-Z as 0x1A, a Ctrl-D that ended the input as 0x04.
  /** @returns {string} */
  get text() {
    return this.#lines.join('') + (this.#ended ? '\x04' : '');
  }

  // The program's read took from piece `number` (the order they were sent in).
  /** @param {number} number of the piece read */
  read(number) {
    this.#lastRead = number;
  }

  /** @returns {string | null} */
  get badLine() {
    const line = this.#lines[this.#lastRead];
    return line === undefined ? null : withoutLineEnd(line);
  }

  // Every line typed, but the one last read, without line ends: the
  // answers for a new run.
  /** @returns {string[]} */
  get linesWithoutTheBadOne() {
    return this.#lines.filter((_, index) => index !== this.#lastRead).map(withoutLineEnd);
  }
}

function withoutLineEnd(text) {
  // eslint-disable-next-line no-control-regex -- Ctrl-Z ends a line too
  return text.replace(/[\n\x1a]+$/, '');
}
