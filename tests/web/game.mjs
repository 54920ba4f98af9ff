// Plays the built site in Debian's chromium as a child would: touches on the
// canvas at points of the game's 1024 x 768 picture (y up, as the game's own
// scripts give them), through the letterbox the page draws it in.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './browser.mjs';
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

export async function startServer() {
  return serveSite(SITE);
}

// A fresh browser at one device size with the game loaded (its menu music
// started); `console` has every console line, the trace's among them.
// `initScript` runs in the page before the page's own scripts.
export async function openGame(device, url, initScript) {
  const game = await openBrowser(device, url, initScript);
  await load(game);
  return game;
}

// The same with nothing loaded yet.
export async function openBrowser(device, url, initScript) {
  const browser = await launch(device);
  const page = browser.context.pages()[0] || await browser.context.newPage();
  if (initScript) await page.addInitScript(initScript);
  return watch({ browser, page, url });
}

// Another tab of the game in the same browser, loaded.
export async function openTab(game) {
  const tab = watch({ browser: game.browser, page: await game.browser.context.newPage(), url: game.url });
  await load(tab);
  return tab;
}

function watch(game) {
  Object.assign(game, { console: [], errors: [] });
  game.page.on('console', (message) => game.console.push({ type: message.type(), text: message.text() }));
  game.page.on('pageerror', (error) => game.errors.push(error.message));
  return game;
}

export async function load(game) {
  const seen = game.console.length;
  await game.page.goto(game.url + '?trace');
  await waitForSound(game, / music sound_MainMenu\.ogg$/, seen);
}

export function sounds(game, from = 0) {
  return game.console.slice(from)
    .map((line) => line.text)
    .filter((text) => text.startsWith('loorush audio: '))
    .map((text) => text.slice('loorush audio: '.length));
}

// Waits until a sound event logged after console line `from` matches.
export async function waitForSound(game, pattern, from = 0, seconds = 15) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = sounds(game, from).find((event) => pattern.test(event));
    if (found) return found;
    if (Date.now() > end) throw new Error(`no sound event ${pattern} within ${seconds} s; heard: ${sounds(game, from).join(' | ')}`);
    await game.page.waitForTimeout(50);
  }
}

// Where the picture is on the page, in CSS pixels.
export async function letterbox(page) {
  const { width, height } = page.viewportSize();
  const scale = Math.min(width / DESIGN.width, height / DESIGN.height);
  return { x: (width - DESIGN.width * scale) / 2, y: (height - DESIGN.height * scale) / 2,
           width: DESIGN.width * scale, height: DESIGN.height * scale, scale };
}

async function pagePoint(page, [x, y]) {
  const box = await letterbox(page);
  return { x: box.x + x * box.scale, y: box.y + (DESIGN.height - y) * box.scale };
}

async function touch(game, type, points) {
  if (!game.cdp) game.cdp = await game.browser.context.newCDPSession(game.page);
  await game.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

export async function tap(game, point) {
  const p = await pagePoint(game.page, point);
  await touch(game, 'touchStart', [p]);
  await game.page.waitForTimeout(50);
  await touch(game, 'touchEnd', []);
}

// One finger from `from` to `to`, a move every frame for `seconds`.
export async function drag(game, from, to, seconds) {
  const steps = Math.round(seconds * 60);
  await touch(game, 'touchStart', [await pagePoint(game.page, from)]);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch(game, 'touchMove', [await pagePoint(game.page, [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t])]);
    await game.page.waitForTimeout(16);
  }
  await touch(game, 'touchEnd', []);
}

// Rubs the hands back and forth for `seconds`.
export async function rubHands(game, seconds) {
  const [x, y] = HANDS;
  const p = async (dx) => pagePoint(game.page, [x + dx, y]);
  await touch(game, 'touchStart', [await p(0)]);
  const steps = Math.round(seconds * 60);
  for (let i = 0; i < steps; ++i) {
    await touch(game, 'touchMove', [await p(60 * Math.sin(i / 6))]);
    await game.page.waitForTimeout(16);
  }
  await touch(game, 'touchEnd', []);
}

// The desktop program's own picture of a moment: `script` lines before a shot,
// in English or the language of `args` (['--lang', 'tr']).
export function desktopShot(script, args = []) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'loorush-shot-'));
  const shot = path.join(folder, 'shot.png');
  const scriptFile = path.join(folder, 'script.txt');
  writeFileSync(scriptFile, `${script}\nshot ${shot}\n`);
  execFileSync(DESKTOP, ['--headless', '--script', scriptFile, '--data-dir', path.join(folder, 'data'), ...args],
               { stdio: ['ignore', 'ignore', 'inherit'] });
  return readFileSync(shot);
}

// The mean difference (0 to 255) of the page's picture and a 1024 x 768
// PNG, both scaled down to 256 x 192 by the browser itself.
export async function differenceFrom(game, png) {
  const screenshot = await game.page.screenshot();
  const box = await letterbox(game.page);
  return game.page.evaluate(async ({ shot, reference, box }) => {
    const pixels = async (base64, crop) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(256, 192);
      const context = canvas.getContext('2d');
      const ratio = image.width / window.innerWidth;
      const c = crop ? [crop.x * ratio, crop.y * ratio, crop.width * ratio, crop.height * ratio]
                     : [0, 0, image.width, image.height];
      context.drawImage(image, c[0], c[1], c[2], c[3], 0, 0, 256, 192);
      return context.getImageData(0, 0, 256, 192).data;
    };
    const a = await pixels(shot, box);
    const b = await pixels(reference, null);
    let sum = 0;
    for (let i = 0; i < a.length; i += 4) {
      sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
    }
    return sum / (3 * 256 * 192);
  }, { shot: screenshot.toString('base64'), reference: png.toString('base64'), box });
}
