// Loads the join page in a real browser and takes a seat, once for every line on its input: "URL PATIENCE_MS NICKNAME".
// It says "ready" once the browser runs, then answers each line with one of its own: the seconds from the start of the
// load to the seat, or "failed" and what went wrong. Each load has a fresh profile, as a phone that never came before.
import { createRequire } from 'node:module';
import { createInterface } from 'node:readline';

const require = createRequire(new URL('../../tests/browser/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  chromiumSandbox: process.getuid() !== 0, // the sandbox cannot run as root
});
process.stdout.write('ready\n');

for await (const line of createInterface({ input: process.stdin })) {
  const [url, patience, ...words] = line.split(' ');
  const nickname = words.join(' ');
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const start = performance.now();
  const left = () => ({ timeout: Math.max(1, start + Number(patience) - performance.now()) });
  try {
    await page.goto(url, left());
    await page.fill('#entry', nickname, left());
    await page.tap('form .primary', left());
    await page.locator('.nickname', { hasText: nickname }).waitFor(left());
    process.stdout.write(`${((performance.now() - start) / 1000).toFixed(3)}\n`);
  } catch (error) {
    process.stdout.write(`failed ${error.message.split('\n')[0]}\n`);
  }
  await context.close();
}
await browser.close();
