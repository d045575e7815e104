// The share link: answers into a fragment and back, unchanged through an
// address; no fragment, another one, and a damaged one.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FragmentLimit, readShareFragment, shareFragment, shareLink } from '../src/teaching/share_link.js';

// A long session: 1,000 systems of 7 equations, each solved twice.
function longSession() {
  let answers = '';
  for (let s = 0; s < 1000; ++s) {
    answers += '7\n';
    for (let i = 0; i < 7; ++i)
      answers += `${Array.from({ length: 8 }, (_, j) => (i === j ? 20 + (s % 7) : (i * j + s) % 5)).join(' ')}\n`;
    answers += `${(1 + (s % 9) / 10).toFixed(1)}\n-7\n0.5\n`;
  }
  return `${answers}0\n`;
}

test('answers come back from their fragment unchanged, through a whole address', () => {
  const sessions = [
    '2\n4 1 9\n1 3 5\n1\n0\n',
    // What a terminal session may hold: CR LF, Ctrl-Z, a decimal comma, accents.
    '2\r\n4 1 9\r\n1 3 5\r\n0,5\r\n',
    '3\n1e6000 -0 .5\x1a',
    'fator: ótimo? ∞\n',
    '',
    longSession(),
  ];
  for (const answers of sessions) {
    const fragment = shareFragment(answers);
    assert.match(fragment, /^#respostas=[A-Za-z0-9+$-]*$/);
    assert.deepEqual(readShareFragment(fragment), { answers });
    const link = shareLink('file:///home/ana/gauss-seidel.html#respostas=velho', answers);
    assert.equal(new URL(link).hash, fragment, 'the address keeps the fragment as it is');
    assert.deepEqual(readShareFragment(new URL(link).hash), { answers });
  }
  // The long session is compressed: its link is a small part of it.
  assert.ok(shareFragment(longSession()).length < longSession().length / 4);
});

test('a page without the fragment starts as it does without a link', () => {
  for (const fragment of ['', '#', '#outra=1', '#respostasx=1', 'respostas']) {
    assert.equal(readShareFragment(fragment), null, fragment);
  }
});

test('no fragment cut short or changed in one character replays other answers', () => {
  const answers = '2\n4 1 9\n1 3 5\n1\n-2\n0.5\n-2\n1.5\n0\n'.repeat(20);
  const fragment = shareFragment(answers);
  const prefix = '#respostas='.length;
  const damaged = [];
  for (let cut = prefix; cut < fragment.length; ++cut) damaged.push(fragment.slice(0, cut));
  for (let at = prefix; at < fragment.length; ++at) {
    damaged.push(`${fragment.slice(0, at)}${fragment[at] === 'A' ? 'B' : 'A'}${fragment.slice(at + 1)}`);
  }
  for (const text of damaged) {
    const result = readShareFragment(text);
    // The last character's unused bits may change and leave the answers as they were.
    assert.ok('error' in result || result.answers === answers, text.slice(-20));
  }
});

test('a damaged fragment is told apart from a shorter session', () => {
  const fragment = shareFragment('2\n4 1 9\n1 3 5\n1\n0\n');
  const damaged = [
    fragment.slice(0, -3),
    fragment.slice(0, 20),
    `${fragment.slice(0, 25)}${fragment[25] === 'A' ? 'B' : 'A'}${fragment.slice(26)}`,
    '#respostas=',
    '#respostas=isto não é um link',
    `#respostas=${'A'.repeat(FragmentLimit + 1)}`,
  ];
  for (const text of damaged) {
    const result = readShareFragment(text);
    assert.ok(result && typeof result.error === 'string' && !('answers' in result), text.slice(0, 40));
    assert.match(result.error, /^O link /);
  }
});
