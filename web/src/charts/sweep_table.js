// "Ver como tabela": the charts' numbers as a table, their text
// alternative. One row a sweep: the value of every unknown (15 significant
// digits, the trace's own), the largest difference the sweep tested, and
// whether the sweep met the tolerance; an estimate replaced by its mean
// with the value before is marked. Before it, the system the sweeps ran on,
// after the row exchange, each row with the typed equation it came from;
// after it, the earlier solves of the same system that the change chart
// compares. Drawn only while it is shown, at most once a frame.
import { formatNumber } from '../common/number_format.js';
import { SweepLimit } from './solve_record.js';
import { tableOf, textElement } from '../common/text_table.js';

/** @typedef {import('./solve_record.js').SolveRecord} SolveRecord */

// The rows of the table for `record`, as text: [sweep, ...values,
// largest difference, met], each a string.
/**
 * @param {SolveRecord} record
 * @returns {string[][]}
 */
export function sweepRows(record) {
  return record.sweeps.map((sweep, index) => [
    String(index + 1),
    ...sweep.values.map((value, unknown) => formatNumber(value, 15) + (sweep.averaged[unknown] ? ' (média)' : '')),
    formatNumber(record.largestDifference(index)),
    sweep.met === null ? '…' : sweep.met ? 'sim' : 'não',
  ]);
}

function endOf(record) {
  if (record.outcome === 'settled') return `acomodou-se na varredura ${record.settledAt}`;
  if (record.outcome === 'unsettled') return `não se acomodou em ${SweepLimit} varreduras`;
  if (record.outcome === 'singular') return 'singular, sem varreduras';
  if (record.outcome === 'fault') return 'parou numa falha de ponto flutuante';
  return 'em andamento';
}

// The rows of the system the sweeps ran on: [typed equation, ...coefficients, constant].
/**
 * @param {SolveRecord} record
 * @returns {string[][]}
 */
export function systemRows(record) {
  const { matrix, constants, rowOrder } = record.system;
  return matrix.map((row, place) => [
    String(rowOrder[place]),
    ...row.map((value) => formatNumber(value, 15)),
    formatNumber(constants[place], 15),
  ]);
}

// Each sweep's number is a button that opens the sweep's first step in
// "Passo a passo" (teaching_panels.js listens).
function stepButtons(table) {
  for (const row of table.tBodies[0].rows) {
    const cell = row.cells[0];
    const sweep = cell.textContent;
    cell.replaceChildren(
      textElement('button', sweep, {
        type: 'button',
        'data-sweep': sweep,
        'aria-label': `Varredura ${sweep}: passo a passo`,
      }),
    );
  }
}

const unknownHeaders = (count) => Array.from({ length: count }, (_, unknown) => `x${unknown + 1}`);

export class SweepTable {
  #button;
  #panel;
  /** @type {import('./solve_history.js').SolveHistory | null} */
  #history = null;
  #frame = 0;

  /**
   * @param {HTMLElement} button what shows and hides the table
   * @param {HTMLElement} panel where it is drawn
   */
  constructor(button, panel) {
    this.#button = button;
    this.#panel = panel;
    button.addEventListener('click', () => this.#toggle());
  }

  get shown() {
    return this.#button.getAttribute('aria-expanded') === 'true';
  }

  /** @param {import('./solve_history.js').SolveHistory} history */
  show(history) {
    this.#history = history;
    if (this.shown && this.#frame === 0) this.#frame = requestAnimationFrame(() => this.#draw());
  }

  clear() {
    this.#history = null;
    this.#draw();
  }

  #toggle() {
    const shown = !this.shown;
    this.#button.setAttribute('aria-expanded', String(shown));
    this.#button.textContent = shown ? 'Ocultar a tabela' : 'Ver como tabela';
    this.#panel.hidden = !shown;
    if (shown) this.#draw();
  }

  #draw() {
    this.#frame = 0;
    const history = this.#history;
    const record = history?.current;
    if (!history || !record) {
      this.#panel.replaceChildren(textElement('p', 'Nenhum sistema resolvido ainda.'));
      return;
    }
    const parts = [
      tableOf(
        'system-table',
        'O sistema das varreduras, depois da troca de linhas',
        ['Equação digitada', ...unknownHeaders(record.count), 'C'],
        systemRows(record),
      ),
      tableOf(
        'sweep-table',
        `Sistema ${history.systemCount}, fator ${formatNumber(record.relaxationFactor, 15)}: ${endOf(record)}.`,
        ['Varredura', ...unknownHeaders(record.count), 'Maior diferença testada', 'Atingiu a tolerância'],
        sweepRows(record),
      ),
    ];
    if (history.compared.length > 0) {
      parts.push(
        tableOf(
          'compared-table',
          'Soluções anteriores do mesmo sistema, no gráfico em cinza',
          ['Fator', 'Resultado'],
          history.compared.map((run) => [formatNumber(run.relaxationFactor, 15), endOf(run)]),
        ),
      );
    }
    this.#panel.replaceChildren(...parts);
    stepButtons(parts[1]);
  }
}
