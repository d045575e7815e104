// The page: the program in a terminal, and beside it the charts of the
// system it solves. One PageController owns everything the page holds
// while it is open: the run in progress (in a worker of its own,
// program_run.js), what was typed, the transcript, the solves the solver
// reported, and the panels that show them. "Nova execução" starts another
// run at any moment; "Executar um arquivo de respostas" runs the program on
// a file as from a pipe; "Baixar a transcrição" saves what it wrote.
//
// The terminal panel's data-state says where the run is: running, waiting
// (the program waits for input) or ended; waiting and ended are said once
// the terminal shows everything the program wrote before. Where the
// dialogue stands (the prompt it waits at, the solution, the failures) the
// page knows from the program's events alone (dialogue_state.js), never
// from its text; a screen reader is told it at each wait (announcer.js).
//
// Panels: each is told show(history) when the solves change (at most once
// a frame) and clear() when a run starts; addPanel() adds one (the charts
// and the teaching panels join after the first prompt, page.js). To start a
// run from answers (an example, a pasted system, a link), typeAnswers()
// types them at the prompts as a person would, so the transcript stays the
// program's; solveWithFactor() solves a solve's system again with another
// factor, at the count prompt of the same run where it can (the stored
// system, a negative count), else in a new run that types the system.
import { Announcer } from './announcer.js';
import { DialogueState } from './dialogue_state.js';
import { ExplanationView } from './explanation_view.js';
import { LineDiscipline } from '../terminal/line_discipline.js';
import { ProgramRun } from '../program/program_run.js';
import { RecentLinesView } from './recent_lines_view.js';
import { explainAskedAgain, explainRunEnd, explainSolve } from './run_explanation.js';
import { SolveHistory } from '../charts/solve_history.js';
import { typedAnswersOf } from '../program/solve_answers.js';
import { ShownSteps } from '../program/shown_steps.js';
import { TerminalView } from '../terminal/terminal_view.js';
import { Transcript } from '../terminal/transcript.js';
import { TypedLines } from '../terminal/typed_lines.js';

const StandardOutput = 1;
// The solver's steps, each followed by where the program's output stands.
const SolveSteps = new Set(['exchanged', 'swept', 'cut', 'sweep-ended', 'solve-ended']);
const TranscriptName = 'gauss-seidel-transcricao.txt';
const CtrlC = '\x03';

/**
 * @typedef {import('../charts/solve_record.js').SolveRecord} SolveRecord
 * @typedef {import('../teaching/factor_explorer.js').FactorRun} FactorRun
 * @typedef {import('./run_explanation.js').Explanation} Explanation
 */
export class PageController {
  #source;
  #panelElement;
  #exitStatus;
  #newRunButton;
  #terminalElement;
  #terminal;
  #announcer;
  #explanation;
  #transcript = new Transcript();
  // The transcript still holds the run before, downloadable until this
  // run writes.
  #transcriptOfEarlierRun = false;
  #history = new SolveHistory();
  /** @type {{ show(history: SolveHistory): void, clear(): void }[]} */
  #panels = [];
  #recentLines;
  // What is typed reaches the program as UTF-8 (line_discipline.js), and is
  // kept as the text typed, to be typed again.
  #utf8 = new TextDecoder('utf-8');

  // The run in progress and what belongs to it alone.
  /** @type {ProgramRun | null} */
  #run = null;
  #typedRun = true;
  /** @type {LineDiscipline | null} */
  #discipline = null;
  #typed = new TypedLines();
  // The events from the first of the solver's steps whose output has not
  // come yet, held in order until it has, and the bytes of standard output
  // that have.
  #held = new ShownSteps();
  #written = 0;
  // The keys to type at the next prompts, one piece at each.
  /** @type {string[]} */
  #keysToType = [];
  #dialogue = new DialogueState({ typed: true });
  // The explanation shows a note about a question asked again, until the next answer.
  #noteShown = false;
  #panelsFrame = 0;
  #firstPromptMarked = false;
  #onFirstPrompt;
  // The factor explorer's runs of a system, and the explanation shown of a
  // failed solve, which gives its advice on the factor from them.
  /** @type {{ record: SolveRecord, runs: FactorRun[] } | null} */
  #explored = null;
  /** @type {{ record: SolveRecord, explain: (explored: FactorRun[] | undefined) => Explanation | null } | null} */
  #explained = null;

  // source: where the program is (program_source.js).
  // onFirstPrompt(): called once, when the first prompt is on the screen.
  /**
   * @param {Document} document
   * @param {{ source: import('../program/program_source.js').ProgramSource, onFirstPrompt?: () => void }} options
   */
  constructor(document, { source, onFirstPrompt = () => {} }) {
    this.#source = source;
    this.#onFirstPrompt = onFirstPrompt;
    // index.html's element of that id, whichever kind it is there.
    const element = (/** @type {string} */ id) => /** @type {any} */ (document.getElementById(id));
    this.#panelElement = element('terminal-panel');
    this.#exitStatus = element('exit-status');
    this.#newRunButton = element('new-run');
    this.#terminalElement = element('terminal');
    this.#terminal = new TerminalView(element('terminal'), { onData: (data) => this.#keys(data) });
    this.#announcer = new Announcer(element('announcements'));
    this.#explanation = new ExplanationView(element('explanation'), {
      terminal: element('terminal'),
      onRestart: () => this.typeAnswers(this.#typed.linesWithoutTheBadOne),
    });
    this.#recentLines = new RecentLinesView(element('recent-lines-toggle'), element('recent-lines'), {
      lines: (count) => this.#terminal.lastLines(count),
    });

    this.#newRunButton.addEventListener('click', () => this.startRun());
    element('download-transcript').addEventListener('click', () => this.#transcript.download(TranscriptName));
    const fileInput = element('answers-file');
    element('run-file').addEventListener('click', () => fileInput.click());
    fileInput.addEventListener('change', async () => {
      const file = fileInput.files[0];
      if (!file) return;
      const answers = new Uint8Array(await file.arrayBuffer());
      fileInput.value = '';
      this.startRun({ answers });
    });
  }

  // Starts the first run; `keys`, if given, are typed at its prompts.
  /** @param {{ keys?: string[] }} [options] */
  start({ keys = [] } = {}) {
    this.startRun({ typedKeys: keys });
  }

  // A panel added during a run shows its solves at the next frame.
  /** @param {{ show(history: SolveHistory): void, clear(): void }} panel */
  addPanel(panel) {
    this.#panels.push(panel);
    if (this.#history.current) this.#showPanels();
  }

  /** @returns {SolveHistory} */
  get history() {
    return this.#history;
  }

  // The factor explorer measured `runs` for `record`'s system: an
  // explanation shown of a failed solve of that system says what it found.
  /**
   * @param {SolveRecord} record
   * @param {FactorRun[]} runs
   */
  explored(record, runs) {
    this.#explored = { record, runs };
    const shown = this.#explained;
    if (shown && shown.record.sameSystemAs(record))
      this.#explanation.show(/** @type {Explanation} */ (shown.explain(runs)), { intoView: false, keepInView: true });
  }

  #exploredFor(record) {
    return this.#explored && this.#explored.record.sameSystemAs(record) ? this.#explored.runs : undefined;
  }

  // A new run on the terminal that types `lines` (strings, without line
  // ends) one at each prompt, then leaves the keyboard to the person.
  /** @param {string[]} lines */
  typeAnswers(lines) {
    this.startRun({ typedKeys: lines.map((line) => `${line}\r`) });
    this.#terminal.reveal();
  }

  // Every key typed in the run so far, as text (typed_lines.js): what a
  // link replays. Nothing for a run on a file.
  /** @returns {string} */
  get sessionText() {
    return this.#typedRun ? this.#typed.text : '';
  }

  // Solves `record`'s system with the factor `factorText`: typed at the
  // count prompt of this run when it is the solve just made (the stored
  // system again, a negative count), else in a new run that types it.
  /**
   * @param {SolveRecord} record
   * @param {string} factorText
   */
  solveWithFactor(record, factorText) {
    if (
      this.#discipline &&
      this.#dialogue.waitingAt?.question === 'count' &&
      record === this.#history.current &&
      record.outcome !== null
    ) {
      this.#keysToType.push(`${factorText}\r`);
      this.#discipline.receive(`-${record.count}\r`);
      this.#terminal.focus();
      this.#terminal.reveal();
      return;
    }
    this.typeAnswers(typedAnswersOf(record, factorText));
  }

  // Starts a run, ending the one in progress: on the terminal, typed at
  // (`typedKeys` first, a piece at each prompt); or on `answers`, the
  // bytes of a file, as from a pipe.
  /** @param {{ answers?: Uint8Array | null, typedKeys?: string[] }} [run] */
  startRun({ answers = null, typedKeys = [] } = {}) {
    this.#run?.stop();
    this.#terminal.reset();
    this.#transcriptOfEarlierRun = true;
    this.#history.clear();
    for (const panel of this.#panels) panel.clear();
    this.#explanation.clear();
    this.#explained = null;
    this.#announcer.clear();
    this.#exitStatus.textContent = '';
    this.#typed = new TypedLines();
    this.#held = new ShownSteps();
    this.#written = 0;
    this.#keysToType = [...typedKeys];
    this.#typedRun = answers === null;
    this.#dialogue = new DialogueState({ typed: this.#typedRun });
    this.#noteShown = false;
    this.#recentLines.refresh();
    this.#setState('running');

    const run = new ProgramRun(this.#source, { terminal: this.#typedRun, onEvents: (events) => this.#handle(events) });
    this.#run = run;
    if (this.#typedRun) {
      this.#discipline = new LineDiscipline({
        echo: (text) => this.#terminal.write(text),
        deliver: (bytes) => {
          this.#dialogue.answerSent();
          this.#typed.typed(this.#utf8.decode(bytes));
          this.#setState('running');
          run.supply(bytes);
        },
        end: () => {
          this.#dialogue.answerSent();
          this.#typed.ended();
          run.endInput();
        },
        interrupt: () => this.#ended({ kind: 'interrupted' }),
      });
      this.#terminal.focus();
    } else {
      this.#discipline = null;
      run.supplyFile(/** @type {Uint8Array} */ (answers));
    }
  }

  #keys(data) {
    if (this.#discipline) {
      this.#discipline.receive(data);
    } else if (this.#run && data.includes(CtrlC)) {
      // A run on a file reads no keys, but Ctrl-C still ends it.
      this.#terminal.write('^C\r\n');
      this.#ended({ kind: 'interrupted' });
    }
  }

  #stateChanges = 0;

  #setState(state) {
    this.#stateChanges += 1;
    this.#panelElement.dataset.state = state;
  }

  // Says `state` once the terminal has drawn what it was given, unless the
  // state changed meanwhile; then calls `then`.
  #setStateOnceDrawn(state, then = () => {}) {
    const change = ++this.#stateChanges;
    this.#terminal.afterWrites(() =>
      requestAnimationFrame(() =>
        requestAnimationFrame(() => {
          if (change !== this.#stateChanges) return;
          this.#panelElement.dataset.state = state;
          then();
        }),
      ),
    );
  }

  #handle(events) {
    let solvesChanged = false;
    let written = 0;
    for (const event of events) {
      const [kind, ...values] = event;
      if (kind === 'output') {
        this.#output(values[0], values[1]);
        written += values[1].length;
        solvesChanged = this.#takeShown() || solvesChanged;
      } else if (kind === 'output-reached') {
        this.#held.reached(values[0]);
        solvesChanged = this.#takeShown() || solvesChanged;
      } else if (kind === 'exit' || kind === 'failed') {
        // The program has sent all it wrote, or can send nothing more.
        solvesChanged = this.#takeAll() || solvesChanged;
        this.#take(event);
      } else if (SolveSteps.has(kind) || this.#held.holding) {
        this.#held.hold(event, { placed: SolveSteps.has(kind) });
      } else {
        solvesChanged = this.#take(event) || solvesChanged;
      }
      if (this.#run === null) break;
    }
    if (solvesChanged) this.#showPanels();
    const run = this.#run;
    if (run && written > 0) this.#terminal.afterWrites(() => run.drawn(written));
  }

  // Takes in the events held that the output received so far shows; true
  // when a solve changed.
  #takeShown() {
    return this.#takeEach(this.#held.shown(this.#written));
  }

  #takeAll() {
    return this.#takeEach(this.#held.all());
  }

  #takeEach(events) {
    let solvesChanged = false;
    for (const event of events) solvesChanged = this.#take(event) || solvesChanged;
    return solvesChanged;
  }

  // Takes in one event of the program; true when a solve changed.
  #take([kind, ...values]) {
    // A solve's events come after its 'exchanged', which makes its record.
    const record = /** @type {SolveRecord} */ (this.#history.current);
    switch (kind) {
      case 'waiting':
        this.#waiting();
        break;
      case 'read':
        if (this.#typedRun) this.#typed.read(values[0]);
        break;
      case 'exchanged':
        this.#history.exchanged(values[0]);
        this.#explanation.clear();
        return true;
      case 'swept':
        record.swept(.../** @type {Parameters<SolveRecord['swept']>} */ (values));
        return true;
      case 'cut':
        record.unknownCut(.../** @type {Parameters<SolveRecord['unknownCut']>} */ (values));
        return true;
      case 'sweep-ended':
        record.sweepEnded(.../** @type {Parameters<SolveRecord['sweepEnded']>} */ (values));
        return true;
      case 'solve-ended':
        record.ended(values[0]);
        return true;
      case 'asked':
        this.#asked(...values);
        break;
      case 'answered':
        this.#answered(values[0]);
        break;
      case 'solution':
        this.#dialogue.solution(values[0]);
        break;
      case 'solve-failure':
        this.#solveFailed(record, values[0]);
        break;
      case 'failure-report':
        this.#dialogue.failureReported(values[0]);
        break;
      case 'exit':
        this.#ended({ kind: 'exit', status: values[0] });
        break;
      case 'failed':
        this.#ended({ kind: 'failed', message: values[0] });
        break;
      default:
        break;
    }
    return false;
  }

  #output(stream, bytes) {
    if (stream === StandardOutput) {
      this.#written += bytes.length;
      if (this.#transcriptOfEarlierRun) this.#transcript.clear();
      this.#transcriptOfEarlierRun = false;
      this.#transcript.append(bytes);
      this.#terminal.write(bytes);
    } else {
      this.#terminal.writeError(bytes);
    }
  }

  // The program waits for input: its prompt is drawn now, not at the next
  // frame; on a terminal, type the next answer given, or tell a screen
  // reader what happened since the last answer and what is asked now.
  #waiting() {
    this.#terminal.drawNow();
    this.#setStateOnceDrawn('waiting', () => this.#recentLines.refresh());
    this.#markFirstPrompt();
    if (!this.#typedRun) return;
    this.#dialogue.waiting();
    if (this.#keysToType.length > 0) {
      this.#discipline?.receive(/** @type {string} */ (this.#keysToType.shift()));
      return;
    }
    this.#announcer.announce(...this.#dialogue.speechAtWait());
  }

  // A prompt is out: a question asked again after the answer before gets a note.
  #asked(question, equation, unknown) {
    this.#dialogue.asked(question, equation, unknown);
    const again = this.#dialogue.askedAgain;
    const note = again ? explainAskedAgain(again.question, again.value) : null;
    if (!note) return;
    this.#explanation.show(note, { intoView: false });
    this.#explained = null;
    this.#dialogue.note(note);
    this.#noteShown = true;
  }

  #answered(value) {
    this.#dialogue.answered(value);
    if (!this.#noteShown) return;
    this.#noteShown = false;
    this.#explanation.clear();
    this.#explained = null;
  }

  // The first time the program waits, its prompt is on screen once the
  // terminal has drawn what it was given: performance's mark "first-prompt".
  #markFirstPrompt() {
    if (this.#firstPromptMarked) return;
    this.#firstPromptMarked = true;
    this.#terminal.afterWrites(() =>
      requestAnimationFrame(() => {
        performance.mark('first-prompt');
        this.#onFirstPrompt();
      }),
    );
  }

  // The solver wrote its failure message, `message`, for the solve `record`.
  #solveFailed(record, message) {
    const explain = (explored) => explainSolve(record, message, { explored });
    const explanation = record ? explain(this.#exploredFor(record)) : null;
    if (explanation) {
      this.#noteShown = false;
      this.#explanation.show(explanation, { intoView: this.#typedRun && this.#atTerminal });
      this.#explained = { record, explain };
    }
    this.#dialogue.solveFailed(explanation);
  }

  // Whether the person is at the terminal (it has the focus): only then
  // does the page scroll an explanation into view for them.
  get #atTerminal() {
    return this.#terminalElement.contains(document.activeElement);
  }

  #showPanels() {
    if (this.#panelsFrame !== 0) return;
    this.#panelsFrame = requestAnimationFrame(() => {
      this.#panelsFrame = 0;
      for (const panel of this.#panels) panel.show(this.#history);
    });
  }

  #ended(end) {
    this.#run?.stop();
    this.#run = null;
    this.#discipline = null;
    // What the program had not yet sent never reaches the terminal, nor the charts.
    this.#held.drop();
    const record = this.#history.current;
    if (record && record.outcome === null && end.kind !== 'interrupted') record.ended('fault');
    this.#showPanels();
    const faulted = record?.outcome === 'fault' ? record : null;
    const explain = (explored) =>
      explainRunEnd({
        end,
        report: this.#dialogue.report,
        record: faulted,
        typedLines: this.#typed,
        lastCount: this.#dialogue.lastCount,
        explored,
      });
    const explanation = explain(faulted ? this.#exploredFor(faulted) : undefined);
    if (explanation) {
      this.#explanation.show(explanation, { intoView: this.#atTerminal });
      this.#explained = faulted ? { record: faulted, explain } : null;
    }
    const status =
      end.kind === 'exit'
        ? `O programa terminou com o código de saída ${end.status}.`
        : end.kind === 'interrupted'
          ? 'Execução interrompida (^C).'
          : `O programa parou: ${end.message}`;
    this.#announcer.announce(...this.#dialogue.speechAtEnd(status, explanation));
    // The focus stays where the person has it: a button given the focus
    // here would let one more key, meant for the terminal, start anew.
    this.#setStateOnceDrawn('ended', () => {
      this.#exitStatus.textContent = status;
      this.#recentLines.refresh();
    });
  }
}
