// The trace as the program writes it, and as the page's exports write it,
// read back for comparison: the trace lines' texts of a transcript, a value
// in a trace line's form, and the rows of numbers of the LaTeX table.

// The trace lines' values of a transcript of one solve, text by text:
// texts[sweep][unknown].
export function traceTexts(transcript) {
  const texts = [];
  for (const [, sweep, unknown, text] of transcript.matchAll(/ *(\d+),Coef\((\d+)\) =(.{23})/g)) {
    (texts[sweep - 1] ??= [])[unknown - 1] = text;
  }
  return texts;
}

// A value as a trace line writes it: 15 significant digits, rounded half
// away from zero, in 23 characters.
export function traceText(value) {
  const [mantissa, exponent] = Math.abs(value).toExponential(14).split('e');
  const power = Number(exponent);
  const sign = value < 0 || Object.is(value, -0) ? '-' : ' ';
  return `${sign}${mantissa}E${power < 0 ? '-' : '+'}${String(Math.abs(power)).padStart(4, '0')}`;
}

// The LaTeX table's rows of numbers: [sweep, values..., largest difference].
export function latexRows(latex) {
  const body = latex.slice(latex.indexOf('\\hline\n') + 7, latex.indexOf('\\end{tabular}'));
  return body
    .trim()
    .split(' \\\\\n')
    .map((row) => row.replace(/ \\\\$/, '').split(' & '))
    .map((cells) =>
      cells.map((cell) =>
        Number(cell.replaceAll('$', '').replace('{,}', '.').replace(' \\times 10^{', 'e').replace('}', '')),
      ),
    );
}
