import { displayName, isPrimaryWeapon } from '../catalogue.js';
import { h } from '../dom.js';
import { icon } from '../icons.js';
import { backButton, picture, sheet } from './widgets.js';

/**
 * No single tap ever spends money: where the game sends no dialog, the page asks and sends nothing until the answer is
 * yes. That is so for everything while the game's dialog is off, and always for a sniper operator, for whom the game
 * silently waits for a second submit.
 */
function choose(phone, kind, item) {
  const { buyDialog } = phone.options;
  const gameAsks = buyDialog && !(kind === 'operator' && phone.title === 'sniper');
  if (item.bought || gameAsks) return phone.controls.tap('submit', item.name);
  phone.showDialog({
    type: kind === 'operator' ? 'BuyOperator' : 'BuyWeapon',
    imageName: item.name,
    displayName: displayName(item.name),
    costAsString: item.costAsString,
    onYes: buyDialog ? ['submit', 'submit'] : ['submit'],
    onNo: [],
  });
}

function status(phone, item) {
  if (item.unlocked) return item.bought ? [icon('check'), 'Owned'] : [item.costAsString];
  const awarded = phone.title === 'sniper' && item.unlockedInMission > 0;
  return [icon('lock'), awarded ? `Mission ${item.unlockedInMission}` : 'Locked'];
}

function tile(phone, kind, item, funds) {
  const state = !item.unlocked ? 'locked' : item.bought ? 'owned' : item.cost <= funds ? 'affordable' : 'dear';
  const disabled = state === 'locked' || state === 'dear';
  return h(`button.item.${state}`, { disabled, 'data-item': item.name, onclick: () => choose(phone, kind, item) },
    picture(phone, kind, item.name),
    item.new && state === 'affordable' && h('.new', {}, 'New'),
    h('strong', {}, displayName(item.name)),
    h('small', {}, status(phone, item)));
}

function list(phone, heading, kind, { funds, data }, back = backButton(phone)) {
  const tiles = data.map((item) => tile(phone, kind, item, funds));
  return sheet(heading, back, h(`.items.scroll.${kind}`, {}, tiles));
}

function weapons(phone, heading, primary) {
  const data = phone.weapons.data.filter(({ name }) => isPrimaryWeapon(name) === primary);
  return list(phone, heading, 'weapon', { ...phone.weapons, data });
}

export const LIST_VIEWS = {
  Operators: (phone) => list(phone, 'Operator', 'operator', phone.operators),
  Cars: (phone) => list(phone, 'Car', 'operator', phone.operators, phone.master && backButton(phone)),
  PrimaryWeapons: (phone) => weapons(phone, 'Primary', true),
  SecondaryWeapons: (phone) => weapons(phone, 'Secondary', false),
};
