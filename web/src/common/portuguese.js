// The page's Portuguese around numbers: a noun or verb that agrees with a
// count (singular for exactly 1, plural for every other count, 0 included),
// lists joined as Portuguese joins them, and runs of consecutive numbers.
//
//   counted(1, 'vez', 'vezes')          '1 vez'
//   counted(0, 'varredura', 'varreduras') '0 varreduras'
//   listed(['1', '2', '3'])             '1, 2 e 3'
//   numberRange(1, 2)                   '1 e 2'     (numberRange(1, 4): '1 a 4')

/**
 * The form that agrees with `count`.
 * @param {number} count
 * @param {string} singular
 * @param {string} plural
 * @returns {string}
 */
export function byCount(count, singular, plural) {
  return count === 1 ? singular : plural;
}

/**
 * The count and its noun: "1 varredura", "2 varreduras".
 * @param {number} count
 * @param {string} singular
 * @param {string} plural
 * @param {string} [numeral] how the count is written, when not as String(count) (a decimal comma)
 * @returns {string}
 */
export function counted(count, singular, plural, numeral = String(count)) {
  return `${numeral} ${byCount(count, singular, plural)}`;
}

/**
 * @param {number} count
 * @returns {string} "1 varredura", "6 varreduras"
 */
export const sweepsCounted = (count) => counted(count, 'varredura', 'varreduras');

/**
 * Items joined as a Portuguese list: the last two by "e", the others by commas.
 * @param {Array<string | number>} items
 * @returns {string} "" for none, "a", "a e b", "a, b e c"
 */
export function listed(items) {
  const words = items.map(String);
  if (words.length <= 1) return words.join('');
  return `${words.slice(0, -1).join(', ')} e ${words.at(-1)}`;
}

/**
 * Consecutive numbers from first to last: "1 e 2" for two, "1 a 3" for more.
 * @param {number} first
 * @param {number} last
 * @returns {string}
 */
export function numberRange(first, last) {
  if (last === first) return String(first);
  return last === first + 1 ? `${first} e ${last}` : `${first} a ${last}`;
}
