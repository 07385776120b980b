// Real pages against the real game, over a real socket.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { RunningGame } from './support/RunningGame.js';
import { enter, join, launchBrowser, newPhone, shows, waitForView } from './support/phone.js';

test('phones are numbered, the fifth waits, and seats outlast a reload but not an absence', async (t) => {
  const browser = await launchBrowser(t);
  const game = await RunningGame.start(t, 'sniper');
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
  const browser = await launchBrowser(t);
  const game = await RunningGame.start(t, 'sniper');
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
