// A person at the teaching panels: pastes a system into "colar sistema",
// reads the factor explorer's table and summary, clicks its chart, reads
// the diagnosis. Each reads the page's DOM, as a screen reader would.
import { WaitDeadlineMs } from './page_session.mjs';

// Puts `text` into the box and presses "Usar o sistema colado": typed, key
// by key, when it holds no tab (Tab would leave the box); else as the
// browser's text input, as a paste gives it, tabs and line ends included
// (a character at a time, as Firefox takes it, which is slow there).
export async function pasteSystem(session, text) {
  const { page } = session;
  await page.$eval('#paste-box', (box) => box.scrollIntoView({ block: 'center' }));
  await page.click('#paste-box');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  if (text.includes('\t')) {
    for (const character of text) await page.keyboard.sendCharacter(character);
  } else {
    await page.keyboard.type(text);
  }
  await page.click('#paste-use');
}

export function pasteMessage(session) {
  return session.page.$eval('#paste-message', (message) => message.textContent);
}

// Waits for the explorer to finish its scan; gives its summary.
export async function explorerSummary(session) {
  await session.page.waitForFunction(
    () => /^(Melhor fator|Nenhum fator)/.test(document.getElementById('explorer-status').textContent),
    { timeout: WaitDeadlineMs, polling: 50 },
  );
  return session.page.$eval('#explorer-status', (status) => status.textContent);
}

// A result of the explorer's table as {outcome, sweeps, fault}.
export function explorerResult(text) {
  let match = /^(\d+) varreduras?$/.exec(text);
  if (match) return { outcome: 'settled', sweeps: Number(match[1]) };
  if (text === 'não se acomoda em 101 varreduras') return { outcome: 'unsettled', sweeps: 101 };
  match =
    /^falha de ponto flutuante \((\w+)\) (?:depois da varredura (\d+) no traço|antes da primeira linha do traço)$/.exec(
      text,
    );
  if (match) return { outcome: 'fault', sweeps: Number(match[2] ?? 0), fault: match[1] };
  throw new Error(`the explorer's table says ${text}`);
}

// Opens the explorer's "ver como tabela" once its scan is done and reads it:
// a Map from each factor, as the page writes it ("0,35"), to its result.
export async function explorerTable(session) {
  await explorerSummary(session);
  const { page } = session;
  if ((await page.$eval('#explorer-table-toggle', (button) => button.getAttribute('aria-expanded'))) !== 'true') {
    await page.click('#explorer-table-toggle');
  }
  await page.waitForSelector('#explorer-table');
  const rows = await page.$$eval('#explorer-table tbody tr', (rows) =>
    rows.map((row) => [...row.cells].map((cell) => cell.textContent)),
  );
  return new Map(rows.map(([factor, result]) => [factor, explorerResult(result)]));
}

// Clicks the explorer's chart at `factor` (a number), as a person points at it.
export async function clickFactor(session, factor) {
  const { page } = session;
  await page.$eval('#explorer-chart', (chart) => chart.scrollIntoView({ block: 'center' }));
  const box = await (await page.$('#explorer-chart .u-over')).boundingBox();
  // The factors' axis runs from 0 to 2 (factor_chart.js's FactorRange).
  await page.mouse.click(box.x + (factor / 2) * box.width, box.y + box.height / 2);
}

// The diagnosis' figures: a Map from each figure's name to its text.
export async function diagnosisFigures(session) {
  await session.page.waitForSelector('#diagnosis-figures');
  const figures = await session.page.$$eval('#diagnosis-figures .figure', (figures) =>
    figures.map((figure) => [figure.querySelector('dt').textContent, figure.querySelector('dd').textContent]),
  );
  return new Map(figures);
}
