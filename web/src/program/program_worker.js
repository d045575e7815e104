// The program in a Worker: one worker runs the program once, so the page
// stays responsive while it computes, and a run is stopped at any moment by
// ending its worker. The worker's script is the program's own
// (gauss-seidel.js, which defines createGaussSeidel) followed by this one
// (program_source.js puts them together).
//
// The host given to the program is the one web_host_imports.js describes:
// reads from an InputQueue, writes and the solver's witness as events to
// the page. The protocol, page to worker:
//
//   {start: {wasm | wasmUrl, terminal}}
//                               the program's .wasm, its bytes or where to
//                               fetch them (it is compiled as it arrives);
//                               whether its streams are a terminal (typed
//                               at) or files
//   {input: bytes}              a piece of input (a typed line, or a part of a file)
//   {endInput: true}            the end of the input
//   {drawn: count}              the page has shown `count` more bytes of output
//
// worker to page, batches of events (event_batch.js), each an array, the
// events of numbers among them packed on the way (packed_events.js, which
// ProgramRun unpacks):
//
//   ['output', stream, bytes]   what the program wrote: 1 standard output, 2 error
//   ['waiting']                 the program waits for input
//   ['read', piece]             a read took from input piece `piece` (from 0)
//   ['exchanged', system]       a solve's system after the row exchange
//   ['swept', sweep, unknown, value, testedDifference, withinTolerance, averaged, sum, estimate, averagedEstimate]
//   ['cut', sweep, unknown, step, sum, estimate]
//                               a floating-point fault struck that unknown's step
//   ['sweep-ended', sweep, metTolerance]
//   ['solve-ended', outcome]    'settled', 'unsettled' or 'singular'
//   ['output-reached', written] after each of the five above (after 'swept',
//                               once its trace line is written): the bytes
//                               of standard output written so far, sent or
//                               not yet
//   ['asked', question, equation, unknown]
//                               a prompt is out and its read follows: 'count',
//                               'coefficient', 'constant' or 'factor'
//   ['answered', value]         that read's number
//   ['solution', values]        the solution line was written, with its values
//   ['solve-failure', message]  the solver's failure message was written
//   ['failure-report', {className, message, ioErrorCode}]
//                               the failure report was written on standard error
//   ['exit', status]            the program ended with its exit status
//   ['failed', message]         the module itself failed to run
import { EventBatch } from './event_batch.js';
import { InputQueue } from './input_queue.js';
import { OutputCredit } from './output_credit.js';
import { packedEvents } from './packed_events.js';

// The output the page may have still to draw before the program's next
// read waits for it.
const OutputAhead = 4 * 1024 * 1024;

// The run this worker makes: its input, the batches of what it tells the
// page, and how far it may run ahead of the page's drawing.
class WorkerRun {
  #batch;
  #credit = new OutputCredit(OutputAhead);
  #input;

  constructor(post) {
    this.#batch = new EventBatch(post);
    this.#input = new InputQueue({
      onWait: () => {
        this.#batch.add(['waiting']);
        this.#batch.flush();
      },
      onRead: (piece) => this.#batch.add(['read', piece]),
      holdRead: () => {
        const held = this.#credit.hold();
        if (held) this.#batch.flush();
        return held;
      },
    });
  }

  receive(data) {
    if (data.start) this.#start(data.start);
    else if (data.input) this.#input.supply(data.input);
    else if (data.endInput) this.#input.end();
    else if (data.drawn) this.#credit.acknowledged(data.drawn);
  }

  #host(terminal) {
    const batch = this.#batch;
    return {
      read: (into) => this.#input.read(into),
      write: (stream, memory, offset, length) => {
        this.#credit.sent(length);
        batch.addOutput(stream, memory.subarray(offset, offset + length));
        return length;
      },
      // No device sees the blocks: they are output like any other.
      writeBlocks: (stream, memory, offset, length) => {
        this.#credit.sent(length);
        batch.addOutput(stream, memory.subarray(offset, offset + length));
        return length;
      },
      isTerminal: () => terminal,
      solve: {
        exchanged: (system) => batch.add(['exchanged', system]),
        // Its fields named: gathered and spread, they would be copied twice.
        unknownSwept: (sweep, unknown, value, difference, within, averaged, sum, estimate, averagedEstimate) =>
          batch.add(['swept', sweep, unknown, value, difference, within, averaged, sum, estimate, averagedEstimate]),
        unknownCut: (...cut) => batch.add(['cut', ...cut]),
        sweepEnded: (sweep, metTolerance) => batch.add(['sweep-ended', sweep, metTolerance]),
        ended: (outcome) => batch.add(['solve-ended', outcome]),
        outputReached: (written) => batch.add(['output-reached', written]),
      },
      dialogue: {
        asked: (question, equation, unknown) => batch.add(['asked', question, equation, unknown]),
        answered: (value) => batch.add(['answered', value]),
        solutionWritten: (values) => batch.add(['solution', values]),
        solveFailureWritten: (message) => batch.add(['solve-failure', message]),
        failureReported: (report) => batch.add(['failure-report', report]),
      },
    };
  }

  #start({ wasm, wasmUrl, terminal }) {
    const ended = (event) => {
      this.#batch.add(event);
      this.#batch.flush();
    };
    created(this.#host(terminal), { wasm, wasmUrl })
      .then((program) => program.runMain([]))
      .then(
        (status) => ended(['exit', status]),
        (error) => ended(['failed', String(error)]),
      );
  }
}

// The program's module for `host`: from the .wasm's bytes, or from its
// address, fetched and compiled as it arrives (emscripten's streaming
// instantiation, told where the file is).
function created(host, { wasm, wasmUrl }) {
  if (wasm) return globalThis.createGaussSeidel({ host, wasmBinary: wasm });
  return globalThis.createGaussSeidel({ host, locateFile: () => wasmUrl });
}

const run = new WorkerRun((events, transfers) => {
  const packed = packedEvents(events, transfers);
  self.postMessage(packed.events, { transfer: packed.transfers });
});
self.onmessage = ({ data }) => run.receive(data);
