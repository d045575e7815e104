// What the page saves is what the program writes: the transcript of a
// typed session, of a file of answers, and of a thousand systems, byte for
// byte the native program's; and through the thousand, the page's memory
// stays within the transcript's size and a fixed margin.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { browserSuite, ReadmeSession } from './support/answers.mjs';
import { browserName } from './support/browser.mjs';
import { contextDownloadingInto, downloaded, TranscriptName } from './support/downloads.mjs';
import { CountPrompt, PageSession } from './support/page_session.mjs';
import { goldenPath, nativeProgramPath, outputPath } from './support/paths.mjs';
import { soakAnswers } from './support/soak_answers.mjs';

const suite = browserSuite();
const squashed = (text) => text.replace(/\s+/g, ' ').trim();

function golden(name) {
  return readFile(join(goldenPath, name), 'latin1').then((text) => text.replaceAll('\n', '\r\n'));
}

// Opens the page in a context of its own whose downloads go to a folder of
// the test's; calls `use(session, download)`, download() giving the bytes
// of the transcript saved.
async function withDownloads(name, use, options) {
  const folder = join(outputPath, `downloads-${name}`);
  const context = await contextDownloadingInto(suite.browser, folder);
  try {
    const session = await PageSession.open(context, suite.server.url, options);
    await use(session, async () => {
      await session.page.click('#download-transcript');
      return downloaded(folder, TranscriptName);
    });
  } finally {
    await context.close();
  }
}

test('the downloaded transcript is what the program writes for the same answers from a file', async () => {
  await withDownloads('typed', async (session, download) => {
    await session.answerAll([...ReadmeSession, [CountPrompt, '0']]);
    await session.waitForEnd();
    assert.equal((await download()).toString('latin1'), await golden('dialogue_one_system.out'));
  });
});

test('a file of answers runs as from a pipe: the screen and the transcript are what the program writes for it', async () => {
  await withDownloads('file', async (session, download) => {
    await session.runFile(join(goldenPath, 'dialogue_invalid_factor.in'));
    assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.');
    const [out, err] = await Promise.all([
      golden('dialogue_invalid_factor.out'),
      golden('dialogue_invalid_factor.err'),
    ]);
    // The screen shows the end of what the program wrote, its long lines wrapped.
    const screen = squashed((await session.screen()).replace(/at [0-9A-F]{8}\./, 'at {ADDR}.'));
    assert.ok(screen.length > 200, screen);
    assert.ok(squashed(out + err).endsWith(screen), screen);
    assert.equal((await download()).toString('latin1'), out);
  });
});

test('a thousand systems from a file: the download is the native program’s output, and the memory stays bounded', async (t) => {
  const answers = soakAnswers(1000);
  await mkdir(outputPath, { recursive: true });
  const file = join(outputPath, 'thousand-systems.in');
  await writeFile(file, answers);
  const native = execFileSync(nativeProgramPath, { input: answers, maxBuffer: 64 * 1024 * 1024 });
  assert.ok(native.includes('Erro na  Matriz singular') || native.length > 1000000, 'a long output');

  await withDownloads(
    'thousand',
    async (session, download) => {
      // The page's heap, after a full collection: the JavaScript objects and
      // the buffers they hold (the transcript's, the terminal's lines). Only
      // Chromium tells it, through its DevTools protocol; Firefox tells a
      // page nothing of it, and there the bytes alone are checked.
      const devtools = browserName === 'chromium' ? await session.page.createCDPSession() : null;
      const heap = async () => {
        if (!devtools) return null;
        await devtools.send('HeapProfiler.collectGarbage');
        const usage = await devtools.send('Runtime.getHeapUsage');
        return usage.usedSize + usage.backingStorageSize;
      };
      const before = await heap();
      await session.runFile(file);
      assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
      const after = await heap();
      const bytes = await download();
      assert.equal(bytes.length, native.length);
      assert.ok(bytes.equals(native), 'the download differs from the native program’s output');
      await session.waitForCaption(/Sistema \d+ desta execução/);
      if (before === null) {
        t.diagnostic(`${browserName}: the page's heap is not known here; the transcript is ${native.length} bytes`);
        return;
      }
      // The margin: what a page holds whatever the run's length, at most (the
      // terminal's 5000 lines kept, the compiled code, the last charts).
      const margin = 12 * 1024 * 1024;
      t.diagnostic(
        `heap before ${before}, after ${after}, growth ${after - before} bytes; transcript ${native.length} bytes`,
      );
      assert.ok(after - before <= native.length + margin, `the heap grew by ${after - before} bytes`);
    },
    { viewport: { width: 1440, height: 900 } },
  );
});
