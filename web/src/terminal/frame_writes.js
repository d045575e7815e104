// What the terminal is given, gathered and handed to it once a frame: a
// run on a file writes faster than any screen shows, and xterm.js costs a
// call, and a parse, for each piece it is given. Of the pieces a frame
// gathers, the lines that would scroll out of the terminal's buffer before
// anyone could see them are not drawn at all (the transcript keeps every
// byte; the terminal holds no more than its buffer anyway).
//
// A piece is the program's bytes (a Uint8Array) or text (a string: the
// echo of what is typed, a colour). Pieces of bytes that follow one
// another are joined. Lines are dropped only from a leading run of bytes
// without an escape sequence, and only whole lines that end in CR LF, so
// that what follows starts at the left edge as it would have.
//
// Example: with a buffer of 2 lines, the pieces 'a\r\n', 'b\r\n', 'c\r\n'
// (as bytes) and 'd' are drawn as the bytes of 'b\r\nc\r\nd': 'a' would
// have left the buffer before the frame was drawn.

const LineFeed = 0x0a;
const CarriageReturn = 0x0d;
const Escape = 0x1b;

function joined(byteRun) {
  if (byteRun.length === 1) return byteRun[0];
  const all = new Uint8Array(byteRun.reduce((length, bytes) => length + bytes.length, 0));
  let at = 0;
  for (const bytes of byteRun) {
    all.set(bytes, at);
    at += bytes.length;
  }
  return all;
}

// `pieces` with the runs of bytes joined.
function joinedRuns(pieces) {
  const result = [];
  let byteRun = [];
  for (const piece of pieces) {
    if (typeof piece === 'string') {
      if (byteRun.length > 0) result.push(joined(byteRun));
      byteRun = [];
      result.push(piece);
    } else {
      byteRun.push(piece);
    }
  }
  if (byteRun.length > 0) result.push(joined(byteRun));
  return result;
}

// Where the lines that `lineLimit` later lines push out of the buffer end
// in `bytes`, when no later piece holds a line feed: the index just after
// the line feed that has `lineLimit` more after it, or 0 when nothing can
// be dropped. The first line kept would be drawn where the terminal's
// cursor was, so it must be pushed out too, and end in CR LF.
function scrolledOutEnd(bytes, lineLimit) {
  let lineFeeds = 0;
  let firstKept = -1;
  for (let at = bytes.length - 1; at >= 0; --at) {
    if (bytes[at] !== LineFeed) continue;
    if (lineFeeds === lineLimit) {
      if (bytes[firstKept - 1] !== CarriageReturn) return 0;
      return bytes.subarray(0, at + 1).includes(Escape) ? 0 : at + 1;
    }
    lineFeeds += 1;
    firstKept = at;
  }
  return 0;
}

// The pieces to draw for `pieces`, given a buffer of `lineLimit` lines
// (at least 1).
/**
 * @param {(string | Uint8Array)[]} pieces
 * @param {number} lineLimit
 * @returns {(string | Uint8Array)[]}
 */
export function piecesToDraw(pieces, lineLimit) {
  const runs = joinedRuns(pieces);
  if (runs.length === 0 || typeof runs[0] === 'string') return runs;
  const laterLineFeeds = runs
    .slice(1)
    .reduce((count, piece) => count + (typeof piece === 'string' ? piece.split('\n').length - 1 : Infinity), 0);
  if (laterLineFeeds > 0) return runs;
  const end = scrolledOutEnd(runs[0], lineLimit);
  return end === 0 ? runs : [runs[0].subarray(end), ...runs.slice(1)];
}

// Gathers pieces and gives draw(pieces) what to draw once a frame, or every
// `idleMs` when the page draws no frames (in a tab that is not shown);
// lineLimit() is the number of lines the terminal's buffer holds.
export class FrameWrites {
  #pieces = [];
  #frame = 0;
  /** @type {ReturnType<typeof setTimeout> | 0} */
  #timer = 0;
  #draw;
  #lineLimit;
  #idleMs;

  /**
   * @param {(pieces: (string | Uint8Array)[]) => void} draw
   * @param {{ lineLimit: () => number, idleMs?: number }} options
   */
  constructor(draw, { lineLimit, idleMs = 100 }) {
    this.#draw = draw;
    this.#lineLimit = lineLimit;
    this.#idleMs = idleMs;
  }

  /** @param {string | Uint8Array} piece */
  add(piece) {
    this.#pieces.push(piece);
    if (this.#frame !== 0) return;
    this.#frame = requestAnimationFrame(() => this.flush());
    this.#timer = setTimeout(() => this.flush(), this.#idleMs);
  }

  get pending() {
    return this.#pieces.length > 0;
  }

  // Draws what is gathered now.
  flush() {
    cancelAnimationFrame(this.#frame);
    clearTimeout(this.#timer);
    this.#frame = 0;
    const pieces = this.#pieces;
    this.#pieces = [];
    if (pieces.length > 0) this.#draw(piecesToDraw(pieces, this.#lineLimit()));
  }

  // Drops what is gathered, undrawn.
  drop() {
    cancelAnimationFrame(this.#frame);
    clearTimeout(this.#timer);
    this.#frame = 0;
    this.#pieces = [];
  }
}
