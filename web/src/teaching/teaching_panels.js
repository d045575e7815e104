// The panels under the terminal and its charts that teach with the
// program's own solver: "passo a passo", the factor explorer, the diagnosis, the examples,
// "colar sistema", the share link, the trace's downloads, "Praticar" and
// "Imprimir". Each reaches
// the run only through the page's controller: typed answers, so the
// terminal shows the program's own bytes.
import { DiagnosisView } from './diagnosis_view.js';
import { Examples } from './examples.js';
import { ExamplesView } from './examples_view.js';
import { ExplorerClient } from './explorer_client.js';
import { FactorExplorerPanel } from './factor_explorer_panel.js';
import { PasteView } from './paste_view.js';
import { PlaneView } from './plane_view.js';
import { PracticeView } from './practice_view.js';
import { ShareView } from './share_view.js';
import { StepsView } from './steps_view.js';
import { TraceExportView } from './trace_export_view.js';
import { WorksheetView } from './worksheet.js';

// The session's storage, or null where the browser refuses it (a
// sandboxed frame, storage turned off).
function sessionStorageOf(window) {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

/**
 * @param {Document} document
 * @param {import('../page/page_controller.js').PageController} controller
 * @param {import('../program/program_source.js').ProgramSource} source
 */
export function addTeachingPanels(document, controller, source) {
  // index.html's element of that id, whichever kind it is there.
  const element = (/** @type {string} */ id) => /** @type {any} */ (document.getElementById(id));
  const plane = new PlaneView(element('plane-figure'));
  const steps = new StepsView(
    {
      panel: element('steps-panel'),
      status: element('steps-status'),
      body: element('steps-body'),
      summary: element('steps-summary'),
      previous: element('steps-previous'),
      next: element('steps-next'),
    },
    { onStep: (record, sweep, unknown) => plane.draw(record, sweep, unknown) },
  );
  controller.addPanel(steps);
  // A sweep of the table, or a point of the values chart, opens its step.
  element('table-panel').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-sweep]');
    if (button) steps.open(Number(button.dataset.sweep), 1);
  });
  element('values-plot').addEventListener('step-chosen', ({ detail }) => steps.open(detail.sweep, detail.unknown));
  const diagnosis = new DiagnosisView(element('diagnosis-status'), element('diagnosis-body'));
  const explorer = new FactorExplorerPanel(
    {
      status: element('explorer-status'),
      chart: element('explorer-chart'),
      slider: element('explorer-factor'),
      readout: element('explorer-readout'),
      choose: element('explorer-choose'),
      tableToggle: element('explorer-table-toggle'),
      table: element('explorer-table-panel'),
    },
    {
      client: new ExplorerClient(source),
      onChoose: (record, factor) => controller.solveWithFactor(record, factor),
      onExplored: (record, runs) => {
        diagnosis.explored(record, runs);
        controller.explored(record, runs);
      },
    },
  );
  controller.addPanel(explorer);
  controller.addPanel(diagnosis);
  controller.addPanel(
    new PracticeView(
      {
        status: element('practice-status'),
        current: element('practice-current'),
        draw: element('practice-draw'),
        stop: element('practice-stop'),
        form: element('practice-form'),
        question: element('practice-question'),
        answer: element('practice-answer'),
        feedback: element('practice-feedback'),
        worked: element('practice-worked'),
        progress: element('practice-progress'),
        linkMake: element('practice-link-make'),
        link: element('practice-link'),
      },
      {
        controller,
        storage: sessionStorageOf(window),
        fragment: document.location.hash,
        notice: element('link-notice'),
      },
    ),
  );
  controller.addPanel(
    new WorksheetView({
      button: element('print-worksheet'),
      sheet: element('worksheet'),
      diagnosis: element('diagnosis-body'),
    }),
  );
  controller.addPanel(
    new TraceExportView({ csv: element('export-csv'), latex: element('export-latex'), note: element('export-note') }),
  );
  new ExamplesView(element('examples-list'), Examples, { onLoad: (lines) => controller.typeAnswers(lines) });
  new PasteView(
    { box: element('paste-box'), button: element('paste-use'), message: element('paste-message') },
    { onPaste: (lines) => controller.typeAnswers(lines) },
  );
  new ShareView(
    {
      button: element('share-make'),
      field: element('share-link'),
      copy: element('share-copy'),
      note: element('share-note'),
    },
    { sessionText: () => controller.sessionText },
  );
}
