import { chromium } from 'playwright-core';
import { fileURLToPath } from 'node:url';

export const ROOT = fileURLToPath(new URL('../../../', import.meta.url));
export const BUILD = process.env.PALISK_BUILD ?? `${ROOT}build`;
const PATIENCE = 180_000; // ms; only a failing test uses it up, so it can allow for a very busy machine
export const PORTRAIT = { width: 390, height: 844 };
export const LANDSCAPE = { width: 844, height: 390 };

/** Closes with the test, so that no page of an earlier one keeps running. */
export async function launchBrowser(testContext) {
  const executablePath = process.env.CHROMIUM ?? '/usr/bin/chromium';
  const browser = await chromium.launch({ executablePath, timeout: PATIENCE });
  testContext.after(() => browser.close());
  return browser;
}

/** A page with a touch screen and storage of its own. Whatever its scripts throw ends up in `page.errors`. */
export async function newPhone(browser, viewport = PORTRAIT) {
  const page = await browser.newPage({ viewport, hasTouch: true, isMobile: true, reducedMotion: 'reduce' });
  page.setDefaultTimeout(PATIENCE);
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  return page;
}

export const press = (page, name) => page.getByRole('button', { name }).tap();

export const waitForView = (page, name) => page.waitForSelector(`#view[data-name="${name}"]`);

export const shows = (page, selector, text) => page.locator(selector, { hasText: text }).waitFor();

export async function enter(page, text) {
  await page.fill('#entry', text);
  await page.tap('form .primary');
}

/** Keeps, in the page's `window.shown`, the name of every view and every refusal that it shows from now on. */
export function recordWhatIsShown(page) {
  return page.evaluate(() => {
    window.shown = { views: [], refusals: [] };
    const note = (list, text) => text && text !== list.at(-1) && list.push(text);
    new MutationObserver(() => {
      const view = document.getElementById('view');
      note(window.shown.views, view.dataset.name + (view.querySelector('.boost') ? ' with boost' : ''));
      note(window.shown.refusals, document.querySelector('.refusal')?.textContent);
    }).observe(document.body, { childList: true, subtree: true });
  });
}

export const whatWasShown = (page) => page.evaluate(() => window.shown);

/** A new phone, seated at a running game. */
export async function join(browser, game, nickname) {
  const page = await newPhone(browser);
  await page.goto(game.joinUrl);
  await enter(page, nickname);
  await shows(page, '.nickname', nickname);
  return page;
}

/** Several fingers at once, which `tap` cannot do. Places are fractions of an element. */
export async function fingersOf(page) {
  const session = await page.context().newCDPSession(page);
  const touch = (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
  const fingers = new Map();
  return {
    async put(id, selector, across = 0.5, down = 0.5) {
      const { x, y, width, height } = await page.locator(selector).boundingBox();
      const type = fingers.has(id) ? 'touchMove' : 'touchStart';
      fingers.set(id, { id, x: x + width * across, y: y + height * down });
      await touch(type, [...fingers.values()]);
      await page.evaluate(() => new Promise(requestAnimationFrame));
    },
    async lift(id) {
      await touch('touchEnd', [fingers.get(id)]);
      fingers.delete(id);
    },
  };
}

/** Polls until `read` gives something truthy, and returns that. */
export async function eventually(read, what) {
  for (const deadline = Date.now() + PATIENCE; Date.now() < deadline;) {
    const value = await read();
    if (value) return value;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`gave up waiting for ${what}`);
}
