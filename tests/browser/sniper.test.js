// A new player's first minutes, with a real page against the real game.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { RunningGame } from './support/RunningGame.js';
import { dragsOnTo } from './support/aiming.js';
import { eventually, fingersOf, join, launchBrowser, press, shows, waitForView } from './support/phone.js';

const RIFLE = '[data-item="VSSVintorez"]';

async function walkToPrimaryWeapons(game, page) {
  await game.menuIsReady();
  await press(page, 'Start');
  await press(page, 'Select');
  await press(page, 'Tactical');
  await page.tap('[data-item="Ghost"]');
  await waitForView(page, 'PrimaryWeapons');
}

test('a new player buys a rifle, makes a kill by dragging with Fire held, and still owns it after a restart', async (t) => {
  const browser = await launchBrowser(t);
  const game = await RunningGame.start(t, 'sniper');
  const ann = await join(browser, game, 'Ann');
  await walkToPrimaryWeapons(game, ann);
  await ann.tap(RIFLE);
  await press(ann, /^Buy/);
  await ann.tap(`${RIFLE}.owned`);
  await waitForView(ann, 'SecondaryWeapons');
  const moneyLeft = await ann.innerText('.money');
  await ann.tap('[data-item="DiemacoC7"]');
  await waitForView(ann, 'GameDrag');
  await game.printed(/Starting wave/);

  // Fire goes down with the aim at the post's feet, so a kill takes a drag while it is held. The drags visit the places
  // where soldiers stop.
  const drags = dragsOnTo('Mission1', 2, /^Lane3Place/);
  const fingers = await fingersOf(ann);
  await fingers.put(0, '.aim');
  await fingers.put(0, '.aim', 0.5, 0.95);
  await fingers.put(1, '.fire');
  await eventually(async () => {
    const [right, down] = drags[Math.floor(Date.now() / 700) % drags.length];
    await fingers.put(0, '.aim', 0.5 + right, 0.5 + down);
    return game.hasPrinted(/OnEnemyKilled/);
  }, 'the first kill');
  await fingers.lift(1);
  await fingers.lift(0);

  // Leaving the scope fades the view in. Two taps that reach the game in one frame count as one, so keep tapping.
  await eventually(async () => {
    await ann.tap('.scope');
    return game.hasPrinted(/OnEnemyKilled[^]*FadeFromBlackScope/);
  }, 'the scope to go up and down');

  // The game tells the page that it has closed, and the page finds the new game by itself, though the room code has
  // changed.
  await game.stop();
  await shows(ann, '#view[data-name="gone"] h1', 'has closed');
  await game.launch();
  await walkToPrimaryWeapons(game, ann);
  await shows(ann, RIFLE, 'Owned');
  await shows(ann, '.money', moneyLeft);
  assert.deepEqual(ann.errors, []);
  await game.stop();
});
