// "Imprimir" as a teacher uses it: the textbook's system solved, the
// button pressed by keyboard, the page printed to PDF on A4 and on Letter
// and read back as text (pdftotext): the system as typed and after the
// exchange, the factor, the first two sweeps step by step with the
// solver's numbers, the table, the end and the diagnosis' figures, and no
// control or terminal. A system of 101 sweeps prints a table over several
// pages, each with the table's header. Black on white in the print style.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';

import { formatNumber } from '../src/common/number_format.js';
import { exampleById } from '../src/teaching/examples.js';
import { browserSuite } from './support/answers.mjs';
import { browserName } from './support/browser.mjs';
import { CountPrompt } from './support/page_session.mjs';
import { outputPath } from './support/paths.mjs';
import { witnessedSolves } from './support/witnessed_solves.mjs';

const suite = browserSuite();
const run = promisify(execFile);
const flat = (text) => text.replace(/\s+/g, ' ');

async function solved(answers) {
  const session = await suite.open();
  for (const line of answers.replace(/\n$/, '').split('\n')) {
    await session.page.waitForFunction(() => document.getElementById('terminal-panel').dataset.state === 'waiting', {
      polling: 50,
    });
    await session.answer(line);
  }
  await session.waitForPrompt(CountPrompt);
  await session.page.waitForFunction(() => !document.getElementById('diagnosis-body').hidden, { polling: 50 });
  return session;
}

// Presses "Imprimir" by keyboard, the browser's print dialog replaced by a
// mark (a headless browser has none); then prints to PDF on `format` and
// reads the text back, page by page.
async function printed(session, name, format) {
  await session.page.evaluate(() => {
    document.body.dataset.printCalls = '0';
    window.print = () => {
      document.body.dataset.printCalls = String(Number(document.body.dataset.printCalls) + 1);
    };
  });
  await session.page.focus('#print-worksheet');
  await session.page.keyboard.press('Enter');
  assert.equal(await session.page.evaluate(() => document.body.dataset.printCalls), '1', 'the button calls the print');
  const pdf = await session.page.pdf({ format });
  await mkdir(outputPath, { recursive: true });
  const path = join(outputPath, `${name}-${format}.pdf`);
  await writeFile(path, pdf);
  const { stdout } = await run('pdftotext', ['-layout', path, '-']);
  return stdout.split('\f').filter((page) => page.trim() !== '');
}

test("the textbook's worksheet on A4 and Letter: its two sweeps worked out, the table, the end, the diagnosis", async () => {
  const answers = exampleById('chapra-canale').answers;
  const session = await solved(answers);
  const { records } = await witnessedSolves(`${answers}0\n`);
  const record = records[0];
  const diagnosis = flat(await session.page.$eval('#diagnosis-body p', (element) => element.textContent)).trim();
  for (const format of ['A4', 'Letter']) {
    const layout = (await printed(session, 'textbook', format)).join('\n');
    const text = flat(layout);
    for (const part of [
      'O sistema digitado',
      '3x₁ − 0,1x₂ − 0,2x₃ = 7,85',
      'Depois da troca de linhas',
      'As 2 primeiras varreduras, passo a passo',
      'Varredura 2, x3',
      'estimativa = −19,5616666666667 / 7 = −2,79452380952381',
      'Os valores guardados em cada varredura',
      'O programa se acomodou na varredura 4',
      'Diagnóstico',
    ]) {
      assert.ok(text.includes(part), `${format}: “${part}” in ${text.slice(0, 400)}…`);
    }
    assert.match(text, /Fator de relaxação ω ?= ?1 /, format);
    // Each stored value of the first two sweeps, as the trace writes it,
    // in its step and in the table; the book's six figures are these rounded.
    for (const sweep of [0, 1]) {
      for (const value of record.sweeps[sweep].values) {
        const digits = formatNumber(value, 15);
        assert.ok(text.includes(`Valor guardado: ${digits}`), `${format}: step's ${digits}`);
      }
    }
    // Each sweep a row of the table: its number, then every value stored.
    record.sweeps.forEach((sweep, index) => {
      const row = [String(index + 1), ...sweep.values.map((value) => formatNumber(value, 15))].join('\\s+');
      assert.match(layout, new RegExp(`^\\s*${row}\\s`, 'm'), `${format}: sweep ${index + 1}'s row`);
    });
    assert.ok(text.includes(diagnosis.slice(0, 60)), `${format}: the diagnosis “${diagnosis.slice(0, 60)}”`);
    for (const control of ['Passo anterior', 'Conferir', 'Nova execução', 'Quantas Equacoes', 'Imprimir']) {
      assert.ok(!text.includes(control), `${format}: no “${control}”`);
    }
  }
  if (browserName === 'chromium') {
    await session.page.emulateMediaType('print');
    const colours = await session.page.evaluate(() =>
      ['#worksheet', '#worksheet th', '#worksheet .step-value'].map((selector) => {
        const style = getComputedStyle(document.querySelector(selector));
        return [style.color, style.backgroundColor];
      }),
    );
    for (const [color, background] of colours) {
      assert.equal(color, 'rgb(0, 0, 0)');
      assert.ok(['rgb(255, 255, 255)', 'rgba(0, 0, 0, 0)'].includes(background), background);
    }
    for (const selector of ['header', 'main', '#teaching', 'footer']) {
      assert.equal(await session.page.$eval(selector, (part) => getComputedStyle(part).display), 'none', selector);
    }
  }
  await session.page.close();
});

test("a table of 101 sweeps breaks across pages, each page repeating the table's header", async () => {
  const session = await solved(exampleById('nunca-converge').answers);
  for (const format of ['A4', 'Letter']) {
    const pages = await printed(session, 'unsettled', format);
    // A page of the table holds its rows: a sweep's number, its values,
    // whether it met the tolerance.
    const tablePages = pages.filter((page) => /^\s*\d{1,3}\s+−?\d.*\s(não|sim)\s*$/m.test(page));
    assert.ok(tablePages.length >= 2, `${format}: the table spans ${tablePages.length} pages`);
    for (const page of tablePages) assert.match(flat(page), /Varredura x₁ x₂ Maior diferença testada/, format);
    const last = flat(pages.join('\n'));
    assert.ok(last.includes('101 '), format);
    assert.ok(last.includes('O sistema não se acomodou até a varredura 100'), format);
  }
  await session.page.close();
});
