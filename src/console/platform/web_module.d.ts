// What the module emscripten builds gives the web seam's scripts, which it
// links into itself: web_host_imports.js (emcc --js-library), inside the
// module, web_run_main.js (--post-js), inside it too, and web_node_main.js
// (--extern-post-js), beside its factory. For the type check only
// (web/tsconfig.json); each script names what it takes for ESLint too.

/** The host a run talks to; web_host_imports.js states the contract. */
interface GaussSeidelHost {
  read(into: Uint8Array): number | Promise<number>;
  write(stream: number, memory: Uint8Array, offset: number, length: number): number;
  /** The blocks held back, length a multiple of blockSize, at once. */
  writeBlocks?(stream: number, memory: Uint8Array, offset: number, length: number, blockSize: number): number;
  isTerminal(stream: number): boolean;
  solve?: SolveWitness;
  dialogue?: DialogueWitness;
}

/** What the host is told of where the dialogue stands, when it has `dialogue`. */
interface DialogueWitness {
  /** question: 'count', 'coefficient', 'constant' or 'factor'; equation and unknown from 1, or 0. */
  asked(question: string, equation: number, unknown: number): void;
  answered(value: number): void;
  solutionWritten(values: number[]): void;
  solveFailureWritten(message: string): void;
  failureReported(report: { className: string; message: string; ioErrorCode: number }): void;
}

/** What the host is told of each solve, when it has `solve`. */
interface SolveWitness {
  exchanged(system: {
    matrix: number[][];
    constants: number[];
    rowOrder: number[];
    relaxationFactor: number;
    pivotMissing: boolean;
    lastDiagonalZero: boolean;
  }): void;
  unknownSwept(
    sweep: number,
    unknown: number,
    value: number,
    testedDifference: number,
    withinTolerance: boolean,
    averaged: boolean,
    sum: number,
    estimate: number,
    averagedEstimate: number,
  ): void;
  /** A floating-point fault struck at `step` of this unknown's work (0 the sum ... 5 the relaxation). */
  unknownCut?(sweep: number, unknown: number, step: number, sum: number, estimate: number): void;
  sweepEnded(sweep: number, metTolerance: boolean): void;
  /** 'settled', 'unsettled' or 'singular'. */
  ended(outcome: string): void;
  /** The bytes of standard output written so far, told after each step once its trace line is written. */
  outputReached(written: number): void;
}

/** The module being built, and what it was created with: the solve's and
 *  the dialogue's imports are called only when its host has `solve` and
 *  `dialogue` (gauss_seidel_host_witnesses_solves and _dialogue), so they
 *  see them there. */
declare const Module: {
  host: GaussSeidelHost & { solve: SolveWitness; dialogue: DialogueWitness };
  runMain?: (args: string[]) => Promise<number>;
};
declare const HEAPU8: Uint8Array;
declare const HEAP32: Int32Array;
declare const HEAPU32: Uint32Array;
declare const HEAPF64: Float64Array;
declare function _malloc(size: number): number;
declare function allocateUTF8(text: string): number;
declare function UTF8ToString(pointer: number, length?: number): string;
declare function ccall(
  name: string,
  returns: string,
  argumentTypes: string[],
  args: unknown[],
  options: { async: true },
): Promise<number>;

/** The library a --js-library file adds its functions to. */
declare const LibraryManager: { library: object };
declare function mergeInto(library: object, functions: object): void;
declare const Asyncify: {
  handleSleep(start: (wakeUp: (value: number) => void) => void): number;
};

/** The module's factory, before web_node_main.js; a module whose main never runs (the factor explorer's) has no host. */
declare function createGaussSeidel(options: {
  host: GaussSeidelHost | Record<string, never>;
  wasmBinary?: Uint8Array;
  locateFile?: (path: string) => string;
}): Promise<{ runMain(args: string[]): Promise<number> }>;
