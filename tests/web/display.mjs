// A private desktop for the browsers that need one (Firefox and WebKitGTK
// draw only in a window), one per test process so that parallel test files
// never share one: Xvfb on a display number the server picks itself,
// openbox on it (a focused window, which full screen needs), and a
// PulseAudio server whose speakers are a null sink (sound runs and is
// heard by the page, silently).
import { execFile, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { until } from './wait.mjs';

const run = promisify(execFile);
const children = [];
const folder = mkdtempSync(path.join(os.tmpdir(), 'loorush-desktop-'));
let started = null;

// Every server (and each browser's process group, see engines.mjs) ends
// with this process: a signal ends it through its exit handlers too.
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => process.exit(128 + os.constants.signals[signal]));
}
process.on('exit', () => {
  for (const child of children) {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // Already gone.
    }
  }
  rmSync(folder, { recursive: true, force: true });
});

// Runs a program in the process group this shell leads, and ends the whole
// group once the process given first has gone, however it ended.
const GROUP_WATCH = `parent=$1; shift
"$@" &
while kill -0 "$parent" 2>/dev/null; do sleep 1; done
kill -KILL 0`;

// Spawns `program` in a process group of its own (the child's pid is the
// group's), which ends once this process has gone, even by SIGKILL.
export function spawnWatched(program, args, options) {
  return spawn('sh', ['-c', GROUP_WATCH, 'watched', String(process.pid), program, ...args], { ...options, detached: true });
}

function start(program, args, env = process.env) {
  const child = spawnWatched(program, args, { stdio: ['ignore', 'ignore', 'pipe'], env });
  child.errors = '';
  child.stderr.on('data', (data) => { child.errors = (child.errors + data).slice(-2000); });
  child.on('error', (error) => { child.errors += error.message; });
  children.push(child);
  return child;
}

// Drops the hold a ready server has on this process.
function release(child) {
  child.unref();
  child.stderr.unref?.();
}

function startXvfb() {
  return new Promise((resolve, reject) => {
    const server = spawnWatched('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp', '-noreset'],
                                { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    children.push(server);
    let number = '', errors = '';
    server.on('error', (error) => reject(new Error(`Xvfb did not start: ${error.message}`)));
    server.stderr.on('data', (data) => { errors += data; });
    server.stdio[3].on('error', () => {});
    server.stdio[3].on('data', (data) => {
      number += data;
      if (!number.includes('\n')) return;
      release(server);
      server.stdio[3].unref?.();
      resolve(':' + number.trim());
    });
    server.on('exit', (code, signal) => reject(new Error(`Xvfb ended (${code ?? signal}) before it was ready: ${errors}`)));
  });
}

async function startOpenbox(display) {
  const env = { ...process.env, DISPLAY: display, HOME: folder };
  const openbox = start('openbox', [], env);
  await until(async () => {
    if (openbox.exitCode !== null) throw new Error(`openbox ended: ${openbox.errors}`);
    const { stdout } = await run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env });
    return stdout.includes('window id');
  }, 'openbox manages the display');
  release(openbox);
}

async function startPulseAudio() {
  const home = path.join(folder, 'pulse');
  const socket = path.join(home, 'native');
  const env = { ...process.env, HOME: home, XDG_RUNTIME_DIR: home, XDG_CONFIG_HOME: home };
  const pulse = start('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--disable-shm=yes',
                                     '--load=module-null-sink sink_name=speakers',
                                     `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`], env);
  const server = `unix:${socket}`;
  await until(async () => {
    if (pulse.exitCode !== null) throw new Error(`pulseaudio ended: ${pulse.errors}`);
    if (!existsSync(socket)) return false;
    await run('pactl', ['info'], { env: { ...process.env, PULSE_SERVER: server } });
    return true;
  }, 'PulseAudio answers');
  release(pulse);
  return server;
}

// Resolves with the environment a browser runs in there:
// { DISPLAY, PULSE_SERVER }.
export function desktop() {
  started ??= (async () => {
    const display = await startXvfb();
    const [, pulse] = await Promise.all([startOpenbox(display), startPulseAudio()]);
    return { DISPLAY: display, PULSE_SERVER: pulse };
  })();
  return started;
}
