// Real pages against the real service, over a real socket.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { RunningGame } from './support/RunningGame.js';
import { enter, fingersOf, join, launchBrowser, newPhone, shows, waitForView } from './support/phone.js';

const browser = await launchBrowser();
after(() => browser.close());

test('phones are numbered, the fifth waits, and seats outlast a reload but not an absence', async (t) => {
  const game = await RunningGame.start(t, 'palisk');
  const phones = [];
  for (const nickname of ['Ann', 'Bob', 'Cy', 'Di', 'Ed']) {
    phones.push(await join(browser, game, nickname));
    await shows(phones.at(-1), '.number', `${phones.length}`);
    assert.equal(await phones.at(-1).isVisible('.master'), nickname === 'Ann');
  }
  const [ann, bob, , , ed] = phones;
  await waitForView(ed, 'PlayerLimit');

  await ann.reload();
  await ann.waitForSelector('.master');
  await shows(ann, '.money', '$');

  await ann.goto('about:blank');
  await bob.waitForSelector('.master');
  await shows(ed, '.number', '4');
  await ann.goto(game.joinUrl);
  await waitForView(ann, 'PlayerLimit');
  assert.deepEqual(phones.flatMap((page) => page.errors), []);
  await game.stop();
});

test("a new phone types the code and, with the host's leave, takes over a saved player", async (t) => {
  const game = await RunningGame.start(t, 'palisk');
  await (await join(browser, game, 'Ann')).close();
  await game.stop();
  await game.launch();

  const page = await newPhone(browser);
  const { origin, pathname } = new URL(game.joinUrl);
  await page.goto(origin);
  await enter(page, pathname.slice(1).toLowerCase());
  await page.getByRole('button', { name: 'Ann' }).tap();
  await game.printed(/wants to play as Ann/);
  game.type('y');
  await shows(page, '.nickname', 'Ann');
  await game.stop();
});

test('a drag reaches the game while a button is held, and earnings survive a restart', async (t) => {
  const game = await RunningGame.start(t, 'phone_rig');
  const ann = await join(browser, game, 'Ann');
  await waitForView(ann, 'GameDrag');
  const fingers = await fingersOf(ann);
  await fingers.put(0, '.fire');
  await fingers.put(1, '.aim', 0.2, 0.8);
  await fingers.put(1, '.aim', 0.7, 0.5);
  await game.printed(/Ann fires, dragged by 0.5 0.3/);
  await fingers.lift(0);
  await game.printed(/Ann saved \$350/);

  await game.stop();
  await shows(ann, '#banner p', 'Reconnecting');
  await game.launch();
  await game.printed(/Ann loaded \$350/);
  await game.stop();
});
