// "Compartilhar": a link to the page that replays this run's session, every
// key typed at the terminal (its lines, and a Ctrl-Z or Ctrl-D where one
// was pressed), compressed into the address's fragment (share_link.js).
// The page opened from such a link types the same keys at the same prompts
// (sessionKeys); opened without a fragment it starts as ever, and with a
// damaged one it says so and starts as ever.
import { readShareFragment, shareLink } from './share_link.js';

// The keys of a session's text, one piece for each prompt: each line with
// its line end, or up to a Ctrl-Z or a Ctrl-D.
//
//   sessionKeys('2\n4 1 9\n1\x1a')   ['2\n', '4 1 9\n', '1\x1a']
function sessionKeys(text) {
  // eslint-disable-next-line no-control-regex -- Ctrl-Z and Ctrl-D end a line too
  return text.split(/(?<=[\n\x1a\x04])/).filter((piece) => piece !== '');
}

// What the page's address asks for: {keys} to replay, {error} for a
// damaged or too long link (in Portuguese), or null for none.
/**
 * @param {string} fragment
 * @returns {Promise<{ keys: string[], error?: undefined } | { error: string, keys?: undefined } | null>}
 */
export async function linkedSession(fragment) {
  const shared = await readShareFragment(fragment);
  if (shared === null || shared.error) return shared;
  return { keys: sessionKeys(shared.answers) };
}

export class ShareView {
  #field;
  #note;

  // sessionText(): the keys typed in the run so far, as text.
  /**
   * @param {{ button: HTMLElement, field: HTMLInputElement, copy: HTMLButtonElement, note: HTMLElement }} elements
   * @param {{ sessionText: () => string }} session
   */
  constructor({ button, field, copy, note }, { sessionText }) {
    this.#field = field;
    this.#note = note;
    button.addEventListener('click', async () => {
      const text = sessionText();
      if (text === '') {
        field.value = '';
        copy.disabled = true;
        note.textContent = 'Nada foi digitado no terminal nesta execução: o link guarda o que se digita nele.';
        return;
      }
      field.value = await shareLink(document.location.href, text);
      copy.disabled = false;
      note.textContent = 'Quem abrir este link verá a mesma sessão, digitada de novo no terminal.';
      field.focus();
      field.select();
    });
    copy.addEventListener('click', () => this.#copy());
  }

  async #copy() {
    this.#field.select();
    try {
      await navigator.clipboard.writeText(this.#field.value);
      this.#note.textContent = 'Link copiado.';
    } catch {
      this.#note.textContent = 'O navegador não deixou copiar: o link está selecionado, copie-o com Ctrl-C.';
    }
  }
}
