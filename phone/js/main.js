import { Phone } from './Phone.js';
import { Slot, h } from './dom.js';
import { bar } from './views/bar.js';
import { dialog } from './views/dialog.js';
import { JOIN_STAGES } from './views/joining.js';
import { LIST_VIEWS } from './views/lists.js';
import { MENU_VIEWS, neutralView } from './views/menus.js';
import { PAD_VIEWS } from './views/pads.js';

const VIEWS = new Map(Object.entries({ ...MENU_VIEWS, ...LIST_VIEWS, ...PAD_VIEWS }));

const slots = { bar: new Slot('bar'), view: new Slot('view'), dialog: new Slot('dialog'), banner: new Slot('banner') };
const phone = new Phone(document.body, render);

function render() {
  const stage = phone.closed ? 'gone' : phone.unreachable ? 'unreachable' : phone.stage;
  const seated = stage === 'seated';
  document.body.dataset.title = phone.title;
  document.body.style.setProperty('--player', (seated && phone.colour) || 'var(--accent)');

  // A countdown may rebuild a form while its field is in use; the field keeps its letters, and its focus with this.
  const typing = document.activeElement?.id === 'entry' && document.activeElement;
  if (seated) slots.view.show(phone.view, (VIEWS.get(phone.view) ?? neutralView)(phone));
  else slots.view.show(stage, JOIN_STAGES[stage](phone));
  const field = document.getElementById('entry');
  if (typing && field && field !== typing) {
    field.focus();
    field.setSelectionRange(typing.selectionStart, typing.selectionEnd);
  }
  slots.bar.show('bar', seated ? bar(phone) : null);

  const asking = seated && phone.dialog && phone.view in LIST_VIEWS;
  slots.dialog.show(asking ? phone.dialog.type : '', asking ? dialog(phone) : null);

  const away = phone.closed || phone.unreachable || phone.stage === 'connecting';
  const warning = phone.online || away ? phone.notice : 'Reconnecting…';
  slots.banner.show(warning, warning ? h('p', {}, warning) : null);
}

// Safari ignores the viewport's ban on zooming, and a long press must not open a menu over the pad.
for (const type of ['gesturestart', 'contextmenu', 'dblclick']) {
  document.addEventListener(type, (event) => event.target.closest?.('input') || event.preventDefault());
}
document.addEventListener('touchstart', (event) => event.target.closest('.pad') && event.preventDefault(), {
  passive: false,
});

render();
phone.connection.open();
