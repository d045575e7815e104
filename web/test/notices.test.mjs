// Every third-party piece the page ships has its licence notice in the
// served site, in the single file and in what is installed (the web zip's
// content): the npm packages the bundles hold, and each of emscripten's
// libraries the program's link took code from, with its JavaScript runtime.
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

// The packages whose files the bundles hold, with their versions.
function shippedPackages() {
  const inputs = readFileSync(join(buildPath, 'page-bundle-inputs.txt'), 'utf8').split('\n').filter(Boolean);
  const folders = new Set();
  for (const input of inputs) {
    const match = /node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(input);
    if (match) folders.add(match[1]);
  }
  return [...folders].map((name) => {
    const manifest = JSON.parse(readFileSync(join(pagePath, 'node_modules', name, 'package.json'), 'utf8'));
    return `${manifest.name} ${manifest.version}`;
  });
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
    ...(titles.some((title) => title.startsWith('Emscripten: its JavaScript runtime')) ? [] : ['the emscripten runtime']),
  ];
}

test('every package bundled and every library linked has its notice, with its licence', () => {
  assert.ok(shippedPackages().length >= 3, String(shippedPackages()));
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
  execFileSync(process.env.GAUSS_SEIDEL_CMAKE ?? 'cmake', ['--install', buildPath, '--prefix', prefix], { stdio: 'ignore' });
  assert.equal(readFileSync(join(prefix, 'site/THIRD-PARTY-NOTICES.txt'), 'utf8'), notices);
  assert.deepEqual(missingFrom(unescaped(readFileSync(join(prefix, 'gauss-seidel.html'), 'utf8'))), []);
});
