// The solves of one run that the page shows: the current one and, when the
// same system is solved again (a negative count, with another factor), up
// to six earlier solves of it, oldest first, for the change chart to
// compare; a solve with the factor of one of them gives the same curve,
// which stands once, the newest. A solve of another system starts the
// comparison afresh. The systems are numbered as they come, and the solves
// of each counted, so the page can say which system of the run it shows
// and how many times it was solved.
import { SolveRecord } from './solve_record.js';

export const ComparedLimit = 6;

export class SolveHistory {
  /** @type {SolveRecord | null} */
  current = null;
  /** @type {SolveRecord[]} */
  compared = [];
  solveCount = 0;
  systemCount = 0;
  solvesOfSystem = 0;

  // Starts the record of a new solve from the witness's exchanged().
  /**
   * @param {import('./solve_record.js').ExchangedSystem} system
   * @returns {SolveRecord}
   */
  exchanged(system) {
    const record = new SolveRecord(system);
    if (this.current && this.current.sameSystemAs(record)) {
      const earlier = this.current.sweeps.length > 0 ? [...this.compared, this.current] : this.compared;
      this.compared = earlier
        .filter((run) => !Object.is(run.relaxationFactor, record.relaxationFactor))
        .slice(-ComparedLimit);
      this.solvesOfSystem += 1;
    } else {
      this.compared = [];
      this.systemCount += 1;
      this.solvesOfSystem = 1;
    }
    this.current = record;
    this.solveCount += 1;
    return record;
  }

  clear() {
    this.current = null;
    this.compared = [];
    this.solveCount = 0;
    this.systemCount = 0;
    this.solvesOfSystem = 0;
  }
}
