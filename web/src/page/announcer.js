// What a screen reader is told of the terminal: each prompt when the
// program waits for an answer, the solution line, the failure messages and
// the end of the run, each as an entry of a polite live region (role log).
// Its last `limit` entries are kept, however long the run: a reader is
// told every prompt, not the first or last screenful.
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

  /** @param {string} text */
  announce(text) {
    const entry = document.createElement('p');
    entry.textContent = text;
    this.#region.append(entry);
    while (this.#region.childElementCount > this.#limit) this.#region.firstElementChild?.remove();
  }

  clear() {
    this.#region.replaceChildren();
  }
}
