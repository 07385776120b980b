import { pictureOf } from '../catalogue.js';
import { h } from '../dom.js';
import { icon } from '../icons.js';

/** `look` is "primary" or "plain". */
export function button(look, iconName, label, onclick, properties = {}) {
  return h(`button.button.${look}`, { onclick, ...properties }, icon(iconName), h('span', {}, label));
}

/** A button that sends one input entry, with the choice it stands for. */
export function action(phone, look, iconName, label, entry, data) {
  return button(look, iconName, label, () => phone.controls.tap(entry, data));
}

export const backButton = (phone) => action(phone, 'plain', 'back', 'Back', 'cancel');

/** An emblem with a heading, a line of text and buttons: the shape of most views. `mood` is "busy", "good" or "bad". */
export function poster({ emblem, mood = '', heading, text, actions = [] }) {
  const buttons = actions.filter(Boolean);
  return h(`section.poster.${mood}`, {},
    h('.emblem', {}, icon(emblem)),
    h('.words', {},
      h('h1', {}, heading),
      text && h('p', {}, text),
      buttons.length > 0 && h('.actions', {}, buttons)));
}

/** A view with a heading row above its content. */
export function sheet(heading, back, content) {
  return h('section.sheet', {}, h('.heading', {}, h('h1', {}, heading), back), content);
}

export function picture(phone, kind, name) {
  const { url, fallback } = pictureOf(phone.title, kind, name);
  const onerror = (event) => event.target.replaceWith(icon(fallback));
  return h('.picture', {}, h('img', { src: url, alt: '', draggable: 'false', onerror }));
}
