// The "diagnóstico" panel: why the current solve converges, or not, from
// the matrix its sweeps run on, the program's own after its row exchange
// (diagnosis.js computes every figure and its sentence). Shown:
//
// - the system as typed beside the system as the program reorders it, and
//   for each row which equation stands there and why;
// - diagonal dominance per row, whether the matrix is symmetric positive
//   definite, the spectral radii of the Jacobi, Gauss-Seidel and relaxed
//   iteration matrices (the last for the solve's factor), to the digits
//   their checks confirm, with the sweeps they predict from the start's
//   error, beside what the program did (and with factor 1, what the
//   explorer measured), and why the two disagree where they do;
// - the classical optimal factor, or why it does not apply, beside the best
//   factor the explorer measured for the same system;
// - once the solve has ended: the rate its largest tested differences
//   shrank at, beside the radius predicted for its factor, and a note when
//   the program averaged an estimate, which the radii do not describe.
import { bestFactor, tieText } from './factor_explorer.js';
import { completedLargestDifferences, diagnose, rowOrderSentences } from './diagnosis.js';
import { formatNumber } from '../common/number_format.js';
import { sweepsCounted } from '../common/portuguese.js';
import { typedRowsOf } from '../program/solve_answers.js';
import { tableOf, textElement } from '../common/text_table.js';

const unknownHeaders = (count) => Array.from({ length: count }, (_, unknown) => `x${unknown + 1}`);

function figure(name, ...sentences) {
  const wrapper = document.createElement('div');
  wrapper.className = 'figure';
  const description = document.createElement('dd');
  description.append(
    ...sentences
      .filter(Boolean)
      .map((sentence) => (typeof sentence === 'string' ? textElement('p', sentence) : sentence)),
  );
  wrapper.append(textElement('dt', name), description);
  return wrapper;
}

function list(sentences) {
  const element = document.createElement('ul');
  element.append(...sentences.map((sentence) => textElement('li', sentence)));
  return element;
}

function systemTables(record) {
  const { matrix, constants, rowOrder } = record.system;
  const number = (value) => formatNumber(value);
  const typed = tableOf(
    'diagnosis-typed',
    'Como foi digitado',
    ['Equação', ...unknownHeaders(record.count), 'C'],
    typedRowsOf(record).map((row, index) => [String(index + 1), ...row.map(number)]),
  );
  const exchanged = tableOf(
    'diagnosis-exchanged',
    'Como o programa o reordena (as varreduras usam este)',
    ['Linha', 'Equação digitada', ...unknownHeaders(record.count), 'C'],
    matrix.map((row, place) => [
      String(place + 1),
      String(rowOrder[place]),
      ...row.map(number),
      number(constants[place]),
    ]),
  );
  const sideBySide = document.createElement('div');
  sideBySide.className = 'side-by-side';
  // Each table scrolls across on a narrow screen, reached with the keyboard.
  for (const table of [typed, exchanged]) {
    const scroll = document.createElement('div');
    scroll.className = 'table-scroll';
    scroll.setAttribute('role', 'region');
    scroll.setAttribute('aria-label', table.caption?.textContent ?? '');
    scroll.tabIndex = 0;
    scroll.append(table);
    sideBySide.append(scroll);
  }
  return sideBySide;
}

// The sentences of the figures that the end of the solve gives.
function endFigures(record, result) {
  if (record.outcome === null) return [figure('Taxa observada', 'A taxa aparece quando a solução termina.')];
  const figures = [];
  if (result.observedRate) {
    const predicted = result.relaxed?.radius ?? null;
    figures.push(
      figure(
        'Taxa observada',
        result.observedRate.sentence,
        predicted === null
          ? null
          : `O raio espectral previsto para o fator ${formatNumber(record.relaxationFactor, 15)} é ${formatNumber(predicted, result.relaxed.digits)}.`,
      ),
    );
  }
  if (result.averaging) figures.push(figure('Média de estimativas', result.averaging.sentence));
  return figures;
}

// What the program did with the solve's factor, for the diagnosis.
function programOf(record) {
  return {
    outcome: record.outcome,
    settledAt: record.settledAt,
    faultSweep: record.faultSweep,
    averagedSweeps: record.sweeps.filter((sweep) => sweep.averaged.some(Boolean)).length,
  };
}

function explorerSentence(runs, record) {
  const { pivotMissing, lastDiagonalZero } = record.system;
  if (pivotMissing || lastDiagonalZero) return 'O explorador não mede fatores de um sistema singular.';
  if (runs === undefined) return 'O melhor fator medido pelo explorador aparece quando ele termina.';
  const best = bestFactor(runs);
  if (best === null) return 'O explorador não encontrou fator com que o programa se acomode.';
  return `Melhor fator medido pelo explorador: ${formatNumber(Number(best.factor))}, com ${sweepsCounted(best.sweeps)}${tieText(runs, best)}.`;
}

/**
 * @typedef {import('../charts/solve_record.js').SolveRecord} SolveRecord
 * @typedef {import('./factor_explorer.js').FactorRun} FactorRun
 */
export class DiagnosisView {
  #status;
  #body;
  /** @type {SolveRecord | null} */
  #record = null;
  /** @type {string | null | undefined} */
  #outcome = undefined;
  // The explorer's runs, and for which system.
  /** @type {{ record: SolveRecord, runs: FactorRun[] } | null} */
  #explored = null;

  /**
   * @param {HTMLElement} status
   * @param {HTMLElement} body
   */
  constructor(status, body) {
    this.#status = status;
    this.#body = body;
    this.clear();
  }

  /** @param {import('../charts/solve_history.js').SolveHistory} history */
  show(history) {
    const record = history.current;
    if (!record || (record === this.#record && record.outcome === this.#outcome)) return;
    this.#record = record;
    this.#outcome = record.outcome;
    this.#draw();
  }

  clear() {
    this.#record = null;
    this.#outcome = undefined;
    this.#status.textContent = 'O diagnóstico aparece quando o programa resolve um sistema.';
    this.#body.hidden = true;
    this.#body.replaceChildren();
  }

  // The explorer's scan of `record`'s system: its runs, one per factor.
  /**
   * @param {SolveRecord} record
   * @param {FactorRun[]} runs
   */
  explored(record, runs) {
    this.#explored = { record, runs };
    if (this.#record) this.#draw();
  }

  #runsFor(record) {
    return this.#explored && this.#explored.record.sameSystemAs(record) ? this.#explored.runs : undefined;
  }

  #draw() {
    const record = /** @type {SolveRecord} */ (this.#record);
    const { matrix, rowOrder } = record.system;
    const parts = [
      textElement('h3', 'A troca de linhas'),
      systemTables(record),
      list(rowOrderSentences(matrix, rowOrder)),
    ];
    if (!matrix.flat().every(Number.isFinite)) {
      this.#status.textContent =
        'O sistema tem um coeficiente infinito: os números do diagnóstico não existem para ele.';
    } else {
      const largestDifferences = completedLargestDifferences(record);
      const result = diagnose(matrix, {
        factor: record.relaxationFactor,
        constants: record.system.constants,
        largestDifferences: record.outcome !== null && largestDifferences.length > 0 ? largestDifferences : null,
        averaged: record.averagedAnywhere,
        program: programOf(record),
        gaussSeidelRun: this.#runsFor(record)?.find((run) => run.factor === '1') ?? null,
      });
      this.#status.textContent = `Sistema das varreduras com fator ${formatNumber(record.relaxationFactor, 15)}: os números abaixo são da matriz depois da troca de linhas.`;
      const figures = document.createElement('dl');
      figures.id = 'diagnosis-figures';
      figures.append(
        figure(
          'Dominância diagonal',
          result.dominance.sentence,
          list(result.dominance.rows.map(({ sentence }) => sentence)),
        ),
        figure('Simétrica definida positiva', result.symmetricPositiveDefinite.sentence),
        figure('Jacobi', result.jacobi.sentence),
        figure('Gauss-Seidel', result.gaussSeidel.sentence),
        figure('Método relaxado', result.relaxed.sentence),
        figure('Fator ótimo', result.optimalFactor.sentence, explorerSentence(this.#runsFor(record), record)),
        ...endFigures(record, result),
      );
      parts.push(textElement('h3', 'Por que converge, ou não'), figures);
    }
    this.#body.replaceChildren(...parts);
    this.#body.hidden = false;
  }
}
