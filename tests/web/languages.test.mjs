// The browser version in the language of its address (?lang=) or of the
// browser: the grown-ups' gate as the desktop program draws it in that
// language and asking in its words, only that language's own pictures
// downloaded, those kept for an offline start, and the manifest in that language.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { TABLET, until } from './engines.mjs';
import { desktopShot, differenceFrom, openBrowser, startServer, tap, waitForSound } from './game.mjs';
import { stopServer } from './server.mjs';

// In chromium, whose requests playwright lists for the pictures' check.
const ENGINE = 'chromium';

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
after(() => stopServer(server));

// A fresh browser at the tablet's size (`locale` its language) on `query`,
// noting every picture it asks for; the gate shown.
async function visit(query, locale, body, serverUrl = url) {
  const game = await openBrowser(ENGINE, { ...TABLET, ...(locale ? { locale } : {}) }, serverUrl);
  game.pictures = [];
  game.page.on('request', (request) => {
    const name = new URL(request.url()).pathname;
    if (name.includes('/pictures-')) game.pictures.push(name);
  });
  try {
    await showGate(game, query);
    await body(game);
    await game.refresh();
    assert.deepEqual(game.errors, [], 'page errors');
  } finally {
    await game.browser.close();
  }
}

// Loads the page, waits for the menu, opens the gate; the gate's question words.
async function showGate(game, query) {
  await game.refresh();
  const from = game.console.length;
  await game.goto(game.url + '?trace' + query);
  await waitForSound(game, / music sound_MainMenu\.ogg$/, from, 30);
  await tap(game, MORE_GAMES);
  const line = await until(async () => {
    await game.refresh();
    return game.console.slice(from).find((l) => l.text.startsWith(ASKS));
  }, 'the gate shown');
  await sleep(1500);  // as the desktop's shot, once the board is still
  return line.text.slice(ASKS.length).split(', ');
}

// The mean difference (0 to 255) of the gate's title on the page and in a
// desktop shot.
function titleDifference(game, png) {
  return differenceFrom(game, png, GATE_TITLE);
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
  assert.deepEqual(await game.evaluate(() => navigator.languages), ['de-DE']);
  await assertGateIn(game, 'de');
  assert.deepEqual(foldersOf(game.pictures), ['de']);
}));

test('an unknown ?lang plays in the browser\'s own language and says so', () => visit('&lang=xx', null, async (game) => {
  await assertGateIn(game, 'en');
  assert.deepEqual(game.pictures, []);
  await game.refresh();
  assert.ok(game.console.some((line) => line.text === 'Loo Rush does not speak "xx"'));
  assert.equal((await manifests(game)).link, 'manifest.webmanifest');
}));

test('a German first visit starts again offline in German', async () => {
  const own = await startServer();  // stopped half-way: the network is off
  await visit('', 'de-DE', async (game) => {
    await until(() => game.evaluate(() => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null)),
                'the service worker controls the page');
    // The worker keeps the pictures this visit used: wait until it has them all.
    await until(() => game.evaluate(async () => {
      const kept = await Promise.all(self.loorushLanguagePictures.de.map((name) => caches.match(name)));
      return kept.every((response) => response !== undefined);
    }), 'the service worker kept the German pictures');
    await stopServer(own.server);
    const words = await showGate(game, '');
    await assertGateIn(game, 'de');
    assert.ok(words.every((word) => ['null', 'eins', 'zwei', 'drei', 'vier', 'fünf', 'sechs', 'sieben', 'acht',
                                     'neun'].includes(word)), words.join(', '));
  }, own.url);
});
