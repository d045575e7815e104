// ESLint's recommended rules over the page's code and the program's web
// seam, each file with the globals of where it runs: the page's modules in
// the browser, the workers' in a worker, the tools, benchmarks and tests
// under node (a browser test's or a benchmark's callbacks run in the page,
// so they have the browser's too), and the seam's scripts inside the module emscripten
// builds (src/console/platform/web_*.js, which declare what they take from
// it). `npm run lint` runs it from the top of the source tree, so that the
// seam is inside its base path; run here, it checks web/ alone.
import js from '@eslint/js';
import globals from 'globals';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const projectDir = dirname(dirname(fileURLToPath(import.meta.url)));

export default [
  { basePath: projectDir, ignores: ['**/node_modules/', 'build/', 'web/test/fixtures/'] },
  { basePath: projectDir, ...js.configs.recommended },
  {
    basePath: projectDir,
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      // `_` names an argument a callback is given and does not use.
      'no-unused-vars': ['error', { argsIgnorePattern: '^_', caughtErrors: 'none' }],
    },
  },
  {
    basePath: projectDir,
    files: ['web/src/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    basePath: projectDir,
    files: ['web/src/program/program_worker.js', 'web/src/teaching/explorer_worker.js'],
    languageOptions: { globals: globals.worker },
  },
  {
    basePath: projectDir,
    files: ['web/tools/**/*.mjs', 'web/bench/**/*.mjs', 'web/test/**/*.mjs', 'web/eslint.config.js'],
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
  {
    basePath: projectDir,
    files: ['web/test/**/*.browser.test.mjs', 'web/test/support/**/*.mjs', 'web/bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  {
    basePath: projectDir,
    files: ['src/console/platform/web_*.js'],
    languageOptions: { sourceType: 'script' },
  },
  {
    basePath: projectDir,
    files: ['src/console/platform/web_node_main.js'],
    languageOptions: { globals: globals.node },
  },
];
