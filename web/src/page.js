// The page: the program in a terminal, and beside it the plot of the
// system it is solving. Each run has a module, a host and a line discipline
// of its own; "Nova execução" starts another, "Executar um arquivo de
// respostas" runs the program on a file as it would run from a pipe, and
// "Baixar a transcrição" saves what the program wrote.
//
// The terminal panel's data-state says where the run is: running, waiting
// (the program waits for input), or ended. window.gaussSeidelPage lets a
// reader (the browser tests) see the terminal's text and the charts.
import { Terminal } from '@xterm/xterm';

import { ConvergencePlot } from './convergence_plot.js';
import { LineDiscipline } from './line_discipline.js';
import { ProgramHost } from './program_host.js';
import { runProgram } from './program.js';
import { TraceReader } from './trace_reader.js';
import { Transcript } from './transcript.js';

const StandardOutput = 1;
const ErrorColour = '\x1b[31m';
const NormalColour = '\x1b[0m';
const TranscriptName = 'gauss-seidel-transcricao.txt';

const panel = document.getElementById('terminal-panel');
const endPanel = document.getElementById('run-end');
const exitStatus = document.getElementById('exit-status');
const newRunButton = document.getElementById('new-run');
const fileButton = document.getElementById('run-file');
const fileInput = document.getElementById('answers-file');

const terminal = new Terminal({ cols: 80, rows: 30, scrollback: 100000, convertEol: false });
terminal.open(document.getElementById('terminal'));
// Tab leaves the terminal, as it leaves any other field: the page is used
// with the keyboard alone.
terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');

const plot = new ConvergencePlot(document.getElementById('values-plot'), document.getElementById('changes-plot'));
const transcript = new Transcript();
const latin1 = new TextDecoder('latin1');

let currentRun = 0;
let discipline = null;
let traceReader = new TraceReader();
let firstPromptMarked = false;

function setState(state) {
  panel.dataset.state = state;
}

function showOutput(stream, bytes) {
  if (stream !== StandardOutput) {
    terminal.write(ErrorColour);
    terminal.write(bytes);
    terminal.write(NormalColour);
    return;
  }
  transcript.append(bytes);
  terminal.write(bytes);
  if (traceReader.push(latin1.decode(bytes))) plot.show(traceReader.systems[traceReader.systems.length - 1]);
}

// The first time the program waits, its prompt is on screen once the
// terminal has drawn what it was given: performance's mark "first-prompt".
function markFirstPrompt() {
  if (firstPromptMarked) return;
  firstPromptMarked = true;
  terminal.write('', () => requestAnimationFrame(() => performance.mark('first-prompt')));
}

function showEnd(text) {
  discipline = null;
  exitStatus.textContent = text;
  endPanel.hidden = false;
  setState('ended');
  newRunButton.focus();
}

// Starts a run: on the terminal, typed at; or on `answers`, the bytes of a
// file, as from a pipe. A run that a new one replaces no longer reaches
// the page.
function startRun(answers = null) {
  const run = ++currentRun;
  const mine = (action) => (...values) => {
    if (run === currentRun) action(...values);
  };
  terminal.reset();
  transcript.clear();
  traceReader = new TraceReader();
  plot.clear();
  endPanel.hidden = true;
  setState('running');

  const host = new ProgramHost({
    terminal: answers === null,
    output: mine(showOutput),
    onWait: mine(() => {
      setState('waiting');
      markFirstPrompt();
    }),
  });
  if (answers === null) {
    discipline = new LineDiscipline({
      echo: (text) => terminal.write(text),
      deliver: (bytes) => {
        setState('running');
        host.supply(bytes);
      },
      end: () => host.endInput(),
    });
    terminal.focus();
  } else {
    discipline = null;
    host.supply(answers);
    host.endInput();
  }
  runProgram(host).then(
    mine((status) => showEnd(`O programa terminou com o código de saída ${status}.`)),
    mine((error) => showEnd(`O programa parou: ${error}`)),
  );
}

terminal.onData((data) => discipline?.receive(data));
newRunButton.addEventListener('click', () => startRun());
document.getElementById('download-transcript').addEventListener('click', () => transcript.download(TranscriptName));
fileButton.addEventListener('click', () => fileInput.click());
fileInput.addEventListener('change', async () => {
  const file = fileInput.files[0];
  if (!file) return;
  const answers = new Uint8Array(await file.arrayBuffer());
  fileInput.value = '';
  startRun(answers);
});

window.gaussSeidelPage = {
  // The terminal's whole text as a person reads it, scrolled-off lines
  // included: a line wrapped at the edge is one line, blanks at the end of
  // a line are not seen, nor are the empty rows below the last.
  terminalText() {
    const buffer = terminal.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; ++row) {
      const line = buffer.getLine(row);
      if (line.isWrapped && lines.length > 0) lines[lines.length - 1] += line.translateToString();
      else lines.push(line.translateToString());
    }
    const seen = lines.map((line) => line.trimEnd());
    while (seen.length > 0 && seen[seen.length - 1] === '') seen.pop();
    return seen.join('\n');
  },
  get charts() {
    return plot.charts;
  },
};

startRun();
