// Builds the page from web/ and the program's two files:
//
//   node tools/build_page.mjs --program-dir DIR --site DIR --single-file FILE
//     --link-trace FILE --copyright FILE --emscripten-root DIR
//     --common-licenses DIR --licence FILE --bundle-inputs FILE
//
// --program-dir holds gauss-seidel.js and gauss-seidel.wasm (the web
// build's program) and --link-trace the inputs its link took. --site gets
// the page for any web server: index.html, with the first script inline
// in its head, before the style sheet, which a script after it would wait
// for (program_start.js: starts the program's first run, with the
// program's script and the workers' as text; the policy allows it by its
// hash, sitePolicy), page.js (what the first prompt needs besides: the page's
// controller with the terminal library), panels.js (run after the first prompt: the charts and
// the teaching panels, with the chart, linear algebra and link libraries),
// page.css, the program's two files and THIRD-PARTY-NOTICES.txt, which the
// page links to. --single-file gets the same page as one HTML file with
// everything in it, the notices too, and the program's .wasm in base64: it
// works opened from the disk, with no network. gauss-seidel.js stays in
// the site for node.
// index.html's content security policy is the site's; the single file's
// allows its inline scripts by their hashes (singleFilePolicy).
// --bundle-inputs gets the list of files the bundles hold, which the
// notices' test reads.
import { build } from 'esbuild';
import { createHash } from 'node:crypto';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { noticesText } from './notices.mjs';

const pageDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const NoticesName = 'THIRD-PARTY-NOTICES.txt';

// The text of a bundle of `entry` (a module or a style sheet), and its inputs.
async function bundled(entry, options = {}) {
  const result = await build({
    entryPoints: [join(pageDir, 'src', entry)],
    bundle: true,
    minify: true,
    write: false,
    metafile: true,
    target: 'es2020',
    logLevel: 'warning',
    absWorkingDir: pageDir,
    ...options,
  });
  return { text: result.outputFiles[0].text, inputs: Object.keys(result.metafile.inputs) };
}

// A script's text inside <script>: the parser would end the element at "</script".
function asInlineScript(code) {
  return code.replace(/<\/(script)/gi, '<\\/$1');
}

function escapedHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// `html` with `tag` replaced by `replacement`, which must stand there once.
function replacedOnce(html, tag, replacement) {
  const at = html.indexOf(tag);
  if (at < 0 || html.indexOf(tag, at + 1) >= 0) throw new Error(`index.html must hold ${tag} once`);
  return html.slice(0, at) + replacement + html.slice(at + tag.length);
}

// The single file's content security policy: the page's scripts, inline,
// allowed by their hashes (the panels' too, which panel_script.js runs as
// an inline script from its text), and nothing fetched, so nothing of
// 'self' (a file's address has no origin to match); the rest as the site's
// in index.html: the workers made from Blobs, the program's WebAssembly
// compiled, the inline style elements xterm.js makes (and so the page's
// own style, inline here), no style attributes, the page's blank icon.
function singleFilePolicy(scripts) {
  const hashes = scripts.map(scriptHash);
  return [
    "default-src 'none'",
    `script-src ${hashes.join(' ')} 'wasm-unsafe-eval'`,
    'worker-src blob:',
    "style-src 'none'",
    "style-src-elem 'unsafe-inline'",
    'img-src data:',
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');
}

function scriptHash(script) {
  return `'sha256-${createHash('sha256').update(script, 'utf8').digest('base64')}'`;
}

// The site's content security policy: index.html's, which allows the
// scripts beside the page ('self'), and the inline first script by its hash.
function sitePolicy(html, startScript) {
  const policy = /<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/.exec(html)?.[1] ?? '';
  if (!policy.includes("script-src 'self'")) throw new Error("index.html's policy must allow script-src 'self'");
  return policy.replace("script-src 'self'", `script-src 'self' ${scriptHash(startScript)}`);
}

// `html` with its content security policy's meta element in place of the one it holds.
function withPolicy(html, policy) {
  const elements = html.match(/<meta\s+http-equiv="Content-Security-Policy"[^>]*>/g) ?? [];
  if (elements.length !== 1) throw new Error('index.html must hold one Content-Security-Policy meta element');
  return html.replace(elements[0], `<meta http-equiv="Content-Security-Policy" content="${policy}" />`);
}

const NoticesPlaceholder = '<!-- notices -->';

// The comment that has V8 compile every function of a script as the file
// streams in, off the page's thread, instead of each when first called:
// most of xterm.js runs to make the terminal. Not for an inline script,
// which V8 would compile whole on the page's thread.
const CompileAllOnLoad = '//# allFunctionsCalledOnLoad';

function noticesLink() {
  return `<p><a href="${NoticesName}">Licenças do programa e das bibliotecas que a página contém</a></p>`;
}

function noticesInline(notices) {
  return (
    '<details id="notices"><summary>Licenças do programa e das bibliotecas que a página contém</summary>' +
    `<pre>${escapedHtml(notices)}</pre></details>`
  );
}

function siteHtml(html, startScript) {
  const withStart = replacedOnce(html, '<script src="start.js"></script>', `<script>${startScript}</script>`);
  return withPolicy(replacedOnce(withStart, NoticesPlaceholder, noticesLink()), sitePolicy(html, startScript));
}

async function main(argv) {
  const { values } = parseArgs({
    args: argv,
    options: Object.fromEntries(
      [
        'program-dir',
        'site',
        'single-file',
        'link-trace',
        'copyright',
        'emscripten-root',
        'common-licenses',
        'licence',
        'bundle-inputs',
      ].map((name) => [name, { type: 'string' }]),
    ),
  });
  // Each a string, once the loop below has found every one given.
  const options = /** @type {Record<string, string>} */ (values);
  for (const [name, value] of Object.entries(options)) if (!value) throw new Error(`--${name} is missing`);
  const programDir = options['program-dir'];
  const [worker, explorerWorker] = await Promise.all([
    bundled('program/program_worker.js', { format: 'iife' }),
    bundled('teaching/explorer_worker.js', { format: 'iife' }),
  ]);
  const programScript = await readFile(join(programDir, 'gauss-seidel.js'), 'utf8');
  const [html, start, script, panels, style, programWasm, linkTrace] = await Promise.all([
    readFile(join(pageDir, 'index.html'), 'utf8'),
    bundled('program/program_start.js', {
      format: 'iife',
      define: {
        PROGRAM_SCRIPT_SOURCE: JSON.stringify(programScript),
        PROGRAM_WORKER_SOURCE: JSON.stringify(worker.text),
        EXPLORER_WORKER_SOURCE: JSON.stringify(explorerWorker.text),
      },
    }),
    bundled('page/page.js', { format: 'iife' }),
    bundled('page/panels.js', { format: 'iife' }),
    bundled('page/page.css', { loader: { '.css': 'css' } }),
    readFile(join(programDir, 'gauss-seidel.wasm')),
    readFile(options['link-trace'], 'utf8'),
  ]);
  const bundleInputs = [
    ...new Set([
      ...worker.inputs,
      ...explorerWorker.inputs,
      ...start.inputs,
      ...script.inputs,
      ...panels.inputs,
      ...style.inputs,
    ]),
  ].sort();
  const notices = await noticesText({
    pageDir,
    projectLicence: options.licence,
    bundleInputs,
    linkTrace,
    copyright: options.copyright,
    emscriptenRoot: options['emscripten-root'],
    commonLicenses: options['common-licenses'],
  });

  const siteDir = options.site;
  await mkdir(siteDir, { recursive: true });
  await Promise.all([
    writeFile(join(siteDir, 'index.html'), siteHtml(html, asInlineScript(start.text))),
    writeFile(join(siteDir, 'page.js'), `${CompileAllOnLoad}\n${script.text}`),
    writeFile(join(siteDir, 'panels.js'), panels.text),
    writeFile(join(siteDir, 'page.css'), style.text),
    writeFile(join(siteDir, NoticesName), notices),
    copyFile(join(programDir, 'gauss-seidel.js'), join(siteDir, 'gauss-seidel.js')),
    copyFile(join(programDir, 'gauss-seidel.wasm'), join(siteDir, 'gauss-seidel.wasm')),
    writeFile(
      options['bundle-inputs'],
      `${bundleInputs.map((input) => relative(pageDir, join(pageDir, input))).join('\n')}\n`,
    ),
  ]);

  const inlineScripts = {
    start: asInlineScript(start.text),
    page: asInlineScript(script.text),
    panels: asInlineScript(panels.text),
  };
  let single = withPolicy(html, singleFilePolicy(Object.values(inlineScripts)));
  single = replacedOnce(single, '<link rel="stylesheet" href="page.css" />', `<style>${style.text}</style>`);
  // The program's files stand in the single file: nothing to fetch ahead.
  single = single.replace(/\n *<link rel="preload"[^>]*>/g, '');
  single = replacedOnce(single, NoticesPlaceholder, noticesInline(notices));
  single = replacedOnce(
    single,
    '<script src="start.js"></script>',
    `<script id="program-wasm" type="application/octet-stream">${programWasm.toString('base64')}</script>\n` +
      `    <script>${inlineScripts.start}</script>`,
  );
  single = replacedOnce(
    single,
    '<script src="page.js"></script>',
    `<script id="panels-script" type="text/plain">${inlineScripts.panels}</script>\n` +
      `    <script>${inlineScripts.page}</script>`,
  );
  await mkdir(dirname(options['single-file']), { recursive: true });
  await writeFile(options['single-file'], single);
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`build_page: ${error.message}`);
  process.exit(1);
});
