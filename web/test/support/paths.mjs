// Where the browser tests find what the build made and what they compare
// it with. The build's test runner (ctest) names them in the environment;
// without it they are those of the web preset's build beside web/.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const projectDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const buildDir = process.env.GAUSS_SEIDEL_WEB_BUILD ?? join(projectDir, 'build/web');

export const sitePath = join(buildDir, 'site');
export const singleFilePath = join(buildDir, 'gauss-seidel.html');
// Screenshots and downloads.
export const outputPath = join(buildDir, 'browser-tests');
export const goldenPath = join(projectDir, 'tests/golden');
export const fixturesPath = join(projectDir, 'web/test/fixtures');
export const readmePath = join(projectDir, 'README.md');
