// The page's Portuguese reads one way everywhere: every text the page
// writes (its modules and its HTML) is scanned for the forms it must not
// take, and the rules themselves are checked on texts that break them.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pagePath } from './support/paths.mjs';
import { pageTexts, wordingFaults } from './support/wording.mjs';

test('each rule catches the form it forbids, and lets the right form through', () => {
  for (const [text, faults] of /** @type {[string, number][]} */ ([
    ['o programa parou com «Erro»', 1],
    ['o programa parou com "Erro"', 1],
    ['o programa parou com “Erro”', 0],
    ['[role="img"]', 0],
    ['resolvido 1 vezes', 1],
    ['em 1 varreduras', 1],
    ['em 1 varredura, em 11 varreduras, em 0,1 vezes', 0],
    ['o programa não faz nenhuma varreduras', 1],
    ['o programa não faz nenhuma varredura em nenhuma das linhas', 0],
    ['com nenhum fator o programa converge', 1],
    ['o programa não converge com nenhum fator', 0],
    ['a primeira em que as diferenças ficaram dentro da tolerância', 1],
    ['só aceita uma que chegue lá', 1],
    ['a primeira que atingiu a tolerância', 0],
    ['nas linhas 1 a 2', 1],
    ['nas linhas 1 e 2; nas linhas 1 a 3', 0],
  ])) {
    assert.equal(wordingFaults(text).length, faults, `${text}: ${wordingFaults(text)}`);
  }
});

test('no text of the page breaks a rule of its wording', async () => {
  const texts = await pageTexts(pagePath);
  // The scan reads the page's texts, not nothing: the explanations' and the charts' are among them.
  for (const sample of ['Sem pivô na coluna ', 'atingiu a tolerância', 'Nova execução']) {
    assert.ok(
      texts.some(({ text }) => text.includes(sample)),
      sample,
    );
  }
  const broken = texts.flatMap(({ where, text }) => wordingFaults(text).map((fault) => `${where}: ${fault}: ${text}`));
  assert.deepEqual(broken, []);
});
