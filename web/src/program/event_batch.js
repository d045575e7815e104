// What the worker running the program tells the page, gathered into
// batches: a message per event would cost more than the event itself
// when a file of answers runs through. A batch goes out when it holds
// `maxEvents` events, when `maxDelayMs` have passed since its first event,
// and whenever flush() is called (before the program waits for input, and
// at its end), so the page sees a prompt as soon as the program waits and
// draws the charts while a long run goes on. A batch that is full or old
// goes out at the next event that is not output: the solver's step that
// follows a trace line (['output-reached', ...]) then always travels with
// the line's bytes, so that a run stopped between two batches has shown no
// trace line whose step the page has not.
//
// add(event, transfer) keeps `event` (an array, its kind first) and the
// ArrayBuffers in `transfer`, which go to the page without a copy; send is
// called with (events, transfers).
export class EventBatch {
  #events = [];
  #transfers = [];
  #firstAt = 0;
  #send;
  #maxEvents;
  #maxDelayMs;
  #now;

  constructor(send, { maxEvents = 512, maxDelayMs = 25, now = () => performance.now() } = {}) {
    this.#send = send;
    this.#maxEvents = maxEvents;
    this.#maxDelayMs = maxDelayMs;
    this.#now = now;
  }

  add(event, transfer = []) {
    if (this.#events.length === 0) this.#firstAt = this.#now();
    this.#events.push(event);
    this.#transfers.push(...transfer);
    if (event[0] === 'output') return;
    if (this.#events.length >= this.#maxEvents || this.#now() - this.#firstAt >= this.#maxDelayMs) this.flush();
  }

  flush() {
    if (this.#events.length === 0) return;
    const events = this.#events;
    const transfers = this.#transfers;
    this.#events = [];
    this.#transfers = [];
    this.#send(events, transfers);
  }
}
