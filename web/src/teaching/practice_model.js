// "Praticar": the page hides the next value of a solve and asks for it. No
// DOM here: what is asked (the steps of a solve, sweep by sweep), whether an
// answer is accepted, what the student most likely did when it is not, and
// the systems drawn at random ("sortear") from a seed a link can carry.
//
//   readAnswer('2,6167')                 2.6167; readAnswer('-2.7945') −2.7945; readAnswer('abc') null
//   answerAccepted(2.6167, 2.616666…)    true: within 0.5 in the 4th decimal
//   mistakeOf(record, 1, 2, 2.6)         {kind: 'jacobi', text: '…'} or null
//   drawnSystem(12345)                   {seed, count, matrix, constants, answers: '3\n…\n1\n'}
import { formatNumber } from '../common/number_format.js';
import { subscript } from './step_model.js';

// An answer is right when it is within 0.5 in the last of 4 decimals.
export const AnswerTolerance = 0.00005;
const Digits = 15;
const exact = (value) => formatNumber(value, Digits);

// A number as a student types it: an optional sign (a hyphen or the minus
// sign), digits, and a decimal comma or point; null for anything else.
/**
 * @param {string} text
 * @returns {number | null}
 */
export function readAnswer(text) {
  const match = /^\s*([-−+]?)(\d+(?:[.,]\d*)?|[.,]\d+)\s*$/.exec(text);
  if (!match) return null;
  const magnitude = Number(match[2].replace(',', '.'));
  return match[1] === '' || match[1] === '+' ? magnitude : -magnitude;
}

/**
 * @param {number} answer
 * @param {number} stored
 * @returns {boolean}
 */
export function answerAccepted(answer, stored) {
  return Math.abs(answer - stored) <= AnswerTolerance;
}

// The steps a student is asked, in order: every unknown the solver stored,
// sweep by sweep (a step cut by a fault stored nothing to ask).
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @returns {{ sweep: number, unknown: number }[]}
 */
export function questionsOf(record) {
  const questions = [];
  record.sweeps.forEach((sweep, index) => {
    sweep.values.forEach((_, unknown) => questions.push({ sweep: index + 1, unknown: unknown + 1 }));
  });
  return questions;
}

/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @param {{ sweep: number, unknown: number }} question
 * @returns {number}
 */
export function storedValue(record, { sweep, unknown }) {
  return record.sweeps[sweep - 1].values[unknown - 1];
}

const valueBefore = (record, sweep, j) => (sweep === 1 ? 0 : record.sweeps[sweep - 2].values[j - 1]);

// The value the program would have stored had the sum taken every x from
// the sweep before (Jacobi's way), with its averaging and relaxation. It is
// computed here only to compare with the student's answer: the page shows
// none of its digits, every number shown is one the solver reported.
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @param {number} sweep
 * @param {number} unknown
 * @returns {number}
 */
export function jacobiValue(record, sweep, unknown) {
  const row = record.system.matrix[unknown - 1];
  let sum = record.system.constants[unknown - 1];
  for (let j = 1; j <= record.count; ++j) if (j !== unknown) sum -= row[j - 1] * valueBefore(record, sweep, j);
  let estimate = sum / row[unknown - 1];
  const before = valueBefore(record, sweep, unknown);
  const within = Math.abs(estimate - before) <= 0.0001;
  if (!within && estimate * before < 0) estimate = (before + estimate) * 0.5;
  const factor = record.relaxationFactor;
  return factor * estimate + (1 - factor) * before;
}

const name = (j) => `x${subscript(j)}`;

// What the student most likely did when `answer` is not the value stored at
// unknown `unknown` of sweep `sweep`: {kind, text} with kind 'relaxation'
// (the estimate given, the relaxation forgotten), 'averaging' (the mean
// missed), 'both', or 'jacobi' (old values used in place of new ones); null
// when it cannot be told. Each number in the text is one the solver stored.
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @param {number} sweep
 * @param {number} unknown
 * @param {number} answer
 * @returns {{ kind: 'relaxation' | 'both' | 'averaging' | 'jacobi', text: string } | null}
 */
export function mistakeOf(record, sweep, unknown, answer) {
  const row = record.sweeps[sweep - 1];
  const index = unknown - 1;
  // A stored value's step always has its estimate.
  const estimate = /** @type {number} */ (row.estimates[index]);
  const averaged = row.averaged[index];
  const taken = averaged ? row.averagedEstimates[index] : estimate;
  const factor = record.relaxationFactor;
  const near = (value) => Number.isFinite(value) && answerAccepted(answer, value);
  const value = exact(row.values[index]);
  if (factor !== 1 && near(taken)) {
    return {
      kind: 'relaxation',
      text: `Sua resposta é a estimativa ${exact(taken)}, antes da relaxação: com fator ${exact(factor)}, o valor guardado é ω · estimativa + (1 − ω) · valor atual = ${value}.`,
    };
  }
  if (averaged && factor !== 1 && near(estimate)) {
    return {
      kind: 'both',
      text: `Sua resposta é a estimativa ${exact(estimate)} sem a média nem a relaxação: ela e o valor atual têm sinais opostos, e o programa toma a média ${exact(taken)} antes de relaxar, e guarda ${value}.`,
    };
  }
  if (averaged) {
    // The relaxation of the estimate itself, compared only, never shown.
    const before = valueBefore(record, sweep, unknown);
    if (near(factor * estimate + (1 - factor) * before)) {
      return {
        kind: 'averaging',
        text: `Faltou a média: a estimativa ${exact(estimate)} e o valor atual ${exact(before)} têm sinais opostos, e o programa usa a média ${exact(taken)} no lugar da estimativa; o valor guardado é ${value}.`,
      };
    }
  }
  if (unknown > 1 && near(jacobiValue(record, sweep, unknown))) {
    const fresh = [];
    for (let j = 1; j < unknown; ++j) {
      fresh.push(`${name(j)} = ${exact(row.values[j - 1])} (não ${exact(valueBefore(record, sweep, j))})`);
    }
    return {
      kind: 'jacobi',
      text: `Você usou valores antigos onde o método usa os novos (o jeito de Jacobi): nesta varredura, ${fresh.join(', ')} já foram calculados, e o termo de cada um usa o valor novo.`,
    };
  }
  return null;
}

// A small generator of 32-bit numbers from a seed (mulberry32): the same
// seed draws the same system on every browser.
function generatorOf(seed) {
  let state = seed >>> 0;
  return (below) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) % below;
  };
}

export const SeedLimit = 2 ** 32;

/** @returns {number} */
export function randomSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

// A system of 2 to 4 unknowns with small integer coefficients (1 or 2 off
// the diagonal, either sign) and a solution of integers from −5 to 5 but
// 0. Each diagonal entry is at least three times the rest of its row
// together, so that each sweep shrinks the error to a third or less and the
// program settles in a few; and larger than any other entry of its column,
// so that the program's row exchange keeps every row in place. The tests run
// the program's own solver on thousands of seeds.
/**
 * @param {number} seed from 0 to 2³² − 1
 * @returns {{ seed: number, count: number, matrix: number[][], constants: number[], solution: number[], answers: string }}
 */
export function drawnSystem(seed) {
  const next = generatorOf(seed);
  const count = 2 + next(3);
  const solution = Array.from({ length: count }, () => {
    const magnitude = 1 + next(5);
    return next(2) === 0 ? magnitude : -magnitude;
  });
  const matrix = Array.from({ length: count }, (_, i) => {
    const row = Array.from({ length: count }, (_, j) => (i === j ? 0 : [-2, -1, 1, 2][next(4)]));
    const rest = row.reduce((total, entry) => total + Math.abs(entry), 0);
    const diagonal = 3 * rest + next(3);
    row[i] = next(2) === 0 ? diagonal : -diagonal;
    return row;
  });
  const constants = matrix.map((row) => row.reduce((total, entry, j) => total + entry * solution[j], 0));
  const lines = matrix.map((row, i) => [...row, constants[i]].join(' '));
  return { seed, count, matrix, constants, solution, answers: `${count}\n${lines.join('\n')}\n1\n` };
}
