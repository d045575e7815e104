// The program's script and the workers' as text, which the build
// (tools/build_page.mjs) takes from gauss-seidel.js and bundles from
// program_worker.js and explorer_worker.js, and puts in place of these
// names in the bundle of program_start.js (esbuild's define).
declare const PROGRAM_SCRIPT_SOURCE: string;
declare const PROGRAM_WORKER_SOURCE: string;
declare const EXPLORER_WORKER_SOURCE: string;
