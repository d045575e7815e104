// The panel below the terminal that explains, in Portuguese, how a solve
// or the run ended in failure (run_explanation.js), with a button to start
// again from the lines typed when that can help. Shown below the window
// (the fold of a laptop's screen) to a person at the terminal, it is
// scrolled into view as far as the terminal keeps its last rows, where the
// program waits, in view.

// The height of the terminal's bottom that stays in view: some 8 rows.
const KeptTerminal = 160;

export class ExplanationView {
  #panel;
  #terminal;
  #onRestart;

  // terminal: the terminal's box, above the panel.
  /**
   * @param {HTMLElement} panel
   * @param {{ terminal: HTMLElement, onRestart: () => void }} options
   */
  constructor(panel, { terminal, onRestart }) {
    this.#panel = panel;
    this.#terminal = terminal;
    this.#onRestart = onRestart;
  }

  // The button that starts again from the lines typed, while it shows.
  /** @returns {HTMLButtonElement | null} */
  get restartButton() {
    return this.#panel.querySelector('#restart-with-typed-lines');
  }

  // intoView: whether to scroll it into view (not while a file of answers
  // runs, whose failed solves come and go). keepInView: the same
  // explanation told more fully; if it stood whole in view, it stays so.
  /**
   * @param {import('./run_explanation.js').Explanation} explanation
   * @param {{ intoView?: boolean, keepInView?: boolean }} [options]
   */
  show(explanation, { intoView = true, keepInView = false } = {}) {
    const wasInView =
      keepInView && !this.#panel.hidden && this.#panel.getBoundingClientRect().bottom <= window.innerHeight;
    // A note, one line and no paragraphs, is a line of text, not a heading.
    const title = document.createElement(explanation.paragraphs.length > 0 ? 'h2' : 'p');
    title.id = 'explanation-title';
    title.textContent = explanation.title;
    /** @type {HTMLElement[]} */
    const parts = [title, ...explanation.paragraphs.map((text) => paragraph(text))];
    if (explanation.restart) {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = 'restart-with-typed-lines';
      button.textContent = 'Recomeçar com as linhas digitadas';
      button.addEventListener('click', () => this.#onRestart());
      parts.push(button);
    }
    this.#panel.replaceChildren(...parts);
    this.#panel.hidden = false;
    if (intoView || wasInView) this.#bringIntoView();
  }

  #bringIntoView() {
    const below = this.#panel.getBoundingClientRect().bottom - window.innerHeight;
    const room = this.#terminal.getBoundingClientRect().bottom - KeptTerminal;
    const by = Math.ceil(Math.min(below, room));
    if (by > 0) window.scrollBy({ top: by });
  }

  clear() {
    this.#panel.hidden = true;
    this.#panel.replaceChildren();
  }
}

function paragraph(text) {
  const element = document.createElement('p');
  element.textContent = text;
  return element;
}
