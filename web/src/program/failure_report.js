// The program's failure report on standard error, read back: its class and
// message, from the three lines
//
//   Exception EInOutError in module gauss-seidel at 00001A2B.
//   Invalid numeric input.
//   (empty)
//
// failureReportOf(text) gives {className: 'EInOutError', message:
// 'Invalid numeric input'}, or null when `text` holds no report.
const Report = /Exception (\w+) in module [^\r\n]* at [0-9A-F]{8}\.\r?\n([^\r\n]*?)\.?\r?\n/;

/**
 * @param {string} text
 * @returns {{ className: string, message: string } | null}
 */
export function failureReportOf(text) {
  const match = Report.exec(text);
  return match ? { className: match[1], message: match[2] } : null;
}
