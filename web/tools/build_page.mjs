// Builds the page from web/ and the program's two files:
//
//   node tools/build_page.mjs PROGRAM_DIR SITE_DIR SINGLE_FILE
//
// PROGRAM_DIR holds gauss-seidel.js and gauss-seidel.wasm (the web build's
// program). SITE_DIR gets the page for any web server: index.html, page.js
// (the page's modules with the terminal and chart libraries, bundled),
// page.css, and the program's two files. SINGLE_FILE gets the same page as
// one HTML file with everything in it, the program's .wasm in base64: it
// works opened from the disk, with no network.
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const pageDir = join(dirname(fileURLToPath(import.meta.url)), '..');

// The text of a bundle of `entry` (a module or a style sheet).
async function bundled(entry, options = {}) {
  const result = await build({
    entryPoints: [join(pageDir, 'src', entry)],
    bundle: true,
    minify: true,
    write: false,
    target: 'es2020',
    logLevel: 'warning',
    ...options,
  });
  return result.outputFiles[0].text;
}

// A script's text inside <script>: the parser would end the element at "</script".
function asInlineScript(code) {
  return code.replace(/<\/(script)/gi, '<\\/$1');
}

// `html` with the element `tag` replaced by `replacement`, which must stand there once.
function replacedOnce(html, tag, replacement) {
  const at = html.indexOf(tag);
  if (at < 0 || html.indexOf(tag, at + 1) >= 0) throw new Error(`index.html must hold ${tag} once`);
  return html.slice(0, at) + replacement + html.slice(at + tag.length);
}

async function main([programDir, siteDir, singleFile]) {
  if (!singleFile) throw new Error('usage: build_page.mjs PROGRAM_DIR SITE_DIR SINGLE_FILE');
  const [html, script, style, programScript, programWasm] = await Promise.all([
    readFile(join(pageDir, 'index.html'), 'utf8'),
    bundled('page.js', { format: 'iife' }),
    bundled('page.css', { loader: { '.css': 'css' } }),
    readFile(join(programDir, 'gauss-seidel.js'), 'utf8'),
    readFile(join(programDir, 'gauss-seidel.wasm')),
  ]);

  await mkdir(siteDir, { recursive: true });
  await Promise.all([
    writeFile(join(siteDir, 'index.html'), html),
    writeFile(join(siteDir, 'page.js'), script),
    writeFile(join(siteDir, 'page.css'), style),
    copyFile(join(programDir, 'gauss-seidel.js'), join(siteDir, 'gauss-seidel.js')),
    copyFile(join(programDir, 'gauss-seidel.wasm'), join(siteDir, 'gauss-seidel.wasm')),
  ]);

  let single = replacedOnce(html, '<link rel="stylesheet" href="page.css" />', `<style>${style}</style>`);
  single = replacedOnce(
    single,
    '<script src="gauss-seidel.js"></script>',
    `<script id="program-wasm" type="application/octet-stream">${programWasm.toString('base64')}</script>\n` +
      `    <script>${asInlineScript(programScript)}</script>`,
  );
  single = replacedOnce(single, '<script src="page.js"></script>', `<script>${asInlineScript(script)}</script>`);
  await mkdir(dirname(singleFile), { recursive: true });
  await writeFile(singleFile, single);
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`build_page: ${error.message}`);
  process.exit(1);
});
