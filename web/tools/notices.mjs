// The licence notices of everything the page ships, as one text:
//
// - the project's own licence;
// - each npm package whose files the page's bundles hold (their inputs, as
//   esbuild lists them), and each package these depend on, with the
//   licence file the package ships;
// - what emscripten linked into gauss-seidel.wasm and wrote into
//   gauss-seidel.js: its JavaScript runtime always, and each of its
//   libraries that the link took a member of (the linker's --trace, which
//   the program's link records), with the copyright and licence that
//   Debian's emscripten package states for it (its copyright file, in
//   Debian's machine-readable format), the upstream notice where one is on
//   disk, and the full text of a licence the copyright file only names.
//
// A piece with no known notice stops the build: a library newly linked, or
// a package without a licence file, must get its notice first.
//
// Each section opens with a line "==== TITLE ====" and, for what the link
// took, "Linked: FILE, ...", which web/test/notices.test.mjs reads back.
import { existsSync } from 'node:fs';
import { readdir, readFile } from 'node:fs/promises';
import { basename, join, sep } from 'node:path';

// The libraries of emscripten's sysroot, by the file the linker names,
// and the pieces of emscripten's source whose notices they need. libc is
// musl with emscripten's own additions.
const LinkedPieces = [
  { file: /^libc(-[\w-]+)?\.a$/, pieces: ['musl', 'emscripten'] },
  { file: /^libc\+\+abi(-[\w-]+)?\.a$/, pieces: ['libcxxabi'] },
  { file: /^libc\+\+(-[\w-]+)?\.a$/, pieces: ['libcxx'] },
  { file: /^libcompiler_rt(-[\w-]+)?\.a$/, pieces: ['compiler-rt'] },
  { file: /^libdlmalloc(-[\w-]+)?\.a$/, pieces: ['dlmalloc'] },
  { file: /^libunwind(-[\w-]+)?\.a$/, pieces: ['libunwind'] },
  {
    file: /^(libstubs|libnoexit|libGL|libal|libhtml5|libsockets|libstandalonewasm)(-[\w-]+)?\.a$|^crt\w*\.o$/,
    pieces: ['emscripten'],
  },
];

const EmscriptenPieces = {
  emscripten: {
    title: 'Emscripten: its JavaScript runtime (in gauss-seidel.js) and its own parts of the system libraries',
    files: '*',
  },
  musl: {
    title: "musl libc (emscripten's libc)",
    files: 'system/lib/libc/musl/*',
    upstream: 'system/lib/libc/musl/COPYRIGHT',
  },
  libcxx: { title: 'libc++, the LLVM C++ standard library', files: 'system/lib/libcxx/*' },
  libcxxabi: { title: 'libc++abi, the LLVM C++ ABI library', files: 'system/lib/libcxxabi/*' },
  'compiler-rt': { title: 'compiler-rt, the LLVM compiler runtime', files: 'system/lib/compiler-rt/*' },
  dlmalloc: { title: 'dlmalloc, the memory allocator', files: 'system/lib/dlmalloc.c' },
  libunwind: { title: 'libunwind', files: 'system/lib/libunwind/*' },
};

// The input files of the link that are not the project's own: those under
// emscripten's sysroot, as the --trace lines name them ("DIR/libc.a(x.o)").
/**
 * @param {string} traceText
 * @param {string} sysroot
 * @returns {string[]}
 */
export function linkedSystemFiles(traceText, sysroot) {
  const files = new Set();
  for (const line of traceText.split('\n')) {
    const path = line.trim().replace(/\(.*\)$/, '');
    if (path && path.startsWith(sysroot)) files.add(basename(path));
  }
  return [...files].sort();
}

/**
 * @param {string[]} files
 * @returns {Map<string, string[]>} each piece of emscripten's, and the files linked from it
 */
function piecesOfLinked(files) {
  const pieces = new Map([['emscripten', /** @type {string[]} */ ([])]]);
  for (const file of files) {
    const known = LinkedPieces.find(({ file: pattern }) => pattern.test(file));
    if (!known)
      throw new Error(
        `no licence notice is known for ${file}, which the program's link took: add it to tools/notices.mjs`,
      );
    for (const piece of known.pieces) pieces.set(piece, [...(pieces.get(piece) ?? []), file]);
  }
  return pieces;
}

// Debian's machine-readable copyright file: its paragraphs, each a map of
// field to value (continuation lines kept, each with its leading blank).
/**
 * @param {string} text
 * @returns {{ fields: Map<string, string>, text: string }[]}
 */
export function copyrightParagraphs(text) {
  return text
    .split(/\n\s*\n/)
    .map((block) => {
      const fields = new Map();
      let field = null;
      for (const line of block.split('\n')) {
        if (/^\S[^:]*:/.test(line)) {
          field = line.slice(0, line.indexOf(':'));
          fields.set(field, line.slice(line.indexOf(':') + 1).trim());
        } else if (field) {
          fields.set(field, `${fields.get(field)}\n${line}`);
        }
      }
      return { fields, text: block.trim() };
    })
    .filter(({ fields }) => fields.size > 0);
}

function licenceNames(licenceField) {
  const first = licenceField.split('\n')[0];
  return first
    .split(/\s+(?:or|and)\s+/)
    .map((name) =>
      name
        .replace(/\s+with\s+.*$/, '')
        .replace(/[()]/g, '')
        .trim(),
    )
    .filter(Boolean);
}

// The piece's paragraph of the copyright file (and its upstream notice),
// and into `licences` the full text of each licence it names, kept once
// for all pieces.
async function emscriptenNotice(piece, paragraphs, licences, { emscriptenRoot, commonLicenses }) {
  const { title, files, upstream } = EmscriptenPieces[piece];
  const stanza = paragraphs.find(({ fields }) => fields.get('Files')?.split(/\s+/).includes(files));
  if (!stanza) throw new Error(`emscripten's copyright file has no paragraph for ${files}`);
  const parts = [stanza.text];
  for (const name of licenceNames(stanza.fields.get('License'))) {
    const standalone = paragraphs.find(
      ({ fields }) => !fields.has('Files') && fields.get('License')?.split('\n')[0].trim() === name,
    );
    if (!standalone || licences.has(name)) continue;
    const reference = standalone.fields.get('Reference');
    if (reference?.startsWith('/usr/share/common-licenses/')) {
      licences.set(name, `License: ${name}\n${await readFile(join(commonLicenses, basename(reference)), 'utf8')}`);
    } else if (standalone.fields.get('License').includes('\n')) {
      licences.set(name, standalone.text);
    }
  }
  if (upstream && existsSync(join(emscriptenRoot, upstream))) {
    parts.push(`${upstream}:\n${await readFile(join(emscriptenRoot, upstream), 'utf8')}`);
  }
  return { title, parts };
}

// The package that `input` (a path esbuild gives, relative to web/) comes
// from: its folder under node_modules, or null for the page's own files.
function packageFolderOf(input) {
  const parts = input.split(/[\\/]/);
  const at = parts.lastIndexOf('node_modules');
  if (at < 0) return null;
  const length = parts[at + 1].startsWith('@') ? 2 : 1;
  return parts.slice(0, at + 1 + length).join(sep);
}

/**
 * @param {string[]} inputs
 * @returns {string[]}
 */
export function bundledPackageFolders(inputs) {
  return [...new Set(inputs.map(packageFolderOf).filter(Boolean))].sort();
}

// The folder npm installed `name` in for the package in `folder`: nested
// under it, or else hoisted to the top of node_modules.
function dependencyFolder(pageDir, folder, name) {
  const nested = join(folder, 'node_modules', name);
  return existsSync(join(pageDir, nested, 'package.json')) ? nested : join('node_modules', name);
}

// The packages the page ships: those whose files the bundles hold, and
// every package these depend on, since a package's published build may
// hold its dependencies' code (ml-matrix's matrix.js carries is-any-array,
// ml-array-rescale, ml-array-min and ml-array-max).
/**
 * @param {string} pageDir
 * @param {string[]} inputs
 * @returns {Promise<string[]>}
 */
export async function shippedPackageFolders(pageDir, inputs) {
  const shipped = new Set();
  const pending = bundledPackageFolders(inputs);
  while (pending.length > 0) {
    const folder = /** @type {string} */ (pending.pop());
    if (shipped.has(folder)) continue;
    shipped.add(folder);
    const manifest = JSON.parse(await readFile(join(pageDir, folder, 'package.json'), 'utf8'));
    for (const name of Object.keys(manifest.dependencies ?? {})) pending.push(dependencyFolder(pageDir, folder, name));
  }
  return [...shipped].sort();
}

async function npmNotice(pageDir, folder) {
  const manifest = JSON.parse(await readFile(join(pageDir, folder, 'package.json'), 'utf8'));
  const files = await readdir(join(pageDir, folder));
  const licence = files.find((file) => /^(licen[cs]e|copying)(\.(md|txt))?$/i.test(file));
  if (!licence) throw new Error(`${manifest.name} ships no licence file: its notice cannot be shipped`);
  return {
    title: `${manifest.name} ${manifest.version} (npm, ${manifest.license})`,
    parts: [await readFile(join(pageDir, folder, licence), 'utf8')],
  };
}

/**
 * @param {{ title: string, linked?: string[], parts: string[] }} section
 * @returns {string}
 */
function section({ title, linked, parts }) {
  const lines = [`==== ${title} ====`];
  if (linked) lines.push(`Linked: ${linked.join(', ')}`);
  return `${lines.join('\n')}\n\n${parts.map((part) => part.trim()).join('\n\n')}\n`;
}

// The whole text. bundleInputs: the paths (relative to pageDir) of every
// file the page's bundles hold; linkTrace: the link's --trace output.
export async function noticesText({
  pageDir,
  projectLicence,
  bundleInputs,
  linkTrace,
  copyright,
  emscriptenRoot,
  commonLicenses,
}) {
  const sysroot = join(emscriptenRoot, 'cache', 'sysroot');
  const paragraphs = copyrightParagraphs(await readFile(copyright, 'utf8'));
  const version = (await readFile(join(emscriptenRoot, 'emscripten-version.txt'), 'utf8')).trim().replace(/"/g, '');
  const sections = [
    { title: 'gauss-seidel (the program and the page)', parts: [await readFile(projectLicence, 'utf8')] },
  ];
  for (const folder of await shippedPackageFolders(pageDir, bundleInputs))
    sections.push(await npmNotice(pageDir, folder));
  const licences = new Map();
  for (const [piece, linked] of piecesOfLinked(linkedSystemFiles(linkTrace, sysroot))) {
    const notice = await emscriptenNotice(piece, paragraphs, licences, { emscriptenRoot, commonLicenses });
    const title = piece === 'emscripten' ? `${notice.title}, ${version}` : notice.title;
    sections.push({ ...notice, title, linked: linked.length > 0 ? linked : undefined });
  }
  sections.push({ title: 'The licences named above, in full', parts: [...licences.values()] });
  const heading =
    'Licenças do que esta página contém / Notices of what this page contains\n\n' +
    'The page bundles the packages below; gauss-seidel.js and gauss-seidel.wasm hold the program, compiled by\n' +
    `emscripten ${version} with the parts of its runtime and system libraries listed below ("Linked" names the\n` +
    "files of emscripten's that the link took code from). Copyright statements are those of Debian's emscripten\n" +
    'package (/usr/share/doc/emscripten/copyright).\n';
  return [heading, ...sections.map(section)].join('\n');
}
