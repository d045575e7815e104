// The page's entry: one controller owns the page (page_controller.js). The
// program's first run was started by the page's first script
// (program_start.js, in its head), which gives where the program is as
// globalThis.gaussSeidelProgram; the charts and the teaching panels join
// once the first prompt is on the screen (panels.js, started by
// panel_script.js, given the controller as globalThis.gaussSeidelPage). A
// link's fragment may hold a session to replay (share_view.js); a damaged
// one, or one too long for a typed session, is said, and the page starts as
// without it.
import { PageController } from './page_controller.js';
import { startPanelScript } from './panel_script.js';
import { linkedSession } from '../teaching/share_view.js';

const source = globalThis.gaussSeidelProgram;
const controller = new PageController(document, {
  source,
  onFirstPrompt: () => {
    globalThis.gaussSeidelPage = { controller, source };
    startPanelScript(document);
  },
});
linkedSession(document.location.hash).then((linked) => {
  if (linked?.error) {
    const notice = /** @type {HTMLElement} */ (document.getElementById('link-notice'));
    notice.textContent = `${linked.error} A página começou como sem link.`;
    notice.hidden = false;
  }
  controller.start({ keys: linked?.keys ?? [] });
});
