// Loads the join page in a real browser and takes a seat, as its input asks, one line at a time:
//   "join URL PATIENCE_MS NICKNAME"  a phone that never came before, in a fresh profile closed once it is seated;
//   "keep URL PATIENCE_MS NICKNAME"  the same, but the page stays, seated, until "leave";
//   "reload PATIENCE_MS"             the kept page reloads, and waits to be back in its seat;
//   "leave"                          the kept page closes, as a tab that is closed.
// It says "ready" once the browser runs, then answers each line with one of its own: the seconds from the start of the
// load to the seat, or "failed" and what went wrong; "left" to a leave.
import { createRequire } from 'node:module';
import { createInterface } from 'node:readline';

const require = createRequire(new URL('../../tests/browser/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  chromiumSandbox: process.getuid() !== 0, // the sandbox cannot run as root
});
process.stdout.write('ready\n');

const newPhone = () => browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
let kept = null; // { context, page, nickname }

/** Runs `steps` within the patience, answering with the seconds that they took or why they failed. */
async function timed(patience, steps) {
  const start = performance.now();
  const left = () => ({ timeout: Math.max(1, start + Number(patience) - performance.now()) });
  try {
    await steps(left);
    return ((performance.now() - start) / 1000).toFixed(3);
  } catch (error) {
    return `failed ${error.message.split('\n')[0]}`;
  }
}

/** The name form, typed and sent, and then the bar that only a seated phone shows. */
async function join(page, url, nickname, left) {
  await page.goto(url, left());
  await page.fill('#entry', nickname, left());
  await page.tap('form .primary', left());
  await seated(page, nickname, left);
}

const seated = (page, nickname, left) => page.locator('.bar .nickname', { hasText: nickname }).waitFor(left());

/** What a page that got no seat shows, and the requests that it is still waiting for or that failed. */
async function whatItShows(page, unfinished) {
  const text = await page.locator('body').innerText({ timeout: 1000 }).catch(() => '');
  const requests = [...unfinished].map((request) => {
    const failure = request.failure()?.errorText;
    return `${new URL(request.url()).pathname}${failure ? ` (${failure})` : ''}`;
  });
  return ` (it shows "${text.replace(/\s+/g, ' ').trim().slice(0, 120)}"; unfinished: ${requests.join(', ') || 'none'})`;
}

async function leave() {
  await kept?.context.close();
  kept = null;
}

for await (const line of createInterface({ input: process.stdin })) {
  const [verb, ...rest] = line.split(' ');
  if (verb === 'join' || verb === 'keep') {
    const [url, patience, ...words] = rest;
    const nickname = words.join(' ');
    if (verb === 'keep') await leave();
    const context = await newPhone();
    const page = await context.newPage();
    const unfinished = new Set();
    page.on('request', (request) => unfinished.add(request));
    page.on('requestfinished', (request) => unfinished.delete(request));
    const answer = await timed(patience, (left) => join(page, url, nickname, left));
    process.stdout.write(`${answer}${answer.startsWith('failed') ? await whatItShows(page, unfinished) : ''}\n`);
    if (verb === 'keep') kept = { context, page, nickname };
    else await context.close();
  } else if (verb === 'reload') {
    const [patience] = rest;
    const answer = kept
      ? await timed(patience, async (left) => {
        // Once the new page is committed to, the old one's bar is gone: what shows the seat is the new page's.
        await kept.page.reload({ waitUntil: 'commit', ...left() });
        await seated(kept.page, kept.nickname, left);
      })
      : 'failed no page is kept';
    process.stdout.write(`${answer}\n`);
  } else if (verb === 'leave') {
    await leave();
    process.stdout.write('left\n');
  } else {
    process.stdout.write(`failed no such order: ${verb}\n`);
  }
}
await leave();
await browser.close();
