// A new driver's first minutes, with a real page against the real game.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { RunningGame } from './support/RunningGame.js';
import {
  fingersOf, join, launchBrowser, press, recordWhatIsShown, shows, waitForView, whatWasShown,
} from './support/phone.js';

const CAR = '[data-item="Bullet350"]';

async function walkToCars(game, page) {
  await game.menuIsReady();
  await press(page, 'Start');
  await press(page, 'Select');
  await waitForView(page, 'Cars');
}

test('a new driver buys a car, fires from it in a race, quits, and still owns it after a restart', async (t) => {
  const browser = await launchBrowser(t);
  const game = await RunningGame.start(t, 'kart');
  const ann = await join(browser, game, 'Ann');
  await walkToCars(game, ann);
  await ann.tap(CAR);
  await shows(ann, '.card h1', 'Bullet 350');
  await press(ann, /^Buy/);
  await ann.tap(`${CAR}.owned`);
  await ann.tap('[data-item="MachineGun"]');
  await waitForView(ann, 'SecondaryWeapons');
  const moneyLeft = await ann.innerText('.money');
  await recordWhatIsShown(ann);
  await ann.tap('[data-item="RocketLauncher"]');
  await waitForView(ann, 'GameDrag');
  assert.ok((await whatWasShown(ann)).views.includes('GameLoader with boost'));

  const bob = await join(browser, game, 'Bob');
  await waitForView(bob, 'WaitingForRace');

  const fingers = await fingersOf(ann);
  await fingers.put(0, '.heavy');
  await game.printed(/Player\d fired/);
  await fingers.lift(0);
  await bob.close();

  // Quitting passes through a load too, but the menu has no start to tap for.
  await recordWhatIsShown(ann);
  await ann.tap('.pause');
  await press(ann, 'Quit');
  await waitForView(ann, 'Menu');
  assert.deepEqual((await whatWasShown(ann)).views, ['Pause', 'Loader', 'Menu']);

  await game.stop();
  await game.launch();
  await ann.goto(game.joinUrl);
  await walkToCars(game, ann);
  await shows(ann, CAR, 'Owned');
  await shows(ann, '.money', moneyLeft);
  assert.deepEqual(ann.errors, []);
  await game.stop();
});
