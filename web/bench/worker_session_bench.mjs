// The whole session of bench/session_bench run by the page's worker
// (src/program/program_worker.js, the program with the page's host) in
// headless Chromium, beside the native program on the same answers,
// measured, never asserted:
//
//   node bench/worker_session_bench.mjs [NATIVE] [SESSION_BENCH] [RUNS]
//
// NATIVE is the native program (build/bench-software/gauss-seidel, the
// software arithmetic's build) and SESSION_BENCH the benchmark that writes
// the session's answers (build/bench/bench/session_bench). The worker is
// given the answers as the page gives a file (parts of 512 bytes), its
// output is taken as the page takes it, every byte acknowledged at once as
// drawn, so nothing holds it, and its events unpacked as the page unpacks
// them (src/program/packed_events.js); the time is from the start message to the
// exit event. The native program runs with its output to a pipe that this
// process drains; the time is the wall time of its run. Before any time
// counts, the worker's output must be the native program's, byte for byte
// (length and 32-bit FNV-1a hash). The two alternate, RUNS (5) times each; the
// medians and their ratio are printed.
import { execFileSync, spawn } from 'node:child_process';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { build } from 'esbuild';

import { launchBrowser } from '../test/support/browser.mjs';
import { buildPath, pagePath } from '../test/support/paths.mjs';
import { startStaticServer } from '../test/support/static_server.mjs';

const projectDir = join(pagePath, '..');
const FilePart = 512;

// FNV-1a, 32 bits, as the page computes it too.
function fnv1a(bytes, hash = 0x811c9dc5) {
  for (let at = 0; at < bytes.length; ++at) hash = Math.imul(hash ^ bytes[at], 0x01000193) >>> 0;
  return hash;
}

// The folder the page is served from: the program's two files and the worker.
async function benchFolder() {
  const folder = join(buildPath, 'bench', 'worker-session');
  await mkdir(folder, { recursive: true });
  const worker = await build({
    entryPoints: [join(pagePath, 'src/program/program_worker.js')],
    bundle: true,
    format: 'iife',
    write: false,
    logLevel: 'warning',
  });
  // The page's side of the worker's messages: their events unpacked, as the page's run does.
  const unpack = await build({
    stdin: {
      contents:
        "import { unpackedEvents } from './src/program/packed_events.js'; globalThis.unpackedEvents = unpackedEvents;",
      resolveDir: pagePath,
    },
    bundle: true,
    format: 'iife',
    write: false,
    logLevel: 'warning',
  });
  await Promise.all([
    copyFile(join(buildPath, 'gauss-seidel.js'), join(folder, 'gauss-seidel.js')),
    copyFile(join(buildPath, 'gauss-seidel.wasm'), join(folder, 'gauss-seidel.wasm')),
    writeFile(join(folder, 'worker.js'), `importScripts('gauss-seidel.js');\n${worker.outputFiles[0].text}`),
    writeFile(join(folder, 'unpack.js'), unpack.outputFiles[0].text),
    writeFile(
      join(folder, 'index.html'),
      '<!doctype html><title>worker session</title><script src="unpack.js"></script>',
    ),
  ]);
  return folder;
}

// One run in the page's worker: {milliseconds, length, hash} of its output.
async function workerRun(page, answers) {
  return page.evaluate(
    async (answersBase64, filePart) => {
      const answers = Uint8Array.from(atob(answersBase64), (c) => c.charCodeAt(0));
      const worker = new Worker('worker.js');
      let length = 0;
      let hash = 0x811c9dc5;
      const started = performance.now();
      const ended = new Promise((resolve, reject) => {
        worker.onmessage = (message) => {
          const data = globalThis.unpackedEvents(message.data);
          const drawn = data.reduce((count, [kind, , bytes]) => count + (kind === 'output' ? bytes.length : 0), 0);
          if (drawn > 0) worker.postMessage({ drawn });
          for (const [kind, stream, bytes] of data) {
            if (kind === 'output' && stream === 1) {
              for (let at = 0; at < bytes.length; ++at) hash = Math.imul(hash ^ bytes[at], 0x01000193) >>> 0;
              length += bytes.length;
            } else if (kind === 'exit') {
              resolve({ milliseconds: performance.now() - started, status: stream });
            } else if (kind === 'failed') {
              reject(new Error(stream));
            }
          }
        };
      });
      worker.postMessage({ start: { wasmUrl: new URL('gauss-seidel.wasm', location.href).href, terminal: false } });
      for (let at = 0; at < answers.length; at += filePart) {
        const part = answers.slice(at, at + filePart);
        worker.postMessage({ input: part }, [part.buffer]);
      }
      worker.postMessage({ endInput: true });
      const end = await ended;
      worker.terminate();
      return { ...end, length, hash };
    },
    answers.toString('base64'),
    FilePart,
  );
}

// One native run with its output to a pipe: {milliseconds, output}.
function nativeRun(program, answersPath) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const child = spawn(program, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    const pieces = [];
    child.stdout.on('data', (piece) => pieces.push(piece));
    child.on('error', reject);
    child.on('close', (status) => {
      if (status !== 0) reject(new Error(`${program} ended with ${status}`));
      else resolve({ milliseconds: performance.now() - started, output: Buffer.concat(pieces) });
    });
    readFile(answersPath).then((answers) => child.stdin.end(answers));
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main(native, sessionBench, runs) {
  const answersPath = join(buildPath, 'bench', 'session.in');
  await mkdir(join(buildPath, 'bench'), { recursive: true });
  execFileSync(sessionBench, ['--write-session', answersPath]);
  const answers = await readFile(answersPath);
  const expected = (await nativeRun(native, answersPath)).output;
  const expectedHash = fnv1a(expected);
  const server = await startStaticServer(await benchFolder());
  const browser = await launchBrowser();
  const times = { worker: [], native: [] };
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    for (let round = 0; round < runs; ++round) {
      const run = await workerRun(page, answers);
      if (run.status !== 0 || run.length !== expected.length || run.hash !== expectedHash) {
        throw new Error(`the worker's output is not the native program's (${run.length} bytes, status ${run.status})`);
      }
      times.worker.push(run.milliseconds);
      const nativeTimed = await nativeRun(native, answersPath);
      if (!nativeTimed.output.equals(expected)) throw new Error(`${native} wrote other bytes`);
      times.native.push(nativeTimed.milliseconds);
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`the session (${answers.length} bytes in, ${expected.length} out), ${runs} runs each, alternating:`);
  for (const [name, list] of Object.entries(times)) {
    console.log(
      `  ${name}: median ${median(list).toFixed(0)} ms; every run ${list.map((t) => t.toFixed(0)).join(' ')}`,
    );
  }
  console.log(`  the page's worker / the native program: ${(median(times.worker) / median(times.native)).toFixed(2)}`);
}

await main(
  process.argv[2] ?? join(projectDir, 'build/bench-software/gauss-seidel'),
  process.argv[3] ?? join(projectDir, 'build/bench/bench/session_bench'),
  Number(process.argv[4] ?? 5),
);
