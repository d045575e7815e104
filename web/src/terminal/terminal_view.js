// The terminal the program talks through: xterm.js draws it, fitted to
// its box (@xterm/addon-fit) but never wider than 80 columns, the
// program's own width; on a narrow screen its lines wrap. Tab leaves it as
// it leaves any field, so the page is used with the keyboard alone.
// Standard error shows in red (terminal_theme.js). What it is given is
// drawn once a frame (frame_writes.js).
import { FitAddon } from '@xterm/addon-fit';
import { Terminal } from '@xterm/xterm';

import { FrameWrites } from './frame_writes.js';
import { terminalTheme } from './terminal_theme.js';

const Columns = 80;
const ErrorColour = '\x1b[31m';
const NormalColour = '\x1b[0m';
// Lines kept above the screen: whole traces of 101 sweeps of 7 unknowns,
// and a bound on what a long file of answers keeps.
const Scrollback = 5000;
// The most bytes given to xterm.js in one write.
const WritePart = 16384;

// The font size for a window `width` pixels wide: at 320 pixels about 40
// columns, at a desktop's width 80.
function fontSizeFor(width) {
  if (width < 420) return 12;
  if (width < 760) return 13;
  return 15;
}

export class TerminalView {
  #terminal;
  #fit;
  #box;
  #onData;
  #writes;
  // What afterWrites() was given for the pieces not yet drawn.
  #afterFrame = [];
  // Written to, or asked to call back, since it was made.
  #used = false;

  // onData(text): what the keys typed give (xterm's onData).
  /**
   * @param {HTMLElement} box
   * @param {{ onData: (text: string) => void }} events
   */
  constructor(box, { onData }) {
    this.#box = box;
    this.#onData = onData;
    this.#writes = new FrameWrites((pieces) => this.#drawn(pieces), {
      lineLimit: () => Scrollback + this.#terminal.rows,
    });
    this.#open();
    new ResizeObserver(() => this.fit()).observe(/** @type {HTMLElement} */ (box.parentElement));
  }

  #open() {
    this.#terminal = new Terminal({
      cols: Columns,
      rows: 24,
      scrollback: Scrollback,
      convertEol: false,
      fontSize: fontSizeFor(window.innerWidth),
      fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
      theme: terminalTheme(),
    });
    this.#fit = new FitAddon();
    this.#terminal.loadAddon(this.#fit);
    this.#terminal.open(this.#box);
    this.#terminal.textarea.setAttribute('aria-label', 'Entrada do terminal: digite a resposta e tecle Enter');
    this.#terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');
    this.#terminal.onData(this.#onData);
    this.fit();
  }

  // Sizes the terminal to its box: the font for the window's width, the
  // box at most 80 columns wide, then as many rows and columns as fit.
  fit() {
    const fontSize = fontSizeFor(window.innerWidth);
    if (this.#terminal.options.fontSize !== fontSize) this.#terminal.options.fontSize = fontSize;
    const screen = this.#box.querySelector('.xterm-screen');
    if (screen && this.#terminal.cols > 0) {
      const cellWidth = screen.getBoundingClientRect().width / this.#terminal.cols;
      if (cellWidth > 0) this.#box.style.setProperty('--terminal-width', `${Math.ceil(cellWidth * Columns) + 24}px`);
    }
    const proposed = this.#fit.proposeDimensions();
    if (!proposed || !Number.isFinite(proposed.cols) || !Number.isFinite(proposed.rows)) return;
    const cols = Math.min(Columns, proposed.cols);
    if (cols !== this.#terminal.cols || proposed.rows !== this.#terminal.rows)
      this.#terminal.resize(cols, proposed.rows);
  }

  // data: bytes the program wrote, or text.
  /** @param {string | Uint8Array} data */
  write(data) {
    this.#used = true;
    this.#writes.add(data);
  }

  /** @param {string | Uint8Array} bytes */
  writeError(bytes) {
    this.#used = true;
    this.#writes.add(ErrorColour);
    this.#writes.add(bytes);
    this.#writes.add(NormalColour);
  }

  // Bytes go to xterm.js in parts: it parses what it is given between two
  // looks at the clock, so that a long frame's worth waits for the next
  // task instead of holding the page.
  #drawn(pieces) {
    for (const piece of pieces) {
      if (typeof piece === 'string') {
        this.#terminal.write(piece);
        continue;
      }
      for (let at = 0; at < piece.length; at += WritePart) this.#terminal.write(piece.subarray(at, at + WritePart));
    }
    const afterFrame = this.#afterFrame;
    this.#afterFrame = [];
    for (const then of afterFrame) this.#terminal.write('', then);
  }

  // Hands the terminal what it was given, without waiting for the frame.
  drawNow() {
    this.#writes.flush();
  }

  // Calls `then` once everything written so far is on the screen.
  /** @param {() => void} then */
  afterWrites(then) {
    this.#used = true;
    if (this.#writes.pending) this.#afterFrame.push(then);
    else this.#terminal.write('', then);
  }

  // A blank terminal, for a new run (the one made with the page is blank
  // until it is written to or typed at): a new one, since xterm.js would still
  // draw what the old one had been given and not yet drawn (a run on a
  // file keeps it busy), and has no way to drop it. The callbacks of
  // afterWrites() given before are dropped with it.
  reset() {
    if (!this.#used) return;
    this.#used = false;
    this.#writes.drop();
    this.#afterFrame = [];
    this.#terminal.dispose();
    this.#open();
  }

  focus() {
    this.#terminal.focus();
  }

  // The last `count` lines the terminal holds, as text, a line wrapped at
  // its edge read as one, without the blanks at their ends and the empty
  // rows below the last written.
  /**
   * @param {number} count
   * @returns {string[]}
   */
  lastLines(count) {
    const buffer = this.#terminal.buffer.active;
    const lines = [];
    let line = '';
    for (let row = 0; row < buffer.length; row += 1) {
      const cells = buffer.getLine(row);
      if (!cells) continue;
      if (!cells.isWrapped && row > 0) {
        lines.push(line.trimEnd());
        line = '';
      }
      line += cells.translateToString(false);
    }
    lines.push(line.trimEnd());
    while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
    return lines.slice(-count);
  }

  // Scrolls the page to the terminal, where a panel lower down starts a
  // run: the person sees the answers typed (and xterm.js draws only while
  // it is in view).
  reveal() {
    this.#box.scrollIntoView({ block: 'nearest' });
  }
}
