import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { randomInt } from 'node:crypto';
import { once } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { BUILD, eventually } from './phone.js';

/** Below the ports that the system hands out, so that nothing takes it while the game restarts. */
async function freePort() {
  const port = randomInt(20_000, 30_000);
  const server = createServer().listen(port, '127.0.0.1');
  const free = await once(server, 'listening').then(() => true, () => false);
  if (!free) return freePort();
  await once(server.close(), 'close');
  return port;
}

/** The game, headless, with a data folder and a port of its own: both kept over restarts and gone after the test. */
export class RunningGame {
  #options;
  #process;
  #ended;
  #output;

  static async start(testContext, title) {
    const game = new RunningGame();
    const folder = mkdtempSync(`${tmpdir()}/palisk-`);
    testContext.after(async () => {
      game.#process?.kill('SIGKILL');
      await game.#ended;
      rmSync(folder, { recursive: true });
    });
    // Another program on this machine may take the port between the look and the game's start: then another one.
    for (let tries = 1; ; ++tries) {
      game.#options = ['--headless', '--verbose', '--title', title, '--data-dir', folder];
      game.#options.push('--bind', '127.0.0.1', '--port', `${await freePort()}`);
      try {
        await game.launch();
        return game;
      } catch (error) {
        if (tries === 5 || !game.hasPrinted(/cannot listen for phones/)) throw error;
        await game.#ended;
      }
    }
  }

  async launch() {
    this.#output = '';
    this.#process = spawn(`${BUILD}/palisk`, this.#options);
    this.#ended = once(this.#process, 'close');
    for (const stream of [this.#process.stdout, this.#process.stderr]) stream.on('data', (text) => (this.#output += text));
    [this.joinUrl] = await this.printed(/(?<=To join, open )\S+(?= )/);
  }

  async stop() {
    this.#process.kill('SIGTERM');
    const [code] = await this.#ended;
    assert.equal(code, 0, this.#output);
    assert.equal(this.hasPrinted(/.*\bfault\b.*/i)?.[0], undefined);
  }

  hasPrinted(pattern) {
    return this.#output.match(pattern);
  }

  printed(pattern) {
    return eventually(() => {
      assert.equal(this.#process.exitCode ?? this.#process.signalCode, null, this.#output);
      return this.hasPrinted(pattern);
    }, `${pattern} in the terminal`);
  }

  /** The title menu reads no phone during its intro. */
  menuIsReady() {
    return this.printed(/MenuPanelScript. SkipSequence/);
  }

  type(line) {
    this.#process.stdin.write(`${line}\n`);
  }
}
