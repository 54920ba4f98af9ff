// Plays the built site in a browser engine as a child would: touches (or,
// where the engine has none, the mouse) on the canvas at points of the
// game's 1024 x 768 picture (y up, as the game's own scripts give them),
// through the letterbox the page draws it in. Every wait waits for a state
// of the page, never for a fixed time.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import { launch, until } from './engines.mjs';
import { serveSite } from './server.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.LOORUSH_WEB_SITE || path.join(ROOT, 'build/web/site');
const DESKTOP = process.env.LOORUSH_DESKTOP || path.join(ROOT, 'build/release/hosts/desktop/loorush');
const DESIGN = { width: 1024, height: 768 };

// Points of the main menu and the hand-washing stage.
export const PLAY = [520, 280];
export const SOUND_SWITCH = [850, 680];
export const MUSIC_SWITCH = [940, 680];
export const HANDS = [512, 214];

// The site served with the probe in its pages.
export function startServer() {
  return serveSite(SITE, { probe: true });
}

// A fresh browser of `engine` at one device size with the game loaded (its
// menu music started). `address` is added to the site's address.
export async function openGame(engine, device, url, { address = '?trace', ...options } = {}) {
  const game = await openBrowser(engine, device, url, options);
  try {
    await load(game, address);
  } catch (error) {
    await game.browser.close();
    throw error;
  }
  return game;
}

// The same with nothing loaded yet: the browser's first tab, with `url`.
export async function openBrowser(engine, device, url, options = {}) {
  const browser = await launch(engine, device, options);
  try {
    const game = await browser.newTab();
    game.url = url;
    return game;
  } catch (error) {
    await browser.close();
    throw error;
  }
}

// Another tab of the game in the same browser, loaded.
export async function openTab(game) {
  const tab = await game.browser.newTab();
  tab.url = game.url;
  await load(tab);
  return tab;
}

export async function load(game, address = '?trace') {
  await game.refresh();
  const seen = game.console.length;
  await game.goto(game.url + address);
  await waitForSound(game, / music sound_MainMenu\.ogg$/, seen);
}

export function sounds(game, from = 0) {
  return game.console.slice(from)
    .map((line) => line.text)
    .filter((text) => text.startsWith('loorush audio: '))
    .map((text) => text.slice('loorush audio: '.length));
}

// Waits until a sound event logged after console line `from` matches.
export function waitForSound(game, pattern, from = 0, seconds = 30) {
  return until(async () => {
    await game.refresh();
    return sounds(game, from).find((event) => pattern.test(event));
  }, () => `a sound event ${pattern} (heard: ${sounds(game, from).slice(-8).join(' | ')}; ` +
           `the page's last lines: ${game.console.slice(from).slice(-5).map((line) => line.text).join(' | ')}; ` +
           `errors: ${game.errors.join(' | ')})`, seconds);
}

// Waits for a console line that starts with `text`, logged after line `from`.
export function waitForLine(game, text, from = 0, seconds = 30) {
  return until(async () => {
    await game.refresh();
    return game.console.slice(from).find((line) => line.text.startsWith(text));
  }, `a console line "${text}"`, seconds);
}

// Waits until `fn(arg)` is true in the page.
export function waitInPage(game, fn, arg, what, seconds = 30) {
  return until(() => game.evaluate(fn, arg), what, seconds);
}

// Where the picture is on the page, in CSS pixels.
export async function letterbox(game) {
  const { width, height } = await game.viewport();
  const scale = Math.min(width / DESIGN.width, height / DESIGN.height);
  return { x: (width - DESIGN.width * scale) / 2, y: (height - DESIGN.height * scale) / 2,
           width: DESIGN.width * scale, height: DESIGN.height * scale, scale };
}

async function pagePoint(game, [x, y]) {
  const box = await letterbox(game);
  return [box.x + x * box.scale, box.y + (DESIGN.height - y) * box.scale];
}

// A tap at a point of the game's picture.
export async function tap(game, point) {
  await game.tap(await pagePoint(game, point));
}

// The input the engine has for a finger: touch, or the mouse's button.
function fingerType(game) {
  return game.features.touch ? 'touch' : 'mouse';
}

// Rubs the hands back and forth in strokes of about a second until `done()`
// (or at most `seconds`): a stroke cut short (the stage not yet taking
// touches, a finger that slipped) does not end the rubbing. The moves follow
// the wall clock in steps small enough to stay on the hands (which follow
// the finger) however slowly they arrive.
export async function rubHands(game, done, seconds = 10) {
  const [x, y] = HANDS;
  const type = fingerType(game);
  const at = async (dx) => [await pagePoint(game, [x + dx, y])];
  const start = Date.now();
  await game.settled();
  while (Date.now() - start < seconds * 1000 && !(await done())) {
    await game.pointer(type, 'down', await at(0));
    const stroke = Date.now();
    try {
      while (Date.now() - stroke < 1000) {
        await game.pointer(type, 'move', await at(25 * Math.sin((Date.now() - stroke) / 80)));
        await sleep(16);
      }
    } finally {
      await game.pointer(type, 'up', await at(0));
    }
  }
}

// The desktop program's own picture of a moment: `script` lines before a shot,
// in English or the language of `args` (['--lang', 'tr']).
export function desktopShot(script, args = []) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'loorush-shot-'));
  try {
    const shot = path.join(folder, 'shot.png');
    const scriptFile = path.join(folder, 'script.txt');
    writeFileSync(scriptFile, `${script}\nshot ${shot}\n`);
    execFileSync(DESKTOP, ['--headless', '--script', scriptFile, '--data-dir', path.join(folder, 'data'), ...args],
                 { stdio: ['ignore', 'ignore', 'inherit'] });
    return readFileSync(shot);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The mean difference (0 to 255) of the page's picture and a 1024 x 768
// PNG, both scaled down by the browser itself (to 256 x 192 for the whole
// picture); `region` ({ x, y, width, height } in the picture's pixels, from
// its top left) compares a part of them alone.
export async function differenceFrom(game, png, region = { x: 0, y: 0, ...DESIGN }) {
  const screenshot = await game.screenshot();
  const box = await letterbox(game);
  return game.evaluate(async ({ shot, reference, box, region }) => {
    const size = [Math.max(1, Math.round(region.width / 4)), Math.max(1, Math.round(region.height / 4))];
    const pixels = async (base64, crop) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = size;
      const context = canvas.getContext('2d');
      context.drawImage(image, crop[0], crop[1], crop[2], crop[3], 0, 0, size[0], size[1]);
      return context.getImageData(0, 0, size[0], size[1]).data;
    };
    const ratio = (await createImageBitmap(await (await fetch('data:image/png;base64,' + shot)).blob())).width / innerWidth;
    const onPage = [(box.x + region.x * box.scale) * ratio, (box.y + region.y * box.scale) * ratio,
                    region.width * box.scale * ratio, region.height * box.scale * ratio];
    const a = await pixels(shot, onPage);
    const b = await pixels(reference, [region.x, region.y, region.width, region.height]);
    let sum = 0;
    for (let i = 0; i < a.length; i += 4) {
      sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
    }
    return sum / (3 * size[0] * size[1]);
  }, { shot: screenshot.toString('base64'), reference: png.toString('base64'), box, region });
}
