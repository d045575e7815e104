// The page's colours, said once, as custom properties of page.css's :root
// (--page-background, --chart-met, --terminal-text, ...), and read where
// something is drawn in them, when it is drawn: a chart's lines and labels,
// the terminal's theme.
//
//   pageColour('--chart-met')          '#2a8a2a'
//   colourOf('--chart-met')            a function that reads it, for uPlot's stroke and fill

/**
 * @param {string} property a custom property of the page's :root
 * @returns {string} its value, a CSS colour
 */
export function pageColour(property) {
  return getComputedStyle(document.documentElement).getPropertyValue(property).trim();
}

/**
 * @param {string} property a custom property of the page's :root
 * @returns {() => string} what reads it each time it is called
 */
export function colourOf(property) {
  return () => pageColour(property);
}
