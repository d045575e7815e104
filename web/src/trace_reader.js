// The sweeps of each system, read from the text the program writes: its
// trace lines, one for each unknown after each sweep,
//
//   "   3,Coef(2) = 9.99421296296296E-0001"   sweep 3, unknown 2, its value
//
// (the first of a solve stands on the line of the relaxation prompt). A
// solve starts from zero at sweep 1, so a trace line of sweep 1 for unknown
// 1 starts a new system. Nothing else the program writes matches.
//
// Example: after push(' ...entre 0 e 2    1,Coef(1) = 2.25000000000000E+0000\r\n'),
// systems is [{sweeps: [[2.25]]}].

const TraceEntry = /(\d+),Coef\((\d+)\) =([ -]?\d\.\d+E[-+]\d+)/;

// The sweep, the unknown and its value that a line of output holds, or null.
export function traceEntryOf(line) {
  const match = TraceEntry.exec(line);
  if (!match) return null;
  return { sweep: Number(match[1]), unknown: Number(match[2]), value: Number(match[3]) };
}

// For each sweep, the largest change of an unknown from the sweep before
// (from zero for the first): the measure the plot shows against the
// tolerance. [[2.25, 0.9167], [2.0208, 0.9931]] gives [2.25, 0.2292].
export function largestChanges(sweeps) {
  return sweeps.map((values, index) => {
    const before = index > 0 ? sweeps[index - 1] : [];
    return Math.max(...values.map((value, unknown) => Math.abs(value - (before[unknown] ?? 0))));
  });
}

export class TraceReader {
  #rest = '';
  systems = [];

  // Takes the next piece of output; returns true when it held trace lines.
  push(text) {
    const lines = (this.#rest + text).split('\n');
    this.#rest = lines.pop();
    let read = false;
    for (const line of lines) {
      const entry = traceEntryOf(line);
      if (entry) {
        this.#add(entry);
        read = true;
      }
    }
    return read;
  }

  #add({ sweep, unknown, value }) {
    if ((sweep === 1 && unknown === 1) || this.systems.length === 0) this.systems.push({ sweeps: [] });
    const { sweeps } = this.systems[this.systems.length - 1];
    while (sweeps.length < sweep) sweeps.push([]);
    sweeps[sweep - 1][unknown - 1] = value;
  }
}
