// Every third-party piece the page ships has its licence notice in the
// served site, in the single file and in what is installed (the web zip's
// content): the npm packages the bundles hold and those they depend on,
// and each of emscripten's libraries the program's link took code from,
// with its JavaScript runtime.
// What is shipped is read from the build itself: the files the bundles
// hold, and the link's own list of the files it took.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { test } from 'node:test';

import { buildPath, pagePath, singleFilePath, sitePath } from './support/paths.mjs';

const notices = readFileSync(join(sitePath, 'THIRD-PARTY-NOTICES.txt'), 'utf8');

function sections(text) {
  return text
    .split(/^(?===== )/m)
    .slice(1)
    .map((section) => ({ title: section.slice(5, section.indexOf(' ====')), body: section }));
}

// The packages the page ships, with their versions: those whose files the
// bundles hold, and, as package-lock.json records them, every package
// these depend on, whose code a package's own build may carry.
function shippedPackages() {
  const inputs = readFileSync(join(buildPath, 'page-bundle-inputs.txt'), 'utf8').split('\n').filter(Boolean);
  const { packages } = JSON.parse(readFileSync(join(pagePath, 'package-lock.json'), 'utf8'));
  const pending = [];
  for (const input of inputs) {
    const match = /node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(input);
    if (match) pending.push(`node_modules/${match[1]}`);
  }
  const shipped = new Map();
  while (pending.length > 0) {
    const key = pending.pop();
    if (shipped.has(key)) continue;
    shipped.set(key, `${key.slice(key.lastIndexOf('node_modules/') + 13)} ${packages[key].version}`);
    for (const name of Object.keys(packages[key].dependencies ?? {})) {
      pending.push(packages[`${key}/node_modules/${name}`] ? `${key}/node_modules/${name}` : `node_modules/${name}`);
    }
  }
  return [...shipped.values()];
}

// The files of emscripten's the link took code from.
function linkedSystemFiles() {
  const trace = readFileSync(join(buildPath, 'gauss-seidel.link-trace.txt'), 'utf8');
  return [
    ...new Set(
      trace
        .split('\n')
        .filter((line) => line.includes('/sysroot/'))
        .map((line) => basename(line.trim().replace(/\(.*\)$/, ''))),
    ),
  ];
}

// Whether `text` (the notices, anywhere) names every piece shipped.
function missingFrom(text) {
  const titles = sections(text).map(({ title }) => title);
  const linked = sections(text).flatMap(({ body }) => (/^Linked: (.*)$/m.exec(body)?.[1] ?? '').split(', '));
  return [
    ...shippedPackages().filter((name) => !titles.some((title) => title.startsWith(name))),
    ...linkedSystemFiles().filter((file) => !linked.includes(file)),
    ...(titles.some((title) => title.startsWith('Emscripten: its JavaScript runtime'))
      ? []
      : ['the emscripten runtime']),
  ];
}

test('every package bundled and every library linked has its notice, with its licence', () => {
  const names = shippedPackages().map((nameAndVersion) => nameAndVersion.split(' ')[0]);
  for (const name of [
    '@xterm/xterm',
    'uplot',
    'ml-matrix',
    'is-any-array',
    'ml-array-rescale',
    'ml-array-min',
    'ml-array-max',
  ]) {
    assert.ok(names.includes(name), `${name} is shipped: ${names}`);
  }
  assert.ok(linkedSystemFiles().includes('libc.a'), String(linkedSystemFiles()));
  assert.deepEqual(missingFrom(notices), []);
  for (const { title, body } of sections(notices)) {
    assert.match(body, /Permission is hereby granted|Apache License|public domain|licen[cs]e/i, title);
  }
  // Each licence a piece only names is there in full.
  assert.match(notices, /Apache License\s+Version 2\.0, January 2004/);
  assert.match(notices, /musl as a whole is licensed under the following standard MIT license/);
  assert.ok(notices.includes(readFileSync(join(pagePath, 'node_modules/uplot/LICENSE'), 'utf8').trim()));
});

test('the site links to the notices, the single file holds them, and both are installed', () => {
  assert.match(readFileSync(join(sitePath, 'index.html'), 'utf8'), /<a href="THIRD-PARTY-NOTICES.txt">/);
  const unescaped = (html) => html.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
  const single = unescaped(readFileSync(singleFilePath, 'utf8'));
  assert.deepEqual(missingFrom(single), []);
  assert.ok(single.includes(notices.trim()));

  const prefix = mkdtempSync(join(tmpdir(), 'gauss-seidel-install-'));
  execFileSync(process.env.GAUSS_SEIDEL_CMAKE ?? 'cmake', ['--install', buildPath, '--prefix', prefix], {
    stdio: 'ignore',
  });
  assert.equal(readFileSync(join(prefix, 'site/THIRD-PARTY-NOTICES.txt'), 'utf8'), notices);
  assert.deepEqual(missingFrom(unescaped(readFileSync(join(prefix, 'gauss-seidel.html'), 'utf8'))), []);
});
