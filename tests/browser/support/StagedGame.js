import { existsSync } from 'node:fs';
import { BUILD, ROOT, eventually, waitForView } from './phone.js';

const LISTS = {
  sniper: {
    operators: ['LoneWolf', 'Carmine', 'DesertFox', 'Ghost', 'Hammer', 'Alec', 'Martha', 'Phantom', 'Timber', 'ZeroDog'],
    weapons: ['CheyTac', 'SigSauer3000', 'RemingtonDefense', 'VSSVintorez', 'MP5', 'DiemacoC7', 'M32GrenadeLauncher'],
  },
  kart: {
    operators: ['A7', 'Bullet350', 'Rebel', 'PetiteXs', 'Spear', 'Hound', 'Mantis', 'Giant', 'Juggernaut', 'GTBlaze'],
    weapons: ['MachineGun', 'HeavyMachineGun', 'FlameThrower', 'RocketLauncher', 'CaltropDeployer', 'FuelAirRPGs'],
  },
};

// The first is owned, the next two can be bought, the rest are too dear, and from the eighth on they are locked.
const priced = (names) => JSON.stringify({
  funds: 1000,
  data: names.map((name, i) => ({
    name, unlocked: i < 7, unlockedInMission: i, new: true, bought: i === 0, cost: i * 500, costAsString: `$${i * 500}`,
  })),
});

/** Plays the game's end of the socket, to put the page into any state at will. */
export class StagedGame {
  /** Which run of the game this is, as the greeting tells it. */
  room = 'first';
  /** How many sockets the page has opened, and how many of them are open now. */
  opened = 0;
  open = 0;
  #page;
  #socket;
  #running = true;
  #inputs = [];
  #hellos = [];

  static async seat(page, { title = 'sniper', buyDialog = false } = {}) {
    const game = await StagedGame.open(page, title);
    game.send({ type: 'welcome', device: 1, nickname: '<b>Ann</b>', token: 't', options: { buyDialog } });
    game.send({ type: 'seat', number: 0, master: true });
    game.send({ type: 'state', state: { colors: { 1: 'Blue' }, positions: { 1: [true, false, false, true] } } });
    game.message('updateOperators', priced(LISTS[title].operators));
    game.message('updateWeapons', priced(LISTS[title].weapons));
    game.message('updateMoney', '$1,000');
    if (title === 'sniper') game.message('updateRewardMoney', ' Your reward was $1,234');
    return game;
  }

  /** `path` may hold a room code, as the address under the QR code does. */
  static async open(page, title, path = '/') {
    const game = new StagedGame();
    game.#page = page;
    await page.route('**/*', (route) => {
      const file = new URL(route.request().url()).pathname.replace(/^\/\w*$/, '/index.html');
      const folders = [`${ROOT}phone`, `${BUILD}/assets/${title}`, `${BUILD}/assets/common`];
      const path = folders.map((folder) => folder + file).find(existsSync);
      return route.fulfill(path ? { path } : { status: 404 });
    });
    await page.routeWebSocket('**/socket', (socket) => {
      game.opened += 1;
      if (!game.#running) return socket.close();
      game.#socket = socket;
      socket.onMessage((text) => game.#receive(JSON.parse(text)));
      socket.onClose(() => game.#socket === socket && (game.#socket = null));
      game.send({ type: 'greeting', title, room: game.room });
    });
    page.on('websocket', (socket) => {
      game.open += 1;
      socket.on('close', () => (game.open -= 1));
    });
    await page.goto(`http://game.test${path}`);
    await eventually(() => game.#socket, 'the socket');
    return game;
  }

  /** Hangs up from the game's end, as its deadline for a quiet socket does. */
  drop() {
    this.#socket?.close();
  }

  /** Says that the game has ended, as the game does, then hangs up and takes no socket until `start`. */
  quit() {
    this.#socket?.send(JSON.stringify({ type: 'closed' }));
    this.unplug();
  }

  /** Hangs up without a word, and takes no socket until `start`: the page cannot tell a lost Wi-Fi from this. */
  unplug() {
    this.#running = false;
    this.drop();
  }

  /** Takes sockets again, as a new run of the game unless told otherwise. */
  start(room = `${this.room}-again`) {
    this.drop();
    this.room = room;
    this.#running = true;
  }

  /** The next `hello` that the page sends: {code, token}. */
  hello() {
    return eventually(() => this.#hellos.shift(), 'a hello');
  }

  send(packet) {
    this.#socket.send(JSON.stringify(packet));
  }

  message(message, value) {
    this.send({ type: 'message', message: { message, value } });
  }

  async show(view) {
    const type = view === 'WaitingForOthers' ? 'others' : 'main';
    this.send({ type: 'set', key: 'messages', value: { text: 'WAITING FOR\r\nMAXIMILIAN', type } });
    this.send({ type: 'set', key: 'views', value: { 1: { view, hideAll: true } } });
    await waitForView(this.#page, view);
  }

  /** What the page has sent since the last call, once it is that much: "submit-up Ghost", "fire", "move". */
  async take(count) {
    await eventually(() => this.#inputs.length >= count, `${count} inputs after ${this.#inputs}`);
    return this.#inputs.splice(0);
  }

  #receive({ type, message, ...rest }) {
    if (type === 'ping') this.send({ type: 'pong', sent: 0, time: 0 });
    if (type === 'hello') this.#hellos.push(rest);
    if (type === 'input') this.#inputs.push(message.data?.state ?? [message.input, message.data ?? []].flat().join(' '));
  }
}
