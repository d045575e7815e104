// Systems to start from, each as the answers a person would type for it
// (answers.js: the count, a line per equation, the factor) and one line of
// what it shows. The page types the answers into the terminal, so the
// transcript is the program's own; the program then asks for the next count.
//
//   Examples[0].answers   '2\n4 1 9\n1 3 5\n1\n'
//   exampleById('poisson').description
//     'O problema de Poisson discreto com 7 incógnitas (2 na diagonal, −1 ao lado): …'

/** @typedef {{ id: string, name: string, description: string, answers: string }} Example */
export const Examples = [
  {
    id: 'programa',
    name: 'O exemplo do programa',
    description:
      '4x + y = 9 e x + 3y = 5, o exemplo do próprio programa: com fator 1, converge em 6 varreduras para x = 2 e y = 1.',
    answers: '2\n4 1 9\n1 3 5\n1\n',
  },
  {
    id: 'chapra-canale',
    name: 'O exemplo de Chapra e Canale',
    description:
      '3x₁ − 0,1x₂ − 0,2x₃ = 7,85, 0,1x₁ + 7x₂ − 0,3x₃ = −19,3 e 0,3x₁ − 0,2x₂ + 10x₃ = 71,4, o exemplo de Gauss-Seidel do livro de Chapra e Canale: com fator 1, a 1ª varredura dá 2,616667, −2,794524 e 7,005610, como no livro, e converge em 4 varreduras para x₁ = 3, x₂ = −2,5 e x₃ = 7.',
    answers: '3\n3 -0.1 -0.2 7.85\n0.1 7 -0.3 -19.3\n0.3 -0.2 10 71.4\n1\n',
  },
  {
    id: 'poisson',
    name: 'Poisson discreto com 7 incógnitas',
    description:
      'O problema de Poisson discreto com 7 incógnitas (2 na diagonal, −1 ao lado): com fator 1, converge em 49 varreduras; perto do fator ótimo teórico, 1,45, em 16.',
    answers:
      '7\n2 -1 0 0 0 0 0 1\n-1 2 -1 0 0 0 0 0\n0 -1 2 -1 0 0 0 0\n0 0 -1 2 -1 0 0 0\n' +
      '0 0 0 -1 2 -1 0 0\n0 0 0 0 -1 2 -1 0\n0 0 0 0 0 -1 2 1\n1\n',
  },
  {
    id: 'troca-salva',
    name: 'Salvo pela troca de linhas',
    description:
      'Na ordem digitada, Gauss-Seidel divergiria (raio espectral 19,6); o programa põe o 4 na diagonal, a matriz fica estritamente dominante, e converge em 6 varreduras.',
    answers: '3\n1 5 1 7\n4 1 1 6\n1 1 6 8\n1\n',
  },
  {
    id: 'troca-estraga',
    name: 'Estragado pela troca de linhas',
    description:
      'Estritamente dominante como foi digitado (raio de Gauss-Seidel 0,278), mas o programa põe o 5 na diagonal (|5| > |3|), e o sistema trocado (raio 3,6) não converge com nenhum fator.',
    answers: '2\n3 1 4\n5 6 11\n1\n',
  },
  {
    id: 'fator-abaixo-de-1',
    name: 'Só converge com fator abaixo de 1',
    description:
      'Com fator 1 ou maior não converge (o raio espectral de Gauss-Seidel é 2); com fator 0,5, abaixo de 1, o raio é 0,5 e converge em 15 varreduras.',
    answers: '2\n2 2 4\n-2 1 -1\n0.5\n',
  },
  {
    id: 'nunca-converge',
    name: 'Nunca converge',
    description:
      'x + y = 1 e x + y = 0 não têm solução: o programa não converge com nenhum fator entre 0 e 2, e cada execução termina após 101 varreduras com a mensagem de erro.',
    answers: '2\n1 1 1\n1 1 0\n1\n',
  },
  {
    id: 'pivo-nulo',
    name: 'Pivô nulo',
    description:
      'x não aparece em nenhuma equação: a coluna 1 não tem pivô, e o programa escreve a sua mensagem de falha sem fazer nenhuma varredura.',
    answers: '2\n0 1 1\n0 2 2\n1\n',
  },
];

/**
 * @param {string} id
 * @returns {Example | null}
 */
export function exampleById(id) {
  return Examples.find((example) => example.id === id) ?? null;
}
