// The "Passo a passo" panel: one unknown of one sweep of the current solve
// worked out (step_model.js), from sweep 1, unknown 1. "Passo anterior" and
// "Próximo passo", or the arrow keys anywhere in the panel, move one unknown
// at a time; open(sweep, unknown) shows a given step (a click on a chart's
// point or on a sweep of the table). A screen reader hears one sentence per
// step from a live region, and reads the whole step from the focusable
// text. stepElements(step) is the step as elements, for "Praticar" too.
import { stepsOf, stepSummary, workedStep } from './step_model.js';
import { textElement } from '../common/text_table.js';

const Minus = '−';

function section(title, ...parts) {
  const wrapper = document.createElement('div');
  wrapper.className = 'step-part';
  wrapper.append(textElement('h4', title), ...parts.filter(Boolean));
  return wrapper;
}

function sumList(step) {
  const list = document.createElement('ol');
  list.className = 'step-terms';
  list.append(textElement('li', `a constante: ${step.sum.constant}`));
  for (const term of step.sum.terms) {
    const item = textElement('li', `${Minus} ${term.text}  (${term.from})`);
    item.dataset.fresh = String(term.fresh);
    list.append(item);
  }
  return list;
}

export function stepElements(step) {
  const typed =
    step.typedEquation === step.place
      ? `a ${step.place}ª equação, como foi digitada`
      : `a ${step.place}ª depois da troca de linhas, que foi digitada como a ${step.typedEquation}ª`;
  const parts = [
    textElement('h3', step.heading),
    section('Equação usada', textElement('p', `${step.equation}: ${typed}.`, { class: 'step-equation' })),
    section(
      `Soma: a constante menos cada termo a·x das outras incógnitas`,
      sumList(step),
      step.sum.value === undefined ? null : textElement('p', `soma = ${step.sum.value}`, { class: 'step-sum' }),
      textElement('p', step.jacobi),
    ),
  ];
  if (step.estimate) {
    parts.push(
      section(
        'Estimativa: a soma dividida pelo coeficiente da diagonal',
        textElement('p', `estimativa = ${step.estimate}`, { class: 'step-estimate' }),
      ),
    );
  }
  if (step.fault) {
    parts.push(section('Falha', textElement('p', step.fault.text, { class: 'step-fault' })));
    return parts;
  }
  parts.push(
    section(
      'Diferença testada: |estimativa − valor atual| contra 1/10000',
      textElement('p', step.test.text, { class: 'step-test' }),
    ),
    section('Média', textElement('p', step.averaging.text, { class: 'step-averaging' })),
    section(
      'Relaxação',
      textElement('p', step.relaxation.text, { class: 'step-relaxation' }),
      textElement('p', step.relaxation.note),
      textElement('p', `Valor guardado: ${step.value}, o da linha do traço (Coef(${step.unknown})).`, {
        class: 'step-value',
      }),
      textElement('p', `O double guardado, com todos os algarismos que o distinguem: ${step.storedDouble}.`, {
        class: 'step-double',
      }),
    ),
  );
  if (step.sweepEnd) parts.push(section('Fim da varredura', textElement('p', step.sweepEnd, { class: 'step-end' })));
  return parts;
}

/**
 * @typedef {import('../charts/solve_record.js').SolveRecord} SolveRecord
 * @typedef {import('./step_model.js').WorkedStep} WorkedStep
 */
export class StepsView {
  #elements;
  /** @type {SolveRecord | null} */
  #record = null;
  #index = 0;

  #onStep;

  // elements: {panel, status, body, summary, previous, next}; onStep(record,
  // sweep, unknown) is told each step shown (record null, or sweep null,
  // when there is none).
  /**
   * @param {{ [name in 'panel' | 'status' | 'body' | 'summary']: HTMLElement } & { previous: HTMLButtonElement, next: HTMLButtonElement }} elements
   * @param {{ onStep?: (record: SolveRecord | null, sweep: number | null, unknown: number | null) => void }} [events]
   */
  constructor(elements, { onStep = () => {} } = {}) {
    this.#elements = elements;
    this.#onStep = onStep;
    elements.previous.addEventListener('click', () => this.#move(-1));
    elements.next.addEventListener('click', () => this.#move(1));
    elements.panel.addEventListener('keydown', (event) => this.#key(event));
    this.clear();
  }

  /** @param {import('../charts/solve_history.js').SolveHistory} history */
  show(history) {
    const record = history.current;
    if (record !== this.#record) {
      this.#record = record;
      this.#index = 0;
    }
    this.#draw(false);
  }

  clear() {
    this.#record = null;
    this.#index = 0;
    this.#draw(false);
  }

  // Shows unknown `unknown` of sweep `sweep`, if the solve reported it.
  /**
   * @param {number} sweep
   * @param {number} unknown
   */
  open(sweep, unknown) {
    if (!this.#record) return;
    const index = stepsOf(this.#record).findIndex((step) => step.sweep === sweep && step.unknown === unknown);
    if (index < 0) return;
    this.#index = index;
    this.#draw(true);
    this.#elements.body.focus({ preventScroll: true });
    this.#elements.panel.scrollIntoView({ block: 'nearest' });
  }

  #key(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const moves = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
    if (!(event.key in moves)) return;
    event.preventDefault();
    this.#move(moves[event.key]);
  }

  #move(by) {
    if (!this.#record) return;
    const count = stepsOf(this.#record).length;
    const index = Math.min(Math.max(this.#index + by, 0), count - 1);
    if (index === this.#index) return;
    this.#index = index;
    this.#draw(true);
  }

  #draw(announce) {
    const { status, body, summary, previous, next } = this.#elements;
    const record = this.#record;
    const steps = record ? stepsOf(record) : [];
    previous.disabled = this.#index <= 0;
    next.disabled = this.#index >= steps.length - 1;
    if (steps.length === 0) {
      status.textContent =
        record?.outcome === 'singular'
          ? 'Sistema singular: o programa não faz nenhuma varredura.'
          : 'Os passos aparecem quando o programa resolve um sistema.';
      body.replaceChildren();
      body.hidden = true;
      if (announce) summary.textContent = '';
      this.#onStep(record, null, null);
      return;
    }
    const { sweep, unknown } = steps[this.#index];
    // A step of the record's, so it has one.
    const step = /** @type {WorkedStep} */ (workedStep(/** @type {SolveRecord} */ (record), sweep, unknown));
    status.textContent = `Passo ${this.#index + 1} de ${steps.length}${record?.outcome === null ? ' até agora' : ''}.`;
    body.hidden = false;
    body.dataset.sweep = String(sweep);
    body.dataset.unknown = String(unknown);
    body.replaceChildren(...stepElements(step));
    if (announce) summary.textContent = stepSummary(step);
    this.#onStep(record, sweep, unknown);
  }
}
