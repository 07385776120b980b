import { Connection } from './Connection.js';
import { Controls } from './Controls.js';
import { PLAYER_COLOURS, displayName, parseColour } from './catalogue.js';

const NOTICE_TIME = 8000; // ms

// Private browsing may refuse storage; the page then remembers for as long as it stays open.
const memory = new Map();
function remember(key, value) {
  memory.set(key, value);
  try { localStorage.setItem(key, value); } catch { /* kept in memory */ }
}
function recall(key) {
  try { return memory.get(key) ?? localStorage.getItem(key) ?? ''; } catch { return ''; }
}

/** Everything this phone knows, kept up to date from the game's packets. Views read it and call its actions. */
export class Phone {
  /** "connecting", "code", "name", "confirming", "replaced" or "seated". */
  stage = 'connecting';
  online = false;
  refusal = '';
  notice = '';
  title = 'sniper';
  options = {};
  savedPlayers = [];

  device = 0;
  nickname = recall('nickname');
  number = -1;
  master = false;
  screen = {};
  view = '';

  operators = { funds: 0, data: [] };
  weapons = { funds: 0, data: [] };
  money = '';
  reward = '';
  cards = {};
  dialog = null;

  #code = location.pathname.slice(1).toUpperCase();
  #onChange;
  #noticeTimer;

  constructor(root, onChange) {
    this.#onChange = onChange;
    this.connection = new Connection((packet) => this.#receive(packet), () => this.#lose());
    this.controls = new Controls(this.connection, root);
  }

  get message() {
    return this.screen.messages ?? {};
  }

  get takenPositions() {
    return this.screen.positions?.[this.device] ?? [];
  }

  /** A sniper has the colour of the post, which only holds during the mission; a driver that of the seat. */
  get colour() {
    const given = parseColour(this.screen.colors?.[this.device]);
    if (this.title === 'kart') return given ?? Object.values(PLAYER_COLOURS)[this.number];
    return ['GameDrag', 'SwitchMember', 'Pause'].includes(this.view) ? given : undefined;
  }

  enterCode(code) {
    this.#code = code.trim().toUpperCase();
    this.#sayHello();
  }

  register(nickname) {
    this.connection.send({ type: 'register', nickname });
  }

  claim(player) {
    this.connection.send({ type: 'claim', player });
  }

  withdrawClaim() {
    this.connection.send({ type: 'withdraw' });
  }

  showDialog(dialog) {
    this.dialog = dialog;
    this.#onChange();
  }

  #sayHello() {
    const key = location.hash.slice(1); // from the QR code: it joins without the code, never barred for guesses
    this.connection.send({ type: 'hello', code: this.#code, key, token: recall(`token.${this.title}`) });
  }

  #lose() {
    this.online = false;
    this.controls.releaseAll();
    this.#onChange();
  }

  #receive(packet) {
    this.#packetHandlers[packet.type]?.(packet);
    this.#followView();
    this.#onChange();
  }

  #packetHandlers = {
    greeting: ({ title }) => {
      Object.assign(this, { title, online: true });
      this.#sayHello();
    },
    refused: ({ reason }) => {
      this.refusal = reason === 'code' && !this.#code ? '' : reason;
      if (reason === 'code' || reason === 'slow') this.stage = 'code';
    },
    choose: ({ players }) => Object.assign(this, { stage: 'name', savedPlayers: players, refusal: '' }),
    confirming: () => Object.assign(this, { stage: 'confirming', refusal: '' }),
    replaced: () => {
      this.stage = 'replaced';
      this.connection.stop();
    },
    welcome: ({ device, nickname, token, options }) => {
      if (token) remember(`token.${this.title}`, token);
      remember('nickname', nickname);
      Object.assign(this, { stage: 'seated', device, nickname, options, refusal: '', dialog: null });
    },
    seat: ({ number, master }) => Object.assign(this, { number, master }),
    state: ({ state }) => (this.screen = state),
    set: ({ key, value }) => (this.screen[key] = value),
    message: ({ message }) => this.#messageHandlers[message.message]?.(message.value),
    notice: ({ text }) => {
      this.notice = text;
      clearTimeout(this.#noticeTimer);
      if (text) this.#noticeTimer = setTimeout(() => this.#receive({ type: 'notice', text: '' }), NOTICE_TIME);
    },
  };

  #messageHandlers = {
    updateOperators: (value) => (this.operators = JSON.parse(value)),
    updateWeapons: (value) => (this.weapons = JSON.parse(value)),
    updateMoney: (value) => (this.money = value),
    updateRewardMoney: (value) => (this.reward = value.trim()),
    updateConfirmOperator: (value) => (this.cards.ConfirmOperator = JSON.parse(value)),
    updateConfirmWeapon: (value) => (this.cards.ConfirmWeapon = JSON.parse(value)),
    updateBuyWeapon: (value) => (this.cards.BuyWeapon = JSON.parse(value)),
    addView: (type) => (this.dialog = { type, ...this.cards[type] }),
    removeView: (type) => this.dialog?.type === type && (this.dialog = null),
    showCustomDialog: (value) => {
      // Its header is a car's identifier in capitals; the card takes the name that the list shows.
      const { type, cost, imageName } = JSON.parse(value);
      this.dialog = { type, imageName, displayName: displayName(imageName), costAsString: cost };
    },
    hideCustomDialog: () => (this.dialog = null),
    showView: (view) => (this.screen.views = { ...this.screen.views, [this.device]: { view } }),
  };

  #followView() {
    const view = this.screen.views?.[this.device]?.view ?? '';
    if (view === this.view) return;
    this.view = view;
    this.dialog = null;
    this.controls.releaseAll();
  }
}
