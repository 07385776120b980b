import { Connection } from './Connection.js';
import { Controls } from './Controls.js';
import { PLAYER_COLOURS, displayName, parseColour } from './catalogue.js';

const NOTICE_TIME = 8000; // ms
const UNREACHABLE_AFTER = 5000; // ms without a socket to the game before the page says that it cannot reach it

// Private browsing may refuse storage; the page then remembers for as long as it stays open.
const memory = new Map();
function remember(key, value) {
  memory.set(key, value);
  try { localStorage.setItem(key, value); } catch { /* kept in memory */ }
}
function recall(key) {
  try { return memory.get(key) ?? localStorage.getItem(key) ?? ''; } catch { return ''; }
}

// The run in which this tab's room code was tried, so that a reload after a restart of the game does not try it again.
function rememberCodeRoom(code, room) {
  try { sessionStorage.setItem('codeRoom', `${code} ${room}`); } catch { /* the page itself still knows */ }
}
function recallCodeRoom(code) {
  try {
    const [storedCode, room = ''] = (sessionStorage.getItem('codeRoom') ?? '').split(' ');
    return code && storedCode === code ? room : '';
  } catch { return ''; }
}

/** Everything this phone knows, kept up to date from the game's packets. Views read it and call its actions. */
export class Phone {
  /** "connecting", "code", "name", "joining", "confirming", "noPlace", "replaced" or "seated". */
  stage = 'connecting';
  online = false;
  /** The game said that it has ended; the page looks for its next run. */
  closed = false;
  /** The game has not been reached for a while, and has not said that it closed: most likely this phone's Wi-Fi. */
  unreachable = false;
  /** Which run of the game the socket reaches; it changes when the game starts again. */
  room = '';
  refusal = '';
  notice = '';
  title = 'sniper';
  options = {};
  savedPlayers = [];
  /** While this phone's claim waits: the claims that the host is asked about before it. */
  claimsAhead = 0;
  /** The letters in the code field, kept when the code is refused so that a typo is mended, not typed afresh. */
  typedCode = '';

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

  // A room code is tried in one run of the game only, and never again once it has been refused: a page must not use up
  // its address's guesses by itself, after a restart least of all.
  #code = location.pathname.slice(1).toUpperCase();
  #codeRoom = recallCodeRoom(this.#code); // the run that the code went to; empty while it is still to be tried
  #restarted = false;
  #typedCode = false; // a typed code goes out as its socket opens, without waiting for the greeting
  #saidHello = false; // on this socket
  #onChange;
  #noticeTimer;
  #unreachableTimer;
  #codeRetryAt = 0; // performance.now() before which the game checks no code from this address
  #codeTimer;

  constructor(root, onChange) {
    this.#onChange = onChange;
    this.connection = new Connection((packet) => this.#receive(packet), () => this.#lose(), () => this.#opened());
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

  /** Whole seconds until the game checks another code from this address; 0 when it does now. */
  get codeWait() {
    return Math.max(0, Math.ceil((this.#codeRetryAt - performance.now()) / 1000));
  }

  /**
   * A page that waits for its user holds no socket, so a code goes out on a socket of its own. One entered while the
   * game would still turn it away waits here until it is checked, rather than being refused unread.
   */
  enterCode(code) {
    this.typedCode = code;
    clearTimeout(this.#codeTimer);
    const early = this.#codeRetryAt - performance.now();
    if (early > 0) {
      this.#codeTimer = setTimeout(() => this.enterCode(code), early);
      return;
    }
    this.#code = code.trim().toUpperCase();
    this.#codeRoom = '';
    this.#restarted = false;
    this.#typedCode = true;
    this.connection.open();
  }

  /** The game welcomes a new player once it has written it, or found that it cannot. */
  register(nickname) {
    this.stage = 'joining';
    this.connection.send({ type: 'register', nickname });
    this.#onChange();
  }

  claim(player) {
    this.connection.send({ type: 'claim', player });
  }

  /** Asks for a place again, with the token. */
  tryAgain() {
    this.stage = 'connecting';
    this.connection.open();
  }

  withdrawClaim() {
    this.connection.send({ type: 'withdraw' });
  }

  showDialog(dialog) {
    this.dialog = dialog;
    this.#onChange();
  }

  #opened() {
    this.#saidHello = this.#typedCode;
    this.#typedCode = false;
    if (this.#saidHello) this.#sayHello();
  }

  #sayHello() {
    const key = location.hash.slice(1); // from the QR code: it joins without the code, never barred for guesses
    this.connection.send({ type: 'hello', code: this.#code, key, token: recall(`token.${this.title}`) });
  }

  #lose() {
    this.online = false;
    this.controls.releaseAll();
    this.#unreachableTimer ??= setTimeout(() => {
      this.unreachable = true;
      this.#onChange();
    }, UNREACHABLE_AFTER);
    this.#onChange();
  }

  #found() {
    clearTimeout(this.#unreachableTimer);
    this.#unreachableTimer = undefined;
    this.unreachable = this.closed = false;
  }

  /** Counts down, on the page, the wait that the game gave before it checks another code. */
  #waitForNextCode(seconds) {
    this.#codeRetryAt = performance.now() + seconds * 1000;
    let shown = this.codeWait;
    const tick = () => {
      if (this.codeWait !== shown) {
        shown = this.codeWait;
        this.#onChange();
      }
      if (shown > 0) setTimeout(tick, 200);
    };
    if (shown > 0) setTimeout(tick, 200);
  }

  /** Also from the address, so that neither a reload nor the room's own key brings it back. */
  #forgetCode() {
    this.#code = '';
    this.#codeRoom = '';
    if (location.pathname !== '/' || location.hash) history.replaceState(null, '', '/');
  }

  /** Until the user gives a code, the page lets its socket go: the game closes one that shows nothing after a while. */
  #waitForCode() {
    this.stage = 'code';
    this.connection.stop();
    this.#found();
  }

  /** The address now holds the code that worked, so that a reload comes straight back. */
  #codeWorked() {
    if (this.#code && location.pathname !== `/${this.#code}`) history.replaceState(null, '', `/${this.#code}`);
    this.#restarted = false;
  }

  #receive(packet) {
    this.#packetHandlers[packet.type]?.(packet);
    this.#followView();
    this.#onChange();
  }

  #packetHandlers = {
    greeting: ({ title, room }) => {
      this.#found();
      const known = this.room || this.#codeRoom;
      if (known && known !== room) this.#restarted = true;
      if (this.#codeRoom && this.#codeRoom !== room) this.#forgetCode();
      if (this.#code && !this.#codeRoom) {
        this.#codeRoom = room;
        rememberCodeRoom(this.#code, room);
      }
      Object.assign(this, { title, room, online: true });
      if (!this.#saidHello) this.#sayHello();
    },
    refused: ({ reason, wait = 0 }) => {
      if (this.stage === 'joining') this.stage = 'name';
      // A player back after its seat lapsed finds the room as a newcomer does.
      if (this.stage === 'connecting' && (reason === 'full' || reason === 'crowded')) this.stage = 'noPlace';
      if (reason !== 'code' && reason !== 'slow') return (this.refusal = reason);
      // With no code given, a refusal only means that the token did not do.
      this.refusal = this.#code ? reason : this.#restarted ? 'restarted' : '';
      if (this.#code) {
        this.typedCode ||= this.#code;
        this.#waitForNextCode(wait);
      }
      this.#forgetCode();
      this.#waitForCode();
    },
    choose: ({ players }) => {
      this.#codeWorked();
      this.typedCode = '';
      Object.assign(this, { stage: 'name', savedPlayers: players, refusal: '' });
    },
    confirming: ({ ahead }) => Object.assign(this, { stage: 'confirming', refusal: '', claimsAhead: ahead ?? 0 }),
    closed: () => {
      this.closed = true;
      this.controls.releaseAll();
    },
    replaced: () => {
      this.stage = 'replaced';
      this.connection.stop();
    },
    welcome: ({ device, nickname, token, options, unsaved }) => {
      this.#codeWorked();
      if (token) remember(`token.${this.title}`, token);
      remember('nickname', nickname);
      Object.assign(this, { stage: 'seated', device, nickname, options, refusal: '', dialog: null });
      if (unsaved) this.#packetHandlers.notice({ text: unsaved });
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
