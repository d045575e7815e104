// axe-core's violations on the page as it stands: "rule: selector, ..." each.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export async function axeViolations(session) {
  if (!(await session.page.evaluate(() => typeof window.axe === 'object'))) {
    await session.page.evaluate(axeSource);
  }
  return session.page.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    return results.violations.map(
      (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`,
    );
  });
}
