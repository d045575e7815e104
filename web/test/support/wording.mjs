// The page's Portuguese as it must read, as rules over a text: one kind of
// quotation marks (“…”), a noun that agrees with a count of 1, "nenhum"
// with a singular noun and under a "não", one verb for a sweep that passes
// the program's test ("atingir a tolerância"), and two numbers joined by
// "e", not given as a range. wordingFaults(text) names the rules a text
// breaks:
//
//   wordingFaults('o programa parou com «Erro»')   ['quotation marks « » or "…": the page quotes with “…”']
//   wordingFaults('em 1 varredura')                 []
import { readFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import ts from 'typescript';

const Nouns = 'vezes|varreduras|fatores|equações|linhas|colunas|sistemas|incógnitas|coeficientes|números';

const Rules = [
  {
    name: 'quotation marks « » or "…": the page quotes with “…”',
    // A straight double quote only inside a text (blanks around words), so
    // that a selector such as [role="img"] is not one.
    test: (text) => /[«»„‘’]/.test(text) || (/\s/.test(text) && text.includes('"')),
  },
  {
    name: 'a plural noun after a count of 1 ("1 vezes")',
    test: (text) => new RegExp(`(^|[^\\d,.])1 (${Nouns})(?![\\p{L}])`, 'u').test(text),
  },
  {
    name: 'a plural noun after "nenhum" or "nenhuma" ("nenhuma varreduras")',
    test: (text) => /\bnenhuma? (?!d[oa]s\b)\p{L}+s(?!\p{L})/u.test(text),
  },
  {
    name: '"com nenhum" without a "não" before it in the sentence ("com nenhum fator o programa converge")',
    test: (text) =>
      text
        .split(/[.;:]/)
        .some((sentence) => /com nenhuma?\b/.test(sentence) && !/\bnão\b.*com nenhuma?\b/.test(sentence)),
  },
  {
    name: 'another verb than "atingir" for the tolerance test ("ficar dentro da tolerância")',
    test: (text) =>
      /(dentro|abaixo|aquém) da tolerância|(menor|maior) que a tolerância|\b(cumpr|satisf|alcanç|respeit|pass)\p{L}* (a|na) tolerância|\bcheg\p{L}* (à|a) tolerância|(?<!\p{L})cheg\p{L}* lá(?!\p{L})/iu.test(
        text,
      ),
  },
  {
    name: 'two consecutive numbers given as a range ("linhas 1 a 2"): they are "1 e 2"',
    test: (text) =>
      [...text.matchAll(/\b(\d+) a (\d+)\b/g)].some(([, first, last]) => Number(last) === Number(first) + 1),
  },
];

/**
 * @param {string} text
 * @returns {string[]} the names of the rules the text breaks
 */
export function wordingFaults(text) {
  return Rules.filter(({ test }) => test(text)).map(({ name }) => name);
}

// A placeholder for an interpolation in a template's text: a word that no
// rule reads as a number, a noun or a quotation mark.
const Interpolation = '⟨…⟩';

// The texts of a module: its string literals and templates, each template
// whole with its interpolations as placeholders.
function moduleTexts(source, file) {
  const texts = [];
  const visit = (node) => {
    if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) {
      texts.push({ where: `${file}:${lineOf(node)}`, text: node.text });
    } else if (ts.isTemplateExpression(node)) {
      const text = [node.head.text, ...node.templateSpans.map((span) => span.literal.text)].join(Interpolation);
      texts.push({ where: `${file}:${lineOf(node)}`, text });
    }
    ts.forEachChild(node, visit);
  };
  const sourceFile = ts.createSourceFile(file, source, ts.ScriptTarget.Latest, true, ts.ScriptKind.JS);
  const lineOf = (node) => sourceFile.getLineAndCharacterOfPosition(node.getStart()).line + 1;
  visit(sourceFile);
  return texts;
}

// The texts of the page's HTML: what stands between its tags and what its
// labelling attributes say.
function htmlTexts(html, file) {
  const texts = [];
  const bare = html.replace(/<!--[\s\S]*?-->/g, '').replace(/<(script|style)\b[\s\S]*?<\/\1>/g, '');
  for (const [, text] of bare.matchAll(/>([^<]+)</g)) {
    if (text.trim() !== '') texts.push({ where: file, text: text.trim().replace(/\s+/g, ' ') });
  }
  for (const [, , text] of bare.matchAll(/\b(aria-label|title|alt|placeholder)="([^"]*)"/g))
    texts.push({ where: file, text });
  return texts;
}

async function modulesUnder(dir) {
  const entries = await readdir(dir, { withFileTypes: true, recursive: true });
  return entries
    .filter((entry) => entry.isFile() && entry.name.endsWith('.js'))
    .map((entry) => join(entry.parentPath ?? entry.path, entry.name));
}

/**
 * Every text the page writes: the modules under src/ and index.html, each
 * with where it stands.
 * @param {string} pageDir the page's folder, web/
 * @returns {Promise<{where: string, text: string}[]>}
 */
export async function pageTexts(pageDir) {
  const texts = [];
  for (const path of await modulesUnder(join(pageDir, 'src'))) {
    texts.push(...moduleTexts(await readFile(path, 'utf8'), path.slice(pageDir.length + 1)));
  }
  texts.push(...htmlTexts(await readFile(join(pageDir, 'index.html'), 'utf8'), 'index.html'));
  return texts;
}
