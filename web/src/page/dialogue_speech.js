// What a screen reader hears of the dialogue, in Portuguese: each prompt
// with its meaning, the solution with the names of the unknowns, and a
// run on a file as a summary. The words are the page's; what they say
// comes from the program's events (program_worker.js), never from its text.
//
//   questionSpoken({question: 'coefficient', equation: 1, unknown: 2})
//                                           "Equação 1, coeficiente de x2"
//   solutionSpoken([2, 1])                  "Solução: x1 = 2, x2 = 1"
//   solutionSpoken([0.333333333, -12345.678]) "Solução: x1 = 0,33333, x2 = −12345,678"
import { formatNumber } from '../common/number_format.js';
import { counted } from '../common/portuguese.js';

const Minus = '−';
// The solution line's decimals; beyond this magnitude the page's own form.
const SolutionDecimals = 5;
const PlainBelow = 1e15;

/**
 * A prompt the program asked, as its 'asked' event gives it.
 * @typedef {{question: 'count' | 'coefficient' | 'constant' | 'factor', equation?: number, unknown?: number}} AskedQuestion
 */

/**
 * A prompt's meaning.
 * @param {Partial<AskedQuestion>} asked
 * @returns {string}
 */
export function questionSpoken({ question, equation, unknown }) {
  switch (question) {
    case 'count':
      return 'Quantas equações? De 2 a 7; 0 ou 1 termina';
    case 'coefficient':
      return `Equação ${equation}, coeficiente de x${unknown}`;
    case 'constant':
      return `Equação ${equation}, constante`;
    case 'factor':
      return 'fator de relaxação entre 0 e 2';
    default:
      return 'O programa espera uma resposta';
  }
}

/**
 * A solution value as the solution line rounds it (five decimals, half
 * away from zero: toFixed rounds the exact binary value), without the
 * zeros at its end, with a decimal comma.
 * @param {number} value
 * @returns {string}
 */
export function solutionValueSpoken(value) {
  if (!Number.isFinite(value) || Math.abs(value) >= PlainBelow) return formatNumber(value);
  const digits = Math.abs(value)
    .toFixed(SolutionDecimals)
    .replace(/\.?0+$/, '');
  const negative = value < 0 || Object.is(value, -0);
  return `${negative && digits !== '0' ? Minus : ''}${digits.replace('.', ',')}`;
}

/**
 * @param {number[]} values the solution line's values, x1 first
 * @returns {string}
 */
export function solutionSpoken(values) {
  return `Solução: ${values.map((value, index) => `x${index + 1} = ${solutionValueSpoken(value)}`).join(', ')}`;
}

/**
 * An explanation (run_explanation.js) read whole: its title, then its paragraphs.
 * @param {{title: string, paragraphs: string[]}} explanation
 * @returns {string}
 */
export function explanationSpoken({ title, paragraphs }) {
  return [title, ...paragraphs].map((text) => (/[.!?:]$/.test(text) ? text : `${text}.`)).join(' ');
}

/**
 * A run on a file of answers, told once it has ended: how many systems
 * were solved, how many failed, and how it ended.
 * @param {{solved: number, failed: number}} counts
 * @param {string} end a sentence
 * @returns {string}
 */
export function fileRunSpoken({ solved, failed }, end) {
  return (
    `Arquivo de respostas: ${counted(solved, 'sistema resolvido', 'sistemas resolvidos')}, ` +
    `${counted(failed, 'sem solução', 'sem solução')}. ${end}`
  );
}
