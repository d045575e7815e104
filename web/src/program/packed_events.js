// The worker's events of numbers, packed for the trip to the page: a
// message of small arrays is copied element by element (a file run sends
// millions of them, a trace line's step and where the output stands after
// it), one of a Float64Array not at all, since its buffer is handed over.
// A run of such events in a batch goes as one ['packed', numbers] event,
// numbers holding each event in turn: its kind's place in PackedKinds,
// then its fields; the page unpacks them into the events they were.
//
// Example: [['swept', 1, 2, 0.5, 0.25, false, true, 3, 4, 5], ['output-reached', 700], ['waiting']]
// packs to [['packed', Float64Array [0, 1, 2, 0.5, 0.25, 0, 1, 3, 4, 5, 1, 700]], ['waiting']]
// and unpacks back to the same three events.

// Each field is a number, a boolean (0 or 1), or one of a list of words
// (its place in the list).
const Questions = ['count', 'coefficient', 'constant', 'factor'];
/** @typedef {'number' | 'boolean' | string[]} PackedField */
/** @type {[string, PackedField[]][]} */
const PackedKinds = [
  ['swept', ['number', 'number', 'number', 'number', 'boolean', 'boolean', 'number', 'number', 'number']],
  ['output-reached', ['number']],
  ['sweep-ended', ['number', 'boolean']],
  ['asked', [Questions, 'number', 'number']],
  ['answered', ['number']],
];
const KindPlaces = new Map(PackedKinds.map(([kind], place) => [kind, place]));

/** @param {unknown[]} event */
function packedLength(event) {
  const place = KindPlaces.get(/** @type {string} */ (event[0]));
  return place === undefined ? 0 : 1 + PackedKinds[place][1].length;
}

/**
 * @param {unknown} value
 * @param {PackedField} field
 */
function fieldNumber(value, field) {
  if (field === 'number') return /** @type {number} */ (value);
  if (field === 'boolean') return value ? 1 : 0;
  return /** @type {string[]} */ (field).indexOf(/** @type {string} */ (value));
}

/**
 * @param {number} number
 * @param {PackedField} field
 */
function fieldValue(number, field) {
  if (field === 'number') return number;
  if (field === 'boolean') return number !== 0;
  return /** @type {string[]} */ (field)[number];
}

// `events` with each run of events of numbers packed, and `transfers` with
// the buffers of the packed numbers.
/**
 * @param {unknown[][]} events
 * @param {Transferable[]} transfers
 * @returns {{ events: unknown[][], transfers: Transferable[] }}
 */
export function packedEvents(events, transfers) {
  const packed = [];
  const handed = [...transfers];
  for (let start = 0; start < events.length;) {
    let length = 0;
    let end = start;
    while (end < events.length && packedLength(events[end]) > 0) length += packedLength(events[end++]);
    if (end === start) {
      packed.push(events[start++]);
      continue;
    }
    const numbers = new Float64Array(length);
    let at = 0;
    for (; start < end; ++start) {
      const event = events[start];
      const place = /** @type {number} */ (KindPlaces.get(/** @type {string} */ (event[0])));
      numbers[at++] = place;
      PackedKinds[place][1].forEach((field, index) => (numbers[at++] = fieldNumber(event[index + 1], field)));
    }
    packed.push(['packed', numbers]);
    handed.push(numbers.buffer);
  }
  return { events: packed, transfers: handed };
}

// The events that `events` packed, in order.
/**
 * @param {unknown[][]} events
 * @returns {unknown[][]}
 */
export function unpackedEvents(events) {
  const unpacked = [];
  for (const event of events) {
    if (event[0] !== 'packed') {
      unpacked.push(event);
      continue;
    }
    const numbers = /** @type {Float64Array} */ (event[1]);
    for (let at = 0; at < numbers.length;) {
      const [kind, fields] = PackedKinds[numbers[at++]];
      /** @type {unknown[]} */
      const values = [kind];
      for (const field of fields) values.push(fieldValue(numbers[at++], field));
      unpacked.push(values);
    }
  }
  return unpacked;
}
