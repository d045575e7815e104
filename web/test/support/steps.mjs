// "Passo a passo" as a person reads it: the step shown.

// The step shown: {sweep, unknown, heading, and each part's text by its
// class without "step-": value, double, sum, estimate, test, averaging,
// relaxation, end, fault, terms: [...]}, and the live region's sentence.
export function shownStep(session) {
  return session.page.evaluate(() => {
    const body = document.getElementById('steps-body');
    const step = {
      hidden: body.hidden,
      sweep: Number(body.dataset.sweep),
      unknown: Number(body.dataset.unknown),
      heading: body.querySelector('h3')?.textContent ?? null,
      terms: [...body.querySelectorAll('.step-terms li')].map((item) => item.textContent),
      summary: document.getElementById('steps-summary').textContent,
      status: document.getElementById('steps-status').textContent,
    };
    for (const part of body.querySelectorAll('[class^="step-"]')) {
      if (part.tagName === 'P') step[part.className.slice(5)] = part.textContent;
    }
    return step;
  });
}

// Waits until the step shown is unknown `unknown` of sweep `sweep`.
export async function waitForStep(session, sweep, unknown) {
  await session.page.waitForFunction(
    (k, i) => {
      const body = document.getElementById('steps-body');
      return !body.hidden && body.dataset.sweep === String(k) && body.dataset.unknown === String(i);
    },
    { polling: 50 },
    sweep,
    unknown,
  );
}
