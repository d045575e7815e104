// A long file of answers made from a seed: `systems` diagonally dominant
// systems of 2 to 7 equations with short decimal coefficients, a tenth of
// them with their rows rotated (the solver exchanges them back), some
// solved again with another factor; the same bytes every time. Example:
// soakAnswers(1) is one system's answers, its factor, then "0\n".
export function soakAnswers(systems, seed = 20240601) {
  let state = seed >>> 0;
  const next = (limit) => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return (state >>> 8) % limit;
  };
  const tenths = (value) => (value / 10).toFixed(1);
  const lines = [];
  for (let system = 0; system < systems; ++system) {
    const n = 2 + next(6);
    const rows = Array.from({ length: n }, (_, i) => {
      const row = Array.from({ length: n }, () => next(21) - 10);
      row[i] = (n * 10 + 5 + next(20)) * (next(2) === 0 ? 1 : -1);
      return [...row.map(tenths), tenths(next(201) - 100)];
    });
    if (next(10) === 0) rows.push(rows.shift());
    lines.push(String(n), ...rows.map((row) => row.join(' ')), `${0.5 + next(14) / 10}`);
    if (next(8) === 0) lines.push(`-${n}`, `${0.6 + next(10) / 10}`);
  }
  lines.push('0');
  return `${lines.join('\n')}\n`;
}
