// The path of a two-unknown solve in the plane x₁–x₂, as numbers to draw (no
// DOM): the two lines of the equations, their intersection, and the
// iterates from (0, 0), each update moving one coordinate, so that the path
// is a staircase between the lines; the view that holds the path up to a
// chosen step, the intersection and the origin.
//
//   planePath(record) for 4x + y = 9, x + 3y = 5, factor 1:
//     {lines: [{a: 4, b: 1, c: 9, place: 1, typed: 1}, ...], intersection: {x: 2, y: 1},
//      points: [{x: 0, y: 0}, {x: 2.25, y: 0, sweep: 1, unknown: 1}, {x: 2.25, y: 0.9166…, sweep: 1, unknown: 2}, …]}
//
// Each point's coordinates are the values the program stored; the
// intersection is the page's own direct solution (Cramer's rule), drawn to
// show where the staircase should lead, and never shown as the program's.

// The lines in the order the sweeps use them: place 1 gives x₁, place 2 x₂.
function linesOf(record) {
  const { matrix, constants, rowOrder } = record.system;
  return matrix.map(([a, b], place) => ({ a, b, c: constants[place], place: place + 1, typed: rowOrder[place] }));
}

function intersectionOf([first, second]) {
  const determinant = first.a * second.b - first.b * second.a;
  if (determinant === 0 || !Number.isFinite(determinant)) return null;
  const x = (first.c * second.b - first.b * second.c) / determinant;
  const y = (first.a * second.c - first.c * second.a) / determinant;
  return Number.isFinite(x) && Number.isFinite(y) ? { x, y } : null;
}

/**
 * @typedef {{ x: number, y: number, sweep: number, unknown: number }} PlanePoint
 * @typedef {{ a: number, b: number, c: number, place: number, typed: number }} PlaneLine
 * @typedef {{ lines: PlaneLine[], intersection: { x: number, y: number } | null, points: PlanePoint[], moved: boolean }} PlanePath
 * @typedef {{ left: number, right: number, bottom: number, top: number }} PlaneView
 */
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @returns {PlanePath | null} null but for two unknowns
 */
export function planePath(record) {
  if (record.count !== 2) return null;
  const lines = linesOf(record);
  const points = [{ x: 0, y: 0, sweep: 0, unknown: 0 }];
  let x = 0;
  let y = 0;
  record.sweeps.forEach((sweep, index) => {
    sweep.values.forEach((value, unknown) => {
      if (unknown === 0) x = value;
      else y = value;
      points.push({ x, y, sweep: index + 1, unknown: unknown + 1 });
    });
  });
  return { lines, intersection: intersectionOf(lines), points, moved: lines[0].typed !== 1 };
}

// The points up to the one stored at unknown `unknown` of sweep `sweep`.
/**
 * @param {PlanePath} path
 * @param {number} sweep
 * @param {number} unknown
 * @returns {PlanePoint[]}
 */
export function pointsUpTo(path, sweep, unknown) {
  const last = path.points.findIndex((point) => point.sweep === sweep && point.unknown === unknown);
  return last < 0 ? path.points : path.points.slice(0, last + 1);
}

// The point of the line a x + b y = c nearest the origin, or null when it
// is no line (a = b = 0) or that point is beyond the doubles.
/**
 * @param {{ a: number, b: number, c: number }} line
 * @returns {{ x: number, y: number } | null}
 */
function nearestPoint({ a, b, c }) {
  const scale = c / (a * a + b * b);
  const point = { x: a * scale, y: b * scale };
  return Number.isFinite(point.x) && Number.isFinite(point.y) ? point : null;
}

// The smallest square-ish view, with a margin, that holds `points` (the
// finite ones), the origin and the intersection, or when the lines do not
// cross in one point, a point of each line: {left, right, bottom, top}.
/**
 * @param {{ x: number, y: number }[]} points
 * @param {{ x: number, y: number } | null} intersection
 * @param {{ a: number, b: number, c: number }[]} [lines]
 * @returns {PlaneView}
 */
export function viewOf(points, intersection, lines = []) {
  const held = points.filter((point) => Number.isFinite(point.x) && Number.isFinite(point.y));
  if (intersection) held.push(intersection);
  else {
    for (const line of lines) {
      const nearest = nearestPoint(line);
      if (nearest) held.push(nearest);
    }
  }
  const xs = held.map((point) => point.x);
  const ys = held.map((point) => point.y);
  let [left, right, bottom, top] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  // Equal spans on both axes keep the lines' slopes as they are.
  const widest = Math.max(right - left, top - bottom);
  const span = widest > 0 ? Math.min(widest * 1.2, Number.MAX_VALUE) : 1;
  const middleX = left / 2 + right / 2;
  const middleY = bottom / 2 + top / 2;
  left = middleX - span / 2;
  right = middleX + span / 2;
  bottom = middleY - span / 2;
  top = middleY + span / 2;
  return { left, right, bottom, top };
}

// Where the line a x + b y = c crosses the view's border: two points, or
// null when it misses the view (or is no line).
/**
 * @param {{ a: number, b: number, c: number }} line
 * @param {PlaneView} view
 * @returns {{ x: number, y: number }[] | null}
 */
export function clipLine({ a, b, c }, view) {
  const crossings = [];
  const add = (x, y) => {
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    const within = (value, low, high) => value >= low - (high - low) * 1e-9 && value <= high + (high - low) * 1e-9;
    if (within(x, view.left, view.right) && within(y, view.bottom, view.top)) crossings.push({ x, y });
  };
  if (b !== 0) {
    add(view.left, (c - a * view.left) / b);
    add(view.right, (c - a * view.right) / b);
  }
  if (a !== 0) {
    add((c - b * view.bottom) / a, view.bottom);
    add((c - b * view.top) / a, view.top);
  }
  if (crossings.length < 2) return null;
  // The two crossings farthest apart (a corner can count twice).
  let best = [crossings[0], crossings[1]];
  let longest = -1;
  for (const p of crossings) {
    for (const q of crossings) {
      const length = Math.hypot((p.x - q.x) / (view.right - view.left), (p.y - q.y) / (view.top - view.bottom));
      if (length > longest) {
        longest = length;
        best = [p, q];
      }
    }
  }
  return best;
}

// Where the path goes, in one sentence: nearer to the intersection at its
// last point than at its first step, or farther.
/**
 * @param {PlanePath} path
 * @param {PlanePoint[]} points
 * @returns {'approaches' | 'leaves' | null}
 */
export function pathTrend(path, points) {
  const { intersection } = path;
  const moved = points.slice(1).filter((point) => Number.isFinite(point.x) && Number.isFinite(point.y));
  if (!intersection || moved.length < 2) return null;
  const distance = (point) => Math.hypot(point.x - intersection.x, point.y - intersection.y);
  return distance(moved[moved.length - 1]) < distance(moved[0]) ? 'approaches' : 'leaves';
}
