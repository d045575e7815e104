// What the worker running the program tells the page, gathered into
// batches: a message per event would cost more than the event itself
// when a file of answers runs through. A batch goes out when it holds
// `maxEvents` events, when `maxDelayMs` have passed since its first event,
// and whenever flush() is called (before the program waits for input, and
// at its end), so the page sees a prompt as soon as the program waits and
// draws the charts while a long run goes on.
//
// add(event, transfer) keeps `event` (an array, its kind first) and the
// ArrayBuffers in `transfer`, which go to the page without a copy; send is
// called with (events, transfers). addOutput(stream, bytes) copies the
// bytes (valid during the call only) into the batch: what is written to
// one stream between two other events goes as one event, ['output',
// stream, bytes], a message piece rather than one a write.
//
// Example: addOutput(1, 'ab'), addOutput(1, 'c'), add(['waiting']) keep
// ['output', 1, 'abc'] and ['waiting'].
//
// A batch that is full or old goes out at the next event that is not
// output, never right after output: the solver's step that follows a trace
// line (['output-reached', ...]) then always travels with the line's
// bytes, so that a run stopped between two batches has shown no trace line
// whose step the page has not.
//
// A batch's age is read from the wall clock (Date.now): its milliseconds
// are fine enough, and it is read at every event, where performance.now
// would cost a worker several times as much.
// The room first made for a run of output.
const InitialOutput = 4096;

export class EventBatch {
  #events = [];
  // The output gathered since the last other event: {stream, bytes, length}.
  /** @type {{ stream: number, bytes: Uint8Array, length: number } | null} */
  #output = null;
  #transfers = [];
  #firstAt = 0;
  #send;
  #maxEvents;
  #maxDelayMs;
  #now;

  /**
   * @param {(events: unknown[][], transfers: Transferable[]) => void} send
   * @param {{ maxEvents?: number, maxDelayMs?: number, now?: () => number }} [limits]
   */
  constructor(send, { maxEvents = 512, maxDelayMs = 25, now = Date.now } = {}) {
    this.#send = send;
    this.#maxEvents = maxEvents;
    this.#maxDelayMs = maxDelayMs;
    this.#now = now;
  }

  /**
   * @param {unknown[]} event its kind first
   * @param {Transferable[]} [transfer]
   */
  add(event, transfer) {
    this.#endOutput();
    if (this.#events.length === 0) this.#firstAt = this.#now();
    this.#events.push(event);
    if (transfer) this.#transfers.push(...transfer);
    this.#flushWhenDue();
  }

  /**
   * @param {number} stream
   * @param {Uint8Array} bytes
   */
  addOutput(stream, bytes) {
    if (this.#output && this.#output.stream !== stream) this.#endOutput();
    if (!this.#output) {
      if (this.#events.length === 0) this.#firstAt = this.#now();
      this.#output = { stream, bytes: new Uint8Array(Math.max(InitialOutput, bytes.length)), length: 0 };
    }
    const output = this.#output;
    if (output.length + bytes.length > output.bytes.length) {
      const larger = new Uint8Array(Math.max(2 * output.bytes.length, output.length + bytes.length));
      larger.set(output.bytes.subarray(0, output.length));
      output.bytes = larger;
    }
    output.bytes.set(bytes, output.length);
    output.length += bytes.length;
  }

  #endOutput() {
    const output = this.#output;
    if (!output) return;
    this.#output = null;
    const bytes = output.bytes.slice(0, output.length);
    this.#events.push(['output', output.stream, bytes]);
    this.#transfers.push(bytes.buffer);
  }

  #flushWhenDue() {
    if (this.#events.length >= this.#maxEvents || this.#now() - this.#firstAt >= this.#maxDelayMs) this.flush();
  }

  flush() {
    this.#endOutput();
    if (this.#events.length === 0) return;
    const events = this.#events;
    const transfers = this.#transfers;
    this.#events = [];
    this.#transfers = [];
    this.#send(events, transfers);
  }
}
