// The plane x₁–x₂ of a two-unknown solve beside "Passo a passo"
// (plane_path.js gives the numbers): the two lines, their intersection, the
// staircase of stored values from (0, 0) up to the step shown, that step
// marked; the view zooms out as the path leaves it. The figure's caption is
// its text alternative: which line is which, and where the path goes.
import { clipLine, pathTrend, planePath, pointsUpTo, viewOf } from './plane_path.js';
import { equationText, subscript } from './step_model.js';
import { formatNumber } from '../common/number_format.js';
import { pageColour } from '../common/page_colours.js';
import { textElement } from '../common/text_table.js';

const Size = 320;
const Margin = 36;
const Inner = Size - 2 * Margin;
// The picture's colours, page.css's (--plane-*), each 3:1 on the white it
// is drawn on (numbers_and_axes.test.mjs), and differing in shape too
// (dashes, markers): the properties they are read from.
const Colours = {
  lines: ['--plane-line-1', '--plane-line-2'],
  path: '--plane-path',
  chosen: '--plane-chosen',
  axes: '--plane-axes',
  text: '--plane-text',
};
const Namespace = 'http://www.w3.org/2000/svg';

function svgElement(tag, attributes, text) {
  const element = document.createElementNS(Namespace, tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, String(value));
  if (text !== undefined) element.textContent = text;
  return element;
}

const point = (x, y) => `(${formatNumber(x, 6)}; ${formatNumber(y, 6)})`;

function placer(view) {
  return {
    x: (x) => Margin + ((x - view.left) / (view.right - view.left)) * Inner,
    y: (y) => Margin + ((view.top - y) / (view.top - view.bottom)) * Inner,
  };
}

function axes(view, at) {
  const parts = [
    svgElement('rect', {
      x: Margin,
      y: Margin,
      width: Inner,
      height: Inner,
      fill: 'none',
      stroke: pageColour(Colours.axes),
    }),
  ];
  if (view.bottom <= 0 && view.top >= 0) {
    parts.push(
      svgElement('line', {
        x1: Margin,
        x2: Margin + Inner,
        y1: at.y(0),
        y2: at.y(0),
        stroke: pageColour(Colours.axes),
      }),
    );
  }
  if (view.left <= 0 && view.right >= 0) {
    parts.push(
      svgElement('line', {
        x1: at.x(0),
        x2: at.x(0),
        y1: Margin,
        y2: Margin + Inner,
        stroke: pageColour(Colours.axes),
      }),
    );
  }
  const label = (x, y, text, anchor = 'middle') =>
    svgElement('text', { x, y, 'text-anchor': anchor, 'font-size': 11, fill: pageColour(Colours.text) }, text);
  parts.push(
    label(Margin, Size - Margin + 14, formatNumber(view.left, 3), 'start'),
    label(Margin + Inner, Size - Margin + 14, formatNumber(view.right, 3), 'end'),
    label(Size / 2, Size - 6, 'x₁'),
    label(Margin - 4, Margin + Inner, formatNumber(view.bottom, 3), 'end'),
    label(Margin - 4, Margin + 8, formatNumber(view.top, 3), 'end'),
    label(10, Size / 2, 'x₂'),
  );
  return parts;
}

function lineParts(path, view, at) {
  return path.lines.map((line, index) => {
    const ends = clipLine(line, view);
    if (!ends) return null;
    return svgElement('line', {
      x1: at.x(ends[0].x),
      y1: at.y(ends[0].y),
      x2: at.x(ends[1].x),
      y2: at.y(ends[1].y),
      stroke: pageColour(Colours.lines[index]),
      'stroke-width': 2,
      'stroke-dasharray': index === 0 ? 'none' : '6 3',
      'data-line': index + 1,
    });
  });
}

function pathParts(points, path, at) {
  const finite = points.filter((p) => Number.isFinite(p.x) && Number.isFinite(p.y));
  const parts = [
    svgElement('polyline', {
      points: finite.map((p) => `${at.x(p.x)},${at.y(p.y)}`).join(' '),
      fill: 'none',
      stroke: pageColour(Colours.path),
      'stroke-width': 1.5,
      class: 'plane-path',
    }),
  ];
  for (const p of finite) {
    parts.push(svgElement('circle', { cx: at.x(p.x), cy: at.y(p.y), r: 2.5, fill: pageColour(Colours.path) }));
  }
  if (path.intersection) {
    const { x, y } = path.intersection;
    parts.push(
      svgElement('circle', {
        cx: at.x(x),
        cy: at.y(y),
        r: 6,
        fill: 'none',
        stroke: pageColour(Colours.text),
        'stroke-width': 2,
        class: 'plane-intersection',
      }),
    );
  }
  const chosen = finite[finite.length - 1];
  if (chosen && points.length > 1) {
    parts.push(
      svgElement('rect', {
        x: at.x(chosen.x) - 5,
        y: at.y(chosen.y) - 5,
        width: 10,
        height: 10,
        fill: pageColour(Colours.chosen),
        class: 'plane-chosen',
      }),
    );
  }
  return parts;
}

// An equation whose two coefficients are 0 is no line: no point of the
// plane satisfies it, or every point does.
function degenerateText(record, line, typed) {
  const points = line.c === 0 ? 'todo ponto do plano a satisfaz' : 'nenhum ponto do plano a satisfaz';
  return `A equação ${equationText(record, line.place)}${typed} não é uma reta: ${points}, e a figura não a desenha.`;
}

// The caption: the lines, the intersection, and where the path goes.
function captionTexts(record, path, points) {
  const texts = path.lines.map((line, index) => {
    const colour = index === 0 ? 'A reta azul, contínua' : 'A reta laranja, tracejada';
    const typed = line.typed === line.place ? '' : ` (digitada como a ${line.typed}ª equação, trocada de lugar)`;
    if (line.a === 0 && line.b === 0) return degenerateText(record, line, typed);
    return `${colour}, é ${equationText(record, line.place)}${typed}, de onde sai x${subscript(line.place)}.`;
  });
  texts.push(
    path.intersection
      ? `As retas se cruzam em ${point(path.intersection.x, path.intersection.y)}, a solução calculada diretamente pela página (o círculo).`
      : 'As duas equações não têm um só ponto em comum: não há solução única.',
  );
  const last = points[points.length - 1];
  if (points.length === 1) {
    texts.push('O caminho parte de (0; 0).');
  } else {
    const trend = pathTrend(path, points);
    const where =
      trend === 'approaches'
        ? ', aproximando-se da interseção'
        : trend === 'leaves'
          ? ', afastando-se da interseção'
          : '';
    texts.push(
      `O caminho parte de (0; 0) e vai em degraus, uma coordenada por vez, até ${point(last.x, last.y)}, o valor guardado na varredura ${last.sweep}, incógnita ${last.unknown} (o quadrado roxo)${where}.`,
    );
  }
  return texts;
}

export class PlaneView {
  #figure;

  /** @param {HTMLElement} figure */
  constructor(figure) {
    this.#figure = figure;
    figure.hidden = true;
  }

  // Draws `record`'s path up to unknown `unknown` of sweep `sweep` (none
  // when a fault cut that step: up to the last stored value).
  /**
   * @param {import('../charts/solve_record.js').SolveRecord | null} record
   * @param {number | null} sweep
   * @param {number | null} unknown
   */
  draw(record, sweep, unknown) {
    const path = record ? planePath(record) : null;
    if (!path) {
      this.#figure.hidden = true;
      this.#figure.replaceChildren();
      return;
    }
    const points = sweep ? pointsUpTo(path, sweep, /** @type {number} */ (unknown)) : path.points.slice(0, 1);
    const view = viewOf(points, path.intersection, path.lines);
    const at = placer(view);
    const svg = svgElement('svg', {
      viewBox: `0 0 ${Size} ${Size}`,
      width: Size,
      height: Size,
      role: 'img',
      'aria-labelledby': 'plane-caption',
    });
    svg.append(...axes(view, at), ...lineParts(path, view, at).filter(Boolean), ...pathParts(points, path, at));
    const caption = document.createElement('figcaption');
    caption.id = 'plane-caption';
    caption.append(...captionTexts(record, path, points).map((text) => textElement('p', text)));
    this.#figure.replaceChildren(textElement('h3', 'O caminho no plano x₁–x₂'), svg, caption);
    this.#figure.hidden = false;
  }
}
