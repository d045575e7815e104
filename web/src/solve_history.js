// The solves of one run that the page shows: the current one and, when the
// same system is solved again (a negative count, with another factor), up
// to six earlier solves of it, oldest first, for the change chart to
// compare. A solve of another system starts the comparison afresh. Each
// solve is counted, so the page can say which system of the run it shows.
import { SolveRecord } from './solve_record.js';

export const ComparedLimit = 6;

export class SolveHistory {
  current = null;
  compared = [];
  solveCount = 0;

  // Starts the record of a new solve from the witness's exchanged().
  exchanged(system) {
    const record = new SolveRecord(system);
    if (this.current && this.current.sameSystemAs(record) && this.current.sweeps.length > 0) {
      this.compared.push(this.current);
      if (this.compared.length > ComparedLimit) this.compared.shift();
    } else {
      this.compared = [];
    }
    this.current = record;
    this.solveCount += 1;
    return record;
  }

  clear() {
    this.current = null;
    this.compared = [];
    this.solveCount = 0;
  }
}
