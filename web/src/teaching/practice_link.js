// The link of a "Praticar" exercise, in the share link's form
// (share_link.js) under its own key: a drawn system by its seed, or a
// system by the answers that type it. A link is outside input: anything
// but these two forms, whole, is refused with a notice in Portuguese.
//
//   await practiceFragment({seed: 12})          '#praticar=…'
//   await readPracticeFragment('#praticar=…') {seed: 12} or {answers: '2\n4 1 9\n1 3 5\n1\n'}
//   await readPracticeFragment('#sessao=…')  null: no exercise in it
import { readShareFragment, shareFragment } from './share_link.js';
import { SeedLimit } from './practice_model.js';

const Key = 'praticar';
const Refused = 'O link do exercício está incompleto ou corrompido: o exercício não foi carregado.';
// Answers are what a person types for one system: its lines hold the
// characters of numbers, and at most a count line, 7 rows and a factor.
const AnswersForm = /^(?:[0-9eE+\-., \t]*\n){3,9}$/;

/** @typedef {{ seed: number, answers?: undefined } | { answers: string, seed?: undefined }} Exercise */

/** @param {Exercise} exercise */
function exerciseText(exercise) {
  return exercise.seed !== undefined ? `sorteio ${exercise.seed}` : `sistema\n${exercise.answers}`;
}

/**
 * @param {Exercise} exercise
 * @returns {Promise<string>}
 */
export async function practiceFragment(exercise) {
  return shareFragment(exerciseText(exercise), Key);
}

/**
 * @param {string} address
 * @param {Exercise} exercise
 * @returns {Promise<string>}
 */
export async function practiceLink(address, exercise) {
  return address.split('#')[0] + (await practiceFragment(exercise));
}

/**
 * @param {string} fragment
 * @returns {Promise<Exercise | { error: string } | null>}
 */
export async function readPracticeFragment(fragment) {
  const shared = await readShareFragment(fragment, Key);
  if (shared === null) return null;
  const text = shared.answers;
  if (text === undefined) return { error: Refused };
  const drawn = /^sorteio (\d{1,10})$/.exec(text);
  if (drawn && Number(drawn[1]) < SeedLimit) return { seed: Number(drawn[1]) };
  if (text.startsWith('sistema\n')) {
    const answers = text.slice('sistema\n'.length);
    if (AnswersForm.test(answers)) return { answers };
  }
  return { error: Refused };
}

// Where a session keeps an exercise's progress: a key of its own text.
/**
 * @param {Exercise} exercise
 * @returns {string}
 */
export function progressKey(exercise) {
  return `gauss-seidel:praticar:${exerciseText(exercise)}`;
}
