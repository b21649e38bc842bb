// The native program: in tmux for its screen, and with redirected streams for
// its printer bytes and template files.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { tmuxKeyArguments } from './keys.mjs';

export function nativeProgram() {
  const path = process.env.CANOPEX_NATIVE;
  if (!path) throw new Error('CANOPEX_NATIVE names no native program');
  return resolve(path);
}

export function scratchFolder(name) {
  return mkdtempSync(join(tmpdir(), `canopex-${name}-`));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The native program on a real terminal: a tmux server of its own, 80 x 25,
// stopped by its process id when the test is done with it.
export class NativeTerminal {
  constructor(args = []) {
    this.socket = `canopex-web-${process.pid}-${NativeTerminal.count = (NativeTerminal.count ?? 0) + 1}`;
    this.folder = scratchFolder('native-terminal');
    const command = [nativeProgram(), ...args].map((a) => `'${a.replaceAll("'", "'\\''")}'`).join(' ');
    // The shell waits after the program, so that its last screen stays.
    this.tmux('-f', '/dev/null', 'new-session', '-d', '-x', '80', '-y', '25', '-s', 'run', '-c', this.folder,
      `${command}; sleep 600`);
    this.serverPid = Number(this.tmux('display-message', '-p', '-t', 'run', '#{pid}').trim());
  }

  tmux(...args) {
    return execFileSync('tmux', ['-u', '-L', this.socket, ...args], { encoding: 'utf8', env: { ...process.env, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' } });
  }

  async type(steps) {
    for (const step of steps) {
      if (step.pause !== undefined) await sleep(step.pause);
      else this.tmux('send-keys', '-t', 'run', ...tmuxKeyArguments(step));
    }
  }

  capture() {
    const rows = this.tmux('capture-pane', '-p', '-t', 'run').split('\n').slice(0, 25);
    const [x, y] = this.tmux('display-message', '-p', '-t', 'run', '#{cursor_x} #{cursor_y}').trim().split(' ').map(Number);
    return { rows, cursor: { row: y + 1, column: x + 1 } };
  }

  // The screen once it has not changed for a while: the program is waiting.
  async settled(quiet = 400, timeout = 15000) {
    const end = Date.now() + timeout;
    let last = JSON.stringify(this.capture());
    let since = Date.now();
    while (Date.now() < end) {
      await sleep(50);
      const now = JSON.stringify(this.capture());
      if (now !== last) {
        last = now;
        since = Date.now();
      } else if (Date.now() - since >= quiet) {
        break;
      }
    }
    return JSON.parse(last);
  }

  stop() {
    try {
      if (this.serverPid > 0) process.kill(this.serverPid, 'SIGTERM');
    } catch {
      // already gone
    }
    rmSync(this.folder, { recursive: true, force: true });
  }
}

// A run with both streams redirected: what it wrote, and its status.
export function nativeRun(input, args, cwd) {
  const result = spawnSync(nativeProgram(), args, { input, cwd, env: { ...process.env, LANG: 'C.UTF-8' } });
  if (result.error) throw new Error(`${nativeProgram()} did not run: ${result.error.message}`);
  return { status: result.status, stdout: result.stdout, stderr: result.stderr.toString() };
}
