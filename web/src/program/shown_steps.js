// The solver's steps that the output received so far shows. A run on a
// file writes its output in blocks, held until the program reads or has
// 64 KiB of them, while its solver tells each step at once: here a step
// waits until the output that shows it has arrived (its trace line; for
// the exchanged system, the prompts before it), so that the charts never
// show a sweep the terminal has not, and a run stopped in the middle ends
// on both at the same line. The program follows each step with where its
// standard output stands (['output-reached', written]); the step is shown
// once that many bytes have been received.
//
//   steps.hold(['swept', 1, 1, 2.25, 2.25, false, false]);
//   steps.reached(130);  // its trace line ends at byte 130
//   steps.shown(128)     // []: the block received ends before it
//   steps.shown(256)     // [['swept', 1, 1, ...]]
export class ShownSteps {
  // The steps not yet shown, oldest first, each with the bytes that show
  // it (null until the program says).
  #held = [];

  hold(step) {
    this.#held.push({ step, due: null });
  }

  // The program's standard output stands at `written` bytes: the steps
  // told since the last such call are shown by the output up to there.
  reached(written) {
    for (let index = this.#held.length - 1; index >= 0 && this.#held[index].due === null; --index) {
      this.#held[index].due = written;
    }
  }

  // Takes out the steps, in order, that `received` bytes of standard
  // output show.
  shown(received) {
    let count = 0;
    while (count < this.#held.length && this.#held[count].due !== null && this.#held[count].due <= received) count += 1;
    return this.#held.splice(0, count).map(({ step }) => step);
  }

  // Forgets the steps whose output will never come (the run was stopped).
  drop() {
    this.#held = [];
  }
}
