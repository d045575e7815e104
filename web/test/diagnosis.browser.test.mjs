// What the diagnosis says for systems where linear theory and the program
// part ways, typed as a person types them: each prediction stands beside
// what the program did, the averaging named as the cause where it is; a
// badly scaled system gets its true radius; the failure's advice on the
// factor comes only from what the explorer measured. axe-core finds
// nothing in each state.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { axeViolations } from './support/axe.mjs';
import { browserSuite, systemSteps } from './support/answers.mjs';
import { CountPrompt } from './support/page_session.mjs';
import { diagnosisFigures, explorerSummary } from './support/teaching.mjs';

const suite = browserSuite();

async function solved(rows, factor) {
  const session = await suite.open();
  await session.answerAll(systemSteps(rows, factor));
  await session.waitForPrompt(CountPrompt);
  return session;
}

test('with the averaging the program does not settle where the radius predicts it would, and the page says why', async () => {
  const session = await solved(
    [
      [7.3, -0.6, 0.4, -1.9],
      [-2.7, 3.7, -0.4, 0.9],
      [4, 4.1, 13.2, 1.4],
    ],
    '0.3',
  );
  const relaxed = (await diagnosisFigures(session)).get('Método relaxado');
  assert.match(relaxed, /^Raio espectral do método relaxado com fator 0,3: 0,7218\. É menor que 1/);
  assert.match(relaxed, /Estimativa: cerca de \d+ varreduras, a partir do erro inicial/);
  assert.match(
    relaxed,
    /O programa, com este fator, não se acomodou: fez 101 varreduras e escreveu a sua mensagem de falha\./,
  );
  assert.match(
    relaxed,
    /discordaram porque o programa tirou a média entre uma estimativa e o valor atual, de sinais opostos, em \d+ varreduras\./,
  );
  assert.doesNotMatch(relaxed, /cerca de 101 varreduras/);
  const explanation = await session.explanation();
  assert.doesNotMatch(explanation.text, /outra ordem|digite as equações|abaixo de 1/);
  await explorerSummary(session);
  assert.match(
    (await session.explanation()).text,
    /segundo o explorador de fatores, com o fator \d,\d+ o programa se acomoda em \d+ varreduras/,
  );
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});

test('a radius of 3, and the program settles in 4 sweeps: the page says both, and why', async () => {
  const session = await solved(
    [
      [-0.9, -0.3, -1],
      [-2.1, 2.1, 1],
    ],
    '1',
  );
  const figures = await diagnosisFigures(session);
  assert.match(figures.get('Gauss-Seidel'), /^Raio espectral de Gauss-Seidel: 3\. Não é menor que 1/);
  const relaxed = figures.get('Método relaxado');
  assert.match(
    relaxed,
    /A teoria linear não prevê que as varreduras se acomodem\. O programa, com este fator, acomodou-se na varredura 4\./,
  );
  assert.match(relaxed, /A previsão e o programa discordaram porque o programa tirou a média/);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});

test('0.0001x + 100000y = 1, 0.00001x + 1000y = 1: ρ_J = √10, no optimal factor, and no factor that helps', async () => {
  const session = await solved(
    [
      [0.0001, 100000, 1],
      [0.00001, 1000, 1],
    ],
    '1',
  );
  const figures = await diagnosisFigures(session);
  assert.match(figures.get('Jacobi'), /^Raio espectral de Jacobi: 3,162\. Não é menor que 1/);
  assert.match(figures.get('Gauss-Seidel'), /^Raio espectral de Gauss-Seidel: 10\. Não é menor que 1/);
  assert.match(figures.get('Fator ótimo'), /^O raio espectral de Jacobi, 3,162, não é menor que 1/);
  assert.match(figures.get('Método relaxado'), /O programa, com este fator, não se acomodou/);
  await explorerSummary(session);
  const text = (await session.explanation()).text;
  assert.match(text, /o programa não se acomoda com nenhum fator de 0,01 a 1,99: mudar o fator não basta/);
  assert.doesNotMatch(text, /fator de relaxação menor|abaixo de 1|outra ordem/);
  assert.deepEqual(await axeViolations(session), []);
  await session.page.close();
});
