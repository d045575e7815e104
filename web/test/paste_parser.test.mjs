// The paste parser: spreadsheet rows into typed answers, every malformed
// row named with its reason; and the answers it makes, given to the native
// program, give the golden transcript of the same system.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { parsePastedSystem } from '../src/teaching/paste_parser.js';
import { Programs, runProgram } from './support/programs.mjs';
import { goldenPath } from './support/paths.mjs';

test('rows separated by tabs, semicolons or blanks, with a decimal point or comma, become answers', () => {
  const cases = [
    // A spreadsheet's copy: tabs, CR LF, a last line end or none.
    ['4\t1\t9\r\n1\t3\t5\r\n', '2\n4 1 9\n1 3 5\n'],
    ['4\t1\t9\n1\t3\t5', '2\n4 1 9\n1 3 5\n'],
    // A semicolon file with decimal commas, blanks around the cells.
    ['2,5 ; -1,25 ; 0,5\n-1;2;1e-3', '2\n2.5 -1.25 0.5\n-1 2 1e-3\n'],
    // Blanks alone, several of them; empty lines around and between.
    ['\n  1   2   5\n\n3 4 11  \n\n', '2\n1 2 5\n3 4 11\n'],
    // Empty cells a spreadsheet leaves after the last one; the minus sign U+2212.
    ['1\t0\t1\t\t\n−2\t3\t0,\t\n', '2\n1 0 1\n-2 3 0.\n'],
    ['1;0;1;;\n-2;3;0,;\n', '2\n1 0 1\n-2 3 0.\n'],
    // Digits as pasted, however many: the program reads them itself.
    [
      '0.1000000000000000055511151231257827\t1\t1\n1\t1\t+.5E+1',
      '2\n0.1000000000000000055511151231257827 1 1\n1 1 +.5E+1\n',
    ],
  ];
  for (const [text, answers] of cases) assert.equal(parsePastedSystem(text).answers, answers, JSON.stringify(text));
  const seven = Array.from({ length: 7 }, (_, i) => Array.from({ length: 8 }, (_, j) => (i === j ? 4 : 1)).join('\t'));
  assert.equal(parsePastedSystem(seven.join('\n')).rows.length, 7);
  assert.deepEqual(parsePastedSystem('4;1;9\n1;3;5').rows, [
    ['4', '1', '9'],
    ['1', '3', '5'],
  ]);
});

test('a malformed paste is refused with the row and the reason', () => {
  const cases = [
    ['4 1 9', 'Cole de 2 a 7 linhas, uma por equação; foi colada 1.'],
    ['', 'Cole de 2 a 7 linhas, uma por equação; foram coladas 0.'],
    [Array(8).fill('1 1 1 1 1 1 1 1 1').join('\n'), 'Cole de 2 a 7 linhas, uma por equação; foram coladas 8.'],
    [
      '2,5;1;4\n1;3',
      'Linha 2: com 2 equações, cada linha precisa de 3 números (2 coeficientes e a constante); esta tem 2.',
    ],
    [
      '4\t1\t9\t7\n1\t3\t5',
      'Linha 1: com 2 equações, cada linha precisa de 3 números (2 coeficientes e a constante); esta tem 4.',
    ],
    [
      '4,1,9\n1,3,5',
      'Linha 1: com 2 equações, cada linha precisa de 3 números (2 coeficientes e a constante); esta tem 1. ' +
        'A vírgula é o separador decimal: separe as células com tabulação, ponto e vírgula ou espaço.',
    ],
    ['x\ty\tC\n4\t1\t9', 'Linha 1, o coeficiente 1: “x” não é um número.'],
    ['4;;9\n1;3;5', 'Linha 1, o coeficiente 2: a célula está vazia.'],
    // An empty first cell is a cell: the row is not moved left.
    ['\t1\t9\n1\t3\t5', 'Linha 1, o coeficiente 1: a célula está vazia.'],
    // Between tabs, blanks belong to a cell.
    ['4\t1 5\t9\n1\t3\t5', 'Linha 1, o coeficiente 2: “1 5” não é um número.'],
    [
      '4\t1\t9\n1\t3\t1.234,5',
      'Linha 2, a constante: “1.234,5” mistura ponto e vírgula: use um só separador decimal, sem separador de milhar.',
    ],
    ['4 1 9\n1 3 1e', 'Linha 2, a constante: “1e” não é um número.'],
    ['4 1 9\n1 . 5', 'Linha 2, o coeficiente 2: “.” não é um número.'],
    ['4 1 9\n1e400 3 5', 'Linha 2, o coeficiente 1: “1e400” é grande demais para o programa.'],
    // Quoted by its first 39 characters.
    [`4 1 9\n1 3 0.${'0'.repeat(62)}1`, 'Linha 2, a constante: “0.' + '0'.repeat(37) + '…” tem mais de 64 caracteres.'],
  ];
  for (const [text, error] of cases) assert.deepEqual(parsePastedSystem(text), { error }, text.slice(0, 40));
});

test("the answers pasted give the program's own transcript of the system", () => {
  const pasted = parsePastedSystem('4\t1\t9\r\n1\t3\t5\r\n');
  const golden = readFileSync(join(goldenPath, 'dialogue_one_system.out'), 'latin1').replaceAll('\n', '\r\n');
  for (const program of Programs) {
    const run = runProgram(program, `${pasted.answers}1\n0\n`);
    assert.equal(run.status, 0, program.name);
    assert.equal(run.out, golden, program.name);
  }
});
