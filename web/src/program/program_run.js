// One run of the program, seen from the page: it runs in a worker of its
// own (program_worker.js, whose protocol this side speaks), given input
// piece by piece, and stopped at once by stop(), whatever it is doing.
// onEvents(events) gets each batch of the worker's events in order, as
// the worker made them (unpacked: packed_events.js); the
// page says with drawn(count) how much output it has shown, and the
// program runs no further ahead of it than the worker allows.
import { unpackedEvents } from './packed_events.js';

// A file of answers goes to the program in parts of this size, as a pipe
// may give it: the output of one part is what the page may have to catch
// up with at once.
const FilePart = 512;
export class ProgramRun {
  #worker;
  #stopped = false;

  // terminal: the program's streams are a terminal (typed at) or files.
  /**
   * @param {import('./program_source.js').ProgramSource} source
   * @param {{ terminal: boolean, onEvents: (events: any[][]) => void }} options
   */
  constructor(source, { terminal, onEvents }) {
    const { worker, held } = source.startedWorker({ terminal });
    this.#worker = worker;
    worker.onmessage = ({ data }) => {
      if (!this.#stopped) onEvents(unpackedEvents(data));
    };
    worker.onerror = (error) => {
      error.preventDefault();
      if (!this.#stopped) onEvents([['failed', error.message || 'o worker do programa falhou']]);
    };
    // The events the worker posted before this run took it follow once the
    // caller has this run, before any later one.
    queueMicrotask(() => {
      for (const event of held) {
        /** @type {(event: Event) => void} */ (event.type === 'error' ? worker.onerror : worker.onmessage)(event);
      }
    });
  }

  /** @param {Uint8Array} bytes */
  supply(bytes) {
    if (!this.#stopped) this.#worker.postMessage({ input: bytes });
  }

  // A whole file of answers, then its end. Each part is a copy of its own,
  // handed over: a message with a view of the file would copy all of it.
  /** @param {Uint8Array} bytes */
  supplyFile(bytes) {
    for (let at = 0; at < bytes.length; at += FilePart) {
      const part = bytes.slice(at, at + FilePart);
      if (!this.#stopped) this.#worker.postMessage({ input: part }, [part.buffer]);
    }
    this.endInput();
  }

  /** @param {number} count bytes of output shown */
  drawn(count) {
    if (!this.#stopped && count > 0) this.#worker.postMessage({ drawn: count });
  }

  endInput() {
    if (!this.#stopped) this.#worker.postMessage({ endInput: true });
  }

  // Ends the worker; no event of it reaches the page after this.
  stop() {
    this.#stopped = true;
    this.#worker.terminate();
  }
}
