// "Passo a passo" as a student uses it: the textbook's system typed at the
// terminal, stepped through with the buttons and the arrow keys, each value
// the trace line's and the stored double the program's; the program's
// example to the sweep that stops; an averaging; a diverging system cut by
// a fault; a sweep of the table and a point of the chart opening their
// step; axe-core on each state; the screen reader's sentence.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { exampleById } from '../src/teaching/examples.js';
import { browserSuite } from './support/answers.mjs';
import { CountPrompt, pageNumber } from './support/page_session.mjs';
import { axeViolations } from './support/axe.mjs';
import { shownStep, waitForStep } from './support/steps.mjs';
import { traceText, traceTexts } from './support/trace_reading.mjs';
import { witnessedSolves } from './support/witnessed_solves.mjs';

const suite = browserSuite();

// Opens the page and types `answers` line by line as the program asks.
async function solved(answers, { ends = false } = {}) {
  const session = await suite.open();
  for (const line of answers.replace(/\n$/, '').split('\n')) {
    await session.page.waitForFunction(() => document.getElementById('terminal-panel').dataset.state === 'waiting', {
      polling: 50,
    });
    await session.answer(line);
  }
  if (ends) await session.waitForEnd();
  else await session.waitForPrompt(CountPrompt);
  return session;
}

const valueOf = (step) => pageNumber(/Valor guardado: (\S+),/.exec(step.value)[1]);
const doubleOf = (step) => pageNumber(/distinguem: (\S+)\.$/.exec(step.double)[1]);

async function openSweep(session, sweep) {
  const toggle = await session.page.$eval('#table-toggle', (button) => button.getAttribute('aria-expanded'));
  if (toggle !== 'true') await session.page.click('#table-toggle');
  await session.page.waitForSelector(`#sweep-table button[data-sweep="${sweep}"]`);
  await session.page.click(`#sweep-table button[data-sweep="${sweep}"]`);
  await waitForStep(session, sweep, 1);
}

test("the textbook's system, step by step with the buttons and the arrow keys", async () => {
  const answers = exampleById('chapra-canale').answers;
  const session = await solved(answers);
  const { records } = await witnessedSolves(`${answers}0\n`);
  const transcript = await session.screen();
  const traces = traceTexts(transcript);
  const printed = [2.616667, -2.794524, 7.00561, 2.990557, -2.499625, 7.000291];
  await waitForStep(session, 1, 1);
  for (let index = 0; index < printed.length; ++index) {
    const sweep = Math.floor(index / 3) + 1;
    const unknown = (index % 3) + 1;
    await waitForStep(session, sweep, unknown);
    const step = await shownStep(session);
    assert.equal(step.heading, `Varredura ${sweep}, x${unknown}`);
    assert.equal(Number(valueOf(step).toFixed(6)), printed[index], `${sweep},${unknown}`);
    assert.equal(traceText(valueOf(step)), traces[sweep - 1][unknown - 1], 'the trace line’s digits');
    assert.equal(doubleOf(step), records[0].sweeps[sweep - 1].values[unknown - 1], 'the stored double');
    if (index === 1) {
      assert.deepEqual(step.terms, [
        'a constante: −19,3',
        '− 0,1 · 2,61666666666667  (x₁ novo, já calculado nesta varredura 1)',
        '− (−0,3) · 0  (x₃ inicial, 0, pois ainda não foi calculado)',
      ]);
      assert.equal(step.estimate, 'estimativa = −19,5616666666667 / 7 = −2,79452380952381');
      assert.equal(step.summary, 'Varredura 1, x2: valor guardado −2,79452380952381.');
    }
    // Alternately the button, by keyboard, and an arrow key in the step's text.
    if (index % 2 === 0) {
      await session.page.focus('#steps-next');
      await session.page.keyboard.press('Enter');
    } else {
      await session.page.focus('#steps-body');
      await session.page.keyboard.press('ArrowRight');
    }
  }
  await session.page.keyboard.press('ArrowLeft');
  await waitForStep(session, 2, 3);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});

test("the program's example stops at sweep 6, and the table's sweep opens its step", async () => {
  const session = await solved(exampleById('programa').answers);
  // By keyboard: a sweep's button in the table, then Enter.
  await openSweep(session, 2);
  await session.page.focus('#sweep-table button[data-sweep="4"]');
  await session.page.keyboard.press('Enter');
  await waitForStep(session, 4, 1);
  assert.equal(await session.page.evaluate(() => document.activeElement.id), 'steps-body');
  await openSweep(session, 6);
  await session.page.keyboard.press('ArrowDown');
  await waitForStep(session, 6, 2);
  const step = await shownStep(session);
  assert.match(step.end, /todas as incógnitas atingem a tolerância, e o programa para/);
  assert.match(step.test, /não passa de 0,0001/);
  assert.equal(await session.page.$eval('#steps-next', (button) => button.disabled), true, 'the last step');
  assert.equal(step.status, 'Passo 12 de 12.');
  // A point of the values chart, near sweep 1's x.
  const box = await session.page.$eval('#values-plot .u-over', (over) => {
    over.scrollIntoView({ block: 'center' });
    const { left, top } = over.getBoundingClientRect();
    return { left, top };
  });
  // Sweep 1 stands at the left edge, and x's 2,25 is the largest value, at the top.
  await session.page.mouse.click(box.left + 5, box.top + 5);
  await waitForStep(session, 1, 1);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});

// The picture of the plane: {shown, caption, chosen: [x, y] of the marked step's square}.
function plane(session) {
  return session.page.evaluate(() => {
    const figure = document.getElementById('plane-figure');
    const chosen = figure.querySelector('.plane-chosen');
    return {
      shown: !figure.hidden,
      caption: figure.querySelector('figcaption')?.textContent ?? '',
      chosen: chosen ? [Number(chosen.getAttribute('x')), Number(chosen.getAttribute('y'))] : null,
      lines: figure.querySelectorAll('line[data-line]').length,
    };
  });
}

test('two unknowns: the path in the plane follows the step chosen', async () => {
  const session = await solved(exampleById('programa').answers);
  await waitForStep(session, 1, 1);
  const first = await plane(session);
  assert.equal(first.shown, true);
  assert.equal(first.lines, 2);
  assert.match(first.caption, /A reta azul, contínua, é 4x₁ \+ 1x₂ = 9, de onde sai x₁\./);
  assert.match(first.caption, /se cruzam em \(2; 1\)/);
  assert.match(first.caption, /até \(2,25; 0\), o valor guardado na varredura 1, incógnita 1/);
  await session.page.click('#steps-next');
  await waitForStep(session, 1, 2);
  const second = await plane(session);
  assert.equal(second.chosen[0], first.chosen[0], 'y moved, x stayed');
  assert.notEqual(second.chosen[1], first.chosen[1]);
  await session.page.close();

  const diverging = await solved(exampleById('troca-estraga').answers, { ends: false });
  await openSweep(diverging, 30);
  const away = await plane(diverging);
  assert.match(away.caption, /afastando-se da interseção/);
  assert.match(away.caption, /digitada como a 2ª equação, trocada de lugar/);
  assert.equal(away.lines, 2, 'both lines still cross the view');
  assert.deepEqual(await axeViolations(diverging), []);
  await diverging.page.close();

  const three = await solved(exampleById('chapra-canale').answers);
  await waitForStep(three, 1, 1);
  assert.equal((await plane(three)).shown, false);
  await three.page.close();
});

test('two unknowns, an equation 0x₁ + 0x₂ = 1: the plane calls it no line', async () => {
  const session = await solved('2\n0\n0\n1\n0\n1\n1\n1\n');
  await session.page.waitForFunction(() => !document.getElementById('plane-figure').hidden, { polling: 50 });
  const shown = await plane(session);
  assert.equal(shown.lines, 1, 'only the second equation is a line');
  assert.match(
    shown.caption,
    /^A equação 0x₁ \+ 0x₂ = 1 não é uma reta: nenhum ponto do plano a satisfaz, e a figura não a desenha\./,
  );
  assert.match(shown.caption, /A reta laranja, tracejada, é 0x₁ \+ 1x₂ = 1, de onde sai x₂\./);
  assert.match(shown.caption, /As duas equações não têm um só ponto em comum: não há solução única\./);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});

test('an averaged step shows both values and the mean', async () => {
  const session = await solved('2\n2 0 2\n1 1 1\n1.5\n');
  await openSweep(session, 2);
  await session.page.keyboard.press('ArrowRight');
  await waitForStep(session, 2, 2);
  const step = await shownStep(session);
  assert.equal(
    step.averaging,
    'A estimativa 0,25 e o valor atual −0,75 têm sinais opostos: a estimativa passa a ser a média (−0,75 + 0,25) · 0,5 = −0,25.',
  );
  assert.match(step.relaxation, /= 1,5 · \(−0,25\) \+ \(1 − 1,5\) · \(−0,75\) = 0$/);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});

test('a diverging system cut by a fault: the step says which operation failed', async () => {
  const session = await solved('2\n1 1e100 1\n1 1e-100 2\n1\n', { ends: true });
  // Sweep 3 was cut at its first unknown: the table ends at sweep 2.
  await openSweep(session, 2);
  await session.page.keyboard.press('ArrowRight');
  await session.page.keyboard.press('ArrowRight');
  await waitForStep(session, 3, 1);
  const step = await shownStep(session);
  assert.match(step.fault, /interrompeu esta varredura aqui, no cálculo da soma/);
  assert.equal(step.value, undefined);
  assert.equal(step.status, 'Passo 5 de 5.');
  await session.page.click('#steps-previous');
  await waitForStep(session, 2, 2);
  assert.match((await shownStep(session)).summary, /^Varredura 2, x2/);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});
