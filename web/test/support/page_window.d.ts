// What the tests and the benchmarks put on the page's window from their
// callbacks: axe-core (accessibility.browser.test.mjs), the captions a
// benchmark saw (bench/page_bench.mjs), a file run's times and long tasks
// (bench/file_run_bench.mjs) and the explorer's status as it changed
// (screen_reader.browser.test.mjs).
interface Window {
  axe: typeof import('axe-core');
  benchSeen: [number, number][];
  benchRun: { longTasks: unknown[]; startedAt?: number; endedAt?: number };
  statusSeen: { text: string | null; busy: string | null }[];
}
