// The page's entry: one controller owns the page (page_controller.js), and
// the teaching panels join it (teaching_panels.js). The workers' scripts
// reach it as text, PROGRAM_WORKER_SOURCE and EXPLORER_WORKER_SOURCE, which
// the build (tools/build_page.mjs) bundles from program_worker.js and
// explorer_worker.js. A link's fragment may hold a session to replay
// (share_view.js); a damaged one, or one too long for a typed session, is
// said, and the page starts as without it.
import { PageController } from './page_controller.js';
import { ProgramSource } from '../program/program_source.js';
import { linkedSession } from '../teaching/share_view.js';
import { addTeachingPanels } from '../teaching/teaching_panels.js';

const source = ProgramSource.load(document, { program: PROGRAM_WORKER_SOURCE, explorer: EXPLORER_WORKER_SOURCE });
const controller = new PageController(document, { source });
addTeachingPanels(document, controller, source);
linkedSession(document.location.hash).then((linked) => {
  if (linked?.error) {
    const notice = document.getElementById('link-notice');
    notice.textContent = `${linked.error} A página começou como sem link.`;
    notice.hidden = false;
  }
  controller.start({ keys: linked?.keys ?? [] });
});
