// The page's entry: one controller owns the page (page_controller.js). The
// program's first run starts at once, so its worker fetches and compiles
// the module while the terminal is made; the charts and the teaching
// panels join once the first prompt is on the screen (panels.js, started
// by panel_script.js, given the controller as globalThis.gaussSeidelPage).
// The workers' scripts reach it as text, PROGRAM_WORKER_SOURCE and
// EXPLORER_WORKER_SOURCE, which the build (tools/build_page.mjs) bundles
// from program_worker.js and explorer_worker.js. A link's fragment may hold
// a session to replay (share_view.js); a damaged one is said, and the page
// starts as without it.
import { PageController } from './page_controller.js';
import { startPanelScript } from './panel_script.js';
import { ProgramSource } from '../program/program_source.js';
import { linkedSession } from '../teaching/share_view.js';

const source = ProgramSource.load(document, { program: PROGRAM_WORKER_SOURCE, explorer: EXPLORER_WORKER_SOURCE });
source.startFirstRun({ terminal: true });
const controller = new PageController(document, {
  source,
  onFirstPrompt: () => {
    globalThis.gaussSeidelPage = { controller, source };
    startPanelScript(document);
  },
});
const linked = linkedSession(document.location.hash);
if (linked?.error) {
  const notice = document.getElementById('link-notice');
  notice.textContent = `${linked.error} A página começou como sem link.`;
  notice.hidden = false;
}
controller.start({ keys: linked?.keys ?? [] });
