// The examples do what their descriptions say: each claim of a description
// is checked on the real programs, the native one and the page's own module
// under node (support/programs.mjs), and claims about radii with the
// diagnosis. A description must hold the
// words of each claim checked here, so the two cannot drift apart.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { answersText, numericSystem, readAnswers } from '../src/program/answers.js';
import {
  gaussSeidelSpectrum,
  isSymmetricPositiveDefinite,
  optimalFactor,
  relaxedSpectrum,
  rowDominance,
} from '../src/teaching/diagnosis.js';
import { exampleById, Examples } from '../src/teaching/examples.js';
import { factorTexts } from '../src/teaching/factor_explorer.js';
import { formatNumber } from '../src/common/number_format.js';
import { Programs, runProgram, solveEndings } from './support/programs.mjs';

// How `program`'s run of an example ends: with each of `factors` (the
// system entered once and solved again with each further factor, a
// negative count), or with the example's own factor.
function runsOn(program) {
  const endingsWith = (example, factors) => {
    const { count, rows } = readAnswers(example.answers);
    const answers =
      answersText({ rows, factor: factors[0] }) +
      factors
        .slice(1)
        .map((factor) => `-${count}\n${factor}\n`)
        .join('');
    const endings = solveEndings(runProgram(program, `${answers}0\n`));
    assert.equal(endings.length, factors.length, `${example.id}: one ending per factor`);
    return endings;
  };
  return { endingsWith, endingOf: (example) => endingsWith(example, [readAnswers(example.answers).factor])[0] };
}

function matrixOf(example) {
  return numericSystem(readAnswers(example.answers).rows).matrix;
}

const radius = (matrix) => gaussSeidelSpectrum(matrix).radius;
const failed = ({ outcome }) => outcome !== 'settled';
const outcomeAndSweeps = ({ outcome, sweeps }) => [outcome, sweeps];

// id, the words of the description checked, the check.
/** @type {[string, string, (example: any, run: any) => void][]} */
const Claims = [
  [
    'programa',
    'converge em 6 varreduras para x = 2 e y = 1',
    (example, run) => {
      assert.deepEqual(run.endingOf(example), { outcome: 'settled', sweeps: 6, solution: [2, 1] });
    },
  ],
  [
    'chapra-canale',
    'converge em 4 varreduras para x₁ = 3, x₂ = −2,5 e x₃ = 7',
    (example, run) => {
      assert.deepEqual(run.endingOf(example), { outcome: 'settled', sweeps: 4, solution: [3, -2.5, 7] });
    },
  ],
  [
    'poisson',
    'com fator 1, converge em 49 varreduras',
    (example, run) => {
      assert.deepEqual(outcomeAndSweeps(run.endingOf(example)), ['settled', 49]);
    },
  ],
  [
    'poisson',
    'perto do fator ótimo teórico, 1,45, em 16',
    (example, run) => {
      assert.equal(formatNumber(optimalFactor(matrixOf(example)).value, 3), '1,45');
      const endings = run.endingsWith(example, factorTexts());
      assert.deepEqual(outcomeAndSweeps(endings[144]), ['settled', 16]);
      // No factor does better.
      assert.equal(Math.min(...endings.filter((ending) => !failed(ending)).map(({ sweeps }) => sweeps)), 16);
    },
  ],
  [
    'troca-salva',
    'Na ordem digitada, Gauss-Seidel divergiria (raio espectral 19,6)',
    (example) => {
      assert.equal(formatNumber(radius(matrixOf(example)), 3), '19,6');
    },
  ],
  [
    'troca-salva',
    'a matriz fica estritamente dominante, e converge em 6 varreduras',
    (example, run) => {
      // Column 1's largest entry, the 4 of equation 2, goes on the diagonal; then 5 beats 1 in column 2.
      assert.deepEqual(
        rowDominance([
          [4, 1, 1],
          [1, 5, 1],
          [1, 1, 6],
        ]),
        ['strict', 'strict', 'strict'],
      );
      assert.deepEqual(outcomeAndSweeps(run.endingOf(example)), ['settled', 6]);
    },
  ],
  [
    'troca-estraga',
    'Estritamente dominante como foi digitado (raio de Gauss-Seidel 0,278)',
    (example) => {
      assert.deepEqual(rowDominance(matrixOf(example)), ['strict', 'strict']);
      assert.equal(formatNumber(radius(matrixOf(example)), 3), '0,278');
    },
  ],
  [
    'troca-estraga',
    'o sistema trocado (raio 3,6) não converge com nenhum fator',
    (example, run) => {
      assert.equal(
        formatNumber(
          radius([
            [5, 6],
            [3, 1],
          ]),
          3,
        ),
        '3,6',
      );
      assert.ok(run.endingsWith(example, factorTexts()).every(failed));
    },
  ],
  [
    'fator-abaixo-de-1',
    'Com fator 1 ou maior não converge (o raio espectral de Gauss-Seidel é 2)',
    (example, run) => {
      // |−2| equals |2|: the rows stay as typed.
      assert.equal(formatNumber(radius(matrixOf(example)), 4), '2');
      assert.ok(run.endingsWith(example, factorTexts().slice(99)).every(failed));
    },
  ],
  [
    'fator-abaixo-de-1',
    'com fator 0,5, abaixo de 1, o raio é 0,5 e converge em 15 varreduras',
    (example, run) => {
      assert.equal(formatNumber(relaxedSpectrum(matrixOf(example), 0.5).radius, 4), '0,5');
      assert.equal(readAnswers(example.answers).factor, '0.5');
      assert.deepEqual(outcomeAndSweeps(run.endingOf(example)), ['settled', 15]);
    },
  ],
  [
    'nunca-converge',
    'o programa não converge com nenhum fator entre 0 e 2, e cada execução termina após 101 varreduras',
    (example, run) => {
      const endings = run.endingsWith(example, factorTexts());
      assert.ok(endings.every(({ outcome, sweeps }) => outcome === 'unsettled' && sweeps === 101));
    },
  ],
  [
    'pivo-nulo',
    'o programa escreve a sua mensagem de falha sem fazer nenhuma varredura',
    (example, run) => {
      assert.deepEqual(run.endingOf(example), { outcome: 'singular', sweeps: 0 });
    },
  ],
];

for (const program of Programs) {
  for (const [id, words, check] of Claims) {
    test(`${program.name}: ${id}: ${words}`, () => {
      const example = exampleById(id);
      assert.ok(example.description.includes(words), `the description of ${id} says: ${words}`);
      check(example, runsOn(program));
    });
  }
}

test('every example is one system of typed answers with its factor, and has a claim checked', () => {
  for (const example of Examples) {
    const system = readAnswers(example.answers);
    assert.ok(system && system.factor !== null, example.id);
    assert.equal(answersText(system), example.answers, example.id);
    assert.ok(
      Claims.some(([id]) => id === example.id),
      example.id,
    );
    assert.ok(!example.description.includes('\n') && example.name.length > 0, example.id);
  }
  assert.equal(new Set(Examples.map(({ id }) => id)).size, Examples.length);
  // The 7-unknown one is the tridiagonal matrix 2 on the diagonal, −1 beside it.
  assert.equal(isSymmetricPositiveDefinite(matrixOf(exampleById('poisson'))), true);
});
