// "Exemplos": the named systems to start from (examples.js), each a button
// with its one line of what it shows; a click types its answers at the
// terminal in a new run, onLoad(lines).
import { textElement } from '../common/text_table.js';

export class ExamplesView {
  /**
   * @param {HTMLElement} list
   * @param {import('./examples.js').Example[]} examples
   * @param {{ onLoad: (lines: string[]) => void }} events
   */
  constructor(list, examples, { onLoad }) {
    list.replaceChildren(
      ...examples.map((example) => {
        const item = document.createElement('li');
        const descriptionId = `example-${example.id}-description`;
        const button = textElement('button', example.name, {
          type: 'button',
          'data-example': example.id,
          'aria-describedby': descriptionId,
        });
        button.addEventListener('click', () => onLoad(example.answers.replace(/\n$/, '').split('\n')));
        item.append(button, textElement('p', example.description, { id: descriptionId }));
        return item;
      }),
    );
  }
}
