// A person at the page: opens it, waits for the program to wait for input
// with its prompt on the screen, types, reads the screen and the charts.
// The page's terminal panel says in data-state whether the program runs,
// waits for input or has ended; window.gaussSeidelPage gives the
// terminal's text and the charts (web/src/page.js). Every wait is a
// deadline for a page that never gets there, not a measure of speed: it is
// long enough for a machine whose every core is busy.
export const WaitDeadlineMs = 60000;

export class PageSession {
  constructor(page) {
    this.page = page;
  }

  static async open(browser, url) {
    const page = await browser.newPage();
    page.setDefaultTimeout(WaitDeadlineMs);
    await page.goto(url);
    const session = new PageSession(page);
    await session.waitForPrompt(' Quantas Equacoes ? ');
    return session;
  }

  // Waits until the program waits for input and the screen ends with
  // `prompt` (as it is seen: without the blanks at its end).
  async waitForPrompt(prompt) {
    await this.page.waitForFunction(
      (text) =>
        document.getElementById('terminal-panel').dataset.state === 'waiting' &&
        window.gaussSeidelPage.terminalText().endsWith(text.trimEnd()),
      { timeout: WaitDeadlineMs },
      prompt,
    );
  }

  // Types `text`, then presses Enter.
  async answer(text) {
    await this.page.keyboard.type(text);
    await this.page.keyboard.press('Enter');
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
    });
    return this.page.$eval('#exit-status', (element) => element.textContent);
  }

  screen() {
    return this.page.evaluate(() => window.gaussSeidelPage.terminalText());
  }

  // The columns of the two charts: [sweeps, one column a series].
  chartData() {
    return this.page.evaluate(() => {
      const { values, changes } = window.gaussSeidelPage.charts;
      return { values: values?.data, changes: changes?.data };
    });
  }
}

// The answers of a golden case's input, one per line as a person types them.
export function answersOf(input) {
  return input.split('\n').filter((line, index, lines) => index < lines.length - 1 || line !== '');
}
