// Real pages against the real game, over a real socket.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { RunningGame } from './support/RunningGame.js';
import {
  enter, join, launchBrowser, newPhone, recordWhatIsShown, shows, waitForView, whatWasShown,
} from './support/phone.js';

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

test('a name is seated in any script that the big screen draws, and refused with the reason when it cannot', async (t) => {
  const browser = await launchBrowser(t);
  const game = await RunningGame.start(t, 'kart');
  const page = await newPhone(browser);
  await page.goto(game.joinUrl);
  await enter(page, 'Ann\u{1F970}'); // an emoji newer than any font of the game
  await shows(page, '.refusal', 'cannot show a character');
  await enter(page, '小明 🚀');
  await shows(page, '.nickname', '小明 🚀');
  assert.deepEqual(page.errors, []);
  await game.stop();
});

test('a page says that its game has quit, and after a restart asks for the new code, trying no old one', async (t) => {
  const browser = await launchBrowser(t);
  const game = await RunningGame.start(t, 'sniper');
  const ann = await join(browser, game, 'Ann');
  const naming = await newPhone(browser);
  await naming.goto(game.joinUrl);
  await waitForView(naming, 'name');
  const typing = await newPhone(browser);
  await typing.goto(new URL(game.joinUrl).origin);
  await waitForView(typing, 'code');
  const pages = [ann, naming, typing];
  for (const page of pages) await recordWhatIsShown(page);

  // Only pages with a socket can tell; the one at the code holds none.
  const told = [ann, naming].map((page) => page.waitForSelector('#view[data-name="gone"]', { timeout: 10_000 }));
  await game.stop();
  await Promise.all(told);

  await game.launch();
  await shows(ann, '.nickname', 'Ann');
  await shows(naming, '.refusal', 'started again');
  await new Promise((resolve) => setTimeout(resolve, 6000)); // past the game's deadline for a socket that shows nothing
  const code = new URL(game.joinUrl).pathname.slice(1);
  for (const page of [naming, typing]) {
    await enter(page, code);
    await waitForView(page, 'name');
  }
  const refusals = await Promise.all(pages.map(async (page) => (await whatWasShown(page)).refusals));
  assert.deepEqual(refusals, [[], ['The game has started again, with a new code.'], []]);
  assert.deepEqual(pages.flatMap((page) => page.errors), []);
  await game.stop();
});

test('one wrong code says so and how long to wait, keeps the letters, and the right code then gets in', async (t) => {
  const browser = await launchBrowser(t);
  const game = await RunningGame.start(t, 'sniper');
  const code = new URL(game.joinUrl).pathname.slice(1);
  const wrong = (code[0] === 'A' ? 'B' : 'A') + code.slice(1);
  const page = await newPhone(browser);
  await page.goto(new URL(game.joinUrl).origin);
  await waitForView(page, 'code');
  await recordWhatIsShown(page);
  await enter(page, wrong);
  await shows(page, '.refusal', 'That is not the code on the screen. Try again in 1 s.');
  assert.equal(await page.inputValue('#entry'), wrong);
  await enter(page, code);
  await waitForView(page, 'name');
  const { refusals } = await whatWasShown(page);
  assert.ok(refusals.every((text) => !text.includes('Too many tries')), refusals.join('\n'));
  assert.deepEqual(page.errors, []);
  await game.stop();
});

test('a page that loses its network says that it cannot reach the game, and comes back to its seat', async (t) => {
  const browser = await launchBrowser(t);
  const game = await RunningGame.start(t, 'sniper');
  const ann = await join(browser, game, 'Ann');
  const bob = await join(browser, game, 'Bob');
  await shows(bob, '.number', '2');
  await recordWhatIsShown(ann);
  await ann.context().setOffline(true);
  await shows(ann, '#view[data-name="unreachable"] h1', 'Cannot reach');
  await shows(ann, '#view p', 'keeps trying');
  await ann.context().setOffline(false);
  await shows(ann, '.nickname', 'Ann');
  await shows(ann, '.number', '1');
  assert.ok(!(await whatWasShown(ann)).views.includes('gone'));
  assert.deepEqual([ann, bob].flatMap((page) => page.errors), []);
  await game.stop();
});
