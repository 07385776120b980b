import { BRANDS } from '../catalogue.js';
import { h } from '../dom.js';
import { icon } from '../icons.js';
import { poster } from './widgets.js';

// These mirror the game's shake level, so that the button can show it.
const SHAKE_STEP = 0.15;
const SHAKE_DECAY = 0.25; // per second

function key(area, iconName, label, properties) {
  return h(`button.key.${area}`, { 'aria-label': label || area, ...properties },
    icon(iconName), label && h('span', {}, label));
}

const sniperPad = () => h('section.pad.sniper', {},
  h('.aim', { 'data-aim': true }, h('.reticle', {}, icon('crosshair')), h('span', {}, 'Drag to aim')),
  key('post', 'team', 'Post', { 'data-tap': 'switch' }),
  key('weapon', 'swap', 'Weapon', { 'data-tap': 'use' }),
  key('scope', 'scope', 'Scope', { 'data-tap': 'scope' }),
  key('fire', 'bullets', 'Fire', { 'data-hold': 'fire' }));

const kartPad = () => h('section.pad.kart', {},
  key('left', 'left', '', { 'data-hold': 'left', 'data-slide': true }),
  key('right', 'right', '', { 'data-hold': 'right', 'data-slide': true }),
  key('brake', 'brake', 'Brake', { 'data-hold': 'brake' }),
  key('drift', 'drift', 'Drift', { 'data-hold': 'drift' }),
  key('use', 'box', 'Item', { 'data-tap': 'use' }),
  key('heavy', 'rocket', 'Heavy', { 'data-hold': 'fire2' }),
  key('fire', 'bullets', 'Fire', { 'data-hold': 'fire1' }));

/** Stands in for shaking the phone, which a browser does not report to a page on the local network. */
function boostButton() {
  let level = 0;
  let lastTap = 0;
  const meter = h('.meter', { '--level': 0 });
  const label = h('span', {}, 'Tap fast for a boost');
  const onpointerdown = ({ timeStamp }) => {
    if (level === 1) return;
    level = Math.min(1, Math.max(0, level - SHAKE_DECAY * (timeStamp - lastTap) / 1000) + SHAKE_STEP);
    lastTap = timeStamp;
    const rest = level === 1 ? 1 : 0;
    meter.animate({ backgroundSize: [`${level * 100}%`, `${rest * 100}%`] }, {
      duration: level / SHAKE_DECAY * 1000, fill: 'forwards',
    });
    if (level === 1) label.textContent = 'Boost ready!';
  };
  return h('button.key.boost', { 'data-tap': 'shake', onpointerdown }, icon('bolt'), label, meter);
}

const loading = (phone) => poster({ emblem: BRANDS[phone.title].emblem, mood: 'busy', heading: 'Loading' });

// A race loads as a battle, and its start reads the boost. Every other load, such as the menu's after a quit, and the
// passing reset before a set-up, shows the plain view, so that nobody is asked to tap for a boost that never comes.
function battleLoader(phone) {
  if (phone.title === 'kart') return h('section.pad.loading', {}, h('h1', {}, 'Get ready'), boostButton());
  return loading(phone);
}

const briefing = () => poster({ emblem: 'screen', mood: 'busy', heading: 'Briefing', text: 'Eyes on the big screen.' });

export const PAD_VIEWS = {
  Loader: loading,
  GameLoader: battleLoader,
  GameDrag: (phone) => (phone.title === 'kart' ? kartPad() : sniperPad()),
  GameAlternative: (phone) => (phone.title === 'kart' ? kartPad() : briefing()),
};

export const isPadShown = ({ view, title }) => view === 'GameDrag' || (view === 'GameAlternative' && title === 'kart');
