// The two charts of the system being solved, drawn by uPlot from what the
// solver reported (solve_history.js), not from the text it wrote:
//
// - the values of the unknowns against the sweep, each in its colour and
//   dash, on a linear scale, or a signed logarithmic one when the values
//   span many decades (a diverging system reaches 1e300);
// - the largest difference each sweep tested against the tolerance, on a
//   logarithmic axis with the tolerance across it, each sweep's point
//   filled when the sweep met the tolerance (the sweep's own answer, not
//   the point's height), and a line at the sweep the program stopped at, or
//   at the sweep limit. Earlier solves of the same system, with other
//   factors, stand beside it in grey, labelled with their factor.
//
// A caption under the charts says the same in words. show() redraws at
// most once a frame however fast the sweeps come.
import uPlot from 'uplot';

import {
  exponentTicks,
  LabelSpacing,
  linearTicks,
  signedDecadeTicks,
  signedLog,
  signedLogInverse,
  sweepTicks,
  valueScale,
} from './chart_scales.js';
import { formatNumber, powerOfTen } from '../common/number_format.js';
import { sweepsCounted } from '../common/portuguese.js';
import { colourOf, pageColour } from '../common/page_colours.js';
import { labelRows, placeLabels } from './chart_labels.js';
import { SweepLimit, Tolerance } from './solve_record.js';

// One colour and one dash an unknown. The colours are page.css's
// (--chart-unknown-1 to 7, --chart-met, ...), each at least 3:1 against
// the page's background, which the charts are drawn over, and the stop
// line's labels (--chart-label-*), text, 4.5:1
// (web/test/numbers_and_axes.test.mjs).
/** @type {number[][]} */
export const UnknownDashes = [[], [8, 4], [2, 3], [10, 3, 2, 3], [4, 4], [12, 4, 2, 4, 2, 4], [1, 5]];
const ComparedDashes = [
  [6, 3],
  [2, 2],
  [10, 3],
  [4, 2, 1, 2],
  [1, 3],
  [8, 2, 2, 2],
];
// The charts' height: on a wide screen, beside the terminal, both charts
// with their legends end where the terminal ends (fitted once they are
// drawn, since the legends' height depends on the series); under it, on a
// narrow one, a fixed height.
const WideLayout = 1100;
const NarrowHeight = 220;
const MinHeight = 120;
const MaxHeight = 320;
// How far beyond the decades of the change chart 0 and ∞ stand.
const EdgeBand = 1;

function sweepAxis(width) {
  return {
    scale: 'x',
    label: 'varredura',
    size: 30,
    labelSize: 18,
    labelGap: 0,
    splits: (u) => sweepTicks(Math.max(1, u.scales.x.max ?? 1), width - 80),
    filter: (_, ticks) => ticks,
    values: (_, ticks) => ticks.map((tick) => (tick === null ? '' : String(tick))),
  };
}

/**
 * @typedef {import('./solve_history.js').SolveHistory} SolveHistory
 * @typedef {import('./solve_record.js').SolveRecord} SolveRecord
 * @typedef {{ low: number, high: number, zero: number | null, infinity: number | null, min: number, max: number }} DifferenceAxis
 * @typedef {Pick<SolveHistory, 'current' | 'compared' | 'systemCount' | 'solvesOfSystem'>} CaptionedHistory what the caption tells of
 */
// The caption's history before any solve.
/** @type {CaptionedHistory} */
const NoSolve = { current: null, compared: [], systemCount: 0, solvesOfSystem: 0 };

// Where the change chart's axis runs, as the logarithms of the tested
// differences: from the whole decade below the smallest to the one above
// the largest, a decade clear of the tolerance on either side, so that its
// line never lies on an edge; and beyond the decades, when some sweep
// tested 0 or a difference past the double range, an edge for it, a
// decade below (0) or above (∞): {low, high} the decades, zero and infinity
// where those stand (or null), min and max the axis' ends.
/**
 * @param {{ current: SolveRecord | null, compared: SolveRecord[] }} history
 * @returns {DifferenceAxis}
 */
export function differenceAxis(history) {
  const runs = history.current ? [...history.compared, history.current] : [];
  const differences = runs.flatMap((run) => run.sweeps.map((_, index) => run.largestDifference(index)));
  const decades = differences.filter((value) => value > 0 && Number.isFinite(value)).map(Math.log10);
  const tolerance = Math.log10(Tolerance);
  const low = Math.min(Math.floor(tolerance) - 1, ...decades.map(Math.floor));
  const high = Math.max(Math.floor(tolerance) + 1, ...decades.map(Math.ceil));
  const zero = differences.includes(0) ? low - EdgeBand : null;
  const infinity = differences.includes(Infinity) ? high + EdgeBand : null;
  return { low, high, zero, infinity, min: zero ?? low, max: infinity ?? high };
}

// A tested difference where the logarithmic axis draws it: log10 of it,
// or the axis' edge for 0 and ∞.
function placed(value, axis) {
  if (value === 0) return axis.zero;
  if (value === Infinity) return axis.infinity;
  return Math.log10(value);
}

// A legend's value: the number itself, not where the axis draws it.
// realValue(seriesIndex, index) gives it, or undefined where there is none.
function legendOf(realValue) {
  return (_, position, seriesIndex, index) => {
    if (position === null || position === undefined || index === null) return '—';
    const value = realValue(seriesIndex, index);
    return value === undefined || value === null ? '—' : formatNumber(value);
  };
}

/**
 * The change chart's columns: the sweeps, each compared run's largest
 * differences, the current run's, its met and unmet ones, the tolerance;
 * each where the axis draws it.
 * @param {SolveHistory} history with a current solve
 * @param {DifferenceAxis} [axis]
 * @returns {uPlot.AlignedData}
 */
export function changeColumns(history, axis = differenceAxis(history)) {
  const record = /** @type {SolveRecord} */ (history.current);
  const runs = [...history.compared, record];
  const length = Math.max(1, ...runs.map((run) => run.sweeps.length));
  const sweeps = Array.from({ length }, (_, index) => index + 1);
  const largest = (run) =>
    sweeps.map((_, index) => (index < run.sweeps.length ? placed(run.largestDifference(index), axis) : null));
  const current = largest(record);
  const met = current.map((value, index) => (record.sweeps[index]?.met === true ? value : null));
  const unmet = current.map((value, index) => (record.sweeps[index]?.met === false ? value : null));
  return [sweeps, ...history.compared.map(largest), current, met, unmet, sweeps.map(() => Math.log10(Tolerance))];
}

// The values of each unknown, and the scale they go on: as they are on a
// linear one, at signedLog(value) on the signed logarithmic one.
/**
 * @param {SolveRecord} record
 * @returns {{ scale: 'linear' | 'asinh', columns: uPlot.AlignedData }}
 */
export function valueColumns(record) {
  const sweeps = record.sweeps.map((_, index) => index + 1);
  const columns = Array.from({ length: record.count }, (_, unknown) =>
    record.sweeps.map((sweep) => (Number.isFinite(sweep.values[unknown]) ? sweep.values[unknown] : null)),
  );
  const scale = valueScale(columns.flat());
  const placed =
    scale === 'asinh'
      ? columns.map((column) => column.map((value) => (value === null ? null : signedLog(value))))
      : columns;
  return {
    scale,
    columns: [sweeps.length > 0 ? sweeps : [1], ...placed.map((column) => (column.length > 0 ? column : [null]))],
  };
}

// The caption: which system, how it ended, and what stands beside it.
/**
 * @param {CaptionedHistory} history
 * @returns {string}
 */
export function captionOf(history) {
  const record = history.current;
  if (!record) return 'Os gráficos aparecem quando o programa resolve um sistema.';
  const again = history.solvesOfSystem > 1 ? `, resolvido pela ${history.solvesOfSystem}ª vez` : '';
  const parts = [
    `Sistema ${history.systemCount} desta execução${again}, fator ${formatNumber(record.relaxationFactor, 15)}.`,
  ];
  if (record.outcome === 'settled') {
    parts.push(`Acomodou-se na varredura ${record.settledAt}, a primeira que atingiu a tolerância.`);
  } else if (record.outcome === 'unsettled') {
    parts.push(
      record.metOnlyPastTheLimit
        ? `A varredura ${SweepLimit} atingiu a tolerância, mas passou do limite, e o programa a contou como falha.`
        : `${SweepLimit} varreduras sem se acomodar.`,
    );
  } else if (record.outcome === 'singular') {
    parts.push('O sistema é singular: o programa não faz nenhuma varredura, e não há curvas a mostrar.');
  } else if (record.outcome === 'fault') {
    parts.push(`Parou na varredura ${record.faultSweep} numa falha de ponto flutuante.`);
  } else if (record.sweeps.length > 0) {
    parts.push(`Varredura ${record.sweeps.length}…`);
  }
  if (record.averagedAnywhere)
    parts.push('Houve estimativas trocadas pela média com o valor anterior (sinais opostos).');
  if (history.compared.length > 0) {
    const earlier = history.compared.map(
      (run) => `fator ${formatNumber(run.relaxationFactor, 15)} (${describeEnd(run)})`,
    );
    parts.push(`Em cinza, as soluções anteriores do mesmo sistema: ${earlier.join('; ')}.`);
  }
  return parts.join(' ');
}

function describeEnd(run) {
  if (run.outcome === 'settled') return sweepsCounted(run.settledAt);
  if (run.outcome === 'unsettled') return `não se acomodou em ${SweepLimit}`;
  return 'interrompida';
}

// A line across the chart at the sweep the program stopped at, or at the
// sweep limit, its label in the margin above.
function stopLine(record) {
  return (u) => {
    const sweep = record.settledAt ?? (record.outcome === 'unsettled' ? SweepLimit : null);
    if (sweep === null) {
      placeLabels(u, []);
      return;
    }
    const { ctx } = u;
    const x = u.valToPos(sweep, 'x', true);
    if (!Number.isFinite(x)) return;
    const top = u.bbox.top;
    const bottom = top + u.bbox.height;
    ctx.save();
    ctx.strokeStyle = pageColour(record.outcome === 'settled' ? '--chart-met' : '--chart-tolerance');
    ctx.lineWidth = 2 * uPlot.pxRatio;
    ctx.setLineDash([3 * uPlot.pxRatio, 3 * uPlot.pxRatio]);
    ctx.beginPath();
    ctx.moveTo(x, top);
    ctx.lineTo(x, bottom);
    ctx.stroke();
    ctx.restore();
    const at = u.valToPos(sweep, 'x');
    placeLabels(u, [
      {
        text: record.outcome === 'settled' ? `parou: varredura ${sweep}` : `limite: ${SweepLimit}`,
        x: at,
        row: 0,
        colour: pageColour(record.outcome === 'settled' ? '--chart-label-settled' : '--chart-label-limit'),
        align: at > u.bbox.width / uPlot.pxRatio / 2 ? 'right' : 'left',
      },
    ]);
  };
}

// axis: differenceAxis()'s, kept up to date as the data changes.
/** @returns {uPlot.Options} */
function changesOptions(history, width, height, axis) {
  const record = history.current;
  // Series 1 to n are the compared runs, then the current one, its met and
  // unmet points.
  const runs = [...history.compared, record, record, record];
  const logarithmicValue = legendOf((seriesIndex, index) => {
    const run = runs[seriesIndex - 1];
    return run && index < run.sweeps.length ? run.largestDifference(index) : undefined;
  });
  const compared = history.compared.map((run, index) => ({
    label: `fator ${formatNumber(run.relaxationFactor, 15)}`,
    stroke: colourOf('--chart-compared'),
    dash: ComparedDashes[index % ComparedDashes.length],
    width: 1.5,
    points: { show: false },
    value: logarithmicValue,
  }));
  return {
    title: 'Maior diferença testada por varredura',
    width,
    height,
    // Room above the curves for the stop line's label.
    padding: [labelRows(1), null, null, null],
    legend: { live: true },
    scales: {
      x: { time: false, range: (_, min, max) => [1, Math.max(2, max)] },
      y: { range: () => [axis.min, axis.max] },
    },
    axes: [
      sweepAxis(width),
      {
        label: 'diferença testada',
        size: 64,
        // Every decade the ticks stand at is labelled (uPlot's own filter
        // would leave some out): exponentTicks thins them to the room there
        // is. 0 and ∞ are labelled at their edges.
        splits: (u) => differenceTicks(axis, u.bbox.height / uPlot.pxRatio),
        filter: (_, ticks) => ticks,
        values: (_, ticks) => ticks.map((tick) => differenceLabel(tick, axis)),
      },
    ],
    series: [
      { label: 'varredura', value: (_, sweep) => (sweep === null ? '—' : String(sweep)) },
      ...compared,
      {
        label: `fator ${formatNumber(record.relaxationFactor, 15)} (atual)`,
        stroke: colourOf('--chart-difference'),
        width: 2,
        points: { show: false },
        value: logarithmicValue,
      },
      {
        label: 'atingiu a tolerância',
        stroke: colourOf('--chart-met'),
        fill: colourOf('--chart-met'),
        paths: () => null,
        points: { show: true, size: 7, space: 0, fill: colourOf('--chart-met'), stroke: colourOf('--chart-met') },
        value: logarithmicValue,
      },
      {
        label: 'não atingiu',
        stroke: colourOf('--chart-difference'),
        paths: () => null,
        points: {
          show: true,
          size: 6,
          space: 0,
          fill: colourOf('--surface'),
          stroke: colourOf('--chart-difference'),
          width: 1.5,
        },
        value: logarithmicValue,
      },
      {
        label: 'tolerância 1/10000',
        stroke: colourOf('--chart-tolerance'),
        dash: [6, 4],
        width: 1.5,
        points: { show: false },
        value: () => '0,0001',
      },
    ],
    hooks: { draw: [stopLine(record)] },
  };
}

// The change chart's ticks: its decades, as many as have room, and the
// edges of 0 and ∞, with no decade crowding them.
function differenceTicks(axis, pixels) {
  const edges = [axis.zero, axis.infinity].filter((edge) => edge !== null);
  const room = LabelSpacing / (pixels / Math.max(1, axis.max - axis.min));
  const decades = exponentTicks(axis.low, axis.high, pixels).filter((tick) =>
    edges.every((edge) => Math.abs(tick - edge) >= room),
  );
  return [...edges, ...decades].sort((a, b) => a - b);
}

function differenceLabel(tick, axis) {
  if (tick === null) return '';
  if (tick === axis.zero) return '0';
  if (tick === axis.infinity) return '∞';
  return powerOfTen(tick);
}

function signedPowerLabel(tick) {
  if (tick === null) return '';
  if (tick === 0) return '0';
  return `${tick < 0 ? '−' : ''}${powerOfTen(Math.round(Math.log10(Math.abs(tick))))}`;
}

/** @returns {uPlot.Options} */
function valuesOptions(record, scale, width, height) {
  const signed = scale === 'asinh';
  const value = legendOf((seriesIndex, index) => record.sweeps[index]?.values[seriesIndex - 1]);
  return {
    title: 'Valores das incógnitas',
    width,
    height,
    legend: { live: true },
    scales: {
      x: { time: false, range: (_, min, max) => [1, Math.max(2, max)] },
      // Signed: from the whole decade below the values to the one above,
      // within the doubles' range.
      ...(signed && {
        y: {
          range: (_, min, max) => [
            Math.max(-309, Math.floor(min ?? 0)),
            Math.min(309, Math.max(1, Math.ceil(max ?? 1))),
          ],
        },
      }),
    },
    axes: [
      sweepAxis(width),
      signed
        ? {
            label: 'valor (log. com sinal)',
            size: 72,
            splits: (u, _, min, max) =>
              signedDecadeTicks(signedLogInverse(min), signedLogInverse(max), u.bbox.height / uPlot.pxRatio).map(
                signedLog,
              ),
            filter: (_, ticks) => ticks,
            values: (_, ticks) => ticks.map((tick) => (tick === null ? '' : signedPowerLabel(signedLogInverse(tick)))),
          }
        : {
            label: 'valor',
            size: 72,
            splits: (u, _, min, max) => linearTicks(min, max, u.bbox.height / uPlot.pxRatio),
            filter: (_, ticks) => ticks,
            values: (_, ticks) => ticks.map((tick) => (tick === null ? '' : formatNumber(tick))),
          },
    ],
    series: [
      { label: 'varredura', value: (_, sweep) => (sweep === null ? '—' : String(sweep)) },
      ...Array.from({ length: record.count }, (_, unknown) => ({
        label: `x${unknown + 1}`,
        stroke: colourOf(`--chart-unknown-${unknown + 1}`),
        dash: UnknownDashes[unknown % UnknownDashes.length],
        width: 2,
        points: { size: 5 },
        value,
      })),
    ],
  };
}

// A click on the values chart chooses the point nearest it in the sweep
// under it: the element is sent "step-chosen" with {sweep, unknown}.
function chooseStep(chart, element, click) {
  const index = chart.posToIdx(click.offsetX);
  if (index === null || index === undefined || index < 0) return;
  let nearest = null;
  for (let series = 1; series < chart.series.length; ++series) {
    const value = chart.data[series][index];
    if (value === null || value === undefined) continue;
    const distance = Math.abs(chart.valToPos(value, 'y') - click.offsetY);
    if (nearest === null || distance < nearest.distance) nearest = { series, distance };
  }
  if (nearest === null) return;
  const detail = { sweep: chart.data[0][index], unknown: nearest.series };
  element.dispatchEvent(new CustomEvent('step-chosen', { detail, bubbles: true }));
}

export class ConvergencePlot {
  #valuesElement;
  #changesElement;
  #caption;
  /** @type {uPlot | null} */
  #values = null;
  /** @type {uPlot | null} */
  #changes = null;
  #shape = '';
  /** @type {SolveHistory | null} */
  #history = null;
  #frame = 0;
  // The change chart's axis, which its options read.
  /** @type {DifferenceAxis} */
  #axis = { low: 0, high: 0, zero: null, infinity: null, min: 0, max: 0 };

  #fitWithin;
  #height = NarrowHeight;

  // fitWithin: the element whose bottom the charts end at on a wide screen.
  /**
   * @param {HTMLElement} valuesElement
   * @param {HTMLElement} changesElement
   * @param {HTMLElement} caption
   * @param {HTMLElement} fitWithin
   */
  constructor(valuesElement, changesElement, caption, fitWithin) {
    this.#fitWithin = fitWithin;
    this.#valuesElement = valuesElement;
    this.#changesElement = changesElement;
    this.#caption = caption;
    new ResizeObserver(() => this.#resize()).observe(valuesElement);
    window.addEventListener('resize', () => {
      this.#resize();
      this.#fitHeight();
    });
    this.#caption.textContent = captionOf(NoSolve);
    this.#destroy();
  }

  // Shows `history` (solve_history.js), now or at the next frame.
  /** @param {SolveHistory} history */
  show(history) {
    this.#history = history;
    if (this.#frame === 0) this.#frame = requestAnimationFrame(() => this.#draw());
  }

  clear() {
    this.#history = null;
    this.#destroy();
    this.#caption.textContent = captionOf(NoSolve);
  }

  // A singular system has no sweeps to draw: its caption says so alone.
  #showCaptionOnly(history) {
    this.#destroy();
    this.#caption.textContent = captionOf(history);
  }

  #size() {
    return { width: Math.max(240, Math.floor(this.#valuesElement.clientWidth)), height: this.#height };
  }

  #draw() {
    this.#frame = 0;
    const history = this.#history;
    if (!history?.current) return;
    const record = history.current;
    if (record.system.pivotMissing || record.system.lastDiagonalZero) {
      this.#showCaptionOnly(history);
      return;
    }
    const { scale, columns: values } = valueColumns(record);
    Object.assign(this.#axis, differenceAxis(history));
    const changes = changeColumns(history, this.#axis);
    // A new chart when its series change (another system, another count,
    // another scale, one more run compared); else new data.
    const shape = `${history.solveCount}|${record.count}|${scale}|${history.compared.length}`;
    if (shape !== this.#shape || !this.#values) {
      this.#destroy();
      this.#shape = shape;
      this.#valuesElement.hidden = false;
      this.#changesElement.hidden = false;
      const { width, height } = this.#size();
      this.#values = new uPlot(valuesOptions(record, scale, width, height), values, this.#valuesElement);
      this.#values.over.addEventListener('click', (click) => chooseStep(this.#values, this.#valuesElement, click));
      this.#valuesElement.setAttribute(
        'aria-label',
        `Gráfico dos valores das incógnitas por varredura, em escala ${scale === 'asinh' ? 'logarítmica com sinal' : 'linear'}; os números estão na tabela`,
      );
      this.#changes = new uPlot(changesOptions(history, width, height, this.#axis), changes, this.#changesElement);
    } else {
      this.#values.setData(values);
      this.#changes?.setData(changes);
    }
    this.#caption.textContent = captionOf(history);
    this.#fitHeight();
  }

  // Moves the charts' bottom to the terminal's on a wide screen, once the
  // page has laid them out: each chart gives or takes half the difference,
  // and a few rounds settle it (a legend may wrap anew).
  #fitHeight(rounds = 4) {
    requestAnimationFrame(() => {
      if (!this.#values) return;
      let height = NarrowHeight;
      if (window.innerWidth >= WideLayout) {
        const room =
          this.#fitWithin.getBoundingClientRect().bottom - this.#changesElement.getBoundingClientRect().bottom;
        height = Math.min(MaxHeight, Math.max(MinHeight, this.#height + Math.floor(room / 2)));
      }
      if (Math.abs(height - this.#height) <= 1) return;
      this.#height = height;
      this.#resize();
      if (rounds > 1) this.#fitHeight(rounds - 1);
    });
  }

  #resize() {
    if (!this.#values) return;
    const size = this.#size();
    this.#values.setSize(size);
    this.#changes?.setSize(size);
  }

  // Takes the charts away, and their boxes with them: a box without a
  // chart would be an empty picture to a screen reader.
  #destroy() {
    this.#values?.destroy();
    this.#changes?.destroy();
    this.#valuesElement.hidden = true;
    this.#changesElement.hidden = true;
    this.#values = null;
    this.#changes = null;
    this.#shape = '';
  }
}
