// The page's first script, in its head: finds the program and starts the
// first run's worker (program_source.js) before the page's own script
// (page.js) has arrived, been parsed and made the terminal, so that the
// module is fetched and compiled meanwhile. page.js takes the program's
// source from globalThis.gaussSeidelProgram. The workers' scripts reach it
// as text, PROGRAM_WORKER_SOURCE and EXPLORER_WORKER_SOURCE, which the
// build (tools/build_page.mjs) bundles from program_worker.js and
// explorer_worker.js.
/// <reference path="./build_globals.d.ts" />
/* global PROGRAM_WORKER_SOURCE, EXPLORER_WORKER_SOURCE -- the build's (build_globals.d.ts) */
import { ProgramSource } from './program_source.js';

const source = ProgramSource.load(document, { program: PROGRAM_WORKER_SOURCE, explorer: EXPLORER_WORKER_SOURCE });
source.startFirstRun({ terminal: true });
globalThis.gaussSeidelProgram = source;
