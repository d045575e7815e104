// "Passo a passo": how the program's solver worked out one unknown of one
// sweep, in Portuguese, from the numbers it reported (solve_record.js): the
// equation after the row exchange, the sum with each term and whether its
// value is new in this sweep or from the sweep before, the estimate, the
// tested difference, the averaging, the relaxation and the value stored,
// and at a sweep's end whether the program stops. No number is computed
// here: each is one the solver stored (or, for the tested difference, its
// comparison's value rounded to double), written in the page's form.
//
//   workedStep(record, 1, 2) for 4x + y = 9, x + 3y = 5, factor 1:
//     {sweep: 1, unknown: 2, sum: {constant: '5', terms: [{text: '1 · 2,25', fresh: true, ...}],
//      value: '2,75'}, estimate: '0,916666666666667', ...}
//
// The steps of a solve are its reported unknowns in order, sweep by sweep,
// and, when a floating-point fault cut a sweep, the unknown it cut.
import { formatNumber } from '../common/number_format.js';
import { SweepLimit } from '../charts/solve_record.js';

// The digits of the trace lines: every stored value is shown with them.
const Digits = 15;
const exact = (value) => formatNumber(value, Digits);
const Minus = '−';

// The fewest digits, from the trace's 15 up to 17, that give back the very
// double stored: "2,6166666666666667" for the double nearest 2.616666….
/**
 * @param {number} value
 * @returns {string}
 */
export function storedDoubleText(value) {
  let digits = Digits;
  while (digits < 17 && Number(value.toPrecision(digits)) !== value) digits += 1;
  return formatNumber(value, digits);
}

const Subscripts = '₀₁₂₃₄₅₆₇₈₉';
/** @type {(integer: number) => string} */
export const subscript = (integer) => [...String(integer)].map((digit) => Subscripts[digit]).join('');
const unknownName = (j) => `x${subscript(j)}`;

// A number as a factor in a product: negative ones in parentheses.
const factorText = (value) => (value < 0 || Object.is(value, -0) ? `(${exact(value)})` : exact(value));

// What each step of an unknown's work does, and what can fail in it: the
// solver tells which step a floating-point fault struck (UnknownStep).
export const FaultSteps = [
  'no cálculo da soma: um termo a·x ou uma diferença saiu do alcance de um double, ou deu ∞ − ∞ ou 0 · ∞',
  'na divisão da soma pelo coeficiente da diagonal: o quociente saiu do alcance de um double, ou deu ∞ / ∞',
  'no cálculo da diferença |estimativa − valor atual|: deu ∞ − ∞',
  'no teste de sinal, estimativa · valor atual: deu 0 · ∞',
  'na média (valor atual + estimativa) · 0,5: deu ∞ − ∞',
  'na relaxação ω · estimativa + (1 − ω) · valor atual: o valor saiu do alcance de um double, ou deu ∞ − ∞ ou 0 · ∞',
];

// The steps of `record` in order: [{sweep, unknown}], the cut one last.
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @returns {{ sweep: number, unknown: number }[]}
 */
export function stepsOf(record) {
  const steps = [];
  record.sweeps.forEach((sweep, index) => {
    sweep.values.forEach((_, unknown) => steps.push({ sweep: index + 1, unknown: unknown + 1 }));
  });
  if (record.cut) steps.push({ sweep: record.cut.sweep, unknown: record.cut.unknown });
  return steps;
}

// The equation in place `place` after the exchange, as text: "4x₁ + 1x₂ = 9".
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @param {number} place from 1
 * @returns {string}
 */
export function equationText(record, place) {
  const row = record.system.matrix[place - 1];
  const terms = row.map((coefficient, column) => {
    const sign = coefficient < 0 || Object.is(coefficient, -0) ? Minus : '+';
    const magnitude = exact(Math.abs(coefficient));
    return { sign, text: `${magnitude}${unknownName(column + 1)}` };
  });
  const first = terms[0].sign === Minus ? `${Minus}${terms[0].text}` : terms[0].text;
  const rest = terms.slice(1).map((term) => ` ${term.sign} ${term.text}`);
  return `${first}${rest.join('')} = ${exact(record.system.constants[place - 1])}`;
}

// The value unknown j had before sweep `sweep` changed it: the sweep
// before's, or the start value 0 before the first.
function valueBefore(record, sweep, j) {
  return sweep === 1 ? 0 : record.sweeps[sweep - 2].values[j - 1];
}

// The value of x_j the sum of unknown i in sweep k used, and where it came from.
function termValue(record, sweep, unknown, j) {
  if (j < unknown) return { value: record.sweeps[sweep - 1].values[j - 1], fresh: true };
  return { value: valueBefore(record, sweep, j), fresh: false };
}

function whereFrom(sweep, j, fresh) {
  if (fresh) return `${unknownName(j)} novo, já calculado nesta varredura ${sweep}`;
  if (sweep === 1) return `${unknownName(j)} inicial, 0, pois ainda não foi calculado`;
  return `${unknownName(j)} da varredura anterior, ${sweep - 1}`;
}

function sumOf(record, sweep, unknown) {
  const row = record.system.matrix[unknown - 1];
  const terms = [];
  for (let j = 1; j <= record.count; ++j) {
    if (j === unknown) continue;
    const { value, fresh } = termValue(record, sweep, unknown, j);
    terms.push({
      j,
      coefficient: row[j - 1],
      value,
      fresh,
      text: `${factorText(row[j - 1])} · ${factorText(value)}`,
      from: whereFrom(sweep, j, fresh),
    });
  }
  return { constant: exact(record.system.constants[unknown - 1]), terms };
}

// What the end of sweep `sweep` means: whether it met the tolerance, and
// whether the program stops there.
/**
 * @param {number} sweep
 * @param {boolean} met
 * @returns {string}
 */
export function sweepEndText(sweep, met) {
  if (met && sweep <= SweepLimit - 1) {
    return `Fim da varredura ${sweep}: todas as incógnitas atingem a tolerância, e o programa para: a solução são os valores desta varredura.`;
  }
  if (met) {
    return `Fim da varredura ${sweep}: todas as incógnitas atingem a tolerância, mas esta é a ${SweepLimit}ª varredura; o programa só aceita um sistema que se acomode até a ${SweepLimit - 1}ª, e escreve a mensagem de erro.`;
  }
  if (sweep < SweepLimit) {
    return `Fim da varredura ${sweep}: alguma incógnita não atinge a tolerância, e o programa faz a varredura ${sweep + 1}.`;
  }
  return `Fim da varredura ${sweep}: alguma incógnita não atinge a tolerância, e já são ${SweepLimit} varreduras: o programa para e escreve a mensagem de erro.`;
}

export const JacobiSentence =
  'Gauss-Seidel usa em cada termo o valor mais recente: os das incógnitas anteriores já renovados nesta varredura; Jacobi usaria em todos os termos os valores da varredura anterior.';

// The tested difference and the sign test, from what the solver reported.
function testOf(estimate, before, difference, within) {
  const compared = `|${exact(estimate)} ${Minus} ${factorText(before)}| = ${exact(difference)}`;
  return {
    text: within
      ? `${compared}, que não passa de 0,0001: esta incógnita atinge a tolerância.`
      : `${compared}, maior que 0,0001: esta incógnita não atinge a tolerância, e a varredura também não.`,
    within,
  };
}

function averagingOf(step, before) {
  if (step.within)
    return {
      happened: false,
      text: 'Quando a incógnita atinge a tolerância, a estimativa nunca é trocada pela média.',
    };
  if (!step.averaged) {
    return {
      happened: false,
      text: `A estimativa e o valor atual não têm sinais opostos (um zero não conta): a estimativa fica como está.`,
    };
  }
  return {
    happened: true,
    text:
      `A estimativa ${exact(step.estimate)} e o valor atual ${exact(before)} têm sinais opostos: ` +
      `a estimativa passa a ser a média (${exact(before)} + ${factorText(step.estimate)}) · 0,5 = ${exact(step.averagedEstimate)}.`,
  };
}

function relaxationOf(record, taken, before, value) {
  const factor = record.relaxationFactor;
  const weight = `(1 ${Minus} ${exact(factor)})`;
  return {
    text: `ω · estimativa + (1 ${Minus} ω) · valor atual = ${exact(factor)} · ${factorText(taken)} + ${weight} · ${factorText(before)} = ${exact(value)}`,
    note:
      factor === 1
        ? 'Com fator 1, o valor guardado é a própria estimativa.'
        : factor > 1
          ? 'Com fator acima de 1, o passo passa da estimativa (sobrerrelaxação).'
          : 'Com fator abaixo de 1, o passo fica aquém da estimativa (sub-relaxação).',
  };
}

// Unknown `unknown` of sweep `sweep` of `record`, worked out; null when the
// solver reported no such step.
/**
 * @typedef {{ sweep: number, unknown: number, heading: string, fault: { step: number, text: string } | null,
 *   sweepEnd: string | null, [detail: string]: any }} WorkedStep the step's texts, each in the page's form
 */
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @param {number} sweep
 * @param {number} unknown
 * @returns {WorkedStep | null}
 */
export function workedStep(record, sweep, unknown) {
  const row = record.sweeps[sweep - 1];
  const cut = record.cut && record.cut.sweep === sweep && record.cut.unknown === unknown ? record.cut : null;
  const reported = row && row.values[unknown - 1] !== undefined;
  if (!reported && !cut) return null;
  const diagonal = record.system.matrix[unknown - 1][unknown - 1];
  const before = valueBefore(record, sweep, unknown);
  /** @type {WorkedStep} */
  const step = {
    sweep,
    unknown,
    name: unknownName(unknown),
    heading: `Varredura ${sweep}, x${unknown}`,
    place: unknown,
    typedEquation: record.system.rowOrder[unknown - 1],
    equation: equationText(record, unknown),
    sum: sumOf(record, sweep, unknown),
    jacobi: JacobiSentence,
    diagonal: exact(diagonal),
    before: exact(before),
    fault: null,
    sweepEnd: null,
  };
  if (cut) {
    step.fault = {
      step: cut.step,
      text: `Uma falha de ponto flutuante interrompeu esta varredura aqui, ${FaultSteps[cut.step]}. O programa para com o relatório de falha.`,
    };
    if (cut.step > 0) step.sum.value = exact(cut.sum);
    if (cut.step > 1) step.estimate = `${exact(cut.sum)} / ${factorText(diagonal)} = ${exact(cut.estimate)}`;
    return step;
  }
  const told = {
    estimate: row.estimates[unknown - 1],
    averagedEstimate: row.averagedEstimates[unknown - 1],
    averaged: row.averaged[unknown - 1],
    within: row.within[unknown - 1],
  };
  const value = row.values[unknown - 1];
  step.sum.value = exact(row.sums[unknown - 1]);
  step.estimate = `${exact(row.sums[unknown - 1])} / ${factorText(diagonal)} = ${exact(told.estimate)}`;
  step.test = testOf(told.estimate, before, row.differences[unknown - 1], told.within);
  step.averaging = averagingOf(told, before);
  step.relaxation = relaxationOf(record, told.averaged ? told.averagedEstimate : told.estimate, before, value);
  step.value = exact(value);
  step.storedDouble = storedDoubleText(value);
  if (unknown === record.count && row.met !== null) step.sweepEnd = sweepEndText(sweep, row.met);
  return step;
}

// One sentence for a screen reader when the step changes.
/**
 * @param {WorkedStep} step
 * @returns {string}
 */
export function stepSummary(step) {
  if (step.fault)
    return `${step.heading}: a falha de ponto flutuante ocorreu ${FaultSteps[step.fault.step].split(':')[0]}.`;
  return `${step.heading}: valor guardado ${step.value}.`;
}
