// The double-size pictures in the browser: a screen that draws the game at
// 1× never downloads them; one at twice the pixels fetches them once, draws
// clearly finer than the 1024 × 768 frame enlarged, and keeps them for an
// offline start.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { TABLET } from './browser.mjs';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { PLAY, SITE, desktopShot, load, openGame, startServer, tap, waitForSound } from './game.mjs';

const TABLET_AT_2 = { ...TABLET, deviceScaleFactor: 2 };
const FINER = 1.3;
const ARRIVED = 'loorush log: double-size pictures arrived';

let site, menuShot, stageShot, resultShot;

before(async () => {
  site = await startServer();
  site.server.on('clientError', (error, socket) => socket.destroy());
  // The desktop's 1024 x 768 frames of the same moments, to enlarge.
  const tapPlay = `wait 0.5\ndown ${PLAY.join(' ')}\nwait 0.05\nup ${PLAY.join(' ')}`;
  menuShot = desktopShot('wait 3');
  stageShot = desktopShot(`${tapPlay}\nwait 2.0`);
  resultShot = desktopShot(`${tapPlay}\nwait 5.5`);
});
after(() => new Promise((done) => {
  site.server.closeAllConnections();
  site.server.close(done);
}));

// Every request of the browser to the double-size set: `page` the page's
// own, `network` the service worker's (what it passes on to the server).
function watchDoubleSize(game) {
  const asked = { page: [], network: [] };
  game.browser.context.on('request', (request) => {
    if (request.url().includes('/pictures-2x/')) (request.serviceWorker() ? asked.network : asked.page).push(request.url());
  });
  return asked;
}

async function waitForLine(game, text, from = 0, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  while (!game.console.slice(from).some((line) => line.text.startsWith(text))) {
    if (Date.now() > end) throw new Error(`no console line "${text}" within ${seconds} s`);
    await game.page.waitForTimeout(50);
  }
}

// Two frames drawn since now: what the page shows has caught up.
function framesDrawn(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The cached files of the double-size set, in every cache of the site.
function cachedDoubleSize(page) {
  return page.evaluate(async () => {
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
function laplacianSpread(page, png, enlarge) {
  return page.evaluate(async ({ base64, enlarge }) => {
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
    assert.deepEqual(game.errors, [], 'page errors');
  } finally {
    await game.browser.close();
  }
}

describe('double-size pictures', () => {
  test('a screen at 1x never downloads them', { timeout: 120000 }, async () => {
    const game = await openGame(TABLET, site.url);
    const asked = watchDoubleSize(game);
    await closing(game, async () => {
      const from = game.console.length;
      await tap(game, PLAY);
      await waitForSound(game, / music sound_GamePlay\.ogg$/, from);
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await framesDrawn(game.page);
      assert.deepEqual(asked, { page: [], network: [] });
      assert.deepEqual(await cachedDoubleSize(game.page), []);
      assert.ok(!game.console.some((line) => line.text.startsWith(ARRIVED)));
    });
  });

  test('a screen at 2x draws them finer, and keeps them for an offline start', { timeout: 180000 }, async () => {
    const own = await startServer();  // stopped half-way: the network is off
    own.server.on('clientError', (error, socket) => socket.destroy());
    const game = await openGame(TABLET_AT_2, own.url);
    const asked = watchDoubleSize(game);
    await closing(game, async () => {
      await waitForLine(game, ARRIVED);
      // Each moment against the desktop's frame of it enlarged twice.
      const finerThanEnlarged = async (name, reference) => {
        await framesDrawn(game.page);
        const finer = await laplacianSpread(game.page, await game.page.screenshot(), false) /
                      await laplacianSpread(game.page, reference, true);
        console.log(`# ${name} at ratio 2: ${finer.toFixed(2)}x the spread of the 1024 x 768 frame enlarged`);
        assert.ok(finer >= FINER, `the ${name} is only ${finer.toFixed(2)}x finer`);
      };
      await finerThanEnlarged('menu', menuShot);
      const from = game.console.length;
      await tap(game, PLAY);
      await waitForSound(game, / music sound_GamePlay\.ogg$/, from);
      await game.page.waitForTimeout(2000);  // past the instruction's fly-through, as the desktop's frame
      await finerThanEnlarged('stage', stageShot);
      await waitForSound(game, / effect sound_Failed\.ogg /, from, 30);  // the stage left alone
      await game.page.waitForTimeout(500);
      await finerThanEnlarged('result screen', resultShot);

      // Fetched once each, and handed to the service worker to keep.
      const files = JSON.parse(readFileSync(path.join(SITE, 'pictures-2x/index.json'), 'utf8')).length + 1;
      assert.equal(asked.page.length, files, 'each file of the set fetched once');
      assert.equal(new Set(asked.page).size, files);
      assert.ok(asked.network.length <= files, 'the worker passed each on at most once');
      const end = Date.now() + 30000;
      while ((await cachedDoubleSize(game.page)).length < files) {
        if (Date.now() > end) throw new Error('the service worker did not keep the double-size set');
        await game.page.waitForTimeout(100);
      }

      own.server.closeAllConnections();
      await new Promise((done) => own.server.close(done));
      const again = game.console.length;
      await load(game);
      await waitForLine(game, ARRIVED, again);
      assert.ok(!game.console.slice(again).some((line) => line.text.startsWith('Loo Rush shows its single-size')));
      assert.ok(asked.network.length <= files, 'nothing of the set asked of the network offline');
    });
  });
});
