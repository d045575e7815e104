// What the tests and the benchmarks put on the page's window from their
// callbacks: axe-core (accessibility.browser.test.mjs) and the captions a
// benchmark saw (bench/page_bench.mjs).
interface Window {
  axe: typeof import('axe-core');
  benchSeen: [number, number][];
}
