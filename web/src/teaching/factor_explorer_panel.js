// The factor explorer's panel: for the system of the current solve (the
// doubles the program stored, after its row exchange) every factor of
// (0, 2) is run by the program's own solver in the explorer's worker, and
// the chart (factor_chart.js) shows the sweeps each takes, the best factor
// and the current one. A factor is chosen on the chart with a click, or
// with the slider and its button from the keyboard; onChoose(record,
// factorText) then solves the system with it at the terminal. A summary
// says the same in words, and "Ver como tabela" gives every factor's run.
//
// A system is scanned once: solving it again with another factor, or in a
// new run, keeps its scan.
import { FactorChart, runText } from './factor_chart.js';
import { bestFactor, factorTexts, tieText } from './factor_explorer.js';
import { formatNumber } from '../common/number_format.js';
import { byCount } from '../common/portuguese.js';
import { SweepLimit } from '../charts/solve_record.js';
import { tableOf } from '../common/text_table.js';

const Factors = factorTexts();
const ChooseText = 'Resolver com este fator';

function countOf(runs, outcome) {
  return runs.filter((run) => run.outcome === outcome).length;
}

// The summary of a scan, in words.
/**
 * @param {FactorRun[]} runs
 * @param {FactorRun | null} best
 * @param {number | null} currentFactor
 * @returns {string}
 */
export function scanSummary(runs, best, currentFactor) {
  const parts = [];
  if (best) {
    parts.push(
      `Melhor fator encontrado: ${formatNumber(Number(best.factor))}, com ${runText(best)}${tieText(runs, best)}.`,
    );
  } else {
    parts.push('Nenhum fator entre 0,01 e 1,99 faz o programa se acomodar.');
  }
  const current = runs.find((run) => Number(run.factor) === currentFactor);
  if (current)
    parts.push(`Fator atual, ${formatNumber(/** @type {number} */ (currentFactor), 15)}: ${runText(current)}.`);
  const unsettled = countOf(runs, 'unsettled');
  const faults = countOf(runs, 'fault');
  if (unsettled > 0) {
    parts.push(
      `${unsettled} de ${runs.length} fatores ${byCount(unsettled, 'não se acomoda', 'não se acomodam')} em ${SweepLimit} varreduras.`,
    );
  }
  if (faults > 0)
    parts.push(
      `${faults} de ${runs.length} fatores ${byCount(faults, 'para', 'param')} numa falha de ponto flutuante.`,
    );
  return parts.join(' ');
}

/**
 * @typedef {import('../charts/solve_record.js').SolveRecord} SolveRecord
 * @typedef {import('./factor_explorer.js').FactorRun} FactorRun
 */
export class FactorExplorerPanel {
  #elements;
  #client;
  #onChoose;
  #onExplored;
  #chart;
  // The record whose system was scanned last, and its scan.
  /** @type {SolveRecord | null} */
  #scanned = null;
  /** @type {FactorRun[]} */
  #runs = [];
  #done = false;
  /** @type {SolveRecord | null} */
  #record = null;
  #tableShown = false;

  // elements: {status, chart, slider, readout, choose, tableToggle, table};
  // client: an ExplorerClient; onChoose(record, factorText); onExplored(record, runs).
  /**
   * @param {{ [name in 'status' | 'chart' | 'readout' | 'table']: HTMLElement } & { slider: HTMLInputElement, choose: HTMLButtonElement, tableToggle: HTMLButtonElement }} elements
   * @param {{ client: import('./explorer_client.js').ExplorerClient, onChoose: (record: SolveRecord, factorText: string) => void, onExplored?: (record: SolveRecord, runs: FactorRun[]) => void }} events
   */
  constructor(elements, { client, onChoose, onExplored = () => {} }) {
    this.#elements = elements;
    this.#client = client;
    this.#onChoose = onChoose;
    this.#onExplored = onExplored;
    this.#chart = new FactorChart(elements.chart, { onPick: (index) => this.#pick(index) });
    elements.slider.min = '1';
    elements.slider.max = String(Factors.length);
    elements.slider.addEventListener('input', () => this.#drawChoice({ andChart: true }));
    elements.choose.addEventListener('click', () => this.#choose(Number(elements.slider.value) - 1));
    elements.tableToggle.addEventListener('click', () => {
      this.#tableShown = !this.#tableShown;
      elements.tableToggle.setAttribute('aria-expanded', String(this.#tableShown));
      elements.tableToggle.textContent = this.#tableShown ? 'Ocultar a tabela' : 'Ver como tabela';
      elements.table.hidden = !this.#tableShown;
      this.#drawTable();
    });
    this.#showState('Os fatores aparecem quando o programa resolve um sistema.');
  }

  /** @param {import('../charts/solve_history.js').SolveHistory} history */
  show(history) {
    const record = history.current;
    if (!record || record === this.#record) return;
    // After a new run, the slider starts again where a new scan would put it.
    const afterClear = this.#record === null;
    this.#record = record;
    const { pivotMissing, lastDiagonalZero } = record.system;
    if (pivotMissing || lastDiagonalZero) {
      this.#scanned = null;
      this.#showState('O sistema é singular: com qualquer fator, o programa não faz nenhuma varredura.');
      return;
    }
    if (this.#scanned && this.#scanned.sameSystemAs(record)) {
      if (afterClear && this.#done) this.#selectInitial();
      this.#draw();
      return;
    }
    this.#scanned = record;
    this.#runs = [];
    this.#done = false;
    this.#showState('Calculando as varreduras de cada fator…');
    const { matrix, constants } = record.system;
    this.#client.explore({ count: record.count, matrix, constants }, (runs, done, failure) => {
      if (this.#scanned !== record) return;
      if (failure) {
        this.#showState(`O explorador falhou: ${failure}`);
        return;
      }
      this.#runs = runs;
      this.#done = done;
      if (done) this.#selectInitial();
      if (this.#record) this.#draw();
      if (done) this.#onExplored(record, runs);
    });
  }

  // A new run shows nothing until it solves a system, but keeps the scan
  // for the next solve of the same one.
  clear() {
    this.#record = null;
    this.#showState('Os fatores aparecem quando o programa resolve um sistema.');
  }

  // Shows `text` alone: no chart, no table, and the slider, its readout
  // and its button as they are before any scan, so that nothing of another
  // system is seen or heard.
  #showState(text) {
    const { status, chart, slider, readout, choose, tableToggle, table } = this.#elements;
    status.setAttribute('aria-busy', 'false');
    status.textContent = text;
    this.#chart.clear();
    chart.hidden = true;
    for (const control of [slider, choose, tableToggle]) control.disabled = true;
    slider.value = String(Factors.indexOf('1') + 1);
    slider.removeAttribute('aria-valuetext');
    readout.textContent = '';
    choose.textContent = ChooseText;
    table.replaceChildren();
  }

  get #best() {
    return this.#done ? bestFactor(this.#runs) : null;
  }

  get #currentFactor() {
    return this.#record?.relaxationFactor ?? null;
  }

  // The slider starts at the best factor, or else at the current one.
  #selectInitial() {
    const best = this.#best;
    const current = this.#runs.findIndex((run) => Number(run.factor) === this.#currentFactor);
    const index = best ? this.#runs.indexOf(best) : Math.max(0, current);
    this.#elements.slider.value = String(index + 1);
  }

  #draw() {
    const { status, chart, slider, choose, tableToggle } = this.#elements;
    chart.hidden = false;
    this.#showChart();
    // The status is a live region: a reader hears the scan's result, not each step of it.
    status.setAttribute('aria-busy', String(!this.#done));
    status.textContent = this.#done
      ? scanSummary(this.#runs, this.#best, this.#currentFactor)
      : `Calculando as varreduras de cada fator… ${this.#runs.length} de ${Factors.length}.`;
    for (const control of [slider, choose, tableToggle]) control.disabled = !this.#done;
    this.#drawChoice();
    this.#drawTable();
  }

  // The chart, with the slider's factor ringed once the scan is done.
  #showChart() {
    const selected = this.#done ? Number(this.#elements.slider.value) - 1 : -1;
    this.#chart.show({ runs: this.#runs, best: this.#best, currentFactor: this.#currentFactor, selected });
  }

  // The slider's factor in the readout and its button; the chart's ring too
  // when the slider moved.
  #drawChoice({ andChart = false } = {}) {
    const { slider, readout, choose } = this.#elements;
    const run = this.#runs[Number(slider.value) - 1];
    if (!this.#done || !run) {
      readout.textContent = '';
      return;
    }
    const text = `Fator ${formatNumber(Number(run.factor))}: ${runText(run)}`;
    readout.textContent = text;
    slider.setAttribute('aria-valuetext', text);
    choose.textContent = `Resolver com o fator ${formatNumber(Number(run.factor))}`;
    if (andChart) this.#showChart();
  }

  #pick(index) {
    if (!this.#done || !this.#runs[index]) return;
    this.#elements.slider.value = String(index + 1);
    this.#drawChoice({ andChart: true });
    this.#choose(index);
  }

  #choose(index) {
    const run = this.#runs[index];
    if (this.#done && run && this.#scanned) this.#onChoose(this.#record ?? this.#scanned, run.factor);
  }

  #drawTable() {
    const { table } = this.#elements;
    if (!this.#tableShown || !this.#done) {
      table.replaceChildren();
      return;
    }
    const element = tableOf(
      'explorer-table',
      'Varreduras até acomodar-se, para cada fator',
      ['Fator', 'Resultado'],
      this.#runs.map((run) => [formatNumber(Number(run.factor)), runText(run)]),
    );
    table.replaceChildren(element);
  }
}
