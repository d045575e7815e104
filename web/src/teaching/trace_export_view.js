// "Baixar o traço": the current solve's trace, as the solver reported it,
// downloaded as a CSV file or a LaTeX table (trace_export.js). The buttons
// wait for a solve with sweeps.
import { downloadFile } from '../common/download.js';
import { formatNumber } from '../common/number_format.js';
import { completedSweeps, traceCsv, traceLatex } from './trace_export.js';
import { sweepsCounted } from '../common/portuguese.js';

const CsvName = 'gauss-seidel-traco.csv';
const LatexName = 'gauss-seidel-traco.tex';

// The trace of a solve as the exporters take it.
/**
 * @param {SolveRecord} record
 * @returns {import('./trace_export.js').Trace}
 */
export function traceOf(record) {
  return {
    matrix: record.system.matrix,
    constants: record.system.constants,
    factor: record.relaxationFactor,
    outcome: record.outcome,
    sweeps: record.sweeps,
  };
}

/** @typedef {import('../charts/solve_record.js').SolveRecord} SolveRecord */
export class TraceExportView {
  #buttons;
  #note;
  /** @type {SolveRecord | null} */
  #record = null;

  /** @param {{ csv: HTMLButtonElement, latex: HTMLButtonElement, note: HTMLElement }} elements */
  constructor({ csv, latex, note }) {
    this.#buttons = [csv, latex];
    this.#note = note;
    csv.addEventListener(
      'click',
      () => this.#record && downloadFile(CsvName, traceCsv(traceOf(this.#record)), 'text/csv'),
    );
    latex.addEventListener(
      'click',
      () => this.#record && downloadFile(LatexName, traceLatex(traceOf(this.#record)), 'application/x-tex'),
    );
    this.clear();
  }

  /** @param {{ current: SolveRecord | null }} history the solve history, or none */
  show(history) {
    const record = history.current;
    const ready = record && record.outcome !== null && record.sweeps.length > 0 ? record : null;
    if (ready !== this.#record) this.#offer(ready);
  }

  clear() {
    this.#offer(null);
  }

  // Offers the trace of `ready`, a solve that has ended, or says when one comes.
  #offer(ready) {
    this.#record = ready;
    for (const button of this.#buttons) button.disabled = ready === null;
    this.#note.textContent = ready
      ? `O traço da solução atual: ${sweepsCounted(completedSweeps(traceOf(ready)))} com fator ${formatNumber(ready.relaxationFactor, 15)}.`
      : 'O traço aparece quando o programa termina de resolver um sistema.';
  }
}
