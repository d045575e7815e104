// The page's entry: one controller owns the page (page_controller.js). The
// worker's script reaches it as text, PROGRAM_WORKER_SOURCE, which the
// build (tools/build_page.mjs) bundles from program_worker.js.
import { PageController } from './page_controller.js';

new PageController(document, { workerSource: PROGRAM_WORKER_SOURCE }).start();
