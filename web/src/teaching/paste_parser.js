// A system pasted from a spreadsheet ("colar sistema"), turned into the
// answers a person would type (answers.js): one row per equation, its
// coefficients and then its constant, the cells separated by tabs (a
// spreadsheet's copy), or by semicolons, or else by blanks; decimals with
// a point or a comma. The numbers keep the digits pasted, with a point.
//
//   parsePastedSystem('4\t1\t9\r\n1\t3\t5\r\n')
//     { rows: [['4', '1', '9'], ['1', '3', '5']], answers: '2\n4 1 9\n1 3 5\n' }
//   parsePastedSystem('2,5;1;4\n1;3')
//     { error: 'Linha 2: com 2 equações, cada linha precisa de 3 números (2 coeficientes e a constante); esta tem 2.' }
//
// The answers end after the last constant: the program then asks for the
// relaxation factor.
import { answersText } from '../program/answers.js';
import { byCount } from '../common/portuguese.js';
import { shortened } from '../common/shortened.js';

const MinEquations = 2;
const MaxEquations = 7;
// The longest number the program reads whole.
const TokenLimit = 64;
const Decimal = /^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?$/;

function separatorOf(lines) {
  if (lines.some((line) => line.includes('\t'))) return '\t';
  if (lines.some((line) => line.includes(';'))) return ';';
  return /\s+/;
}

// The cell as the program's number, or the reason it is not one.
function numberOf(cell) {
  const text = cell.replaceAll('\u2212', '-');
  if (text === '') return { why: 'a célula está vazia' };
  if (text.includes('.') && text.includes(',')) {
    return {
      why: `“${shortened(cell)}” mistura ponto e vírgula: use um só separador decimal, sem separador de milhar`,
    };
  }
  if (!Decimal.test(text)) return { why: `“${shortened(cell)}” não é um número` };
  const token = text.replace(',', '.');
  if (token.length > TokenLimit) return { why: `“${shortened(cell)}” tem mais de ${TokenLimit} caracteres` };
  if (!Number.isFinite(Number(token))) return { why: `“${shortened(cell)}” é grande demais para o programa` };
  return { token };
}

/**
 * @param {string} text
 * @returns {{ error: string, rows?: undefined, answers?: undefined } | { error?: undefined, rows: string[][], answers: string }}
 */
export function parsePastedSystem(text) {
  // Lines of blanks alone are skipped; the others keep their cells as
  // pasted, an empty first cell included.
  const lines = text.split(/\r\n|\r|\n/).filter((line) => line.trim() !== '');
  if (lines.length < MinEquations || lines.length > MaxEquations) {
    return {
      error: `Cole de ${MinEquations} a ${MaxEquations} linhas, uma por equação; ${byCount(lines.length, 'foi colada', 'foram coladas')} ${lines.length}.`,
    };
  }
  const count = lines.length;
  const separator = separatorOf(lines);
  const rows = [];
  for (const [index, line] of lines.entries()) {
    const cells = (typeof separator === 'string' ? line : line.trim()).split(separator).map((cell) => cell.trim());
    // A spreadsheet may end a row with empty cells.
    while (cells.length > 0 && cells[cells.length - 1] === '') cells.pop();
    const where = `Linha ${index + 1}`;
    if (cells.length !== count + 1) {
      // "4,1,9": commas between the cells, as in a CSV file.
      const hint =
        cells.length === 1 && line.includes(',')
          ? ' A vírgula é o separador decimal: separe as células com tabulação, ponto e vírgula ou espaço.'
          : '';
      return {
        error: `${where}: com ${count} equações, cada linha precisa de ${count + 1} números (${count} coeficientes e a constante); esta tem ${cells.length}.${hint}`,
      };
    }
    const row = [];
    for (const [column, cell] of cells.entries()) {
      const number = numberOf(cell);
      if (number.why) {
        const which = column === count ? 'a constante' : `o coeficiente ${column + 1}`;
        return { error: `${where}, ${which}: ${number.why}.` };
      }
      row.push(number.token);
    }
    rows.push(row);
  }
  return { rows, answers: answersText({ rows }) };
}
