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
  #page;
  #socket;
  #inputs = [];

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

  static async open(page, title) {
    const game = new StagedGame();
    game.#page = page;
    await page.route('**/*', (route) => {
      const file = new URL(route.request().url()).pathname.replace(/^\/$/, '/index.html');
      const folders = [`${ROOT}phone`, `${BUILD}/assets/${title}`, `${BUILD}/assets/common`];
      const path = folders.map((folder) => folder + file).find(existsSync);
      return route.fulfill(path ? { path } : { status: 404 });
    });
    await page.routeWebSocket('**/socket', (socket) => {
      game.#socket = socket;
      socket.onMessage((text) => game.#receive(JSON.parse(text)));
      game.send({ type: 'greeting', title });
    });
    await page.goto('http://game.test/');
    await eventually(() => game.#socket, 'the socket');
    return game;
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

  #receive({ type, message }) {
    if (type === 'ping') this.send({ type: 'pong', sent: 0, time: 0 });
    if (type === 'input') this.#inputs.push(message.data?.state ?? [message.input, message.data ?? []].flat().join(' '));
  }
}
