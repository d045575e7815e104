// The panel below the terminal that explains, in Portuguese, how a solve
// or the run ended in failure (run_explanation.js), with a button to start
// again from the lines typed when that can help.
export class ExplanationView {
  #panel;
  #onRestart;

  constructor(panel, { onRestart }) {
    this.#panel = panel;
    this.#onRestart = onRestart;
  }

  show(explanation) {
    const title = document.createElement('h2');
    title.id = 'explanation-title';
    title.textContent = explanation.title;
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
