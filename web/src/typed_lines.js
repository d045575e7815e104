// The lines typed in a run, each as the terminal's line discipline sent it
// to the program, and which of them the program read last: after a typing
// slip ends the program, the line it was reading holds the bad token, and
// a new run can start from the other lines, typed again.
//
// Example: typed('2'), typed('4 1,5 9'), the program reads piece 1 and
// stops: badLine is '4 1,5 9' and linesWithoutTheBadOne ['2'].
export class TypedLines {
  #lines = [];
  #lastRead = -1;

  // `text`: what was sent, its line end (or Ctrl-Z) included.
  typed(text) {
    this.#lines.push(text);
  }

  // The program's read took from piece `number` (the order they were sent in).
  read(number) {
    this.#lastRead = number;
  }

  get badLine() {
    const line = this.#lines[this.#lastRead];
    return line === undefined ? null : withoutLineEnd(line);
  }

  // Every line typed, but the one last read, without line ends: the
  // answers for a new run.
  get linesWithoutTheBadOne() {
    return this.#lines.filter((_, index) => index !== this.#lastRead).map(withoutLineEnd);
  }
}

function withoutLineEnd(text) {
  return text.replace(/[\n\x1a]+$/, '');
}
