// "Imprimir": a worksheet of the solve shown, printed by the browser (its
// print to PDF too) with the page's print style (page.css, @media print):
// the system as typed and after the row exchange, the factor, the first two
// sweeps worked out step by step (step_model.js), the table of every sweep,
// whose header each printed page repeats, the end, and the diagnosis'
// figures as the panel shows them. Every number is one the solver reported.
import { formatNumber } from '../common/number_format.js';
import { tableOf, textElement } from '../common/text_table.js';
import { SweepLimit } from '../charts/solve_record.js';
import { sweepRows } from '../charts/sweep_table.js';
import { typedRowsOf } from '../program/solve_answers.js';
import { equationText, stepsOf, subscript, workedStep } from './step_model.js';
import { stepElements } from './steps_view.js';

const exact = (value) => formatNumber(value, 15);
// The sweeps the worksheet works out step by step.
const WorkedSweeps = 2;

function equations(texts) {
  const list = document.createElement('ol');
  list.append(...texts.map((text) => textElement('li', text)));
  return list;
}

function typedSystem(record) {
  const rows = typedRowsOf(record);
  // equationText reads only the system's matrix and constants.
  const typed = /** @type {import('../charts/solve_record.js').SolveRecord} */ (
    /** @type {unknown} */ ({
      system: { matrix: rows.map((row) => row.slice(0, -1)), constants: rows.map((row) => row[row.length - 1]) },
    })
  );
  return equations(rows.map((_, index) => equationText(typed, index + 1)));
}

function exchangedSystem(record) {
  return equations(
    record.system.rowOrder.map((typed, index) => `${equationText(record, index + 1)}  (a ${typed}ª digitada)`),
  );
}

function endText(record) {
  const last = record.sweeps.at(-1);
  if (record.outcome === 'settled') {
    const values = last.values.map((value, index) => `x${subscript(index + 1)} = ${exact(value)}`);
    return `O programa se acomodou na varredura ${record.settledAt}: ${values.join(', ')}.`;
  }
  if (record.outcome === 'unsettled') {
    return `O sistema não se acomodou até a varredura ${SweepLimit - 1}: depois de ${SweepLimit} varreduras o programa escreve a mensagem de erro.`;
  }
  if (record.outcome === 'singular')
    return 'O sistema é singular: um coeficiente da diagonal é zero, e o programa não faz varreduras.';
  if (record.outcome === 'fault')
    return `Uma falha de ponto flutuante parou o programa na varredura ${record.faultSweep}.`;
  return 'O programa ainda não terminou este sistema.';
}

function part(title, ...children) {
  const section = document.createElement('section');
  section.append(textElement('h2', title), ...children);
  return section;
}

// The worksheet of `record` as elements; `diagnosis`, the diagnosis
// panel's body, lends its figures (a copy, without its controls).
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @param {HTMLElement | null} diagnosis
 * @returns {HTMLElement[]}
 */
export function worksheetElements(record, diagnosis) {
  const unknowns = Array.from({ length: record.count }, (_, index) => `x${subscript(index + 1)}`);
  const worked = stepsOf(record)
    .filter(({ sweep }) => sweep <= WorkedSweeps)
    .map(({ sweep, unknown }) => {
      const step = document.createElement('div');
      step.className = 'worksheet-step';
      step.append(...stepElements(workedStep(record, sweep, unknown)));
      return step;
    });
  const parts = [
    textElement('h1', 'Gauss-Seidel: folha do sistema resolvido'),
    part('O sistema digitado', typedSystem(record)),
    part('Depois da troca de linhas', exchangedSystem(record)),
    part('Fator de relaxação', textElement('p', `ω = ${exact(record.relaxationFactor)}`)),
    part(`As ${WorkedSweeps} primeiras varreduras, passo a passo`, ...worked),
    part(
      'Todas as varreduras',
      tableOf(
        'worksheet-sweeps',
        'Os valores guardados em cada varredura',
        ['Varredura', ...unknowns, 'Maior diferença testada', 'Atingiu a tolerância'],
        sweepRows(record),
      ),
    ),
    part('O fim', textElement('p', endText(record), { class: 'worksheet-end' })),
  ];
  if (diagnosis && !diagnosis.hidden && diagnosis.childElementCount > 0) {
    const copy = /** @type {HTMLElement} */ (diagnosis.cloneNode(true));
    copy.removeAttribute('id');
    for (const element of copy.querySelectorAll('[id]')) element.removeAttribute('id');
    for (const control of copy.querySelectorAll('button, input, select')) control.remove();
    parts.push(part('Diagnóstico', ...copy.childNodes));
  }
  return parts;
}

// The "Imprimir" button: enabled once a solve has sweeps; a click fills the
// worksheet and opens the browser's print. Ctrl-P prints it too.
export class WorksheetView {
  #button;
  #sheet;
  #diagnosis;
  /** @type {import('../charts/solve_record.js').SolveRecord | null} */
  #record = null;

  constructor({ button, sheet, diagnosis }) {
    this.#button = button;
    this.#sheet = sheet;
    this.#diagnosis = diagnosis;
    button.addEventListener('click', () => {
      this.#fill();
      window.print();
    });
    window.addEventListener('beforeprint', () => this.#fill());
  }

  show(history) {
    this.#record = history.current;
    this.#button.disabled = !this.#record || this.#record.sweeps.length === 0;
  }

  clear() {
    this.#record = null;
    this.#button.disabled = true;
    this.#sheet.replaceChildren();
  }

  #fill() {
    if (!this.#record || this.#record.sweeps.length === 0) return;
    this.#sheet.replaceChildren(...worksheetElements(this.#record, this.#diagnosis));
  }
}
