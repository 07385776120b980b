// A new player's first minutes, with a real page against the real game.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { RunningGame } from './support/RunningGame.js';
import { dragsOnTo } from './support/aiming.js';
import { eventually, fingersOf, join, launchBrowser, press, shows, waitForView } from './support/phone.js';

const browser = await launchBrowser();
after(() => browser.close());

const RIFLE = '[data-item="VSSVintorez"]';

async function walkToPrimaryWeapons(game, page) {
  await game.printed(/MenuPanelScript. SkipSequence/); // the title menu reads no phone during its intro
  await press(page, 'Start');
  await press(page, 'Select');
  await press(page, 'Tactical');
  await page.tap('[data-item="Ghost"]');
  await waitForView(page, 'PrimaryWeapons');
}

test('a new player buys a rifle, makes a kill with it, and still owns it after a restart', async (t) => {
  const game = await RunningGame.start(t, 'palisk', '--verbose');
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

  // Leaving the scope fades the view in.
  await ann.tap('.scope');
  await ann.tap('.scope');
  await game.printed(/Starting wave[^]*FadeFromBlackScope/);

  // One thumb keeps firing while the other visits the places where soldiers stop.
  const drags = dragsOnTo('Mission1', 2, /^Lane3Place/);
  const fingers = await fingersOf(ann);
  await fingers.put(0, '.aim');
  await fingers.put(1, '.fire');
  await eventually(async () => {
    const [right, down] = drags[Math.floor(Date.now() / 700) % drags.length];
    await fingers.put(0, '.aim', 0.5 + right, 0.5 + down);
    return game.hasPrinted(/OnEnemyKilled/);
  }, 'the first kill');
  await fingers.lift(1);
  await fingers.lift(0);

  await game.stop();
  await game.launch();
  await ann.goto(game.joinUrl);
  await walkToPrimaryWeapons(game, ann);
  await shows(ann, RIFLE, 'Owned');
  assert.equal(await ann.innerText('.money'), moneyLeft);
  assert.deepEqual(ann.errors, []);
  await game.stop();
});
