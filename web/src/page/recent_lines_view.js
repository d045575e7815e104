// The last lines on the terminal as text, for a reader without the mouse:
// a button opens a region (focusable, so the arrow keys and a screen
// reader read it) that holds the terminal's last rows, the answers typed
// among them, and follows them while it is open.
const Shown = 24;

export class RecentLinesView {
  #toggle;
  #panel;
  #lines;

  // lines(count): the terminal's last `count` lines, as text.
  /**
   * @param {HTMLElement} toggle
   * @param {HTMLElement} panel
   * @param {{ lines: (count: number) => string[] }} source
   */
  constructor(toggle, panel, { lines }) {
    this.#toggle = toggle;
    this.#panel = panel;
    this.#lines = lines;
    toggle.addEventListener('click', () => this.#setOpen(panel.hidden));
  }

  #setOpen(open) {
    this.#panel.hidden = !open;
    this.#toggle.setAttribute('aria-expanded', String(open));
    this.#toggle.textContent = open ? 'Esconder as últimas linhas' : 'Ler as últimas linhas';
    this.refresh();
    if (open) this.#panel.focus();
  }

  // Shows the terminal's last lines again, if the region is open.
  refresh() {
    if (this.#panel.hidden) return;
    this.#panel.textContent = this.#lines(Shown).join('\n');
  }
}
