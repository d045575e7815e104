// Where the page's tests find what the build made and what they compare
// it with. The build's test runner (ctest) names them in the environment;
// without it they are those of the web preset's build beside web/.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const projectDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const buildPath = process.env.GAUSS_SEIDEL_WEB_BUILD ?? join(projectDir, 'build/web');

export const sitePath = join(buildPath, 'site');
export const singleFilePath = join(buildPath, 'gauss-seidel.html');
// The native program, built for this machine beside the native binary tests.
export const nativeProgramPath =
  process.env.GAUSS_SEIDEL_NATIVE_PROGRAM ?? join(buildPath, 'native-binary-tests/gauss-seidel');
// Screenshots and downloads, one folder a browser.
export const outputPath = join(buildPath, 'browser-tests', process.env.GAUSS_SEIDEL_BROWSER ?? 'chromium');
export const goldenPath = join(projectDir, 'tests/golden');
export const fixturesPath = join(projectDir, 'web/test/fixtures');
export const readmePath = join(projectDir, 'README.md');
export const pagePath = join(projectDir, 'web');
