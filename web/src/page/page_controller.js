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
// the terminal shows everything the program wrote before.
//
// Panels: each is told show(history) when the solves change (at most once
// a frame) and clear() when a run starts; addPanel() adds one. To start a
// run from answers (an example, a pasted system, a link), typeAnswers()
// types them at the prompts as a person would, so the transcript stays the
// program's; solveWithFactor() solves a solve's system again with another
// factor, at the count prompt of the same run where it can (the stored
// system, a negative count), else in a new run that types the system.
import { Announcer } from './announcer.js';
import { ConvergencePlot } from '../charts/convergence_plot.js';
import { ExplanationView } from './explanation_view.js';
import { LineDiscipline } from '../terminal/line_discipline.js';
import { ProgramRun } from '../program/program_run.js';
import { explainRunEnd, explainSolve } from './run_explanation.js';
import { SolveHistory } from '../charts/solve_history.js';
import { typedAnswersOf } from '../program/solve_answers.js';
import { ShownSteps } from '../program/shown_steps.js';
import { SweepTable } from '../charts/sweep_table.js';
import { TerminalView } from '../terminal/terminal_view.js';
import { Transcript } from '../terminal/transcript.js';
import { TypedLines } from '../terminal/typed_lines.js';

const StandardOutput = 1;
const TranscriptName = 'gauss-seidel-transcricao.txt';
const CtrlC = '\x03';
const FailedSolveMessage = 'Erro na  Matriz singular';
// A solution line: the values in fields of 9, five decimals (or the short
// form of a huge value, or an infinity).
const SolutionLine = /^(?:\s*-?(?:\d+\.\d{5}|\d\.\dE[+-]\d{4})|\s*[+-]Inf)+$/;
const Heading = /^ Equacao\s+\d+$/;
const CountPrompt = 'Quantas Equacoes ?';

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
  #panels = [];
  #latin1 = new TextDecoder('latin1');
  // What is typed reaches the program as UTF-8 (line_discipline.js), and is
  // kept as the text typed, to be typed again.
  #utf8 = new TextDecoder('utf-8');

  // The run in progress and what belongs to it alone.
  #run = null;
  #typedRun = true;
  #discipline = null;
  #typed = new TypedLines();
  // The solver's steps, shown once the output that shows them has come,
  // and the bytes of standard output that have.
  #steps = new ShownSteps();
  #written = 0;
  // The keys to type at the next prompts, one piece at each.
  #keysToType = [];
  // The prompt the program waits at, as read (trimmed), or null while it runs.
  #prompt = null;
  #errorText = '';
  #sinceWait = '';
  // What a screen reader is told of a failed solve, after its message.
  #solveToTell = null;
  #panelsFrame = 0;
  #firstPromptMarked = false;

  // source: where the program is (program_source.js).
  constructor(document, { source }) {
    this.#source = source;
    const element = (id) => document.getElementById(id);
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
    this.addPanel(
      new ConvergencePlot(
        element('values-plot'),
        element('changes-plot'),
        element('plot-caption'),
        element('terminal'),
      ),
    );
    this.addPanel(new SweepTable(element('table-toggle'), element('table-panel')));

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
  start({ keys = [] } = {}) {
    this.startRun({ typedKeys: keys });
  }

  addPanel(panel) {
    this.#panels.push(panel);
  }

  get history() {
    return this.#history;
  }

  // A new run on the terminal that types `lines` (strings, without line
  // ends) one at each prompt, then leaves the keyboard to the person.
  typeAnswers(lines) {
    this.startRun({ typedKeys: lines.map((line) => `${line}\r`) });
    this.#terminal.reveal();
  }

  // Every key typed in the run so far, as text (typed_lines.js): what a
  // link replays. Nothing for a run on a file.
  get sessionText() {
    return this.#typedRun ? this.#typed.text : '';
  }

  // Solves `record`'s system with the factor `factorText`: typed at the
  // count prompt of this run when it is the solve just made (the stored
  // system again, a negative count), else in a new run that types it.
  solveWithFactor(record, factorText) {
    if (
      this.#discipline &&
      this.#prompt === CountPrompt &&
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
  startRun({ answers = null, typedKeys = [] } = {}) {
    this.#run?.stop();
    this.#terminal.reset();
    this.#transcriptOfEarlierRun = true;
    this.#history.clear();
    for (const panel of this.#panels) panel.clear();
    this.#explanation.clear();
    this.#announcer.clear();
    this.#exitStatus.textContent = '';
    this.#typed = new TypedLines();
    this.#steps = new ShownSteps();
    this.#written = 0;
    this.#keysToType = [...typedKeys];
    this.#prompt = null;
    this.#errorText = '';
    this.#sinceWait = '';
    this.#solveToTell = null;
    this.#typedRun = answers === null;
    this.#setState('running');

    const run = new ProgramRun(this.#source, { terminal: this.#typedRun, onEvents: (events) => this.#handle(events) });
    this.#run = run;
    if (this.#typedRun) {
      this.#discipline = new LineDiscipline({
        echo: (text) => this.#terminal.write(text),
        deliver: (bytes) => {
          this.#prompt = null;
          this.#typed.typed(this.#utf8.decode(bytes));
          this.#setState('running');
          run.supply(bytes);
        },
        end: () => {
          this.#prompt = null;
          this.#typed.ended();
          run.endInput();
        },
        interrupt: () => this.#ended({ kind: 'interrupted' }),
      });
      this.#terminal.focus();
    } else {
      this.#discipline = null;
      run.supplyFile(answers);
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
      switch (kind) {
        case 'output':
          this.#output(values[0], values[1]);
          written += values[1].length;
          solvesChanged = this.#showSteps() || solvesChanged;
          break;
        case 'waiting':
          this.#waiting();
          break;
        case 'read':
          if (this.#typedRun) this.#typed.read(values[0]);
          break;
        case 'exchanged':
        case 'swept':
        case 'sweep-ended':
        case 'solve-ended':
          this.#steps.hold(event);
          break;
        case 'output-reached':
          this.#steps.reached(values[0]);
          solvesChanged = this.#showSteps() || solvesChanged;
          break;
        case 'exit':
          this.#ended({ kind: 'exit', status: values[0], error: this.#errorText });
          break;
        case 'failed':
          this.#ended({ kind: 'failed', message: values[0] });
          break;
        default:
          break;
      }
      if (this.#run === null) break;
    }
    if (solvesChanged) this.#showPanels();
    const run = this.#run;
    if (run && written > 0) this.#terminal.afterWrites(() => run.drawn(written));
  }

  // Takes in the solver's steps that the output received so far shows;
  // true when there were any.
  #showSteps() {
    const steps = this.#steps.shown(this.#written);
    for (const [kind, ...values] of steps) {
      const record = this.#history.current;
      if (kind === 'exchanged') {
        this.#history.exchanged(values[0]);
        this.#explanation.clear();
      } else if (kind === 'swept') {
        record.swept(...values);
      } else if (kind === 'sweep-ended') {
        record.sweepEnded(...values);
      } else {
        record.ended(values[0]);
        this.#solveEnded(record);
      }
    }
    return steps.length > 0;
  }

  #output(stream, bytes) {
    const text = this.#latin1.decode(bytes);
    if (stream === StandardOutput) {
      this.#written += bytes.length;
      if (this.#transcriptOfEarlierRun) this.#transcript.clear();
      this.#transcriptOfEarlierRun = false;
      this.#transcript.append(bytes);
      this.#terminal.write(bytes);
      if (this.#typedRun) this.#sinceWait += text;
    } else {
      this.#terminal.writeError(bytes);
      this.#errorText += text;
    }
  }

  // The program waits for an answer: type the next one given, or tell a
  // screen reader what was asked (and the solution or failure written
  // since the last answer).
  #waiting() {
    this.#setStateOnceDrawn('waiting');
    this.#markFirstPrompt();
    const lines = this.#sinceWait.split('\r\n');
    this.#sinceWait = '';
    for (const line of lines.slice(0, -1)) {
      if (SolutionLine.test(line)) this.#announcer.announce(`Solução: ${line.trim().replace(/\s+/g, ' ')}`);
      if (line.startsWith(FailedSolveMessage)) this.#announcer.announce(line.trim().replace(/\s+/g, ' '));
    }
    if (this.#solveToTell) this.#announcer.announce(this.#solveToTell);
    this.#solveToTell = null;
    const prompt = lines[lines.length - 1].trim().replace(/\s+/g, ' ');
    if (this.#typedRun) this.#prompt = prompt;
    if (this.#keysToType.length > 0) {
      this.#discipline.receive(this.#keysToType.shift());
      return;
    }
    const before = lines.length > 1 ? lines[lines.length - 2] : '';
    this.#announcer.announce(Heading.test(before) ? `${before.trim().replace(/\s+/g, ' ')}, ${prompt}` : prompt);
  }

  // The first time the program waits, its prompt is on screen once the
  // terminal has drawn what it was given: performance's mark "first-prompt".
  #markFirstPrompt() {
    if (this.#firstPromptMarked) return;
    this.#firstPromptMarked = true;
    this.#terminal.afterWrites(() => requestAnimationFrame(() => performance.mark('first-prompt')));
  }

  #solveEnded(record) {
    const explanation = explainSolve(record);
    if (!explanation) return;
    this.#explanation.show(explanation, { intoView: this.#typedRun && this.#atTerminal });
    if (this.#typedRun) this.#solveToTell = explanation.title;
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
    this.#steps.drop();
    const record = this.#history.current;
    if (record && record.outcome === null && end.kind !== 'interrupted') record.ended('fault');
    this.#showPanels();
    const explanation = explainRunEnd({
      end,
      record: record?.outcome === 'fault' ? record : null,
      typedLines: this.#typed,
    });
    if (explanation) this.#explanation.show(explanation, { intoView: this.#atTerminal });
    for (const line of this.#errorText.split('\r\n').filter(Boolean)) this.#announcer.announce(line);
    if (explanation) this.#announcer.announce(explanation.title);
    const status =
      end.kind === 'exit'
        ? `O programa terminou com o código de saída ${end.status}.`
        : end.kind === 'interrupted'
          ? 'Execução interrompida (^C).'
          : `O programa parou: ${end.message}`;
    // The focus stays where the person has it: a button given the focus
    // here would let one more key, meant for the terminal, start anew.
    this.#setStateOnceDrawn('ended', () => {
      this.#exitStatus.textContent = status;
    });
  }

  // Whether the person is at the terminal (it has the focus): only then
  // does the page scroll an explanation into view for them.
  get #atTerminal() {
    return this.#terminalElement.contains(document.activeElement);
  }
}
