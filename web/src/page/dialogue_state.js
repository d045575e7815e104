// Where the dialogue stands, as the page knows it from the program's
// events (program_worker.js), and what a screen reader is told of it: a
// dialogue, not a flood. Pure: no DOM.
//
// Typed at, the run is told at each wait for the person, in order, what
// happened since the last answer (the solution, a failed solve's
// explanation, a question asked again) and last the prompt it waits at.
// On a file of answers nothing is told until the end, then a summary.
//
// Example, typed: asked('count'), waiting(): speechAtWait() is ['Quantas
// equações? De 2 a 7; 0 ou 1 termina']; after the answers and
// solution([2, 1]), asked('count'), waiting(): ['Solução: x1 = 2, x2 = 1',
// 'Quantas equações? …'].
import { explanationSpoken, fileRunSpoken, questionSpoken, solutionSpoken } from './dialogue_speech.js';

/**
 * @typedef {import('./dialogue_speech.js').AskedQuestion} AskedQuestion
 * @typedef {{ className: string, message: string, ioErrorCode: number }} FailureReport
 */
export class DialogueState {
  #typed;
  /** @type {AskedQuestion | null} */
  #asked = null;
  #answered = false;
  /** @type {number | null} */
  #lastAnswer = null;
  /** @type {number | null} */
  #lastCount = null;
  /** @type {{ question: string, value: number } | null} */
  #askedAgain = null;
  #waiting = false;
  /** @type {FailureReport | null} */
  #report = null;
  #solved = 0;
  #failed = 0;
  /** @type {string[]} */
  #toTell = [];

  /** @param {{typed: boolean}} options typed: a run typed at on the terminal, or one on a file of answers */
  constructor({ typed }) {
    this.#typed = typed;
  }

  /**
   * The prompt the program waits at for the person, or null while it runs.
   * @returns {import('./dialogue_speech.js').AskedQuestion | null}
   */
  get waitingAt() {
    return this.#waiting ? this.#asked : null;
  }

  // The question just asked again, {question, value: the answer refused},
  // or null.
  get askedAgain() {
    return this.#askedAgain;
  }

  get lastCount() {
    return this.#lastCount;
  }

  // The failure report's event ({className, message, ioErrorCode}), or null.
  get report() {
    return this.#report;
  }

  /**
   * @param {AskedQuestion['question']} question
   * @param {number} equation from 1, or 0
   * @param {number} unknown from 1, or 0
   */
  asked(question, equation, unknown) {
    const previous = this.#asked;
    const again =
      previous !== null && this.#answered && previous.question === question && ['count', 'factor'].includes(question);
    // Asked again after an answer: there is a last one.
    this.#askedAgain = again ? { question, value: /** @type {number} */ (this.#lastAnswer) } : null;
    this.#asked = { question, equation, unknown };
    this.#answered = false;
  }

  /** @param {number} value */
  answered(value) {
    this.#answered = true;
    this.#lastAnswer = value;
    if (this.#asked?.question === 'count') this.#lastCount = value;
    this.#askedAgain = null;
  }

  /** @param {number[]} values */
  solution(values) {
    this.#solved += 1;
    if (this.#typed) this.#toTell.push(solutionSpoken(values));
  }

  // A failed solve's message was written; `explanation` (or null) says why.
  /** @param {import('./run_explanation.js').Explanation | null} explanation */
  solveFailed(explanation) {
    this.#failed += 1;
    if (this.#typed && explanation) this.#toTell.push(explanationSpoken(explanation));
  }

  // A note the page shows, told at the next wait.
  /** @param {import('./run_explanation.js').Explanation} explanation */
  note(explanation) {
    if (this.#typed) this.#toTell.push(explanationSpoken(explanation));
  }

  /** @param {FailureReport} report */
  failureReported(report) {
    this.#report = report;
  }

  // The program waits for input: for the person, when typed at (a run on
  // a file waits only for the file's next part).
  waiting() {
    if (this.#typed) this.#waiting = true;
  }

  // The person's answer has gone to the program.
  answerSent() {
    this.#waiting = false;
  }

  /**
   * What a screen reader is told now that the program waits for the
   * person: what happened since the last answer, then the prompt.
   * @returns {string[]}
   */
  speechAtWait() {
    const told = [...this.#toTell, questionSpoken(this.#asked ?? {})];
    this.#toTell = [];
    return told;
  }

  /**
   * What it is told when the run ends. Typed at: what is left to tell, the
   * failure report, the explanation, the end; on a file, the summary.
   * @param {string} end how it ended, a sentence
   * @param {{title: string, paragraphs: string[]} | null} explanation why, or null
   * @returns {string[]}
   */
  speechAtEnd(end, explanation) {
    this.#waiting = false;
    const told = this.#typed ? [...this.#toTell] : [];
    this.#toTell = [];
    if (this.#report) told.push(`O programa parou com ${this.#report.className}: ${this.#report.message}.`);
    if (explanation) told.push(explanationSpoken(explanation));
    told.push(this.#typed ? end : fileRunSpoken({ solved: this.#solved, failed: this.#failed }, end));
    return told;
  }
}
