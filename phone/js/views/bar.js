import { h } from '../dom.js';
import { icon } from '../icons.js';
import { isPadShown } from './pads.js';

/** Who this phone is, with its money, or during play the master's pause button. */
export function bar(phone) {
  const playing = isPadShown(phone);
  return h('.bar', {},
    h('.number', {}, phone.number >= 0 ? `${phone.number + 1}` : '·'),
    h('.nickname', {}, phone.nickname),
    phone.master && h('.master', { title: 'You lead the menus' }, icon('crown')),
    !playing && phone.money && h('.money', {}, phone.money),
    playing && phone.master && h('button.pause', { 'data-tap': 'pause', 'aria-label': 'Pause' }, icon('pause')));
}
