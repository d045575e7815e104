// A screen-reader user has a dialogue, not a flood: read from the page's
// live region, each prompt is told with its meaning and the last thing
// told is the prompt the program waits at; a question asked again and a
// count of 1 get one line below the terminal; a run on a file of thousands
// of systems is told as one summary; the explorer's progress is not told
// step by step; and the terminal's last lines are read without the mouse.
// axe-core finds nothing in these states.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { browserSuite, ReadmeSession, systemSteps } from './support/answers.mjs';
import { CoefficientPrompt, CountPrompt, FactorPrompt } from './support/page_session.mjs';

const suite = browserSuite();
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const Count = 'Quantas equações? De 2 a 7; 0 ou 1 termina';
const Factor = 'fator de relaxação entre 0 e 2';

async function assertAxeFindsNothing(session, state) {
  if (!(await session.page.evaluate(() => typeof window.axe === 'object'))) await session.page.evaluate(axeSource);
  const found = await session.page.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    return results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((n) => n.target).join(', ')}`);
  });
  assert.deepEqual(found, [], state);
}

test('a factor of 0, 2 or 3 is asked again with one line below the terminal, told before the prompt', async () => {
  const session = await suite.open();
  await session.answerAll(ReadmeSession.slice(0, -1));
  for (const [factor, spoken] of [
    ['2', '2'],
    ['0', '0'],
    ['3', '3'],
    ['-0.5', '−0,5'],
  ]) {
    await session.waitForPrompt(FactorPrompt);
    const before = (await session.announcements()).length;
    await session.answer(factor);
    await session.page.waitForFunction(
      (count) => document.getElementById('announcements').childElementCount >= count,
      {},
      before + 2,
    );
    assert.equal((await session.announcements()).at(-1), Factor);
    const note = `O fator ${spoken} não é aceito: o programa aceita um fator maior que 0 e menor que 2 e pergunta de novo.`;
    assert.deepEqual((await session.explanation())?.title, note, factor);
    assert.equal((await session.announcements()).at(-2), note, factor);
  }
  await assertAxeFindsNothing(session, 'a factor asked again, its note below the terminal');
  await session.waitForPrompt(FactorPrompt);
  await session.answer('1');
  await session.waitForPrompt(CountPrompt);
  // The note goes with the answer that was accepted.
  assert.equal(await session.explanation(), null);
  assert.deepEqual((await session.announcements()).slice(-2), ['Solução: x1 = 2, x2 = 1', Count]);

  // A count of 8 is asked again too.
  await session.answer('8');
  await session.page.waitForFunction(() =>
    /^A contagem 8 não é aceita/.test(
      document.getElementById('announcements').lastElementChild?.previousElementSibling?.textContent,
    ),
  );
  assert.equal((await session.announcements()).at(-1), Count);

  // A count of 1 ends the program, and the page says why, the end told last.
  await session.answer('1');
  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
  const note = 'Com 1 equação o programa termina: ele resolve de 2 a 7 equações; “Nova execução” começa de novo.';
  assert.equal((await session.explanation()).title, note);
  assert.deepEqual((await session.announcements()).slice(-2), [note, 'O programa terminou com o código de saída 0.']);
  await assertAxeFindsNothing(session, 'a count of 1 explained');
  await session.page.close();
});

test('a list typed with commas at a coefficient is explained as a list, not a decimal comma', async () => {
  const session = await suite.open();
  await session.answerAll([
    [CountPrompt, '2'],
    [CoefficientPrompt(1), '4,1,9'],
  ]);
  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.');
  const explanation = await session.explanation();
  assert.equal(explanation.title, 'Um número não pôde ser lido');
  assert.match(
    explanation.text,
    /parou na linha “4,1,9”\. Ele não separa números por vírgulas: separe os números com espaços/,
  );
  assert.doesNotMatch(explanation.text, /vírgula decimal/);
  await assertAxeFindsNothing(session, 'commas typed as a list, explained');
  await session.page.close();
});

test('a run on a file of thousands of systems is told as one summary', async () => {
  // 2999 systems that settle, and a singular one in the middle.
  const settles = '2\n4 1 9\n1 3 5\n1\n';
  const answers = settles.repeat(1500) + '2\n0 1 1\n0 2 2\n1\n' + settles.repeat(1499) + '0\n';
  const file = join(await mkdtemp(join(tmpdir(), 'gauss-seidel-answers-')), 'respostas.txt');
  await writeFile(file, answers);
  const session = await suite.open();
  await session.runFile(file);
  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
  assert.deepEqual(await session.announcements(), [
    'Arquivo de respostas: 2999 sistemas resolvidos, 1 sem solução. O programa terminou com o código de saída 0.',
  ]);
  await assertAxeFindsNothing(session, 'a run on a file told as a summary');
  await session.page.close();
});

test('the last lines on the terminal are read from the keyboard, the answers typed among them', async () => {
  const session = await suite.open();
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  // From the terminal, Tab leads to the page's controls; the button opens the lines and takes the focus.
  await session.page.focus('#recent-lines-toggle');
  await session.page.keyboard.press('Enter');
  await session.page.waitForFunction(() => document.activeElement.id === 'recent-lines');
  const lines = await session.page.$eval('#recent-lines', (element) => element.textContent.split('\n'));
  // The factor's line, the twelve trace lines, the solution, an empty line, the prompt.
  assert.equal(lines.at(-1), ' Quantas Equacoes ?');
  assert.equal(lines.at(-2), '');
  assert.equal(lines.at(-3), '  2.00000  1.00000');
  assert.match(lines.at(-4), /^ {3}6,Coef\(2\) = /);
  assert.equal(
    lines.at(-16),
    ' Qual o fator de relaxacao  Fator de Relaxacao entre 0 e 2 1',
    'the answer typed is there',
  );
  await assertAxeFindsNothing(session, 'the last lines open');
  // They follow the program while open.
  await session.page.focus('#terminal textarea');
  await session.answer('0');
  await session.waitForEnd();
  await session.page.waitForFunction(() =>
    document.getElementById('recent-lines').textContent.endsWith(' Quantas Equacoes ? 0'),
  );
  await session.page.close();
});

test("the explorer's progress is not told step by step: its status is busy until the scan ends", async () => {
  const session = await suite.open();
  await session.page.evaluate(() => {
    const status = document.getElementById('explorer-status');
    window.statusSeen = [];
    new MutationObserver(() =>
      window.statusSeen.push({ text: status.textContent, busy: status.getAttribute('aria-busy') }),
    ).observe(status, { childList: true, characterData: true, subtree: true, attributes: true });
  });
  await session.answerAll(
    systemSteps(
      [
        [4, 1, 9],
        [1, 3, 5],
      ],
      1,
    ),
  );
  await session.page.waitForFunction(() =>
    /^(Melhor fator|Nenhum fator)/.test(document.getElementById('explorer-status').textContent),
  );
  const seen = await session.page.evaluate(() => window.statusSeen);
  const progress = seen.filter(({ text }) => /^Calculando.* de 199\.$/.test(text));
  assert.ok(progress.length > 0, 'the scan showed its progress');
  // A progress text is only ever seen while the region is busy.
  assert.ok(
    progress.every(({ busy }) => busy === 'true'),
    JSON.stringify(progress),
  );
  assert.equal(seen.at(-1).busy, 'false');
  await session.page.close();
});
