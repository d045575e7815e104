// The plot beside the terminal: for the system being solved, each unknown
// against the sweep, and the largest change per sweep on a logarithmic
// axis with the tolerance, 0.0001, drawn across it. uPlot draws both; this
// module gives it the data of the system (trace_reader.js) and redraws at
// most once a frame however fast the trace comes.
import uPlot from 'uplot';

import { largestChanges } from './trace_reader.js';

export const Tolerance = 0.0001;

// One colour an unknown, told apart on a light background.
const Colours = ['#1f77b4', '#d62728', '#2ca02c', '#9467bd', '#ff7f0e', '#17becf', '#8c564b'];
const Height = 220;

// Sweeps are whole numbers: the axis marks 1, 2, 5, 10, 20 or 50 apart.
function sweepAxis() {
  return { label: 'varredura', scale: 'x', incrs: [1, 2, 5, 10, 20, 50] };
}

// Powers of ten as a person writes them: 1e-4 is "1e-4".
function powersOfTen(_, ticks) {
  return ticks.map((tick) => (tick === null ? '' : tick.toExponential(0).replace('+', '')));
}

function valuesOptions(unknowns, width) {
  return {
    title: 'Valores das incógnitas',
    width,
    height: Height,
    scales: { x: { time: false } },
    axes: [sweepAxis(), { label: 'valor', size: 70 }],
    series: [
      { label: 'varredura' },
      ...Array.from({ length: unknowns }, (_, index) => ({
        label: `Coef(${index + 1})`,
        stroke: Colours[index % Colours.length],
        width: 1.5,
        points: { size: 4 },
      })),
    ],
  };
}

function changesOptions(width) {
  return {
    title: 'Maior variação por varredura (escala logarítmica)',
    width,
    height: Height,
    scales: { x: { time: false }, y: { distr: 3 } },
    axes: [sweepAxis(), { label: 'variação', size: 70, values: powersOfTen }],
    series: [
      { label: 'varredura' },
      { label: 'maior variação', stroke: '#222', width: 1.5, points: { size: 4 } },
      { label: 'tolerância 0,0001', stroke: '#d62728', dash: [6, 4], width: 1, points: { show: false } },
    ],
  };
}

// uPlot's columns: the sweeps 1..n, then one column a series. A change of
// exactly zero has no place on a logarithmic axis and is left out (null).
export function plotColumns(system) {
  const sweeps = system.sweeps.map((_, index) => index + 1);
  const unknowns = Math.max(0, ...system.sweeps.map((values) => values.length));
  const values = Array.from({ length: unknowns }, (_, unknown) =>
    system.sweeps.map((sweepValues) => sweepValues[unknown] ?? null),
  );
  const changes = largestChanges(system.sweeps).map((change) => (change > 0 ? change : null));
  return { unknowns, values: [sweeps, ...values], changes: [sweeps, changes, sweeps.map(() => Tolerance)] };
}

export class ConvergencePlot {
  #valuesElement;
  #changesElement;
  #valuesChart = null;
  #changesChart = null;
  #unknowns = 0;
  #system = null;
  #frame = 0;

  constructor(valuesElement, changesElement) {
    this.#valuesElement = valuesElement;
    this.#changesElement = changesElement;
    new ResizeObserver(() => this.#resize()).observe(valuesElement);
  }

  // The charts themselves, for a reader of their data.
  get charts() {
    return { values: this.#valuesChart, changes: this.#changesChart };
  }

  // Shows `system` ({sweeps}), now or at the next frame.
  show(system) {
    this.#system = system;
    if (this.#frame === 0) this.#frame = requestAnimationFrame(() => this.#draw());
  }

  clear() {
    this.#system = null;
    this.#destroy();
  }

  #width() {
    return Math.max(240, this.#valuesElement.clientWidth);
  }

  #draw() {
    this.#frame = 0;
    if (!this.#system) return;
    const columns = plotColumns(this.#system);
    if (columns.unknowns !== this.#unknowns || !this.#valuesChart) {
      this.#destroy();
      this.#unknowns = columns.unknowns;
      this.#valuesChart = new uPlot(valuesOptions(columns.unknowns, this.#width()), columns.values, this.#valuesElement);
      this.#changesChart = new uPlot(changesOptions(this.#width()), columns.changes, this.#changesElement);
    } else {
      this.#valuesChart.setData(columns.values);
      this.#changesChart.setData(columns.changes);
    }
  }

  #resize() {
    const size = { width: this.#width(), height: Height };
    this.#valuesChart?.setSize(size);
    this.#changesChart?.setSize(size);
  }

  #destroy() {
    this.#valuesChart?.destroy();
    this.#changesChart?.destroy();
    this.#valuesChart = null;
    this.#changesChart = null;
    this.#unknowns = 0;
  }
}
