// The page alone, against a staged game. With SHOTS set to a folder it also saves a picture of every view.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { StagedGame } from './support/StagedGame.js';
import {
  LANDSCAPE, PORTRAIT, enter, eventually, fingersOf, launchBrowser, newPhone, recordWhatIsShown, shows, waitForView,
  whatWasShown,
} from './support/phone.js';

const tapped = (input) => [input, input.replace(/^\w+/, '$&-up')];
const BACK = { Back: 'cancel' };
const CAROUSEL = { Previous: 'left', Next: 'right', Select: 'submit', ...BACK };
const RESULTS = { Retry: 'submit retry', Continue: 'submit continue' };
const KART_PAD = { left: 'left', right: 'right', Brake: 'brake', Drift: 'drift', Item: 'use', Heavy: 'fire2', Fire: 'fire1' };

// For each view, what its buttons send.
const VIEWS = {
  sniper: {
    PlayerLimit: {}, Loader: {}, GameAlternative: {}, WaitingForMain: {}, Finished: {}, Failed: {}, Unlocks: {},
    SomethingNew: {},
    Menu: { Start: 'submit normal' },
    Missions: CAROUSEL,
    Positions: { Tactical: 'submit 2', ...BACK },
    Operators: { 'Lone Wolf': 'submit LoneWolf', ...BACK },
    PrimaryWeapons: { CheyTac: 'submit CheyTac', ...BACK },
    SecondaryWeapons: BACK,
    WaitingForOthers: { 'Change gear': 'cancel' },
    GameDrag: { Fire: 'fire', Scope: 'scope', Weapon: 'use', Post: 'switch', Pause: 'pause' },
    SwitchMember: { Support: 'switchposition 3', ...BACK },
    Pause: { Resume: 'submit resume', Quit: 'submit quit' },
    ResultsFinished: RESULTS,
    ResultsFailed: RESULTS,
  },
  kart: {
    WaitingForMainTracks: {}, WaitingForRace: {}, ResultsWaitingForMain: {}, Finished: {}, Failed: {},
    Cups: CAROUSEL,
    Cars: { A7: 'submit A7', ...BACK },
    SecondaryWeapons: BACK,
    Characters: { Ready: 'submit ready', ...BACK },
    Loader: {},
    GameLoader: { boost: 'shake' },
    GameDrag: KART_PAD,
    GameAlternative: { Pause: 'pause' },
    ResultsFailed: { Continue: 'submit continue' },
    ResultsCup: { Continue: 'submit' },
  },
};

/** Everything must be on the screen (lists may scroll), no text cut, and every button big enough for a thumb. */
async function checkLayout(page, name) {
  for (const viewport of [LANDSCAPE, PORTRAIT]) {
    await page.setViewportSize(viewport);
    const flaws = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.querySelectorAll('button, h1, p, strong, button > span')].filter((element) => {
        const { left, top, right, bottom } = element.getBoundingClientRect();
        const below = bottom > innerHeight && !element.closest('.scroll');
        const small = element.matches('button') && Math.min(element.offsetWidth, element.offsetHeight) < 44;
        const cut = element.scrollWidth > element.offsetWidth + 1;
        return left < 0 || top < 0 || right > innerWidth || below || small || cut;
      }).map((element) => element.outerHTML);
    });
    assert.deepEqual(flaws, [], `${name} at ${viewport.width}`);
    if (process.env.SHOTS) await page.screenshot({ path: `${process.env.SHOTS}/${viewport.width}-${name}.png` });
  }
  assert.deepEqual(page.errors, []);
}

const press = (page, name) => page.getByRole('button', { name }).last().tap();

for (const [title, views] of Object.entries(VIEWS)) {
  test(`every ${title} view fits both ways up and sends what the game reads`, async (t) => {
    const browser = await launchBrowser(t);
    const page = await newPhone(browser);
    const game = await StagedGame.seat(page, { title });
    for (const [view, buttons] of Object.entries(views)) {
      await game.show(view);
      await checkLayout(page, `${title}-${view}`);
      for (const [name, input] of Object.entries(buttons)) {
        await press(page, name);
        assert.deepEqual(await game.take(2), tapped(input), `${view}: ${name}`);
      }
    }
    assert.equal(await page.textContent('.nickname'), '<b>Ann</b>');
  });
}

test('the steps of joining fit both ways up', async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser);
  const game = await StagedGame.open(page, 'sniper');
  const steps = {
    name: { type: 'choose', players: [{ id: 0, nickname: 'Ann' }, { id: 1, nickname: 'Maximilian' }] },
    confirming: { type: 'confirming' },
    code: { type: 'refused', reason: 'slow' },
    replaced: { type: 'replaced' },
  };
  for (const [stage, packet] of Object.entries(steps)) {
    // The code stage holds no socket, so the next step begins with a code.
    if (stage === 'replaced') await enter(page, 'bcdf').then(() => game.hello());
    game.send(packet);
    await waitForView(page, stage);
    await checkLayout(page, `join-${stage}`);
  }
});

test('a claim that waits its turn says how many go first, and counts down as they are answered', async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser);
  const game = await StagedGame.open(page, 'sniper');
  game.send({ type: 'choose', players: [{ id: 0, nickname: 'Ann' }] });
  await waitForView(page, 'name');
  const told = [
    [7, '7 other phones ask before you. Then press Y on the keyboard of the big screen.'],
    [1, '1 other phone asks before you. Then press Y on the keyboard of the big screen.'],
    [0, 'Press Y on the keyboard of the big screen.'],
  ];
  for (const [ahead, text] of told) {
    game.send({ type: 'confirming', ahead });
    await page.waitForFunction((wanted) => document.querySelector('#view p')?.textContent === wanted, text);
    if (ahead === 7) await checkLayout(page, 'join-confirming-behind');
  }
});

test('a new player is joining until its welcome, and is shown when its welcome says it is not saved', async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser);
  const game = await StagedGame.open(page, 'sniper');
  game.send({ type: 'choose', players: [] });
  await waitForView(page, 'name');
  await enter(page, 'Ann');
  await waitForView(page, 'joining');
  await checkLayout(page, 'join-joining');

  const unsaved = 'Your progress is not being saved for now: the disk is full.';
  game.send({ type: 'welcome', device: 1, nickname: 'Ann', token: 't', options: {}, unsaved });
  game.send({ type: 'seat', number: 0, master: true });
  await game.show('Menu');
  await shows(page, '#banner p', unsaved);
  await checkLayout(page, 'unsaved-Menu');
});

const pathOf = (page) => new URL(page.url()).pathname;

test('a room code is tried in one run of the game only, and no socket is held while the user types one', async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser);
  const game = await StagedGame.open(page, 'sniper', '/BCDF');
  assert.equal((await game.hello()).code, 'BCDF');
  game.send({ type: 'refused', reason: 'code' });
  await shows(page, '.refusal', 'not the code');
  await eventually(() => game.open === 0, 'the page to let its socket go');
  await page.waitForTimeout(2000); // past every retry of a lost socket
  assert.deepEqual([game.opened, await page.textContent('#banner'), pathOf(page)], [1, '', '/']);

  await enter(page, 'ghjk');
  assert.equal((await game.hello()).code, 'GHJK');
  game.send({ type: 'choose', players: [] });
  await waitForView(page, 'name');
  assert.equal(pathOf(page), '/GHJK', 'a reload comes straight back');
  game.drop();
  assert.equal((await game.hello()).code, 'GHJK', 'a lost socket comes back by itself, with the code that worked');

  // The tab alone remembers where its code was tried, as it may be reloaded while the game restarts.
  game.quit();
  await page.reload();
  game.start();
  assert.equal((await game.hello()).code, '', 'a new run of the game has a new code');
  game.send({ type: 'refused', reason: 'code' });
  await shows(page, '.refusal', 'started again');
  await eventually(() => game.open === 0, 'the page to let its socket go');
  assert.equal(pathOf(page), '/');
  await checkLayout(page, 'join-restarted');
});

test('a seated page says that its game has closed only when the game says so, and finds it again by itself', async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser);
  const game = await StagedGame.seat(page);
  await game.show('Menu');
  await game.hello();
  for (const [end, view] of [['unplug', 'unreachable'], ['quit', 'gone']]) {
    await recordWhatIsShown(page);
    game[end]();
    if (end === 'unplug') await shows(page, '#banner p', 'Reconnecting');
    await page.waitForSelector(`#view[data-name="${view}"]`, { timeout: 10_000 });
    assert.equal(await page.textContent('#banner'), '');
    await checkLayout(page, `join-${view}`);
    game.start(game.room);
    assert.equal((await game.hello()).token, 't');
    await waitForView(page, 'Menu');
    assert.deepEqual((await whatWasShown(page)).views.filter((name) => ['unreachable', 'gone'].includes(name)), [view]);
  }
});

test('a purchase is asked about exactly once, and what cannot be had cannot be tapped', async (t) => {
  const browser = await launchBrowser(t);
  for (const buyDialog of [false, true]) {
    const page = await newPhone(browser);
    const game = await StagedGame.seat(page, { buyDialog });
    await game.show('Operators');
    assert.equal(await page.locator('.item:enabled').count(), 3);
    for (const answer of ['Cancel', 'Buy']) {
      await press(page, 'Carmine');
      await checkLayout(page, 'dialog-BuyOperator');
      await press(page, answer);
    }
    const sent = buyDialog ? ['submit', 'submit'] : ['submit'];
    assert.deepEqual(await game.take(sent.length * 2), sent.flatMap((entry) => tapped(`${entry} Carmine`)));
  }
});

test("the game's dialogs open, answer with data and close", async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser);
  const game = await StagedGame.seat(page);
  const card = JSON.stringify({
    imageName: 'MP5', displayName: 'Remington Defense', nickName: 'The quiet one', costAsString: '$12,500',
    description: 'Light, quick and steady enough to hold a doorway alone, though it gives up some reach for it.',
    canAfford: false, var1: 3, var2: 10, var3: 7,
  });
  const custom = JSON.stringify({ type: 'BuyPrimaryWeapon', header: 'MP5', cost: '$500', imageName: 'MP5' });
  const cases = [
    ['ConfirmOperator', 'Take', 'submit MP5'],
    ['ConfirmWeapon', 'Cancel', 'cancel MP5'],
    ['BuyWeapon', 'Cancel', 'cancel MP5'],
    ['Custom', 'Buy', 'submit MP5'],
  ];
  await game.show('PrimaryWeapons');
  for (const [type, answer, input] of cases) {
    game.message(`update${type}`, card);
    game.message(...(type === 'Custom' ? ['showCustomDialog', custom] : ['addView', type]));
    game.message('removeView', 'SomeOtherDialog');
    await page.waitForSelector('.card');
    await checkLayout(page, `dialog-${type}`);
    assert.equal(await page.isDisabled('.card .primary'), type === 'BuyWeapon');
    await press(page, answer);
    assert.deepEqual(await game.take(2), tapped(input));
    assert.equal(await page.locator('.card').count(), 0);
  }
});

test('a list keeps its place when the game sends it again', async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser);
  const game = await StagedGame.seat(page);
  await game.show('Operators');
  await page.locator('.items').evaluate((list) => list.scrollTo(0, 200));
  const data = Array.from({ length: 10 }, (_, i) => ({ name: `Bought${i}`, unlocked: true, bought: true }));
  game.message('updateOperators', JSON.stringify({ funds: 0, data }));
  await page.waitForSelector('[data-item=Bought9]');
  assert.equal(await page.locator('.items').evaluate((list) => list.scrollTop), 200);
});

test('a thumb slides from left to right, and a change of view lets go of everything', async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser, LANDSCAPE);
  const game = await StagedGame.seat(page, { title: 'kart' });
  await game.show('GameDrag');
  const fingers = await fingersOf(page);
  await fingers.put(0, '.left');
  await fingers.put(1, '.fire');
  await game.show('GameDrag');
  await fingers.put(0, '.right');
  await game.show('Pause');
  assert.deepEqual(await game.take(6), ['left', 'fire1', 'left-up', 'right', 'fire1-up', 'right-up']);
});

test('one thumb aims while the other holds Fire, and each lets go by itself', async (t) => {
  const browser = await launchBrowser(t);
  const page = await newPhone(browser);
  const game = await StagedGame.seat(page);
  await game.show('GameDrag');
  const fingers = await fingersOf(page);
  await fingers.put(0, '.fire');
  await fingers.put(1, '.aim', 0.2, 0.8);
  await fingers.put(1, '.aim', 0.7, 0.5);
  assert.deepEqual(await game.take(3), ['fire', 'start', 'move']);
  await fingers.lift(0);
  assert.deepEqual(await game.take(1), ['fire-up']);
  await fingers.lift(1);
  assert.deepEqual(await game.take(1), ['end']);
});
