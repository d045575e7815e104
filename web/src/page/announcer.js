// What a screen reader is told of the terminal: the entries of a polite
// live region (role log), added a few at a time, when the program waits
// for the person or the run ends (dialogue_state.js says what: each
// prompt with its meaning, the solution, a failure and its explanation, a
// summary of a run on a file), never the trace in between. Its last
// `limit` entries are kept, however long the run.
export class Announcer {
  #region;
  #limit;

  /**
   * @param {HTMLElement} region
   * @param {number} [limit]
   */
  constructor(region, limit = 60) {
    this.#region = region;
    this.#limit = limit;
  }

  // Adds each of `texts` as an entry, in order: the last is heard last.
  /** @param {...string} texts */
  announce(...texts) {
    for (const text of texts) {
      const entry = document.createElement('p');
      entry.textContent = text;
      this.#region.append(entry);
    }
    while (this.#region.childElementCount > this.#limit) this.#region.firstElementChild?.remove();
  }

  clear() {
    this.#region.replaceChildren();
  }
}
