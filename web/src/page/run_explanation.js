// What the page says, in Portuguese, below the terminal when a solve or a
// run ends in failure: what happened and how to go on. The program's own
// message stays as it is ("Erro na  Matriz singular " stands for every
// failed solve); the page tells the causes apart from what the solver
// reported (solve_record.js) and from the failure report.
//
// Each explanation is {title, paragraphs, restart}: restart is true when
// the page can start again with the lines typed so far, minus the one that
// held a bad token. Example: explainSolve(a record whose column 2 has no
// pivot) is {title: 'Sem pivô na coluna 2', ...}.
import { failureReportOf } from '../program/failure_report.js';
import { formatNumber } from '../common/number_format.js';
import { shortened } from '../common/shortened.js';
import { SweepLimit } from '../charts/solve_record.js';

// How many sweeps back the trend of the largest tested difference is read.
const TrendSpan = 10;
// A largest tested difference that shrinks by less than this factor a
// sweep (×1 to three digits) is not said to be decreasing.
const FlatRate = 0.9995;

function pivotMissing(record) {
  const k = record.columnWithoutPivot;
  return {
    title: `Sem pivô na coluna ${k}`,
    paragraphs: [
      `Depois da troca de linhas, todos os coeficientes de x${k}, da equação ${k} para baixo, são 0: ` +
        'nenhuma troca põe na diagonal um valor diferente de zero, e o método não pode dividir por ele. ' +
        'Nenhuma varredura foi feita, e o programa escreveu «Erro na Matriz singular».',
      `Para continuar: confira os coeficientes de x${k} nas equações e digite o sistema de novo; ` +
        'se a incógnita não aparece em nenhuma equação restante, o sistema não tem solução única.',
    ],
  };
}

function lastDiagonalZero(record) {
  const n = record.count;
  return {
    title: 'O último elemento da diagonal é 0',
    paragraphs: [
      `Depois da troca de linhas, o coeficiente de x${n} na equação ${n} é 0. A troca olha só as colunas 1 a ${n - 1}, ` +
        `e x${n} não pode ser calculada dividindo por 0. Nenhuma varredura foi feita, e o programa ` +
        'escreveu «Erro na Matriz singular».',
      'Para continuar: digite as equações em outra ordem, com uma equação em que a última incógnita tenha ' +
        'coeficiente diferente de zero por último, ou confira a última coluna.',
    ],
  };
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

function unsettled(record) {
  const paragraphs = [
    `Em ${SweepLimit} varreduras o sistema não se acomodou: o programa desiste depois da varredura ${SweepLimit} ` +
      'e escreveu «Erro na Matriz singular».',
  ];
  if (record.metOnlyPastTheLimit) {
    paragraphs.push(
      `A varredura ${SweepLimit} atingiu a tolerância, mas o programa só aceita uma que chegue lá até a varredura ` +
        `${SweepLimit - 1}, e conta esta como falha. Um fator de relaxação um pouco diferente pode acomodar o ` +
        'sistema antes do limite.',
    );
    return { title: `A tolerância só foi atingida na varredura ${SweepLimit}`, paragraphs };
  }
  const trend = trendOf(record);
  if (trend.last > trend.before) {
    paragraphs.push(
      `A maior diferença testada crescia: ${formatNumber(trend.before)} na varredura ${trend.beforeSweep}, ` +
        `${formatNumber(trend.last)} na varredura ${trend.lastSweep}. É sinal de divergência: com o fator ` +
        `${formatNumber(record.relaxationFactor)} as varreduras se afastam da solução.`,
      'Para continuar: experimente um fator de relaxação menor (abaixo de 1), ou digite as equações de modo que ' +
        'cada coeficiente da diagonal seja maior que os outros da sua linha.',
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
      'Para continuar: confira se alguma equação contradiz ou repete outra; se não, experimente outro fator de ' +
        'relaxação e compare as curvas no gráfico.',
    );
    return { title: 'As varreduras não se aproximam de uma solução', paragraphs };
  }
  paragraphs.push(
    `A maior diferença testada diminuía, mas devagar (cerca de ×${formatNumber(rate, 3)} por varredura; ` +
      `${formatNumber(trend.last)} na última): as varreduras talvez cheguem à solução, mas precisariam de mais ` +
      `de ${SweepLimit}.`,
    'Para continuar: experimente outro fator de relaxação e compare as curvas no gráfico.',
  );
  return { title: `O sistema não se acomodou em ${SweepLimit} varreduras`, paragraphs };
}

// A failed solve, or null for one that settled (or still runs).
export function explainSolve(record) {
  if (record.outcome === 'singular')
    return record.system.pivotMissing ? pivotMissing(record) : lastDiagonalZero(record);
  if (record.outcome === 'unsettled') return unsettled(record);
  return null;
}

function badNumber(typedLines) {
  const line = typedLines?.badLine ?? null;
  const paragraphs = [];
  if (line !== null && /\d,\d|,\d|\d,/.test(line)) {
    paragraphs.push(
      `O programa não lê números com vírgula decimal, e parou na linha «${shortened(line)}»: ` +
        'escreva o ponto como separador (2.5, não 2,5).',
    );
  } else if (line !== null) {
    paragraphs.push(`Na linha «${shortened(line)}» há algo que o programa não lê como número, e ele parou ali.`);
  } else {
    paragraphs.push('O arquivo de respostas tem algo que o programa não lê como número, e ele parou ali.');
  }
  paragraphs.push(
    'Um número é escrito com algarismos, um sinal opcional, o ponto decimal e um expoente opcional ' +
      '(como -1.5e3); a contagem de equações é um inteiro.',
  );
  const restart = line !== null;
  if (restart) paragraphs.push('Para continuar: recomece com as linhas já digitadas, sem a linha do erro.');
  return { title: 'Um número não pôde ser lido', paragraphs, restart };
}

function inputEnded() {
  return {
    title: 'A entrada terminou antes do fator de relaxação',
    paragraphs: [
      'Os dados acabaram (Ctrl-Z, Ctrl-D ou o fim do arquivo) quando o programa pedia o fator de relaxação; ' +
        'perguntar de novo nunca terminaria, e ele parou com «Read beyond end of file».',
      'Para continuar: comece uma nova execução e responda até o fator, um número entre 0 e 2.',
    ],
  };
}

function overflow(record) {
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
          `e o programa parou com «Floating point overflow».${reached}`,
        'Para continuar: experimente um fator de relaxação menor (abaixo de 1), ou digite as equações de modo que ' +
          'cada coeficiente da diagonal seja maior que os outros da sua linha.',
      ],
    };
  }
  return {
    title: 'Um número é grande demais',
    paragraphs: [
      'Um número digitado passa do maior que um double guarda (cerca de 1,8 × 10³⁰⁸), e o programa parou com ' +
        '«Floating point overflow» ao guardá-lo.',
      'Para continuar: comece uma nova execução com números menores.',
    ],
  };
}

function invalidOperation() {
  return {
    title: 'Uma operação sem resultado: 0 × ∞ ou ∞ − ∞',
    paragraphs: [
      'Um coeficiente ou constante infinito (como 1e6000) entrou nas contas das varreduras e deu uma operação ' +
        'sem resultado definido; o programa parou com «Invalid floating point operation».',
      'Para continuar: comece uma nova execução com valores finitos.',
    ],
  };
}

// The end of a run: end is {kind: 'exit', status, error} (error: what the
// program wrote to standard error), {kind: 'interrupted'} or {kind:
// 'failed', message}. `record`: the solve a fault ended (outcome 'fault'),
// or null. Null for a run that ended with status 0.
export function explainRunEnd({ end, record = null, typedLines = null }) {
  if (end.kind === 'interrupted') {
    return {
      title: 'Execução interrompida com Ctrl-C',
      paragraphs: [
        'Ctrl-C encerrou o programa, como num terminal; o que ele escreveu até ali está na transcrição.',
        'Para continuar: «Nova execução» começa de novo.',
      ],
    };
  }
  if (end.kind === 'failed') {
    return { title: 'O programa não pôde rodar', paragraphs: [String(end.message)] };
  }
  if (end.status === 0) return null;
  const report = failureReportOf(end.error ?? '');
  if (report?.className === 'EInOutError' && report.message === 'Invalid numeric input') return badNumber(typedLines);
  if (report?.className === 'EInOutError' && report.message === 'Read beyond end of file') return inputEnded();
  if (report?.className === 'EOverflow') return overflow(record);
  if (report?.className === 'EInvalidOp') return invalidOperation();
  if (report?.className === 'EZeroDivide') {
    return { title: 'Divisão por zero', paragraphs: ['Uma divisão por zero parou o programa.'] };
  }
  return {
    title: 'Erro de entrada ou saída',
    paragraphs: [`O programa parou com «${report ? report.message : 'status ' + end.status}».`],
  };
}
