import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { BUILD, eventually } from './phone.js';

const COMMANDS = {
  palisk: (folder, port) => ['--headless', '--bind', '127.0.0.1', '--data-dir', folder, '--port', port],
  phone_rig: (folder, port) => [folder, port],
};

async function freePort() {
  const server = createServer().listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  await once(server.close(), 'close');
  return port;
}

/** A built program with a data folder and a port of its own, both kept over restarts and gone after the test. */
export class RunningGame {
  #command;
  #process;
  #output;

  static async start(testContext, program, ...options) {
    const game = new RunningGame();
    const folder = mkdtempSync(`${tmpdir()}/palisk-`);
    game.#command = [`${BUILD}/${program}`, [...COMMANDS[program](folder, `${await freePort()}`), ...options]];
    testContext.after(() => {
      game.#process.kill('SIGKILL');
      rmSync(folder, { recursive: true, maxRetries: 3 });
    });
    await game.launch();
    return game;
  }

  async launch() {
    this.#output = '';
    this.#process = spawn(...this.#command);
    for (const stream of [this.#process.stdout, this.#process.stderr]) stream.on('data', (text) => (this.#output += text));
    [this.joinUrl] = await this.printed(/http:\S+/);
  }

  async stop() {
    this.#process.kill('SIGTERM');
    const [code] = await once(this.#process, 'exit');
    assert.equal(code, 0, this.#output);
    assert.doesNotMatch(this.#output, /fault/i);
  }

  hasPrinted(pattern) {
    return this.#output.match(pattern);
  }

  printed(pattern) {
    return eventually(() => this.hasPrinted(pattern), `${pattern} in the terminal`);
  }

  type(line) {
    this.#process.stdin.write(`${line}\n`);
  }
}
