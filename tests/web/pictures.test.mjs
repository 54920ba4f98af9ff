// The double-size pictures in the browser: a screen that draws the game at
// 1× never downloads them; one at twice the pixels fetches them once, draws
// clearly finer than the 1024 × 768 frame enlarged, and keeps them for an
// offline start.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { TABLET, until } from './engines.mjs';
import { PLAY, SITE, desktopShot, load, openBrowser, startServer, tap, waitForLine, waitForSound } from './game.mjs';
import { stopServer } from './server.mjs';

// In chromium, whose requests (the page's and the service worker's) playwright lists.
const ENGINE = 'chromium';
const TABLET_AT_2 = { ...TABLET, ratio: 2 };
const FINER = 1.3;
const ARRIVED = 'loorush log: double-size pictures arrived';

let site, menuShot, stageShot, resultShot;

before(async () => {
  site = await startServer();
  // The desktop's 1024 x 768 frames of the same moments, to enlarge.
  const tapPlay = `wait 0.5\ndown ${PLAY.join(' ')}\nwait 0.05\nup ${PLAY.join(' ')}`;
  menuShot = desktopShot('wait 3');
  stageShot = desktopShot(`${tapPlay}\nwait 2.0`);
  resultShot = desktopShot(`${tapPlay}\nwait 5.5`);
});
after(() => stopServer(site.server));

// Every request of the browser to the double-size set: `page` the page's
// own, `network` the service worker's (what it passes on to the server).
function watchDoubleSize(game) {
  const asked = { page: [], network: [] };
  game.browser.context.on('request', (request) => {
    if (request.url().includes('/pictures-2x/')) (request.serviceWorker() ? asked.network : asked.page).push(request.url());
  });
  return asked;
}

// The cached files of the double-size set, in every cache of the site.
function cachedDoubleSize(game) {
  return game.evaluate(async () => {
    const found = [];
    for (const name of await caches.keys()) {
      for (const request of await (await caches.open(name)).keys()) {
        if (request.url.includes('/pictures-2x/')) found.push(request.url);
      }
    }
    return found;
  });
}

// The spread of a Laplacian filter's output over the picture's luminance;
// `enlarge` draws it twice its size first, smoothed, as a screen enlarges it.
function laplacianSpread(game, png, enlarge) {
  return game.evaluate(async ({ base64, enlarge }) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
    const scale = enlarge ? 2 : 1;
    const width = image.width * scale, height = image.height * scale;
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = true;
    context.drawImage(image, 0, 0, width, height);
    const data = context.getImageData(0, 0, width, height).data;
    const lum = new Float32Array(width * height);
    for (let i = 0; i < lum.length; ++i) lum[i] = 0.299 * data[4 * i] + 0.587 * data[4 * i + 1] + 0.114 * data[4 * i + 2];
    let sum = 0, squares = 0, count = 0;
    for (let y = 1; y + 1 < height; ++y) {
      for (let x = 1; x + 1 < width; ++x) {
        const i = y * width + x;
        const v = 4 * lum[i] - lum[i - 1] - lum[i + 1] - lum[i - width] - lum[i + width];
        sum += v;
        squares += v * v;
        ++count;
      }
    }
    const mean = sum / count;
    return Math.sqrt(squares / count - mean * mean);
  }, { base64: png.toString('base64'), enlarge });
}

async function closing(game, body) {
  try {
    await body();
    await game.refresh();
    assert.deepEqual(game.errors, [], 'page errors');
  } finally {
    await game.browser.close();
  }
}

describe('double-size pictures', () => {
  test('a screen at 1x never downloads them', { timeout: 120000 }, async () => {
    const game = await openBrowser(ENGINE, TABLET, site.url);
    const asked = watchDoubleSize(game);  // from the first request on
    await load(game);
    await closing(game, async () => {
      await game.refresh();
      const from = game.console.length;
      await tap(game, PLAY);
      await waitForSound(game, / music sound_GamePlay\.ogg$/, from);
      await game.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await game.twoFrames();
      assert.deepEqual(asked, { page: [], network: [] });
      assert.deepEqual(await cachedDoubleSize(game), []);
      assert.ok(!game.console.some((line) => line.text.startsWith(ARRIVED)));
    });
  });

  test('a screen at 2x draws them finer, and keeps them for an offline start', { timeout: 180000 }, async () => {
    const own = await startServer();  // stopped half-way: the network is off
    const game = await openBrowser(ENGINE, TABLET_AT_2, own.url);
    const asked = watchDoubleSize(game);  // from the first request on
    await load(game);
    await closing(game, async () => {
      await waitForLine(game, ARRIVED);
      // Each moment against the desktop's frame of it enlarged twice.
      const finerThanEnlarged = async (name, reference) => {
        await game.twoFrames();
        const finer = await laplacianSpread(game, await game.screenshot(), false) /
                      await laplacianSpread(game, reference, true);
        console.log(`# ${name} at ratio 2: ${finer.toFixed(2)}x the spread of the 1024 x 768 frame enlarged`);
        assert.ok(finer >= FINER, `the ${name} is only ${finer.toFixed(2)}x finer`);
      };
      await finerThanEnlarged('menu', menuShot);
      await game.refresh();
      const from = game.console.length;
      await tap(game, PLAY);
      await waitForSound(game, / music sound_GamePlay\.ogg$/, from);
      await sleep(2000);  // past the instruction's fly-through, as the desktop's frame
      await finerThanEnlarged('stage', stageShot);
      await waitForSound(game, / effect sound_Failed\.ogg /, from, 30);  // the stage left alone
      await sleep(500);
      await finerThanEnlarged('result screen', resultShot);

      // Fetched once each, and handed to the service worker to keep.
      const files = JSON.parse(readFileSync(path.join(SITE, 'pictures-2x/index.json'), 'utf8')).length + 1;
      assert.equal(asked.page.length, files, 'each file of the set fetched once');
      assert.equal(new Set(asked.page).size, files);
      assert.ok(asked.network.length <= files, 'the worker passed each on at most once');
      await until(async () => (await cachedDoubleSize(game)).length >= files, 'the service worker kept the double-size set');

      await stopServer(own.server);
      await game.refresh();
      const again = game.console.length;
      await load(game);
      await waitForLine(game, ARRIVED, again);
      assert.ok(!game.console.slice(again).some((line) => line.text.startsWith('Loo Rush shows its single-size')));
      assert.ok(asked.network.length <= files, 'nothing of the set asked of the network offline');
    });
  });
});
