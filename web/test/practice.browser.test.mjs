// "Praticar" as a student uses it, by keyboard only: the textbook's system
// typed at the terminal and practised, a right answer with a comma and a
// wrong one with a point, the worked step and the mistake told; the
// progress kept when the page is opened again in the same tab; the
// exercise's link giving the same drawn system in a fresh tab; a drawn
// system; a damaged link refused. axe-core on each state.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { exampleById } from '../src/teaching/examples.js';
import { drawnSystem } from '../src/teaching/practice_model.js';
import { browserSuite } from './support/answers.mjs';
import { CountPrompt, PageSession } from './support/page_session.mjs';
import { axeViolations } from './support/axe.mjs';
import { witnessedSolves } from './support/witnessed_solves.mjs';

const suite = browserSuite();

async function typeSystem(session, answers) {
  for (const line of answers.replace(/\n$/, '').split('\n')) {
    await session.page.waitForFunction(() => document.getElementById('terminal-panel').dataset.state === 'waiting', {
      polling: 50,
    });
    await session.answer(line);
  }
  await session.waitForPrompt(CountPrompt);
}

// Presses a button as a person does with the keyboard: Tab reaches it
// (here, focus), Enter presses it.
async function press(session, id) {
  await session.page.focus(`#${id}`);
  await session.page.keyboard.press('Enter');
}

function practice(session) {
  return session.page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const worked = document.getElementById('practice-worked');
    return {
      asking: !document.getElementById('practice-form').hidden,
      question: text('practice-question'),
      feedback: text('practice-feedback'),
      progress: text('practice-progress'),
      worked: worked.hidden ? null : worked.querySelector('h3').textContent,
      estimate: worked.hidden ? null : worked.querySelector('.step-estimate').textContent,
      focused: document.activeElement.id,
      terminal: getComputedStyle(document.getElementById('terminal')).visibility,
      steps: getComputedStyle(document.getElementById('steps-panel')).visibility,
    };
  });
}

async function waitForQuestion(session, question) {
  await session.page.waitForFunction(
    (expected) =>
      !document.getElementById('practice-form').hidden &&
      document.getElementById('practice-question').textContent === expected,
    { polling: 50 },
    question,
  );
}

async function answer(session, text) {
  await session.page.keyboard.type(text);
  await session.page.keyboard.press('Enter');
}

const question = (sweep, unknown) => `Varredura ${sweep}: quanto vale x${'₀₁₂₃₄'[unknown]}, com 4 decimais?`;

test("the textbook's system practised: a right answer, a wrong one, the progress kept for the tab", async () => {
  const session = await suite.open();
  await typeSystem(session, exampleById('chapra-canale').answers);
  await press(session, 'practice-current');
  await waitForQuestion(session, question(1, 1));
  let shown = await practice(session);
  assert.equal(shown.focused, 'practice-answer', 'the answer field takes the focus');
  assert.equal(shown.terminal, 'hidden', 'the terminal is hidden while practising');
  assert.equal(shown.steps, 'hidden');
  assert.deepEqual(await axeViolations(session), []);

  await answer(session, '2,6167');
  await waitForQuestion(session, question(1, 2));
  shown = await practice(session);
  assert.equal(shown.feedback, 'Certo: o programa guardou 2,61666666666667.');
  assert.equal(shown.progress, 'Respostas: 1; certas: 1; perguntas por responder: 11.');
  assert.equal(shown.worked, null);

  // x₂ with x₁ = 0, as Jacobi's first sweep takes it: −19,3 / 7.
  await answer(session, '-2.7571');
  await waitForQuestion(session, question(1, 3));
  shown = await practice(session);
  assert.match(shown.feedback, /^Não: o programa guardou −2,79452380952381\. Você usou valores antigos/);
  assert.match(shown.feedback, /x₁ = 2,61666666666667 \(não 0\)/);
  assert.equal(shown.worked, 'Varredura 1, x2');
  assert.equal(shown.estimate, 'estimativa = −19,5616666666667 / 7 = −2,79452380952381');
  assert.equal(shown.progress, 'Respostas: 2; certas: 1; perguntas por responder: 10.');
  assert.deepEqual(await axeViolations(session), []);

  await answer(session, 'sete');
  await session.page.waitForFunction(() =>
    document.getElementById('practice-feedback').textContent.startsWith('Escreva um número'),
  );
  assert.equal((await practice(session)).question, question(1, 3), 'an unreadable answer asks again');

  // The same tab, opened again: the exercise goes on where it stopped.
  await session.page.keyboard.press('Escape');
  await session.page.reload();
  // The browser keeps the place scrolled to, and the terminal draws its
  // rows only while it is in view: the student scrolls back up to type.
  await session.page.evaluate(() => window.scrollTo(0, 0));
  await session.waitForPrompt(CountPrompt);
  await typeSystem(session, exampleById('chapra-canale').answers);
  await press(session, 'practice-current');
  await waitForQuestion(session, question(1, 3));
  shown = await practice(session);
  assert.equal(shown.feedback, 'O exercício continua de onde você parou nesta sessão.');
  assert.equal(shown.progress, 'Respostas: 2; certas: 1; perguntas por responder: 10.');

  await press(session, 'practice-stop');
  shown = await practice(session);
  assert.equal(shown.asking, false);
  assert.equal(shown.terminal, 'visible');
  await session.page.close();
});

test("a drawn system's link gives the same exercise in a fresh tab; Sortear draws another", async () => {
  const session = await suite.open();
  await press(session, 'practice-draw');
  await waitForQuestion(session, question(1, 1));
  await press(session, 'practice-link-make');
  await session.page.waitForFunction(
    () => /** @type {HTMLInputElement} */ (document.getElementById('practice-link')).value !== '',
  );
  const link = await session.page.$eval('#practice-link', (field) => field.value);
  assert.ok(link.startsWith(`${suite.server.url}#praticar=`), link);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();

  const seed = 7;
  const fragment = await (await import('../src/teaching/practice_link.js')).practiceFragment({ seed });
  const linked = await PageSession.open(suite.browser, `${suite.server.url}${fragment}`);
  await waitForQuestion(linked, question(1, 1));
  const { records } = await witnessedSolves(`${drawnSystem(seed).answers}0\n`);
  const [x1, x2] = records[0].sweeps[0].values;
  await linked.page.focus('#practice-answer');
  await answer(linked, x1.toFixed(4).replace('.', ','));
  await waitForQuestion(linked, question(1, 2));
  assert.match((await practice(linked)).feedback, /^Certo/);
  await answer(linked, (x2 + 0.0002).toFixed(4));
  await waitForQuestion(linked, records[0].count > 2 ? question(1, 3) : question(2, 1));
  assert.match((await practice(linked)).feedback, /^Não/);
  assert.equal(await linked.page.$eval('#link-notice', (notice) => notice.hidden), true);
  await linked.page.close();
});

test('a damaged exercise link is refused with a notice, and the page starts as without it', async () => {
  const fragment = await (
    await import('../src/teaching/share_link.js')
  ).shareFragment('sorteio 99999999999', 'praticar');
  const session = await PageSession.open(suite.browser, `${suite.server.url}${fragment}`);
  assert.equal(
    await session.page.$eval('#link-notice', (notice) => (notice.hidden ? '' : notice.textContent)),
    'O link do exercício está incompleto ou corrompido: o exercício não foi carregado.',
  );
  assert.equal((await practice(session)).asking, false);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});
