// "Colar sistema": a box to paste a system from a spreadsheet into
// (paste_parser.js reads it), and a button that types it at the terminal
// in a new run, onPaste(lines), up to the relaxation prompt; a malformed
// row is named, with why, in a message under the box, and nothing runs.
import { parsePastedSystem } from './paste_parser.js';

export class PasteView {
  #box;
  #message;

  /**
   * @param {{ box: HTMLTextAreaElement, button: HTMLElement, message: HTMLElement }} elements
   * @param {{ onPaste: (lines: string[]) => void }} events
   */
  constructor({ box, button, message }, { onPaste }) {
    this.#box = box;
    this.#message = message;
    button.addEventListener('click', () => {
      const pasted = parsePastedSystem(box.value);
      if (pasted.error !== undefined) {
        this.#say(pasted.error, true);
        box.focus();
        return;
      }
      this.#say(
        `Sistema de ${pasted.rows.length} equações digitado no terminal: responda agora o fator de relaxação.`,
        false,
      );
      onPaste(pasted.answers.replace(/\n$/, '').split('\n'));
    });
    box.addEventListener('input', () => {
      if (box.getAttribute('aria-invalid') === 'true') this.#say('', false);
    });
  }

  #say(text, invalid) {
    this.#message.textContent = text;
    this.#message.classList.toggle('error', invalid);
    this.#box.setAttribute('aria-invalid', String(invalid));
  }
}
