import { h } from '../dom.js';
import { button, picture } from './widgets.js';

const BAR_STEPS = 10;
const BAR_NAMES = { operator: ['Health', 'Accuracy', 'Speed'], weapon: ['Damage', 'Ammo', 'Reload'] };

function bars(kind, { var1, var2, var3 }) {
  if (var1 === undefined) return null;
  return h('.bars', {}, [var1, var2, var3].flatMap((value, index) => [
    h('span', {}, BAR_NAMES[kind][index]),
    h('.meter', { '--level': Math.min(1, value / BAR_STEPS) }),
  ]));
}

/** The card that asks whether to buy or to take an item. */
export function dialog(phone) {
  const card = phone.dialog;
  const kind = card.type.endsWith('Operator') ? 'operator' : 'weapon';
  const buying = card.type.startsWith('Buy');
  const { onYes = ['submit'], onNo = ['cancel'] } = card;
  const answer = (entries) => () => {
    for (const entry of entries) phone.controls.tap(entry, card.imageName);
    phone.showDialog(null);
  };
  const accept = buying ? `Buy ${card.costAsString}` : 'Take';
  return h('.shade.scroll', {},
    h('.card', { role: 'dialog' },
      picture(phone, kind, card.imageName),
      h('.words', {},
        h('h1', {}, card.displayName),
        card.nickName && h('h2', {}, card.nickName),
        card.description && h('p', {}, card.description),
        bars(kind, card),
        h('.actions', {},
          button('primary', 'check', accept, answer(onYes), { disabled: buying && card.canAfford === false }),
          button('plain', 'close', 'Cancel', answer(onNo))))));
}
