// The browser version in the language of its address (?lang=) or of the
// browser: the grown-ups' gate as the desktop program draws it in that
// language and asking in its words, only that language's own pictures
// downloaded, those kept for an offline start, and the manifest in that language.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { TABLET } from './browser.mjs';
import { desktopShot, letterbox, openBrowser, startServer, tap, waitForSound } from './game.mjs';

const MORE_GAMES = [170, 345];
// The gate's title on its board, in the picture's pixels from the top left:
// it lies on the board, so nothing behind it moves.
const GATE_TITLE = { x: 250, y: 88, width: 524, height: 70 };
const ASKS = "loorush log: Grown-ups' gate asks: ";

let server, url;
const gates = {};

before(async () => {
  ({ server, url } = await startServer());
  for (const lang of ['en', 'de', 'tr']) {
    gates[lang] = desktopShot(`wait 1\ndown ${MORE_GAMES.join(' ')}\nup ${MORE_GAMES.join(' ')}\nwait 1.5`,
                              ['--lang', lang]);
  }
});
after(() => server.close());

// A fresh browser at the tablet's size (`locale` its language) on `query`,
// noting every picture it asks for; the gate shown.
async function visit(query, locale, body, serverUrl = url) {
  const game = await openBrowser({ ...TABLET, ...(locale ? { locale } : {}) }, serverUrl);
  game.pictures = [];
  game.page.on('request', (request) => {
    const name = new URL(request.url()).pathname;
    if (name.includes('/pictures-')) game.pictures.push(name);
  });
  try {
    await showGate(game, query);
    await body(game);
    assert.deepEqual(game.errors, [], 'page errors');
  } finally {
    await game.browser.close();
  }
}

// Loads the page, waits for the menu, opens the gate; the gate's question words.
async function showGate(game, query) {
  const from = game.console.length;
  await game.page.goto(game.url + '?trace' + query);
  await waitForSound(game, / music sound_MainMenu\.ogg$/, from, 30);
  const end = Date.now() + 30000;
  for (let tapped = 0; ; await game.page.waitForTimeout(100)) {
    const line = game.console.slice(from).find((l) => l.text.startsWith(ASKS));
    if (line) {
      await game.page.waitForTimeout(1500);  // as the desktop's shot, once the board is still
      return line.text.slice(ASKS.length).split(', ');
    }
    if (Date.now() > end) throw new Error('no gate was shown');
    if (Date.now() > tapped + 5000) {  // a tap the page missed is tapped again
      await tap(game, MORE_GAMES);
      tapped = Date.now();
    }
  }
}

// The mean difference (0 to 255) of the gate's title on the page and in a
// desktop shot of 1024 x 768, both scaled by the browser to the same size.
async function titleDifference(game, png) {
  const screenshot = await game.page.screenshot();
  const box = await letterbox(game.page);
  return game.page.evaluate(async ({ shot, reference, box, title }) => {
    const pixels = async (base64, scale, x0, y0) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(title.width, title.height);
      const context = canvas.getContext('2d');
      const ratio = image.width / (scale ? window.innerWidth : 1024);
      const s = (scale || 1) * ratio;
      context.drawImage(image, (x0 + title.x * (scale || 1)) * ratio, (y0 + title.y * (scale || 1)) * ratio,
                        title.width * s, title.height * s, 0, 0, title.width, title.height);
      return context.getImageData(0, 0, title.width, title.height).data;
    };
    const a = await pixels(shot, box.scale, box.x, box.y);
    const b = await pixels(reference, 0, 0, 0);
    let sum = 0;
    for (let i = 0; i < a.length; i += 4) {
      sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
    }
    return sum / (3 * title.width * title.height);
  }, { shot: screenshot.toString('base64'), reference: png.toString('base64'), box, title: GATE_TITLE });
}

// The page's gate is the desktop's gate in `lang`, and not the others'.
async function assertGateIn(game, lang) {
  const own = await titleDifference(game, gates[lang]);
  for (const other of Object.keys(gates).filter((l) => l !== lang)) {
    const theirs = await titleDifference(game, gates[other]);
    assert.ok(own * 3 < theirs, `the gate's title is closer to ${other} (${theirs}) than to ${lang} (${own})`);
  }
}

// The language folders of the pictures asked for.
function foldersOf(pictures) {
  return [...new Set(pictures.map((name) => name.split('/').slice(-2, -1)[0]))];
}

// The manifest the page links, and the English one, as the browser reads them.
async function manifests(game) {
  return game.page.evaluate(async () => {
    const read = async (href) => (await fetch(href)).json();
    const link = document.querySelector('link[rel="manifest"]').getAttribute('href');
    return { link, own: await read(link), english: await read('manifest.webmanifest'),
             lang: document.documentElement.lang };
  });
}

test('?lang=tr plays in Turkish and downloads only the Turkish pictures', () => visit('&lang=tr', null, async (game) => {
  await assertGateIn(game, 'tr');
  assert.deepEqual(foldersOf(game.pictures), ['tr']);
  // Installed from here, it is described in Turkish; all else is the English manifest's.
  const { link, own, english, lang } = await manifests(game);
  assert.equal(link, 'manifest.tr.webmanifest');
  assert.equal(lang, 'tr');
  assert.equal(own.description, 'Küçük çocuklar için tuvalet hijyeni üzerine hızlı mini oyunlar.');
  assert.deepEqual({ ...own, description: english.description }, english);
}));

test('a German browser plays in German', () => visit('', 'de-DE', async (game) => {
  assert.deepEqual(await game.page.evaluate(() => navigator.languages), ['de-DE']);
  await assertGateIn(game, 'de');
  assert.deepEqual(foldersOf(game.pictures), ['de']);
}));

test('an unknown ?lang plays in the browser\'s own language and says so', () => visit('&lang=xx', null, async (game) => {
  await assertGateIn(game, 'en');
  assert.deepEqual(game.pictures, []);
  assert.ok(game.console.some((line) => line.text === 'Loo Rush does not speak "xx"'));
  assert.equal((await manifests(game)).link, 'manifest.webmanifest');
}));

test('a German first visit starts again offline in German', async () => {
  const own = await startServer();  // stopped half-way: the network is off
  await visit('', 'de-DE', async (game) => {
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    // The worker keeps the pictures this visit used: wait until it has them all.
    const end = Date.now() + 30000;
    while (!await game.page.evaluate(async () => {
      const kept = await Promise.all(self.loorushLanguagePictures.de.map((name) => caches.match(name)));
      return kept.every((response) => response !== undefined);
    })) {
      if (Date.now() > end) throw new Error('the service worker did not keep the German pictures');
      await game.page.waitForTimeout(200);
    }
    own.server.closeAllConnections();
    await new Promise((done) => own.server.close(done));
    const words = await showGate(game, '');
    await assertGateIn(game, 'de');
    assert.ok(words.every((word) => ['null', 'eins', 'zwei', 'drei', 'vier', 'fünf', 'sechs', 'sieben', 'acht',
                                     'neun'].includes(word)), words.join(', '));
  }, own.url);
});
