// The workers' scripts as text, which the build (tools/build_page.mjs)
// bundles from program_worker.js and explorer_worker.js and puts in place
// of these names in the bundle of program_start.js (esbuild's define).
declare const PROGRAM_WORKER_SOURCE: string;
declare const EXPLORER_WORKER_SOURCE: string;
