// The terminal's colours: light grey on black, and standard error in a red
// that stands out on the black, 7.5:1 (text needs 4.5:1).
export const TerminalTheme = { background: '#000000', foreground: '#e8e8e8', red: '#ff6b6b', cursor: '#ffffff' };
