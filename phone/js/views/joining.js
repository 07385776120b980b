import { BRANDS } from '../catalogue.js';
import { h } from '../dom.js';
import { icon } from '../icons.js';
import { button, poster } from './widgets.js';

/** The wait before the game checks another code, in the words of a refusal. */
const after = (wait, soon) => (wait > 0 ? `Try again in ${wait} s.` : soon);

const REFUSALS = {
  code: (phone) => `That is not the code on the screen. ${after(phone.codeWait, 'Check it and try again.')}`,
  slow: (phone) => `Too many tries on this Wi-Fi. ${after(phone.codeWait, 'Try again,')} or scan the QR code.`,
  restarted: 'The game has started again, with a new code.',
  nickname: 'Please enter a name.',
  taken: 'That name belongs to a saved player.',
  characters: 'The big screen cannot show a character of that name. Please choose another.',
  full: 'There is no room for another player.',
  crowded: 'This device has as many players in the game as it may. Join from another phone.',
  claim: 'That player was not handed over.',
  busy: 'Other phones are waiting for the host. Try again soon.',
  wait: 'The host did not hand that player over. Wait a few seconds before you ask again.',
};

/** While other claims go first, the host cannot answer this one yet. */
function waitingText(ahead) {
  if (!ahead) return 'Press Y on the keyboard of the big screen.';
  const others = ahead === 1 ? '1 other phone asks' : `${ahead} other phones ask`;
  return `${others} before you. Then press Y on the keyboard of the big screen.`;
}

function refusal(phone) {
  const words = REFUSALS[phone.refusal];
  return typeof words === 'function' ? words(phone) : words;
}

function form(phone, { label, field, submit, onSubmit, onInput }, ...more) {
  const input = h('input', {
    id: 'entry', autocomplete: 'off', spellcheck: 'false', required: true, ...field,
    oninput: onInput && ((event) => onInput(event.target.value)),
  });
  const onsubmit = (event) => {
    event.preventDefault();
    input.blur();
    onSubmit(input.value);
  };
  return h('section.join.scroll', {},
    h('.brand', {}, icon(BRANDS[phone.title].emblem), h('h1', {}, BRANDS[phone.title].name)),
    h('form', { onsubmit },
      h('label', { for: 'entry' }, label),
      input,
      phone.refusal && h('p.refusal', { role: 'alert' }, refusal(phone)),
      button('primary', 'play', submit),
      more));
}

function savedPlayers(phone) {
  const pick = ({ id, nickname }) => button('plain', 'person', nickname, () => phone.claim(id), { type: 'button' });
  return phone.savedPlayers.length > 0 &&
    h('.saved', {}, h('p', {}, 'Played here before?'), phone.savedPlayers.map(pick));
}

export const JOIN_STAGES = {
  connecting: () => poster({
    emblem: 'logo', mood: 'busy', heading: 'Connecting', text: 'Use the same Wi-Fi as the big screen.',
  }),
  code: (phone) => form(phone, {
    label: 'Room code on the screen',
    field: { class: 'code', maxlength: 4, autocapitalize: 'characters', placeholder: '····', value: phone.typedCode },
    submit: 'Join',
    onSubmit: (code) => phone.enterCode(code),
    onInput: (code) => (phone.typedCode = code),
  }),
  name: (phone) => form(phone, {
    label: 'Your name',
    field: { maxlength: 16, autocapitalize: 'words', value: phone.nickname },
    submit: 'Play',
    onSubmit: (nickname) => phone.register(nickname),
  }, savedPlayers(phone)),
  joining: () => poster({
    emblem: 'person', mood: 'busy', heading: 'Joining', text: 'The game is writing down your name.',
  }),
  confirming: (phone) => poster({
    emblem: 'keyboard', mood: 'busy', heading: 'Ask the host', text: waitingText(phone.claimsAhead),
    actions: [button('plain', 'back', 'Back', () => phone.withdrawClaim())],
  }),
  gone: () => poster({
    emblem: 'screen', mood: 'busy', heading: 'The game\nhas closed',
    text: 'Start it again on the big screen. This pad finds it by itself.',
  }),
  unreachable: () => poster({
    emblem: 'signal', mood: 'busy', heading: 'Cannot reach\nthe game',
    text: 'Keep this phone on the same Wi-Fi as the big screen. This pad keeps trying.',
  }),
  noPlace: (phone) => poster({
    emblem: 'team', heading: 'No place yet', text: REFUSALS[phone.refusal],
    actions: [button('primary', 'retry', 'Try again', () => phone.tryAgain())],
  }),
  replaced: (phone) => poster({
    emblem: 'swap', heading: 'Playing elsewhere', text: 'You have opened this pad in another tab.',
    actions: [button('primary', 'play', 'Play here', () => phone.connection.open())],
  }),
};
