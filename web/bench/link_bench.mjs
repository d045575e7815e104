// What reading a share link costs, measured, never asserted:
//
//   node bench/link_bench.mjs [RUNS]
//
// readShareFragment (web/src/teaching/share_link.js) in node, RUNS times
// (15) each, the median and the slowest printed, side by side: the
// longest session a link may hold (1 MiB of answers, accepted) in both
// forms, and links made to flood the page, refused: 200 MB of zeros in
// deflate after a header that gives 1 MiB, and 12.8 billion characters in
// lz-string's form after a header that gives 1 MiB, then 30 million.
import LZString from 'lz-string';

import { linkText } from '../src/teaching/link_text.js';
import { readShareFragment, shareFragment } from '../src/teaching/share_link.js';
import { deflateFloodFragment, lzFloodFragment } from '../test/support/crafted_links.mjs';

const runs = Number(process.argv[2] ?? 15);

function longestSession() {
  let answers = '';
  for (let s = 0; answers.length < (1 << 20) - 64; ++s) answers += `${s % 7} 1.25 -${s % 13}\n`;
  return answers;
}

const answers = longestSession();
const cases = [
  ['1 MiB of answers, deflate, accepted', await shareFragment(answers)],
  ['1 MiB of answers, lz-string, accepted', `#respostas=${LZString.compressToEncodedURIComponent(linkText(answers))}`],
  ['200 MB of zeros in deflate, refused', deflateFloodFragment('gauss-seidel 1 1048576 00000000\n', 200e6)],
  ['12.8e9 characters in lz-string, refused', lzFloodFragment('gauss-seidel 1 1048576 00000000\n', 160000)],
  ['a header asking for 30e6, refused', lzFloodFragment('gauss-seidel 1 30000000 00000000\n', 160000)],
];
for (const [name, fragment] of cases) {
  const times = [];
  for (let run = 0; run < runs; ++run) {
    const start = performance.now();
    await readShareFragment(fragment);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(
    `${name.padEnd(42)} fragment ${String(fragment.length).padStart(7)} characters: ` +
      `median ${median.toFixed(1)} ms, slowest ${times[times.length - 1].toFixed(1)} ms`,
  );
}
