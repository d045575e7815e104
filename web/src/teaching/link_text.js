// The text a share link holds, compressed: a line before the answers (a
// version, then the answers' length and FNV-1a hash, so that a link cut
// short or changed is told apart from a shorter session), then the
// answers. A link is made by someone else, so its text is read in pieces,
// as it decompresses, and refused as soon as it passes the length its
// header gives, or its header asks for more answers than AnswersLimit.
//
//   linkText('1\n')                                              'gauss-seidel 1 2 05eb07a2\n1\n'
//   await answersOfPieces(['gauss-seidel 1 2 05e', 'b07a2\n1\n'])   { answers: '1\n' }
//   await answersOfPieces(endlessPieces)   Damaged, read as far as the header and its length
const Version = 'gauss-seidel 1';
const HeaderPattern = /^gauss-seidel 1 (\d+) ([0-9a-f]{8})\n/;
// The longest header line of a link within AnswersLimit, and some.
const HeaderLimit = 40;
// The most answers a link may hold (UTF-16 code units): far beyond any
// session typed by hand.
export const AnswersLimit = 1 << 20;

export const TooLong = Object.freeze({
  error: 'O link é longo demais para ser de uma sessão digitada: as respostas não foram carregadas.',
});
export const Damaged = Object.freeze({
  error: 'O link está incompleto ou corrompido: as respostas não foram carregadas. Peça o link de novo.',
});

// FNV-1a over the text's UTF-16 code units, as 8 hexadecimal digits.
function hashOf(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193);
  return (hash >>> 0).toString(16).padStart(8, '0');
}

function headerOf(answers) {
  return `${Version} ${answers.length} ${hashOf(answers)}\n`;
}

// What a link holds for `answers`, before it is compressed.
export function linkText(answers) {
  return headerOf(answers) + answers;
}

// {answers} of the text of `pieces` (an iterable or async iterable of
// text, which it stops reading once it has refused): TooLong or Damaged.
export async function answersOfPieces(pieces) {
  let text = '';
  let bound = null;
  for await (const piece of pieces) {
    text += piece;
    if (bound === null) {
      const header = HeaderPattern.exec(text);
      if (header) {
        if (Number(header[1]) > AnswersLimit) return TooLong;
        bound = header[0].length + Number(header[1]);
      } else if (text.includes('\n') || text.length > HeaderLimit) {
        return Damaged;
      }
    }
    if (bound !== null && text.length > bound) return Damaged;
  }
  const answers = bound === null ? null : text.slice(text.indexOf('\n') + 1);
  if (answers === null || text !== linkText(answers)) return Damaged;
  return { answers };
}
