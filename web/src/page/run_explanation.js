// What the page says, in Portuguese, below the terminal when a solve or a
// run ends in failure, or the program asks a question again: what happened
// and how to go on. The program's own message stays as it is (one message
// stands for every failed solve, and the page quotes it as the program's
// event gave it); the page tells the causes apart from what the solver
// reported (solve_record.js) and from the failure report's event.
//
// Each explanation is {title, paragraphs, restart}: restart is true when
// the page can start again with the lines typed so far, minus the one that
// held a bad token. A note is an explanation of one line: a title and no
// paragraphs. Example: explainSolve(a record whose column 2 has no pivot,
// its message) is {title: 'Sem pivô na coluna 2', ...}.
import { bestFactor } from '../teaching/factor_explorer.js';
import { formatNumber } from '../common/number_format.js';
import { byCount, listed, numberRange, sweepsCounted } from '../common/portuguese.js';
import { shortened } from '../common/shortened.js';
import { SweepLimit } from '../charts/solve_record.js';

// The failed I/O checks told apart, by their codes in the program's table
// of input and output errors (the failure report's event gives the code).
const InvalidNumericInput = 106;
const ReadBeyondEndOfFile = 100;
// How many sweeps back the trend of the largest tested difference is read.
const TrendSpan = 10;
// A largest tested difference that shrinks by less than this factor a
// sweep (×1 to three digits) is not said to be decreasing.
const FlatRate = 0.9995;

// The program's message as a reader takes it in: without the blanks at its
// ends, and one blank between words.
const quoted = (message) => `“${String(message).trim().replace(/\s+/g, ' ')}”`;

function pivotMissing(record, message) {
  const k = record.columnWithoutPivot;
  return {
    title: `Sem pivô na coluna ${k}`,
    paragraphs: [
      `Depois da troca de linhas, todos os coeficientes de x${k}, da equação ${k} para baixo, são 0: ` +
        'nenhuma troca põe na diagonal um valor diferente de zero, e o método não pode dividir por ele. ' +
        `Por isso o programa não faz nenhuma varredura e escreve ${quoted(message)}.`,
      `Para continuar: confira os coeficientes de x${k} nas equações e digite o sistema de novo; ` +
        'se a incógnita não aparece em nenhuma equação restante, o sistema não tem solução única.',
    ],
  };
}

// The ties of the row exchange: for each column k but the last, the rows
// below k whose coefficient of xk has the magnitude of the one the exchange
// put on the diagonal (it keeps the upper row of a tie). Only there does
// the order typed change the exchange. [[2, 3], [2, 0]] gives
// [{column: 1, rows: [1, 2]}].
/**
 * @param {number[][]} matrix
 * @returns {{ column: number, rows: number[] }[]}
 */
export function exchangeTies(matrix) {
  const ties = [];
  for (let k = 0; k < matrix.length - 1; ++k) {
    const pivot = Math.abs(matrix[k][k]);
    if (pivot === 0) continue;
    const rows = [];
    for (let i = k + 1; i < matrix.length; ++i) if (Math.abs(matrix[i][k]) === pivot) rows.push(i + 1);
    if (rows.length > 0) ties.push({ column: k + 1, rows: [k + 1, ...rows] });
  }
  return ties;
}

// When the order typed matters to the exchange: at its ties, named.
function typedOrderText(matrix) {
  const ties = exchangeTies(matrix);
  if (ties.length === 0) {
    return (
      'Nenhuma coluna tem empate: a ordem em que se digitam as equações não muda a troca, e em qualquer ordem ' +
      'o programa chega à mesma diagonal.'
    );
  }
  const named = ties.map(
    ({ column, rows }) => `um empate na coluna ${column} (x${column}), entre as linhas ${listed(rows)}`,
  );
  return (
    'A ordem de digitação das equações só muda a troca num empate, quando duas linhas têm o mesmo coeficiente ' +
    `em valor absoluto, e então fica a de cima. Aqui houve ${named.join('; ')}: só ${byCount(ties.length, 'nesse empate', 'nesses empates')} a ordem digitada decidiu qual equação ficou na diagonal.`
  );
}

function lastDiagonalZero(record, message) {
  const n = record.count;
  return {
    title: 'O último elemento da diagonal é 0',
    paragraphs: [
      `Depois da troca de linhas, o coeficiente de x${n} na linha ${n} é 0. A troca decide ${n === 2 ? 'a coluna 1' : `as colunas ${numberRange(1, n - 1)}`}: em cada coluna k, ` +
        `põe na linha k a equação de maior coeficiente de xk, em valor absoluto, entre as linhas k a ${n}; a linha ${n} fica com a ` +
        `equação que sobra, e x${n} não pode ser calculada dividindo por 0. Por isso o programa não faz nenhuma ` +
        `varredura e escreve ${quoted(message)}.`,
      typedOrderText(record.system.matrix),
      `Para continuar: confira os coeficientes de x${n}; se eles estão certos, um sistema equivalente, com uma equação ` +
        'trocada pela soma dela com outra, tem outros coeficientes para a troca decidir.',
    ],
  };
}

// The advice on the factor, only from what the factor explorer measured for
// this system: `explored` is its runs, one per factor from 0.01 to 1.99, or
// undefined while it has not measured them.
function factorAdvice(explored) {
  if (!explored) {
    return 'Para continuar: o explorador de fatores, abaixo, mede com que fator o programa se acomoda, e esta explicação mostra o resultado quando a medida termina.';
  }
  const best = bestFactor(explored);
  if (best) {
    return `Para continuar: segundo o explorador de fatores, com o fator ${formatNumber(Number(best.factor))} o programa se acomoda em ${sweepsCounted(best.sweeps)}, o mínimo de 0,01 a 1,99.`;
  }
  return (
    'Segundo o explorador de fatores, o programa não se acomoda com nenhum fator de 0,01 a 1,99: mudar o fator não ' +
    'basta. Ou o sistema não tem solução única (uma equação contradiz ou repete outra), ou tem, e as varreduras ' +
    'não chegam a ela com nenhum fator; o diagnóstico, abaixo, diz o que a teoria prevê para ele.'
  );
}

// The largest tested difference now and TrendSpan sweeps before.
function trendOf(record) {
  const last = record.sweeps.length - 1;
  const before = Math.max(0, last - TrendSpan);
  return {
    lastSweep: last + 1,
    beforeSweep: before + 1,
    last: record.largestDifference(last),
    before: record.largestDifference(before),
  };
}

function unsettled(record, message, explored) {
  const paragraphs = [
    `Em ${SweepLimit} varreduras o sistema não se acomodou: o programa desistiu depois da varredura ${SweepLimit} ` +
      `e escreveu ${quoted(message)}.`,
  ];
  if (record.metOnlyPastTheLimit) {
    paragraphs.push(
      `A varredura ${SweepLimit} atinge a tolerância, mas o programa só aceita uma varredura que a atinja até a ` +
        `${SweepLimit - 1}ª e conta esta como falha.`,
      factorAdvice(explored),
    );
    return { title: `A tolerância só foi atingida na varredura ${SweepLimit}`, paragraphs };
  }
  const trend = trendOf(record);
  if (trend.last > trend.before) {
    paragraphs.push(
      `A maior diferença testada crescia: ${formatNumber(trend.before)} na varredura ${trend.beforeSweep}, ` +
        `${formatNumber(trend.last)} na varredura ${trend.lastSweep}. É sinal de divergência: com o fator ` +
        `${formatNumber(record.relaxationFactor)} as varreduras se afastam da solução.`,
      factorAdvice(explored),
    );
    return { title: 'O sistema diverge', paragraphs };
  }
  const rate = (trend.last / trend.before) ** (1 / Math.max(1, trend.lastSweep - trend.beforeSweep));
  if (!(rate < FlatRate)) {
    paragraphs.push(
      `A maior diferença testada não diminuía: ${formatNumber(trend.before)} na varredura ${trend.beforeSweep}, ` +
        `${formatNumber(trend.last)} na varredura ${trend.lastSweep}. As varreduras não se aproximam de uma ` +
        'solução: as equações podem se contradizer (sem solução) ou repetir uma a outra (sem solução única), ' +
        `ou o fator ${formatNumber(record.relaxationFactor)} as faz oscilar.`,
      factorAdvice(explored),
    );
    return { title: 'As varreduras não se aproximam de uma solução', paragraphs };
  }
  paragraphs.push(
    `A maior diferença testada diminuía, mas devagar (cerca de ×${formatNumber(rate, 3)} por varredura; ` +
      `${formatNumber(trend.last)} na última): as varreduras talvez chegassem à solução, mas precisariam de mais ` +
      `de ${SweepLimit - 1}.`,
    factorAdvice(explored),
  );
  return { title: `O sistema não se acomodou em ${SweepLimit} varreduras`, paragraphs };
}

// A failed solve, or null for one that settled (or still runs); `message`:
// the failure message the program wrote for it; explored: the factor
// explorer's runs of the solve's system, when it has measured them (the
// advice on the factor comes only from them).
/**
 * @typedef {import('../charts/solve_record.js').SolveRecord} SolveRecord
 * @typedef {import('../teaching/factor_explorer.js').FactorRun} FactorRun
 * @typedef {{ title: string, paragraphs: string[], restart?: boolean }} Explanation
 * @typedef {{ kind: string, status?: number, message?: unknown }} RunEnd 'exit' with the status,
 *   'interrupted', or 'failed' with a message
 */
/**
 * @param {SolveRecord} record a solve that has ended
 * @param {string} [message]
 * @param {{ explored?: FactorRun[] }} [options]
 * @returns {Explanation | null} null for a solve that settled
 */
export function explainSolve(record, message, { explored } = {}) {
  if (record.outcome === 'singular')
    return record.system.pivotMissing ? pivotMissing(record, message) : lastDiagonalZero(record, message);
  if (record.outcome === 'unsettled') return unsettled(record, message, explored);
  return null;
}

// A question the program asks again, after the answer `value`: a note for
// a factor outside the open interval from 0 to 2 and for a count of 8 or
// more (in magnitude), or null.
/**
 * @param {string} question
 * @param {number} value
 * @returns {Explanation | null}
 */
export function explainAskedAgain(question, value) {
  if (question === 'factor') {
    return {
      title:
        `O fator ${formatNumber(value)} não é aceito: o programa aceita um fator maior que 0 e menor que 2 ` +
        'e pergunta de novo.',
      paragraphs: [],
    };
  }
  if (question === 'count') {
    return {
      title:
        `A contagem ${value} não é aceita: o programa resolve de 2 a 7 equações (de −2 a −7 resolve de novo o ` +
        'último sistema) e pergunta de novo.',
      paragraphs: [],
    };
  }
  return null;
}

// A token with a comma: a decimal comma where a comma stands between
// digits, once, as in 2,5 or -0,25; a list where commas separate
// numbers, as in 4,1,9 or "4, 1".
function commaUse(line) {
  const tokens = line.split(/[\s]+/).filter((token) => token.includes(','));
  if (tokens.some((token) => /,.*,/.test(token) || /^,|,$/.test(token))) return 'list';
  if (tokens.some((token) => /\d,\d/.test(token))) return 'decimal';
  return null;
}

function badNumber(typedLines) {
  const line = typedLines?.badLine ?? null;
  const paragraphs = [];
  const comma = line === null ? null : commaUse(line);
  if (comma === 'decimal') {
    paragraphs.push(
      `O programa parou na linha “${shortened(line)}”. Ele não lê números com vírgula decimal: ` +
        'escreva o ponto como separador (2.5, não 2,5).',
    );
  } else if (comma === 'list') {
    paragraphs.push(
      `O programa parou na linha “${shortened(line)}”. Ele não separa números por vírgulas: ` +
        'separe os números com espaços ou ponha cada um numa linha (4 1 9, não 4,1,9).',
    );
  } else if (line !== null) {
    paragraphs.push(
      `Na linha “${shortened(line)}” o programa encontrou algo que não pôde ler como número, e parou ali.`,
    );
  } else {
    paragraphs.push('No arquivo de respostas o programa encontrou algo que não pôde ler como número, e parou ali.');
  }
  paragraphs.push(
    'Um número é escrito com algarismos, um sinal opcional, o ponto decimal e um expoente opcional ' +
      '(como -1.5e3); a contagem de equações é um inteiro.',
  );
  const restart = line !== null;
  if (restart) paragraphs.push('Para continuar: recomece com as linhas já digitadas, sem a linha do erro.');
  return { title: 'Um número não pôde ser lido', paragraphs, restart };
}

function inputEnded(report) {
  return {
    title: 'A entrada terminou antes do fator de relaxação',
    paragraphs: [
      'Os dados acabaram (Ctrl-Z, Ctrl-D ou o fim do arquivo) quando o programa pedia o fator de relaxação; ' +
        `perguntar de novo nunca terminaria, e ele parou com ${quoted(report.message)}.`,
      'Para continuar: comece uma nova execução e responda até o fator, um número entre 0 e 2.',
    ],
  };
}

function overflow(record, report, explored) {
  if (record?.outcome === 'fault') {
    const last = record.sweeps.length - 1;
    const reached =
      last >= 0
        ? ` A maior diferença testada chegou a ${formatNumber(record.largestDifference(last))} na varredura ` +
          `${last + 1}: o sistema diverge com o fator ${formatNumber(record.relaxationFactor)}.`
        : '';
    return {
      title: 'Um valor saiu do alcance de um double nas varreduras',
      paragraphs: [
        'Durante as varreduras, um valor passou do maior número que um double guarda (cerca de 1,8 × 10³⁰⁸), ' +
          `e o programa parou com ${quoted(report.message)}.${reached}`,
        factorAdvice(explored),
      ],
    };
  }
  return {
    title: 'Um número é grande demais',
    paragraphs: [
      'Um número digitado passou do maior que um double guarda (cerca de 1,8 × 10³⁰⁸), e o programa parou com ' +
        `${quoted(report.message)} ao guardá-lo.`,
      'Para continuar: comece uma nova execução com números menores.',
    ],
  };
}

function invalidOperation(report) {
  return {
    title: 'Uma operação sem resultado: 0 × ∞ ou ∞ − ∞',
    paragraphs: [
      'Um coeficiente ou constante infinito (como 1e6000) entrou nas contas das varreduras e deu uma operação ' +
        `sem resultado definido; o programa parou com ${quoted(report.message)}.`,
      'Para continuar: comece uma nova execução com valores finitos.',
    ],
  };
}

// The end of a run: end is {kind: 'exit', status}, {kind: 'interrupted'}
// or {kind: 'failed', message}; `report`: the failure report's event
// ({className, message, ioErrorCode}), or null; `record`: the solve a fault
// ended (outcome 'fault'), or null; `lastCount`: the last count the
// program read; explored: the factor explorer's runs of the record's
// system, when it has measured them. Null for a run that ended with status
// 0 on a count of 0.
/**
 * @param {{ end: RunEnd, report?: import('./dialogue_state.js').FailureReport | null, record?: SolveRecord | null,
 *   typedLines?: import('../terminal/typed_lines.js').TypedLines | null, lastCount?: number | null,
 *   explored?: FactorRun[] }} run
 * @returns {Explanation | null}
 */
export function explainRunEnd({ end, report = null, record = null, typedLines = null, lastCount = null, explored }) {
  if (end.kind === 'interrupted') {
    return {
      title: 'Execução interrompida com Ctrl-C',
      paragraphs: [
        'Ctrl-C encerrou o programa, como num terminal; o que ele escreveu até ali ficou na transcrição.',
        'Para continuar: “Nova execução” começa de novo.',
      ],
    };
  }
  if (end.kind === 'failed') {
    return { title: 'O programa não pôde rodar', paragraphs: [String(end.message)] };
  }
  if (end.status === 0) {
    if (lastCount !== 1) return null;
    return {
      title: 'Com 1 equação o programa termina: ele resolve de 2 a 7 equações; “Nova execução” começa de novo.',
      paragraphs: [],
    };
  }
  if (report?.className === 'EInOutError' && report.ioErrorCode === InvalidNumericInput) return badNumber(typedLines);
  if (report?.className === 'EInOutError' && report.ioErrorCode === ReadBeyondEndOfFile) return inputEnded(report);
  if (report?.className === 'EOverflow') return overflow(record, report, explored);
  if (report?.className === 'EInvalidOp') return invalidOperation(report);
  if (report?.className === 'EZeroDivide') {
    return { title: 'Divisão por zero', paragraphs: ['Uma divisão por zero parou o programa.'] };
  }
  return {
    title: 'Erro de entrada ou saída',
    paragraphs: [`O programa parou com ${report ? quoted(report.message) : `“status ${end.status}”`}.`],
  };
}
