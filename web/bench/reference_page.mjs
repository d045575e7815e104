// The page as it was at a named commit, built from git for the page's
// benchmarks to measure beside this build's:
//
//   node bench/reference_page.mjs [COMMIT]      (18bbb02 unless named)
//
// The commit's tree is taken with `git archive` into
// build/web/bench/reference-COMMIT/source (its own packages from its own
// package-lock.json), configured with its web preset and only its page
// built. Gives the folder that holds its site/ and gauss-seidel.html; a
// second call finds them made and builds nothing.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { buildPath } from '../test/support/paths.mjs';

export const ReferenceCommit = '18bbb02';

const projectDir = join(dirname(fileURLToPath(import.meta.url)), '../..');

// The folder with site/ and gauss-seidel.html of the page at `commit`.
export function referencePage(commit = ReferenceCommit) {
  const root = join(buildPath, 'bench', `reference-${commit}`);
  const source = join(root, 'source');
  const built = join(source, 'build/web');
  if (existsSync(join(built, 'gauss-seidel.html'))) return built;
  mkdirSync(source, { recursive: true });
  const archive = execFileSync('git', ['-C', projectDir, 'archive', '--format=tar', commit], {
    maxBuffer: 1 << 30,
  });
  execFileSync('tar', ['-x', '-C', source], { input: archive });
  /** @type {import('node:child_process').ExecFileSyncOptions} */
  const inSource = { cwd: source, stdio: ['ignore', 'inherit', 'inherit'] };
  execFileSync('cmake', ['--preset', 'web'], inSource);
  execFileSync('cmake', ['--build', '--preset', 'web', '--target', 'page', '-j4'], inSource);
  return built;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  console.log(referencePage(process.argv[2] ?? ReferenceCommit));
}
