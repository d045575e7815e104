// "Passo a passo" worked out from the solves of the page's own module (run
// under node with a witnessing host, as the page's worker runs it): the
// textbook's first two sweeps, the program's example, the terms' new and
// old values, an averaging, the sweep that stops and the 101st that fails,
// and the step a floating-point fault cut.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { exampleById } from '../src/teaching/examples.js';
import { stepsOf, stepSummary, workedStep } from '../src/teaching/step_model.js';
import { pageNumber } from './support/page_session.mjs';
import { traceTexts } from './support/trace_reading.mjs';
import { traceText } from './support/trace_reading.mjs';
import { witnessedSolves } from './support/witnessed_solves.mjs';

const solveOf = async (answers) => {
  const { records, output } = await witnessedSolves(`${answers}0\n`);
  return { record: records[0], output };
};

// Every step of a record: each value the panel shows as stored is the trace line's.
function assertValuesAreTheTraces(record, output) {
  const traces = traceTexts(output);
  for (const { sweep, unknown } of stepsOf(record)) {
    const step = workedStep(record, sweep, unknown);
    if (step.fault) continue;
    assert.equal(traceText(pageNumber(step.value)), traces[sweep - 1][unknown - 1], `${sweep},${unknown}`);
  }
}

test("the textbook's system: its two sweeps as printed, each stored double shown whole", async () => {
  const { record, output } = await solveOf(exampleById('chapra-canale').answers);
  const printed = [
    ['2,616667', '−2,794524', '7,005610'],
    ['2,990557', '−2,499625', '7,000291'],
  ];
  printed.forEach((values, sweep) => {
    values.forEach((text, unknown) => {
      const step = workedStep(record, sweep + 1, unknown + 1);
      assert.equal(pageNumber(step.storedDouble), record.sweeps[sweep].values[unknown], 'the stored double itself');
      assert.equal(pageNumber(step.value).toFixed(6), String(pageNumber(text).toFixed(6)), `sweep ${sweep + 1}`);
    });
  });
  // x2 = (−19,3 − 0,1 · 2,616667 + 0,3 · 0) / 7, as the book writes it.
  const x2 = workedStep(record, 1, 2);
  assert.equal(x2.equation, '0,1x₁ + 7x₂ − 0,3x₃ = −19,3');
  assert.deepEqual(
    x2.sum.terms.map((term) => [term.text, term.fresh]),
    [
      ['0,1 · 2,61666666666667', true],
      ['(−0,3) · 0', false],
    ],
  );
  assert.equal(x2.sum.value, '−19,5616666666667');
  assert.equal(x2.estimate, '−19,5616666666667 / 7 = −2,79452380952381');
  assert.match(x2.test.text, /^\|−2,79452380952381 − 0\| = 2,79452380952381, maior que 0,0001/);
  assertValuesAreTheTraces(record, output);
});

test('each term of the sum uses the new value of an unknown before it and the last sweep’s after it', async () => {
  const { record } = await solveOf(exampleById('chapra-canale').answers);
  for (let unknown = 1; unknown <= 3; ++unknown) {
    const step = workedStep(record, 2, unknown);
    for (const term of step.sum.terms) {
      const expected = term.j < unknown ? record.sweeps[1].values[term.j - 1] : record.sweeps[0].values[term.j - 1];
      assert.equal(term.value, expected, `x${unknown}, term ${term.j}`);
      assert.equal(term.fresh, term.j < unknown);
      assert.match(term.from, term.j < unknown ? /novo, já calculado nesta varredura 2/ : /da varredura anterior, 1/);
    }
  }
});

test("the program's example stops at the sweep that met the tolerance", async () => {
  const { record, output } = await solveOf(exampleById('programa').answers);
  assert.equal(stepsOf(record).length, 12);
  assert.equal(workedStep(record, 1, 1).sweepEnd, null);
  assert.match(workedStep(record, 5, 2).sweepEnd, /não atinge a tolerância, e o programa faz a varredura 6/);
  assert.match(workedStep(record, 5, 2).test.text, /não passa de 0,0001: esta incógnita atinge a tolerância\./);
  assert.match(workedStep(record, 6, 2).sweepEnd, /todas as incógnitas atingem a tolerância, e o programa para/);
  assert.equal(workedStep(record, 7, 1), null);
  assert.equal(stepSummary(workedStep(record, 1, 1)), 'Varredura 1, x1: valor guardado 2,25.');
  assertValuesAreTheTraces(record, output);
});

test('an averaged estimate shows both values and the mean the relaxation took', async () => {
  // 2x = 2, x + y = 1 with factor 1.5: at even sweeps y's estimate has the
  // sign opposite to y's and is averaged (to −0.5 d), then relaxes to 0.
  const { record, output } = await solveOf('2\n2 0 2\n1 1 1\n1.5\n');
  const step = workedStep(record, 2, 2);
  assert.equal(step.averaging.happened, true);
  assert.equal(
    step.averaging.text,
    'A estimativa 0,25 e o valor atual −0,75 têm sinais opostos: a estimativa passa a ser a média (−0,75 + 0,25) · 0,5 = −0,25.',
  );
  assert.equal(
    step.relaxation.text,
    'ω · estimativa + (1 − ω) · valor atual = 1,5 · (−0,25) + (1 − 1,5) · (−0,75) = 0',
  );
  assert.equal(workedStep(record, 1, 2).averaging.happened, false, 'a zero current value does not count');
  assertValuesAreTheTraces(record, output);
});

test('a sweep that meets the tolerance only at 101 still fails, and one that never does stops there', async () => {
  const past = (await solveOf('2\n1 0 1\n0 1 0\n1.912\n')).record;
  assert.equal(past.sweeps.length, 101);
  assert.match(workedStep(past, 101, 2).sweepEnd, /mas esta é a 101ª varredura/);
  assert.match(workedStep(past, 100, 2).sweepEnd, /o programa faz a varredura 101/);
  const never = (await solveOf(exampleById('nunca-converge').answers)).record;
  assert.match(
    workedStep(never, 101, 2).sweepEnd,
    /já são 101 varreduras: o programa para e escreve a mensagem de erro/,
  );
});

test('the step a floating-point fault cut says which operation failed', async () => {
  /** @type {[string, number, number, RegExp, string | null][]} */
  const cases = [
    // y's estimate is infinite while y is 0: 0 · ∞ in the sign test.
    ['2\n1 0 1\n0 1 1e5120\n1\n', 1, 2, /no teste de sinal/, '∞'],
    // x = 10^308 relaxed with 1.9 leaves the doubles.
    ['2\n1 0 1e308\n0 1 0\n1.9\n', 1, 1, /na relaxação/, '1 × 10³⁰⁸'],
    // A diverging system, kept in its order (equal magnitudes): each sweep
    // multiplies the values by about 10²⁰⁰ until a sum leaves the doubles.
    ['2\n1 1e100 1\n1 1e-100 2\n1\n', 3, 1, /no cálculo da soma/, null],
  ];
  for (const [answers, sweep, unknown, operation, estimate] of cases) {
    const { record } = await solveOf(answers);
    assert.equal(record.outcome, 'fault', answers);
    const steps = stepsOf(record);
    const last = steps[steps.length - 1];
    assert.deepEqual(last, { sweep, unknown }, answers);
    const step = workedStep(record, last.sweep, last.unknown);
    assert.match(step.fault.text, operation, answers);
    if (estimate !== null) assert.equal(step.estimate.split(' = ').pop(), estimate, answers);
    else assert.equal(step.estimate, undefined);
  }
});
