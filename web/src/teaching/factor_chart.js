// The factor explorer's chart, drawn by uPlot: for every factor of (0, 2)
// the sweeps the program makes until it settles, on a linear axis. A factor
// that does not settle is drawn apart, in a strip along the top of the
// chart (grey: no settling in 101 sweeps; red: a floating-point fault), not
// as a count. The best factor found has a green point, the current solve's
// factor a dashed line, each labelled above the chart (chart_labels.js),
// and the factor chosen with the keyboard a ring. A click on the chart picks the factor under the cursor.
import uPlot from 'uplot';

import { labelRows, placeLabels } from '../charts/chart_labels.js';
import { linearTicks } from '../charts/chart_scales.js';
import { colourOf, pageColour } from '../common/page_colours.js';
import { formatNumber } from '../common/number_format.js';
import { sweepsCounted } from '../common/portuguese.js';
import { SweepLimit } from '../charts/solve_record.js';

// The colours of the lines and marks, page.css's, each at least 3:1 against
// the page's background, and the best factor's label, text at least 4.5:1
// (numbers_and_axes.test.mjs): the properties they are read from.
const Colours = {
  settled: '--chart-unknown-1',
  best: '--chart-met',
  current: '--chart-tolerance',
  unsettled: '--chart-compared',
  fault: '--chart-unknown-2',
  bestLabel: '--chart-label-settled',
};
// The factors' axis, fixed, so that a factor is always at the same place.
/** @type {[number, number]} */
export const FactorRange = [0, 2];
const StripHeight = 10;
const Height = 240;

/** @returns {uPlot.AlignedData} */
function chartColumns(runs, best) {
  return [
    runs.map(({ factor }) => Number(factor)),
    runs.map((run) => (run.outcome === 'settled' ? run.sweeps : null)),
    runs.map((run) => (run === best ? run.sweeps : null)),
  ];
}

// What a factor's run is, in words: "16 varreduras", "não se acomoda em
// 101 varreduras", "falha de ponto flutuante (EOverflow) depois da
// varredura 4 no traço". A fault's count is that of the last trace line
// written, which can be of the sweep the fault came in or of the one before.
/**
 * @param {import('./factor_explorer.js').FactorRun} run
 * @returns {string}
 */
export function runText(run) {
  if (run.outcome === 'settled') return sweepsCounted(run.sweeps);
  if (run.outcome === 'unsettled') return `não se acomoda em ${SweepLimit} varreduras`;
  if (run.outcome === 'fault') {
    return run.sweeps === 0
      ? `falha de ponto flutuante (${run.fault}) antes da primeira linha do traço`
      : `falha de ponto flutuante (${run.fault}) depois da varredura ${run.sweeps} no traço`;
  }
  return 'singular: nenhuma varredura';
}

function verticalLine(u, x, colour) {
  const { ctx } = u;
  const top = u.bbox.top;
  ctx.save();
  ctx.strokeStyle = colour;
  ctx.lineWidth = 2 * uPlot.pxRatio;
  ctx.setLineDash([4 * uPlot.pxRatio, 3 * uPlot.pxRatio]);
  ctx.beginPath();
  ctx.moveTo(x, top);
  ctx.lineTo(x, top + u.bbox.height);
  ctx.stroke();
  ctx.restore();
}

// The labels above the plotting area: the current factor's next to its
// line, nearest the curves, and the best factor's above it, centred on it.
function markLabels(u, best, currentFactor) {
  const labels = [];
  if (currentFactor !== null) {
    const x = u.valToPos(currentFactor, 'x');
    labels.push({
      text: `atual: ${formatNumber(currentFactor, 15)}`,
      x,
      row: 0,
      colour: pageColour(Colours.current),
      align: x > u.bbox.width / uPlot.pxRatio / 2 ? 'right' : 'left',
    });
  }
  if (best) {
    labels.push({
      text: `melhor: ${formatNumber(Number(best.factor))}`,
      x: u.valToPos(Number(best.factor), 'x'),
      row: 1,
      colour: pageColour(Colours.bestLabel),
    });
  }
  placeLabels(u, labels);
}

// The strip of factors that do not settle, the current factor's line, the
// labels and the chosen factor's ring.
function drawMarks(view) {
  return (u) => {
    const { runs, best, currentFactor, selected } = view();
    const { ctx } = u;
    const width = Math.max(1, u.valToPos(0.01, 'x', true) - u.valToPos(0, 'x', true));
    ctx.save();
    for (const run of runs) {
      if (run.outcome === 'settled') continue;
      ctx.fillStyle = pageColour(run.outcome === 'unsettled' ? Colours.unsettled : Colours.fault);
      ctx.fillRect(
        u.valToPos(Number(run.factor), 'x', true) - width / 2,
        u.bbox.top,
        width,
        StripHeight * uPlot.pxRatio,
      );
    }
    ctx.restore();
    if (currentFactor !== null) {
      verticalLine(u, u.valToPos(currentFactor, 'x', true), pageColour(Colours.current));
    }
    markLabels(u, best, currentFactor);
    const chosen = runs[selected];
    if (chosen) {
      ctx.save();
      ctx.strokeStyle = pageColour(Colours.current);
      ctx.lineWidth = 2 * uPlot.pxRatio;
      const x = u.valToPos(Number(chosen.factor), 'x', true);
      const y =
        chosen.outcome === 'settled'
          ? u.valToPos(chosen.sweeps, 'y', true)
          : u.bbox.top + (StripHeight / 2) * uPlot.pxRatio;
      ctx.beginPath();
      ctx.arc(x, y, 7 * uPlot.pxRatio, 0, 2 * Math.PI);
      ctx.stroke();
      ctx.restore();
    }
  };
}

/** @returns {uPlot.Options} */
function options(width, view) {
  const runAt = (index) => view().runs[index];
  return {
    title: 'Varreduras até acomodar-se, para cada fator',
    width,
    height: Height,
    // Room above the curve for the labels of the current and best factors.
    padding: [labelRows(2), null, null, null],
    legend: { live: true },
    cursor: { points: { size: 8 } },
    scales: {
      x: { time: false, range: () => FactorRange },
      // Room above the highest count for the strip of factors that fail.
      y: { range: (_, min, max) => [0, Math.max(5, max ?? 0) * 1.25] },
    },
    axes: [
      {
        label: 'fator de relaxação',
        size: 30,
        labelSize: 18,
        labelGap: 0,
        // Quarters where their labels fit side by side (about 40 pixels
        // each), halves on a narrower chart.
        splits: (u) =>
          u.bbox.width / uPlot.pxRatio >= 360 ? [0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2] : [0, 0.5, 1, 1.5, 2],
        values: (_, ticks) => ticks.map((tick) => formatNumber(tick)),
      },
      {
        label: 'varreduras',
        size: 48,
        splits: (u, _, min, max) => linearTicks(min, max, u.bbox.height / uPlot.pxRatio),
        filter: (_, ticks) => ticks,
        values: (_, ticks) => ticks.map((tick) => (tick === null ? '' : String(tick))),
      },
    ],
    series: [
      { label: 'fator', value: (_, factor) => (factor === null ? '—' : formatNumber(factor)) },
      {
        label: 'varreduras',
        stroke: colourOf(Colours.settled),
        width: 2,
        points: { show: true, size: 4, fill: colourOf(Colours.settled) },
        value: (_, value, __, index) => (index === null || !runAt(index) ? '—' : runText(runAt(index))),
      },
      {
        label: 'melhor fator',
        stroke: colourOf(Colours.best),
        paths: () => null,
        points: { show: true, size: 11, space: 0, fill: colourOf(Colours.best), stroke: colourOf(Colours.best) },
        value: (_, value) => (value === null ? '—' : sweepsCounted(value)),
      },
    ],
    hooks: { draw: [drawMarks(view)] },
  };
}

/**
 * @typedef {import('./factor_explorer.js').FactorRun} FactorRun
 * @typedef {{ runs: FactorRun[], best: FactorRun | null, currentFactor: number | null, selected: number }} FactorChartView
 */
export class FactorChart {
  #element;
  #onPick;
  /** @type {uPlot | null} */
  #plot = null;
  /** @type {FactorChartView} */
  #view = { runs: [], best: null, currentFactor: null, selected: -1 };

  // onPick(index): the factor at `index` of the runs was clicked.
  /**
   * @param {HTMLElement} element
   * @param {{ onPick: (index: number) => void }} events
   */
  constructor(element, { onPick }) {
    this.#element = element;
    this.#onPick = onPick;
    new ResizeObserver(() => this.#plot?.setSize({ width: this.#width(), height: Height })).observe(element);
  }

  // view: {runs, best, currentFactor (a number or null), selected (an index)}.
  /** @param {FactorChartView} view */
  show(view) {
    this.#view = view;
    const columns = chartColumns(view.runs, view.best);
    if (!this.#plot) {
      this.#plot = new uPlot(
        options(this.#width(), () => this.#view),
        columns,
        this.#element,
      );
      this.#plot.over.addEventListener('click', () => {
        const index = this.#plot?.cursor.idx;
        if (index !== null && index !== undefined) this.#onPick(index);
      });
    } else {
      this.#plot.setData(columns);
    }
  }

  clear() {
    this.#plot?.destroy();
    this.#plot = null;
  }

  #width() {
    return Math.max(240, Math.floor(this.#element.clientWidth));
  }
}
