// Runs a link and keeps what the linker prints on its standard output,
// the input files it took (wasm-ld's --trace), in FILE; everything else
// passes through, and the link's exit status is this one's. The program's
// link runs through it, so the page's build knows which of emscripten's
// libraries went into the module and ships their notices (notices.mjs).
//
//   node record_link_inputs.mjs FILE COMMAND [ARGUMENT...]
import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';

const [file, command, ...args] = process.argv.slice(2);
const link = spawnSync(command, args, { stdio: ['inherit', 'pipe', 'inherit'], maxBuffer: 64 * 1024 * 1024 });
if (link.error) {
  console.error(`record_link_inputs: ${link.error.message}`);
  process.exit(1);
}
writeFileSync(file, link.stdout);
process.exit(link.status ?? 1);
