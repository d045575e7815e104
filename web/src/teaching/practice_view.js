// The "Praticar" panel: the student picks the system just solved (typed or
// an example) or a drawn one ("Sortear um sistema"), and the panel asks for
// each value the program stored, in order, while the terminal, the charts,
// the table and "Passo a passo" are hidden. A wrong answer shows the step
// worked out (step_model.js) and what most likely went wrong
// (practice_model.js). The progress of each exercise is kept for the
// session (sessionStorage); a link gives the same exercise to a class.
import { formatNumber } from '../common/number_format.js';
import { programNumberText } from '../program/program_number.js';
import { typedAnswersOf } from '../program/solve_answers.js';
import { practiceLink, progressKey, readPracticeFragment } from './practice_link.js';
import {
  answerAccepted,
  drawnSystem,
  mistakeOf,
  questionsOf,
  randomSeed,
  readAnswer,
  storedValue,
} from './practice_model.js';
import { subscript, workedStep } from './step_model.js';
import { stepElements } from './steps_view.js';

const exact = (value) => formatNumber(value, 15);
// The most sweeps a drawn system may take (the generator's take 4 to 8).
const DrawnSweeps = 10;
/** @typedef {import('./practice_link.js').Exercise} Exercise */
/**
 * @typedef {{ exercise: Exercise, record: import('../charts/solve_record.js').SolveRecord,
 *   questions: { sweep: number, unknown: number }[], progress: { at: number, right: number, tries: number } }} Practice
 */

/** @param {string} text */
const answersOf = (text) => text.replace(/\n$/, '').split('\n');

export class PracticeView {
  #elements;
  #controller;
  #storage;
  /** @type {import('../charts/solve_record.js').SolveRecord | null} */
  #record = null;
  // The exercise waiting for its solve: {exercise} until the run's record comes.
  /** @type {{ exercise: Exercise, byUser: boolean } | null} */
  #pending = null;
  // The exercise under way.
  /** @type {Practice | null} */
  #practice = null;

  constructor(elements, { controller, storage, fragment, notice }) {
    this.#elements = elements;
    this.#controller = controller;
    this.#storage = storage;
    elements.current.addEventListener('click', () => this.#practiseCurrent());
    elements.draw.addEventListener('click', () => this.#begin({ seed: randomSeed() }));
    elements.stop.addEventListener('click', () => this.#stop());
    elements.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.#check();
    });
    elements.linkMake.addEventListener('click', () => this.#makeLink());
    // After the page's own first run has started: this run replaces it.
    readPracticeFragment(fragment).then((linked) => {
      if (linked && 'error' in linked) {
        notice.textContent = linked.error;
        notice.hidden = false;
      } else if (linked) {
        this.#begin(linked, { byUser: false });
      }
    });
    this.#draw();
  }

  show(history) {
    this.#record = history.current;
    const pending = this.#pending;
    if (pending && this.#record && this.#record.outcome !== null) {
      this.#pending = null;
      this.#start(pending.exercise, this.#record, pending.byUser);
    }
    this.#draw();
  }

  clear() {
    this.#record = null;
    this.#draw();
  }

  #practiseCurrent() {
    const record = this.#record;
    if (!record || record.sweeps.length === 0) return;
    // The factor typed again as the program reads it back: the same double.
    const lines = typedAnswersOf(record, programNumberText(record.relaxationFactor));
    this.#start({ answers: `${lines.join('\n')}\n` }, record);
  }

  // Types the exercise's system at the terminal; it starts once solved.
  // The focus moves to the answer only when the student asked for the exercise.
  #begin(exercise, { byUser = true } = {}) {
    const answers = exercise.seed !== undefined ? drawnSystem(exercise.seed).answers : exercise.answers;
    this.#stop();
    this.#pending = { exercise, byUser };
    this.#elements.feedback.textContent = 'O programa está resolvendo o sistema do exercício…';
    this.#controller.typeAnswers(answersOf(answers));
  }

  #start(exercise, record, byUser = true) {
    const questions = questionsOf(record);
    if (questions.length === 0) {
      this.#elements.feedback.textContent =
        'O programa não fez nenhuma varredura deste sistema: não há o que praticar.';
      return;
    }
    // A drawn system is offered only once the program settled it in a few sweeps.
    if (exercise.seed !== undefined && !(record.outcome === 'settled' && record.settledAt <= DrawnSweeps)) {
      this.#elements.feedback.textContent =
        'O programa não resolveu o sistema sorteado em poucas varreduras: sorteie outro.';
      return;
    }
    const saved = this.#load(exercise);
    this.#practice = { exercise, record, questions, progress: saved ?? { at: 0, right: 0, tries: 0 } };
    document.body.classList.add('practicing');
    this.#elements.worked.hidden = true;
    this.#elements.feedback.textContent = saved ? 'O exercício continua de onde você parou nesta sessão.' : '';
    this.#draw();
    if (byUser) this.#elements.answer.focus();
  }

  #stop() {
    this.#practice = null;
    this.#pending = null;
    document.body.classList.remove('practicing');
    this.#elements.worked.hidden = true;
    this.#draw();
  }

  #check() {
    const practice = this.#practice;
    if (!practice) return;
    const { answer, feedback, worked } = this.#elements;
    const typed = readAnswer(answer.value);
    if (typed === null) {
      feedback.textContent = 'Escreva um número, com vírgula ou ponto decimal: por exemplo −2,7945.';
      return;
    }
    const question = practice.questions[practice.progress.at];
    const stored = storedValue(practice.record, question);
    practice.progress.tries += 1;
    practice.progress.at += 1;
    if (answerAccepted(typed, stored)) {
      practice.progress.right += 1;
      feedback.textContent = `Certo: o programa guardou ${exact(stored)}.`;
      worked.hidden = true;
    } else {
      const mistake = mistakeOf(practice.record, question.sweep, question.unknown, typed);
      feedback.textContent = `Não: o programa guardou ${exact(stored)}. ${mistake ? mistake.text : 'Veja o passo resolvido abaixo.'}`;
      worked.replaceChildren(...stepElements(workedStep(practice.record, question.sweep, question.unknown)));
      worked.hidden = false;
    }
    this.#save(practice);
    answer.value = '';
    if (practice.progress.at >= practice.questions.length) {
      feedback.textContent += ` Exercício completo. Respostas: ${practice.progress.tries}; certas: ${practice.progress.right}.`;
      document.body.classList.remove('practicing');
    }
    this.#draw();
  }

  #makeLink() {
    const practice = this.#practice;
    if (!practice) return;
    practiceLink(document.location.href, practice.exercise).then((link) => {
      this.#elements.link.value = link;
      this.#elements.link.focus();
      this.#elements.link.select();
    });
  }

  #load(exercise) {
    try {
      const saved = JSON.parse(this.#storage?.getItem(progressKey(exercise)) ?? 'null');
      const valid = saved && [saved.at, saved.right, saved.tries].every(Number.isInteger);
      return valid ? saved : null;
    } catch {
      return null;
    }
  }

  #save(practice) {
    try {
      this.#storage?.setItem(progressKey(practice.exercise), JSON.stringify(practice.progress));
    } catch {
      // A session without storage practises without keeping its progress.
    }
  }

  #draw() {
    const { status, current, stop, form, question, progress, linkMake, link } = this.#elements;
    const practice = this.#practice;
    current.disabled = !this.#record || this.#record.sweeps.length === 0;
    const asking = practice && practice.progress.at < practice.questions.length;
    stop.hidden = !practice;
    form.hidden = !asking;
    linkMake.disabled = !practice;
    if (!practice) link.value = '';
    if (!practice) {
      status.textContent =
        'Escolha o sistema resolvido (digitado ou um exemplo) ou sorteie um: o painel pede cada valor que o programa guarda.';
      progress.textContent = '';
      return;
    }
    const { at, right, tries } = practice.progress;
    status.textContent = 'O terminal, os gráficos e o passo a passo ficam ocultos enquanto você pratica.';
    progress.textContent = `Respostas: ${tries}; certas: ${right}; perguntas por responder: ${practice.questions.length - at}.`;
    if (asking) {
      const { sweep, unknown } = practice.questions[at];
      question.textContent = `Varredura ${sweep}: quanto vale x${subscript(unknown)}, com 4 decimais?`;
    }
  }
}
