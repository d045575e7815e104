// Every panel shows only the current system, and the page moves only when
// the person does: after "Nova execução", a new system or a singular one,
// nothing of an earlier system is seen or heard (the explorer's readout,
// slider and button, the diagnosis, the charts and the compared runs); a
// singular system gets a sentence, not empty axes; the charts never show a
// sweep the terminal has not, even when a file of answers is stopped in the
// middle; an unknown has one name,
// x1 … xn, outside the program's own text; a run that ends leaves the focus
// and the scrolling where the person has them, so that no key meant for
// something else starts anew; and a new run keeps the transcript before it
// until it writes.
import assert from 'node:assert/strict';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { axeViolations } from './support/axe.mjs';
import { browserSuite, ReadmeSession, ReadmeSystem, systemSteps } from './support/answers.mjs';
import { contextDownloadingInto, downloaded, TranscriptName } from './support/downloads.mjs';
import {
  CountPrompt,
  FactorPrompt,
  pageNumber,
  PageSession,
  traceOf,
  WaitDeadlineMs,
} from './support/page_session.mjs';
import { fixturesPath, goldenPath, outputPath } from './support/paths.mjs';
import { soakAnswers } from './support/soak_answers.mjs';
import { diagnosisFigures, explorerSummary } from './support/teaching.mjs';

const suite = browserSuite();
// Column 1 is 0 from the diagonal down: singular.
const Singular = [
  [0, 1, 1],
  [0, 2, 2],
];

// What the panels show and say, as a person or a screen reader finds it.
function panelsOf(session) {
  return session.page.evaluate(() => {
    // The panel's controls, inputs and buttons among them.
    const element = (id) => /** @type {HTMLInputElement} */ (document.getElementById(id));
    const text = (id) => element(id).textContent;
    return {
      explorerStatus: text('explorer-status'),
      explorerChart: element('explorer-chart').hidden ? 'hidden' : element('explorer-chart').childElementCount,
      // The chart's key and the hint of its clicks, as seen.
      explorerKey: ['.chart-key', '.hint'].map((selector) =>
        getComputedStyle(document.querySelector(`#explorer-panel ${selector}`)).display === 'none' ? 'hidden' : 'shown',
      ),
      slider: {
        value: element('explorer-factor').value,
        disabled: element('explorer-factor').disabled,
        spoken: element('explorer-factor').getAttribute('aria-valuetext'),
      },
      readout: text('explorer-readout'),
      choose: { text: text('explorer-choose').trim(), disabled: element('explorer-choose').disabled },
      diagnosis: text('diagnosis-status'),
      diagnosisBody: element('diagnosis-body').hidden ? 'hidden' : text('diagnosis-body'),
      caption: text('plot-caption'),
      charts: ['values-plot', 'changes-plot'].map((id) => (element(id).hidden ? 'hidden' : 'shown')),
      canvases: document.querySelectorAll('#plot-panel canvas, #explorer-panel canvas').length,
      exportNote: text('export-note'),
      exports: [element('export-csv').disabled, element('export-latex').disabled],
    };
  });
}

test('after "Nova execução" every panel is as the page opened, and the same system comes back without the runs before', async () => {
  const session = await suite.open();
  const opened = await panelsOf(session);
  assert.deepEqual(opened.charts, ['hidden', 'hidden'], 'no empty axes before a solve');
  // The README's system, then again with another factor: two runs compared.
  await session.answerAll([...ReadmeSession, [CountPrompt, '-2'], [FactorPrompt, '1.2']]);
  await session.waitForPrompt(CountPrompt);
  await session.waitForCaption(/Em cinza/);
  await explorerSummary(session);
  // The slider moved from the keyboard: its readout, spoken value and button speak of this system.
  await session.page.focus('#explorer-factor');
  await session.page.keyboard.press('ArrowLeft');
  const solved = await panelsOf(session);
  assert.match(solved.readout, /^Fator \d/);
  assert.equal(solved.slider.spoken, solved.readout);
  assert.match(solved.choose.text, /^Resolver com o fator \d/);
  assert.deepEqual(solved.explorerKey, ['shown', 'shown']);

  await session.page.click('#new-run');
  // Back up to the terminal, as a person scrolls (xterm.js draws only in view).
  await session.page.$eval('#terminal', (terminal) => terminal.scrollIntoView({ block: 'nearest' }));
  await session.waitForPrompt(CountPrompt);
  assert.deepEqual(await panelsOf(session), opened);
  assert.deepEqual(await axeViolations(session), [], 'after "Nova execução"');

  // The same system in the new run: its first solve, nothing compared.
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  await session.waitForCaption(/^Sistema 1 desta execução, fator 1\. Acomodou-se/);
  assert.doesNotMatch(await session.caption(), /Em cinza/);
  assert.deepEqual(
    (await session.legend(1)).filter((label) => label.startsWith('fator')),
    ['fator 1 (atual)'],
  );
  await session.page.close();
});

test('a singular system after a solved one: a sentence instead of axes, and no promise of the explorer', async () => {
  const session = await suite.open();
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  await explorerSummary(session);
  await diagnosisFigures(session);
  await session.page.focus('#terminal textarea');
  await session.answerAll(systemSteps(Singular, 1));
  await session.waitForPrompt(CountPrompt);
  await session.waitForCaption(/singular/);
  const panels = await panelsOf(session);
  assert.equal(
    panels.caption,
    'Sistema 2 desta execução, fator 1. O sistema é singular: o programa não faz nenhuma varredura, e não há curvas a mostrar.',
  );
  assert.deepEqual(panels.charts, ['hidden', 'hidden']);
  assert.equal(panels.canvases, 0);
  assert.equal(
    panels.explorerStatus,
    'O sistema é singular: com qualquer fator, o programa não faz nenhuma varredura.',
  );
  assert.equal(panels.explorerChart, 'hidden');
  assert.deepEqual(panels.explorerKey, ['hidden', 'hidden']);
  assert.deepEqual(
    [panels.readout, panels.slider.spoken, panels.slider.disabled, panels.choose],
    ['', null, true, { text: 'Resolver com este fator', disabled: true }],
  );
  const optimal = (await diagnosisFigures(session)).get('Fator ótimo');
  assert.match(optimal, /O explorador não mede fatores de um sistema singular\./);
  assert.doesNotMatch(optimal, /aparece quando|Melhor fator medido/);
  assert.deepEqual(panels.exports, [true, true]);
  assert.deepEqual(await axeViolations(session), [], 'a singular system');
  await session.page.close();
});

test('one name per unknown: x1 … xn in the legends, the tables, the diagnosis and the explanations; Coef(i) only where the trace is explained', async () => {
  const session = await suite.open();
  await session.answerAll(
    systemSteps(
      [
        [4, 1, 1, 6],
        [1, 5, 1, 7],
        [1, 1, 6, 8],
      ],
      1,
    ),
  );
  await session.waitForPrompt(CountPrompt);
  assert.deepEqual(await session.legend(0), ['varredura', 'x1', 'x2', 'x3']);
  const table = await session.table();
  assert.deepEqual(table.head.slice(1, 4), ['x1', 'x2', 'x3']);
  assert.deepEqual(table.system.head.slice(1, 4), ['x1', 'x2', 'x3']);
  await diagnosisFigures(session);
  const diagnosisHeads = await session.page.$$eval('#diagnosis-body thead', (heads) =>
    heads.map((head) => head.textContent),
  );
  assert.ok(
    diagnosisHeads.every((head) => head.includes('x1x2x3')),
    String(diagnosisHeads),
  );
  // An explanation that names an unknown.
  await session.page.focus('#terminal textarea');
  await session.answerAll(systemSteps(Singular, 1));
  await session.waitForPrompt(CountPrompt);
  const explanation = await session.explanation();
  assert.equal(explanation.title, 'Sem pivô na coluna 1');
  assert.match(explanation.text, /coeficientes de x1/);
  // Outside the terminal, the page writes Coef( once: where it says what the trace's name means.
  const mentions = await session.page.evaluate(() => {
    const page = /** @type {HTMLElement} */ (document.body.cloneNode(true));
    page.querySelector('#terminal').remove();
    page.querySelector('footer').remove();
    return [...page.querySelectorAll('*')]
      .filter((element) =>
        [...element.childNodes].some(
          (node) => node.nodeType === 3 && /** @type {Text} */ (node).data.includes('Coef('),
        ),
      )
      .map((element) => element.id);
  });
  assert.deepEqual(mentions, ['trace-names']);
  assert.match(
    await session.page.$eval('#trace-names', (note) => note.textContent),
    /“k,Coef\(i\) = valor” é o valor de xi na varredura k/,
  );
  await session.page.close();
});

test('a run on a file that fails ends without moving the focus or the page', async () => {
  const session = await suite.open({ viewport: { width: 1280, height: 800 } });
  await session.page.evaluate(() => window.scrollTo(0, 0));
  await session.runFile(join(goldenPath, 'dialogue_invalid_coefficient.in'));
  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.');
  assert.notEqual(await session.explanation(), null);
  const where = await session.page.evaluate(() => ({
    focus: document.activeElement.id || document.activeElement.tagName,
    scrolled: window.scrollY,
  }));
  assert.ok(!['new-run', 'restart-with-typed-lines'].includes(where.focus), where.focus);
  assert.equal(where.scrolled, 0);
  await session.page.close();
});

test('typing in "colar sistema" while a file runs: the end of the run leaves the focus and the text there', async () => {
  await mkdir(outputPath, { recursive: true });
  const file = join(outputPath, 'typing-elsewhere.in');
  await writeFile(file, soakAnswers(300));
  const session = await suite.open();
  await session.runFile(file);
  await session.page.focus('#paste-box');
  await session.page.keyboard.type('4 1 9');
  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
  assert.equal(await session.page.evaluate(() => document.activeElement.id), 'paste-box');
  await session.page.keyboard.type(' 1 3 5');
  assert.equal(await session.page.$eval('#paste-box', (box) => box.value), '4 1 9 1 3 5');
  await session.page.close();
});

test('no single key after the run wipes the charts, the transcript or the explanation', async () => {
  const folder = join(outputPath, 'downloads-keys-after-the-run');
  const context = await contextDownloadingInto(suite.browser, folder);
  try {
    const session = await PageSession.open(context, suite.server.url);
    // x - 3y = 1, -x + y = 1 diverges; then 0 ends the run.
    await session.answerAll([
      ...systemSteps(
        [
          [1, -3, 1],
          [-1, 1, 1],
        ],
        1,
      ),
      [CountPrompt, '0'],
    ]);
    await session.waitForEnd();
    const before = { caption: await session.caption(), explanation: await session.explanation() };
    assert.equal(before.explanation.title, 'O sistema diverge');
    for (const key of ['Enter', ' ', 'Escape', 'n']) await session.page.keyboard.press(key);
    assert.equal(await session.page.$eval('#terminal-panel', (panel) => panel.dataset.state), 'ended');
    assert.deepEqual({ caption: await session.caption(), explanation: await session.explanation() }, before);
    assert.deepEqual(
      await session.page.$$eval('#values-plot, #changes-plot', (charts) => charts.map((chart) => chart.hidden)),
      [false, false],
    );
    await session.page.click('#download-transcript');
    const transcript = (await downloaded(folder, TranscriptName)).toString('latin1');
    assert.match(transcript, / {3}1,Coef\(1\) =/);
  } finally {
    await context.close();
  }
});

test('"Nova execução" keeps the transcript before it downloadable until the new run writes', async () => {
  const folder = join(outputPath, 'downloads-new-run');
  const context = await contextDownloadingInto(suite.browser, folder);
  try {
    const session = await PageSession.open(context, suite.server.url);
    await session.answerAll([...systemSteps(ReadmeSystem, 1), [CountPrompt, '0']]);
    await session.waitForEnd();
    // In one task, as fast as a person cannot be: the new run has written nothing yet.
    await session.page.evaluate(() => {
      document.getElementById('new-run').click();
      document.getElementById('download-transcript').click();
    });
    const transcript = (await downloaded(folder, TranscriptName)).toString('latin1');
    const earlier = (await readFile(join(goldenPath, 'dialogue_one_system.out'), 'latin1')).replaceAll('\n', '\r\n');
    assert.equal(transcript, earlier);
    await session.waitForPrompt(CountPrompt);
  } finally {
    await context.close();
  }
});

test("Ctrl-C in the middle of a file of answers: the charts and their caption end at the terminal's last trace line", async () => {
  await mkdir(outputPath, { recursive: true });
  const file = join(outputPath, 'stopped-in-the-middle.in');
  // Seven unknowns that never settle, solved 300 times: 707 trace lines a
  // solve, which the program writes in blocks between its reads.
  const seven = (await readFile(join(fixturesPath, 'seven_unknowns_unsettled.in'), 'latin1')).replace(/\n0\n$/, '\n');
  await writeFile(file, `${seven.repeat(300)}0\n`);
  const folder = join(outputPath, 'downloads-stopped-in-the-middle');
  const context = await contextDownloadingInto(suite.browser, folder);
  try {
    const session = await PageSession.open(context, suite.server.url);
    // Stopped three times, wherever the program then is.
    for (let round = 1; round <= 3; ++round) {
      // Ctrl-C in the terminal as soon as the caption names a system of
      // this run: the run cannot have ended by then, since the program
      // waits for the page to draw all but 256 KiB of its output, and the
      // file gives it megabytes.
      await session.page.focus('#terminal textarea');
      await session.page.evaluate((round) => {
        const caption = document.getElementById('plot-caption');
        const observer = new MutationObserver(() => {
          if (!/^Sistema \d+ desta execução/.test(caption.textContent)) return;
          observer.disconnect();
          const textarea = document.querySelector('#terminal textarea');
          const key = { key: 'c', code: 'KeyC', keyCode: 67, ctrlKey: true, bubbles: true, cancelable: true };
          textarea.dispatchEvent(new KeyboardEvent('keydown', key));
          textarea.dispatchEvent(new KeyboardEvent('keyup', key));
          /** @type {any} */ (window).stoppedRound = round;
        });
        observer.observe(caption, { childList: true, characterData: true, subtree: true });
      }, round);
      await session.runFile(file);
      await session.page.waitForFunction(
        (round) => /** @type {any} */ (window).stoppedRound === round,
        { timeout: WaitDeadlineMs },
        round,
      );
      assert.equal(await session.waitForEnd(), 'Execução interrompida (^C).');
      await rm(join(folder, TranscriptName), { force: true });
      await session.page.click('#download-transcript');
      const transcript = (await downloaded(folder, TranscriptName)).toString('latin1');
      // The last trace line whole, its line end included.
      const last = traceOf(transcript.slice(0, transcript.lastIndexOf('\n') + 1)).at(-1);
      const afterLast = transcript.slice(transcript.lastIndexOf(',Coef('));
      const table = await session.table();
      const caption = await session.caption();
      if (table.rows.length === 0) {
        // The next solve's factor was asked, and none of its sweeps printed.
        assert.match(afterLast, /Fator de Relaxacao entre 0 e 2 $/, caption);
        continue;
      }
      const row = table.rows.at(-1);
      const unknowns = row.length - 3;
      assert.deepEqual([Number(row[0]), unknowns], [last.sweep, last.unknown], `${round}: ${caption}`);
      assert.equal(pageNumber(row[unknowns]), last.value);
      // A solve still going: the caption counts the same sweeps.
      if (table.caption.endsWith('em andamento.')) assert.match(caption, new RegExp(`Varredura ${last.sweep}…`));
    }
  } finally {
    await context.close();
  }
});
