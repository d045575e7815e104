// The program's events held until the output that shows them has come. A
// run on a file writes its output in blocks, held until the program reads
// or has 64 KiB of them, while its solver tells each step at once: here a
// step waits until the output that shows it has arrived (its trace line;
// for the exchanged system, the prompts before it), and every event after
// it waits behind it, in order, so that the charts and the dialogue never
// run ahead of the terminal, and a run stopped in the middle ends on both
// at the same line. The program follows each step with where its standard
// output stands (['output-reached', written]); the step is shown once that
// many bytes have been received.
//
//   held.hold(['swept', 1, 1, 2.25, 2.25, false, false], { placed: true });
//   held.reached(130);  // its trace line ends at byte 130
//   held.hold(['solve-failure', '...'], { placed: false });
//   held.shown(128)     // []: the block received ends before it
//   held.shown(256)     // [['swept', 1, 1, ...], ['solve-failure', '...']]
export class ShownSteps {
  // The events not yet taken, oldest first: a step with the bytes that
  // show it (null until the program says), another event with none.
  #held = [];

  // Whether any event waits: then every later one waits behind it.
  get holding() {
    return this.#held.length > 0;
  }

  // placed: the event is a step the program places in its output.
  hold(event, { placed }) {
    this.#held.push({ event, placed, due: null });
  }

  // The program's standard output stands at `written` bytes: the steps
  // told since the last such call are shown by the output up to there.
  reached(written) {
    for (let index = this.#held.length - 1; index >= 0; --index) {
      const held = this.#held[index];
      if (!held.placed || held.due !== null) break;
      held.due = written;
    }
  }

  // Takes out the events, in order, that `received` bytes of standard
  // output show: each step shown, and each other event after them.
  shown(received) {
    let count = 0;
    const isShown = ({ placed, due }) => !placed || (due !== null && due <= received);
    while (count < this.#held.length && isShown(this.#held[count])) count += 1;
    return this.#held.splice(0, count).map(({ event }) => event);
  }

  // Takes out every event: the program has sent all it will.
  all() {
    const events = this.#held.map(({ event }) => event);
    this.#held = [];
    return events;
  }

  // Forgets the events whose output will never come (the run was stopped).
  drop() {
    this.#held = [];
  }
}
