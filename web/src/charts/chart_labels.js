// The words a chart writes beside its marks ("limite: 101", "melhor: 0,99",
// "atual: 1,3"), in a margin above the plotting area, where no curve is
// drawn: a label never crosses a curve, however the curves run. Each label
// stands in a row of the margin (row 0 next to the plotting area, row 1
// above it), at a place on the chart's x axis, to its right, to its left or
// centred on it, moved in so that it stays above the plotting area. The
// labels are text on the page, hidden from a screen reader: the chart's
// caption and its table say the same.
//
//   labelRows(2) is the margin for two rows, to give uPlot as its top padding.
//   placeLabels(u, [{ text: 'limite: 101', x: u.valToPos(101, 'x'), row: 0, colour }])
const RowHeight = 15;
const Gap = 4;

export function labelRows(rows) {
  return rows * RowHeight + Gap;
}

function labelLayer(u) {
  let layer = u.root.querySelector('.chart-labels');
  if (!layer) {
    layer = document.createElement('div');
    layer.className = 'chart-labels';
    layer.setAttribute('aria-hidden', 'true');
    u.over.parentElement.append(layer);
  }
  return layer;
}

// labels: [{text, x (CSS pixels from the plotting area's left), row, colour,
// align: 'left' (the label starts at x), 'right' (it ends there) or
// 'center'}]. Called from a draw hook: the labels of the last draw replace
// those before.
export function placeLabels(u, labels) {
  const layer = labelLayer(u);
  const plotLeft = u.over.offsetLeft;
  const plotRight = plotLeft + u.over.offsetWidth;
  const plotTop = u.over.offsetTop;
  layer.replaceChildren(
    ...labels.map(({ text, x, row, colour, align = 'center' }) => {
      const label = document.createElement('span');
      label.className = 'chart-label';
      label.textContent = text;
      label.style.color = colour;
      label.style.top = `${plotTop - (row + 1) * RowHeight - Gap + 2}px`;
      layer.append(label);
      const own = label.offsetWidth;
      const at = plotLeft + x;
      const start = align === 'left' ? at + Gap : align === 'right' ? at - Gap - own : at - own / 2;
      label.style.left = `${Math.max(plotLeft, Math.min(plotRight - own, start))}px`;
      return label;
    }),
  );
}
