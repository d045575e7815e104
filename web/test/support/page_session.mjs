// A person at the page: opens it, waits for the program to wait for input
// with its prompt on the screen, types, and reads what the page shows: the
// terminal's screen (the rows xterm.js draws), the line under it, the
// explanation, what a screen reader is told, the charts' legends and their
// table. The page's terminal panel says in data-state whether the program
// runs, waits for input or has ended. Every wait is a deadline for a page
// that never gets there, not a measure of speed: it is long enough for a
// machine whose every core is busy.
export const WaitDeadlineMs = 60000;
export const CountPrompt = ' Quantas Equacoes ? ';
export const FactorPrompt = ' Fator de Relaxacao entre 0 e 2 ';
// The prompt of coefficient k of an equation, and of its constant.
export const CoefficientPrompt = (k) => `${String(k).padStart(3)}: `;
export const ConstantPrompt = ' C: ';

// The terminal's screen as a person reads it: its rows, without the blanks
// at their ends and without the empty rows below the last; a line that
// wrapped at the terminal's edge (a full row, blanks the program wrote at
// its end included: xterm.js draws a row's cells up to the last written)
// is read on into the next row.
function readScreen() {
  const rows = [...document.querySelectorAll('#terminal .xterm-rows > div')];
  const span = rows.map((row) => row.querySelector('span')).find((found) => found && found.textContent.length > 0);
  const cellWidth = span ? span.getBoundingClientRect().width / span.textContent.length : 0;
  const columns = cellWidth > 0 ? Math.round(rows[0].getBoundingClientRect().width / cellWidth) : Infinity;
  const texts = rows.map((row) => row.textContent.replace(/\u00a0/g, ' '));
  let screen = '';
  texts.forEach((text, index) => {
    const wrapped = index < texts.length - 1 && text.length >= columns;
    screen += wrapped ? text : text.trimEnd();
    if (index < texts.length - 1 && !wrapped) screen += '\n';
  });
  return screen.replace(/\n+$/, '');
}

export class PageSession {
  constructor(page) {
    this.page = page;
  }

  static async open(browserOrContext, url, { viewport = { width: 1440, height: 900 } } = {}) {
    const page = await browserOrContext.newPage();
    page.setDefaultTimeout(WaitDeadlineMs);
    await page.setViewport(viewport);
    await page.goto(url);
    const session = new PageSession(page);
    await session.waitForPrompt(CountPrompt);
    return session;
  }

  // Waits until the program waits for input and the screen ends with
  // `prompt` (as it is seen: without the blanks at its end), with the
  // charts and panels on the page (they join after the first prompt).
  async waitForPrompt(prompt) {
    await this.page.waitForFunction(
      `document.body.dataset.panels === 'ready' && ` +
        `document.getElementById('terminal-panel').dataset.state === 'waiting' && ` +
        `(${readScreen})().endsWith(${JSON.stringify(prompt.trimEnd())})`,
      { timeout: WaitDeadlineMs, polling: 50 },
    );
  }

  // Types `text`, then presses Enter.
  async answer(text) {
    await this.page.keyboard.type(text);
    await this.page.keyboard.press('Enter');
  }

  // Answers each prompt in turn: [[prompt, answer], ...].
  async answerAll(steps) {
    for (const [prompt, answer] of steps) {
      await this.waitForPrompt(prompt);
      await this.answer(answer);
    }
  }

  async pressWithControl(key) {
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press(key);
    await this.page.keyboard.up('Control');
  }

  // Waits for the end of the run; returns the page's line about it.
  async waitForEnd() {
    await this.page.waitForFunction(() => document.getElementById('terminal-panel').dataset.state === 'ended', {
      timeout: WaitDeadlineMs,
      polling: 50,
    });
    return this.page.$eval('#exit-status', (element) => element.textContent);
  }

  // Runs the file at `path` with "Executar um arquivo de respostas…".
  async runFile(path) {
    const [chooser] = await Promise.all([this.page.waitForFileChooser(), this.page.click('#run-file')]);
    await chooser.accept([path]);
  }

  screen() {
    return this.page.evaluate(readScreen);
  }

  // The explanation below the terminal: {title, text}, or null when none shows.
  explanation() {
    return this.page.evaluate(() => {
      const panel = document.getElementById('explanation');
      if (panel.hidden) return null;
      return { title: panel.querySelector('#explanation-title').textContent, text: panel.textContent };
    });
  }

  // What a screen reader has been told, entry by entry.
  announcements() {
    return this.page.$$eval('#announcements p', (entries) => entries.map((entry) => entry.textContent));
  }

  caption() {
    return this.page.$eval('#plot-caption', (element) => element.textContent);
  }

  // The labels of a chart's legend: 0 the values, 1 the tested differences.
  legend(chart) {
    return this.page.$$eval(`#${chart === 0 ? 'values' : 'changes'}-plot .u-legend .u-label`, (labels) =>
      labels.map((label) => label.textContent),
    );
  }

  // Opens "Ver como tabela" (if it is not open) and reads the sweeps' table:
  // {caption, head: [...], rows: [[...], ...], system: the same of the
  // system the sweeps ran on}.
  async table() {
    if ((await this.page.$eval('#table-toggle', (button) => button.getAttribute('aria-expanded'))) !== 'true') {
      await this.page.click('#table-toggle');
    }
    await this.page.waitForSelector('#sweep-table');
    const read = (id) =>
      this.page.$eval(id, (table) => ({
        caption: table.caption.textContent,
        head: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
        rows: [...table.tBodies[0].rows].map((row) => [...row.cells].map((cell) => cell.textContent)),
      }));
    return { ...(await read('#sweep-table')), system: await read('#system-table') };
  }

  // Waits until the charts' caption matches `pattern` (a RegExp).
  async waitForCaption(pattern) {
    await this.page.waitForFunction(
      (source) => new RegExp(source).test(document.getElementById('plot-caption').textContent),
      { timeout: WaitDeadlineMs, polling: 50 },
      pattern.source,
    );
  }
}

// A number as the page writes it (decimal comma, "× 10⁻⁵", "−") as a number.
export function pageNumber(text) {
  const superscripts = '⁰¹²³⁴⁵⁶⁷⁸⁹';
  const plain = text
    .replace(' (média)', '')
    .replace(/−/g, '-')
    .replace(',', '.')
    .replace(
      / × 10([⁻]?)([⁰-⁹]+)/,
      (_, minus, digits) => `e${minus ? '-' : ''}${[...digits].map((d) => superscripts.indexOf(d)).join('')}`,
    );
  if (plain === '∞') return Infinity;
  if (plain === '-∞') return -Infinity;
  return Number(plain);
}

// The trace lines of a screen or transcript: [{sweep, unknown, value}].
export function traceOf(text) {
  return [...text.matchAll(/(\d+),Coef\((\d)\) =(.{23})/g)].map((match) => ({
    sweep: Number(match[1]),
    unknown: Number(match[2]),
    value: Number(match[3]),
  }));
}
