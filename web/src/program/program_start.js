// The page's first script, in its head: finds the program, starts
// compiling its module and starts the first run's worker
// (program_source.js) before the page's own script (page.js) has arrived,
// been parsed and made the terminal. page.js takes the program's source
// from globalThis.gaussSeidelProgram. The program's script and the
// workers' reach it as text, PROGRAM_SCRIPT_SOURCE, PROGRAM_WORKER_SOURCE
// and EXPLORER_WORKER_SOURCE, which the build (tools/build_page.mjs) takes
// from gauss-seidel.js and bundles from program_worker.js and
// explorer_worker.js.
/// <reference path="./build_globals.d.ts" />
/* global PROGRAM_SCRIPT_SOURCE, PROGRAM_WORKER_SOURCE, EXPLORER_WORKER_SOURCE -- the build's (build_globals.d.ts) */
import { ProgramSource } from './program_source.js';

const source = ProgramSource.load(document, {
  script: PROGRAM_SCRIPT_SOURCE,
  program: PROGRAM_WORKER_SOURCE,
  explorer: EXPLORER_WORKER_SOURCE,
});
source.startFirstRun({ terminal: true });
globalThis.gaussSeidelProgram = source;
