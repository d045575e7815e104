// The page's second script, run once the first prompt is on the screen
// (page.js starts it, panel_script.js): the charts of the system being
// solved, their table, and the teaching panels (teaching_panels.js), with
// the libraries only they use. page.js hands it the controller and where
// the program is, as globalThis.gaussSeidelPage; a panel added after solves
// were reported shows them at the next frame. The page's body says
// data-panels="ready" once they are all there.
import { ConvergencePlot } from '../charts/convergence_plot.js';
import { SweepTable } from '../charts/sweep_table.js';
import { addTeachingPanels } from '../teaching/teaching_panels.js';

const { controller, source } = globalThis.gaussSeidelPage;
// index.html's element of that id, whichever kind it is there.
const element = (/** @type {string} */ id) => /** @type {any} */ (document.getElementById(id));
controller.addPanel(
  new ConvergencePlot(element('values-plot'), element('changes-plot'), element('plot-caption'), element('terminal')),
);
controller.addPanel(new SweepTable(element('table-toggle'), element('table-panel')));
addTeachingPanels(document, controller, source);
document.body.dataset.panels = 'ready';
