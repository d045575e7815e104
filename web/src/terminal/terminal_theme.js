// The terminal's colours, page.css's (--terminal-*), read when the terminal
// is made: light grey on black, and standard error in a red that stands out
// on the black, 7.5:1 (text needs 4.5:1; numbers_and_axes.test.mjs).
import { pageColour } from '../common/page_colours.js';

/** @returns {import('@xterm/xterm').ITheme} */
export function terminalTheme() {
  return {
    background: pageColour('--terminal-background'),
    foreground: pageColour('--terminal-text'),
    red: pageColour('--terminal-error'),
    cursor: pageColour('--terminal-cursor'),
  };
}
