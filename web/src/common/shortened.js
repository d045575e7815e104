// A text quoted on the page, cut to about 40 characters: a line of a
// megabyte typed or pasted by mistake is shown by its start, never whole.
// Characters are counted as a person sees them (a letter outside the
// basic plane is one), and the cut is marked with "…".
//
//   shortened('1'.repeat(100)) is 39 ones and "…"; shortened('2,5') is '2,5'
export const QuotedLength = 40;

export function shortened(text, length = QuotedLength) {
  const characters = Array.from(text);
  return characters.length <= length ? text : `${characters.slice(0, length - 1).join('')}…`;
}
