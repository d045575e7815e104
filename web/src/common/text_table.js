// Elements of text for the page's panels: an element holding a text, and a
// table of texts, with its caption, a row of column headers and rows whose
// first cell heads its row.
//
//   tableOf('system-table', 'O sistema', ['Equação', 'x1', 'C'], [['1', '4', '9']])
/**
 * @param {string} tag
 * @param {string} text
 * @param {Record<string, string>} [attributes]
 * @returns {HTMLElement}
 */
export function textElement(tag, text, attributes = {}) {
  const element = document.createElement(tag);
  element.textContent = text;
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  return element;
}

function row(cells) {
  const element = document.createElement('tr');
  element.append(...cells);
  return element;
}

/**
 * @param {string} id
 * @param {string} caption
 * @param {string[]} headers
 * @param {string[][]} rows
 * @returns {HTMLTableElement}
 */
export function tableOf(id, caption, headers, rows) {
  const table = document.createElement('table');
  table.id = id;
  table.append(textElement('caption', caption));
  const head = document.createElement('thead');
  head.append(row(headers.map((text) => textElement('th', text, { scope: 'col' }))));
  const body = document.createElement('tbody');
  for (const texts of rows) {
    body.append(
      row(
        texts.map((text, index) => textElement(index === 0 ? 'th' : 'td', text, index === 0 ? { scope: 'row' } : {})),
      ),
    );
  }
  table.append(head, body);
  return table;
}
