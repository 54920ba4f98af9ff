// The browser version played in one engine at a phone's and a tablet's
// size, with touches on the canvas as a child plays (the mouse where the
// engine has no touch). Each engine's test file runs it: the same checks in
// every engine, and where an engine lacks a feature the test says so and
// checks what the page does instead.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { FEATURES, PHONE, TABLET, until } from './engines.mjs';
import {
  MUSIC_SWITCH, PLAY, SITE, SOUND_SWITCH, desktopShot, differenceFrom, load, openBrowser, openGame, openTab, rubHands,
  sounds, startServer, tap, waitForLine, waitForSound, waitInPage,
} from './game.mjs';
import { serveSite, stopServer } from './server.mjs';

// Mean difference (0-255) below which the page shows the desktop's picture;
// the menu against the stage differs by about 60.
const SAME_PICTURE = 16;
const INTRO_SECONDS = 1.6;
// The tests that win a stage play it at the relaxed pace (six seconds): on a
// loaded machine a slow driver may take some seconds before the first rub
// arrives. The normal pace is read on the game's clock by its own test.
const RELAXED = { address: '?trace&pace=relaxed' };  // the instruction's fly-through before the stage's timer starts

const MORE_GAMES = [170, 345];
// Where the sound switch is drawn, from the picture's top left.
const SOUND_SWITCH_PICTURE = { x: 815, y: 53, width: 70, height: 70 };
const BATH = [830, 200];  // nothing to tap there
const EXIT = [170, 125];
const YES = [410, 230];
const GATE_BACK = [505, 150];
const GEAR = [984, 40];
const CORNER_MUSIC_HALF = [426, 460];
const CORNER_BACK = [850, 104];
const CORNER_QUIT_PLACE = [420, 104];
const CORNER_KEEP_OPEN_PLACE = [520, 540];
const CORNER_LANGUAGE = [321, 300];
const NUMBER_WORDS = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
const GERMAN_NUMBER_WORDS = ['null', 'eins', 'zwei', 'drei', 'vier', 'fünf', 'sechs', 'sieben', 'acht', 'neun'];
const TURKISH_NUMBER_WORDS = ['sıfır', 'bir', 'iki', 'üç', 'dört', 'beş', 'altı', 'yedi', 'sekiz', 'dokuz'];

// The game's clock at a sound event ("2.050 music sound_GamePlay.ogg").
function gameTime(event) {
  return Number(event.split(' ')[0]);
}

// The gate's keys: 1 2 3 4 5 over 6 7 8 9 0.
function gateKey(digit) {
  const place = (digit + 9) % 10;
  return [505 + ((place % 5) - 2) * 116, place < 5 ? 362 : 250];
}

// The words the gate on screen asks for, as its log line gives them.
async function askedWords(game, from) {
  const line = await waitForLine(game, "loorush log: Grown-ups' gate asks: ", from);
  return line.text.split(': ').pop().split(', ');
}

// The digits the gate on screen asks for, in English.
async function askedDigits(game, from) {
  return (await askedWords(game, from)).map((word) => NUMBER_WORDS.indexOf(word));
}

// The page's language, and the pictures of its own it fetched into the
// program's files, as [language, those pictures, the pictures the site has for it].
function pageLanguage() {
  const code = document.documentElement.lang.replace('-', '_');
  let fetched = [];
  try {
    fetched = Module.FS.readdir('/assets/images/' + code).filter((name) => !name.startsWith('.')).sort();
  } catch (e) { /* none fetched */ }
  const shipped = (self.loorushLanguagePictures[code] || []).map((name) => name.split('/').pop()).sort();
  return [code, fetched, shipped];
}

// The texts of files in the game's save folder as IndexedDB holds them
// (null for a file that is not there); runs in the page.
function savedFiles(names) {
  return new Promise((done, fail) => {
    const opening = indexedDB.open('/save');
    opening.onerror = () => fail(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      if (!database.objectStoreNames.contains('FILE_DATA')) {
        database.close();
        done(names.map(() => null));
        return;
      }
      const files = database.transaction('FILE_DATA').objectStore('FILE_DATA');
      done(Promise.all(names.map((name) => new Promise((got) => {
        const reading = files.get('/save/' + name);
        reading.onsuccess = () => got(reading.result ? new TextDecoder().decode(reading.result.contents) : null);
        reading.onerror = () => fail(reading.error);
      }))).finally(() => database.close()));
    };
  });
}

// Damages the save in IndexedDB as a power cut might: `text` in place of
// store.json, and no backup beside it; runs in a page of the site where the
// game is not running (a picture: Firefox's viewer of a JSON file never
// finishes loading under automation).
function damageSave(text) {
  return new Promise((done, fail) => {
    const opening = indexedDB.open('/save');
    opening.onerror = () => fail(opening.error);
    opening.onsuccess = () => {
      const writing = opening.result.transaction('FILE_DATA', 'readwrite');
      const files = writing.objectStore('FILE_DATA');
      const reading = files.get('/save/store.json');
      reading.onsuccess = () => {
        files.put({ ...reading.result, timestamp: new Date(), contents: new TextEncoder().encode(text) }, '/save/store.json');
        files.delete('/save/store.json.bak');
      };
      writing.oncomplete = () => { opening.result.close(); done(); };
      writing.onerror = () => fail(writing.error);
    };
  });
}

// Waits until the saved store satisfies `check` and gives [store, backup]
// (a store being written is read again).
async function waitForSave(game, check, what) {
  return until(async () => {
    const saved = await game.evaluate(savedFiles, ['store.json', 'store.json.bak']);
    const parsed = saved.map((text) => text && JSON.parse(text));
    return parsed[0] && check(parsed[0]) && parsed;
  }, what);
}

// Makes the page think it is hidden, or shown again.
function setHidden(game, hidden) {
  return game.evaluate((on) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => on });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (on ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The sound's state and its loudest sample over the analyser's last window.
// Before SDL opens its sound there is neither: 'none', 0.
function speakers() {
  const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
  if (!window.speakers) return { state: context ? context.state : 'none', loudest: 0 };
  const samples = new Float32Array(window.speakers.fftSize);
  window.speakers.getFloatTimeDomainData(samples);
  return { state: context.state, loudest: Math.max(...samples.map(Math.abs)) };
}

export function defineSuite(engine) {
  const features = FEATURES[engine];
  // The device held upright, as narrow as the engine's window can be.
  const upright = (device) => ({ width: Math.max(device.height, features.narrowest), height: device.width });
  let server, url, menuShot, stageShot, exitShot, soundOffShot;

  before(async () => {
    ({ server, url } = await startServer());
    menuShot = desktopShot('wait 3');
    soundOffShot = desktopShot(`wait 0.5\ndown ${SOUND_SWITCH.join(' ')}\nwait 0.05\nup ${SOUND_SWITCH.join(' ')}\nwait 2.5`);
    exitShot = desktopShot(`wait 0.5\ndown ${EXIT.join(' ')}\nwait 0.05\nup ${EXIT.join(' ')}\nwait 1`);
    stageShot = desktopShot(`wait 0.5\ndown ${PLAY.join(' ')}\nwait 0.05\nup ${PLAY.join(' ')}\nwait ${INTRO_SECONDS + 0.4}`);
  });
  after(() => stopServer(server));

  // Each test plays in a fresh browser profile and ends with no page errors.
  async function playing(device, body, options) {
    const game = await openGame(engine, device, url, options);
    try {
      await body(game);
      await game.refresh();
      assert.deepEqual(game.errors, [], 'page errors');
    } finally {
      await game.browser.close();
    }
  }

  // Waits until the page shows the picture `png` (the menu's music
  // playing, its buttons swinging).
  function waitForPicture(game, png, what, region) {
    return until(async () => (await differenceFrom(game, png, region)) < SAME_PICTURE, what);
  }

  // Taps Play and waits for the hand-washing stage's timer to start, when its
  // shower starts running; with the sound off, for the stage's picture.
  async function startStage(game, { soundOn = true } = {}) {
    await game.refresh();
    const from = game.console.length;
    await tap(game, PLAY);
    await waitForSound(game, / music sound_GamePlay\.ogg$/, from);
    if (soundOn) await waitForSound(game, / effect sound_Shower\.ogg /, from);
    else await waitForPicture(game, stageShot, 'the hand-washing stage');
    return from;
  }

  // Rubs the hands until the stage is won, which no failure came before.
  async function winStage(game, from) {
    const ended = () => sounds(game, from).some((e) => /sound_(Success|Failed)/.test(e));
    await rubHands(game, async () => {
      await game.refresh();
      return ended();
    });
    await waitForSound(game, / effect sound_(Success|Failed)\.ogg /, from);
    const heard = sounds(game, from);
    const won = heard.findIndex((e) => e.includes('sound_Success'));
    assert.ok(won >= 0 && !heard.slice(0, won).some((e) => e.includes('sound_Failed')), 'the stage was lost');
  }

  for (const [name, device] of [['phone', PHONE], ['tablet', TABLET]]) {
    describe(`at a ${name}'s size`, () => {
      test('the page never scrolls: the document is the window\'s size', () => playing(device, async (game) => {
        const sizes = await game.evaluate(() => {
          const root = document.documentElement;
          window.scrollTo(0, 1000);
          return { window: [innerWidth, innerHeight], document: [root.scrollWidth, root.scrollHeight],
                   scrolled: [window.scrollX, window.scrollY] };
        });
        assert.deepEqual(sizes.document, sizes.window);
        assert.deepEqual(sizes.scrolled, [0, 0]);
        assert.deepEqual(sizes.window, [device.width, device.height]);
      }));

      test('the main menu is drawn as on the desktop', () => playing(device, async (game) => {
        await waitForPicture(game, menuShot, 'the menu as on the desktop');
        assert.ok(await differenceFrom(game, stageShot) > 3 * SAME_PICTURE, 'the comparison tells pictures apart');
      }));

      test('the canvas is drawn at the device\'s own pixels, also after turning', (t) => playing(device, async (game) => {
        if (!features.pixelRatio) t.diagnostic(`${engine} cannot emulate a pixel ratio: checked at its own, 1`);
        const backed = (width, height) => waitInPage(game, ([w, h]) => {
          const canvas = document.getElementById('canvas');
          return canvas.width === Math.round(w * devicePixelRatio) && canvas.height === Math.round(h * devicePixelRatio);
        }, [width, height], `the canvas backed at ${width} x ${height} CSS px`);
        await backed(device.width, device.height);
        const turned = upright(device);
        await game.setViewport(turned.width, turned.height);
        await backed(turned.width, turned.height);
        await game.setViewport(device.width, device.height);
        await backed(device.width, device.height);
        const ratio = await game.evaluate(() => devicePixelRatio);
        assert.equal(ratio, features.pixelRatio ? device.ratio : 1);
      }));

      test('Play leads to the hand-washing stage, which rubbing wins', (t) => playing(device, async (game) => {
        if (!features.touch) t.diagnostic(`${engine} has no touch input here: played with the mouse`);
        await winStage(game, await startStage(game));
      }, RELAXED));

      test('the sound switch tapped off is still off after a reload', () => playing(device, async (game) => {
        await tap(game, SOUND_SWITCH);
        await waitForSave(game, (store) => store.key_sound === false, 'the sound switch saved');
        await load(game);
        const from = await startStage(game, { soundOn: false });
        assert.deepEqual(sounds(game, from).filter((e) => e.includes(' effect ')), [], 'effects played');
      }));

      test('the game starts again offline from the service worker', async () => {
        const own = await startServer();  // stopped half-way: the network is off
        const game = await openGame(engine, device, own.url);
        try {
          await waitInPage(game, () => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null),
                           null, 'the service worker controls the page');
          await stopServer(own.server);
          await load(game);
          await waitForPicture(game, menuShot, 'the menu drawn offline');
          await game.refresh();
          assert.deepEqual(game.errors, [], 'page errors');
        } finally {
          await game.browser.close();
        }
      });

      test('the page can be installed, or added to the home screen', (t) => playing(device, async (game) => {
        if (features.install) {
          const cdp = await game.browser.context.newCDPSession(game.page);
          const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
          assert.deepEqual(installabilityErrors, []);
        } else {
          t.diagnostic(`${engine} cannot install a web app here: checked the home screen's manifest and icon instead`);
        }
        // What Safari's Add to Home Screen and every browser's installing read.
        const home = await game.evaluate(async () => {
          const link = (rel) => document.querySelector(`link[rel="${rel}"]`);
          const manifest = await (await fetch(link('manifest').href)).json();
          const icon = await new Promise((resolve) => {
            const image = new Image();
            image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
            image.onerror = () => resolve(null);
            image.src = link('apple-touch-icon').href;
          });
          return { display: manifest.display, icons: manifest.icons.map((i) => i.sizes), icon,
                   standalone: document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content };
        });
        assert.equal(home.display, 'fullscreen');
        assert.ok(home.icons.includes('512x512'));
        assert.deepEqual(home.icon, [180, 180], 'the apple-touch-icon is 180 x 180');
        assert.equal(home.standalone, 'yes');
      }));

      test('portrait shows the turn picture and pauses the game until turned back', () => playing(device, async (game) => {
        const from = await startStage(game);
        const turned = upright(device);
        await game.setViewport(turned.width, turned.height);
        await waitForSound(game, / pause-music$/, from);
        assert.ok(await game.isVisible('#turn img'));
        await sleep(7000);  // longer than the stage's time
        await game.setViewport(device.width, device.height);
        await waitForSound(game, / resume-music$/, from);
        assert.ok(!(await game.isVisible('#turn img')));
        await winStage(game, from);
      }, RELAXED));

      test('a hidden page pauses the music and the stage', () => playing(device, async (game) => {
        const from = await startStage(game);
        await setHidden(game, true);
        await waitForSound(game, / pause-music$/, from);
        await sleep(7000);  // longer than the stage's time
        await game.refresh();
        assert.ok(!sounds(game, from).some((e) => e.includes('sound_Failed')), 'the stage ran on while hidden');
        await setHidden(game, false);
        await waitForSound(game, / resume-music$/, from);
        await winStage(game, from);
      }, RELAXED));

      test('a lost WebGL context is recovered', () => playing(device, async (game) => {
        await waitForPicture(game, menuShot, 'the menu drawn');
        await game.evaluate(() => {
          // A lost context gives no extension: the one got before restores it.
          const canvas = document.getElementById('canvas');
          const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
          window.loseContext = gl.getExtension('WEBGL_lose_context');
          window.loseContext.loseContext();
        });
        const lost = () => game.evaluate(() => document.getElementById('canvas').getContext('webgl2')?.isContextLost()
                                         ?? document.getElementById('canvas').getContext('webgl').isContextLost());
        await until(lost, 'the context lost');
        await game.evaluate(() => window.loseContext.restoreContext());
        await until(async () => !(await lost()), 'the context restored');
        await waitForPicture(game, menuShot, 'the menu drawn again');
      }));
    });
  }

  describe('the page', () => {
    // As on phones: no sound before the page is touched, then heard.
    test('sound starts with the first touch', (t) => playing(TABLET, async (game) => {
      if (!features.untouchedEvaluate) {
        t.diagnostic(`${engine}'s driver reads the page as a user's gesture: the touch is shown to start the sound, ` +
                     'not that nothing else could');
      }
      await waitForSound(game, / music sound_MainMenu\.ogg$/);
      const before = await game.evaluate(speakers);
      assert.equal(before.loudest, 0, 'heard before the touch');
      assert.notEqual(before.state, 'running', 'the sound runs before the touch');
      await tap(game, BATH);
      await waitInPage(game, () => Module.SDL2.audioContext.state === 'running', null, 'the sound running');
      await until(async () => (await game.evaluate(speakers)).loudest > 0.01, 'the music heard');
    }, { address: '?trace&loorush-test=speakers' }));

    test('the first touch makes the page full screen, and the game never depends on it', (t) => playing(PHONE, async (game) => {
      assert.equal(await game.evaluate(() => document.fullscreenElement), null);
      await tap(game, BATH);
      if (features.fullScreen) {
        await waitInPage(game, () => document.fullscreenElement === document.documentElement, null, 'full screen');
      } else {
        t.diagnostic(`${engine} denies full screen here: checked that the game plays on without it`);
        await waitInPage(game, () => Module.SDL2.audioContext.state === 'running', null, 'the sound running');
      }
      await winStage(game, await startStage(game));
    }, RELAXED));

    test('a progress bar shows while the game downloads, fills, and goes', async () => {
      const own = await serveSite(SITE, { probe: true });
      const game = await openBrowser(engine, TABLET, own.url);
      try {
        own.line.bytesPerSecond = 3e5;  // a slow line: the download takes some seconds
        await game.goto(own.url);
        // How full the bar is, 0 to 1; null once the loading screen has gone.
        const bar = () => game.evaluate(() => {
          if (document.getElementById('loading').hidden) return null;
          const whole = document.querySelector('#loading .bar').getBoundingClientRect().width;
          return document.getElementById('progress').getBoundingClientRect().width / whole;
        });
        const filled = [];
        const end = Date.now() + 120000;
        for (let f; (f = await bar()) !== null && Date.now() < end; await sleep(100)) filled.push(f);
        assert.ok(filled.length > 5, `the bar was seen ${filled.length} times`);
        assert.ok(filled.some((f) => f > 0.1 && f < 0.9), `the bar never stood part-way: ${filled}`);
        assert.deepEqual(filled, [...filled].sort((x, y) => x - y), 'the bar went back');
        assert.ok(await game.isVisible('#canvas'));
        await game.refresh();
        assert.deepEqual(game.errors, [], 'page errors');
      } finally {
        await game.browser.close();
        await stopServer(own.server);
      }
    });

    // How long a stage left alone lasts after its timer starts, on the game's
    // own clock (its sound events carry it): 3.1 s normal, 6.1 s relaxed.
    // `hands`: the hand rubs as the stage opens (twice in the relaxed opening)
    // and again a second into the untouched timer, at least so often.
    async function secondsToTheLostLife(game, address, hands = 0) {
      await load(game, address);
      const from = await startStage(game);
      const started = gameTime(await waitForSound(game, / effect sound_Shower\.ogg /, from));
      const lost = gameTime(await waitForSound(game, / effect sound_Failed\.ogg /, from));
      const shown = game.console.slice(from).filter((line) => line.text === 'loorush hand: 1 rub 512 184');
      assert.ok(shown.length >= hands, `the hand was shown ${shown.length} times`);
      return lost - started;
    }

    test('?pace=relaxed gives every stage six seconds for that visit only', () => playing(TABLET, async (game) => {
      assert.ok(await secondsToTheLostLife(game, '?trace&pace=relaxed', 3) > 5.5, 'not relaxed');
      assert.ok(await secondsToTheLostLife(game, '?trace', 2) < 4, 'the address\'s pace was kept');
    }));

    test('a pace an older page kept for every start becomes the corner\'s', () => playing(TABLET, async (game) => {
      // The older page's key, there before a start: set from a picture of the site.
      await game.goto(url + 'web-icon-192.png');
      await game.evaluate(() => localStorage.setItem('loorush.pace', 'relaxed'));
      assert.ok(await secondsToTheLostLife(game, '?trace') > 5.5, 'the kept pace was lost');
      await waitForSave(game, (store) => store.cornerPace === 1, 'the corner keeps it');
      assert.ok(await secondsToTheLostLife(game, '?trace&pace=normal') < 4, 'the address loses to the corner');
      assert.ok(await secondsToTheLostLife(game, '?trace') > 5.5, 'the corner\'s pace was lost');
    }));

    test('the gear opens the grown-ups\' corner after the gate, which asks to keep the save once', () => playing(TABLET, async (game) => {
      const persisted = () => game.evaluate(() => window.loorushProbe.persistAsked);
      const openCorner = async () => {
        await game.refresh();
        const from = game.console.length;
        await tap(game, GEAR);
        for (const digit of await askedDigits(game, from)) await tap(game, gateKey(digit));
        await waitForLine(game, 'loorush log: Grown-ups\' corner opened', from);
      };
      // A child at the gear meets the gate, and Back: no corner, nothing asked.
      await game.refresh();
      let from = game.console.length;
      await tap(game, GEAR);
      await askedDigits(game, from);
      await tap(game, GATE_BACK);
      assert.equal(await persisted(), 0);

      await openCorner();
      const persistKnown = await game.evaluate(() => !!(navigator.storage && navigator.storage.persist));
      assert.equal(await persisted(), persistKnown ? 1 : 0);
      await game.refresh();
      from = game.console.length;
      await tap(game, CORNER_MUSIC_HALF);
      await waitForSound(game, / volumes music 0\.50 effects 1\.00$/, from);
      // Where a desktop shows Quit and the keep-open switch, the browser's board shows nothing.
      await tap(game, CORNER_QUIT_PLACE);
      await tap(game, CORNER_KEEP_OPEN_PLACE);
      await tap(game, CORNER_BACK);
      await openCorner();
      assert.equal(await persisted(), persistKnown ? 1 : 0, 'asked again');
      assert.ok(await game.isVisible('#canvas'), 'the game ended');

      await game.refresh();
      const seen = game.console.length;
      await load(game);
      await waitForSound(game, / volumes music 0\.50 effects 1\.00$/, seen);
      const [store] = await waitForSave(game, (saved) => saved.cornerMusicVolume === 50, 'the corner\'s volume saved');
      assert.equal(store.cornerKeepOpen, false);
    }));

    test('the corner\'s language is the next visit\'s, with its pictures, unless ?lang= says otherwise', () => playing(TABLET, async (game) => {
      const gateWords = async () => {
        await game.refresh();
        const from = game.console.length;
        await tap(game, GEAR);
        const words = await askedWords(game, from);
        await tap(game, GATE_BACK);
        return words;
      };
      const inWords = (words, list) => words.every((word) => list.includes(word));
      await game.refresh();
      const from = game.console.length;
      await tap(game, GEAR);
      for (const digit of await askedDigits(game, from)) await tap(game, gateKey(digit));
      await waitForLine(game, 'loorush log: Grown-ups\' corner opened', from);
      // Automatic, English, Deutsch.
      await tap(game, CORNER_LANGUAGE);
      await tap(game, CORNER_LANGUAGE);
      await waitForSave(game, (store) => store.cornerLanguage === 2, 'the corner\'s German saved');
      await waitInPage(game, () => localStorage.getItem('loorush.cornerLanguage') === 'de', undefined,
                       'the page keeps the corner\'s German');

      await load(game);
      const [lang, fetched, shipped] = await game.evaluate(pageLanguage);
      assert.equal(lang, 'de');
      assert.ok(shipped.length > 0, 'the site has German pictures');
      assert.deepEqual(fetched, shipped, 'the German pictures fetched');
      let words = await gateWords();
      assert.ok(inWords(words, GERMAN_NUMBER_WORDS), words.join(', '));

      await load(game, '?trace&lang=tr');
      assert.equal((await game.evaluate(pageLanguage))[0], 'tr');
      words = await gateWords();
      assert.ok(inWords(words, TURKISH_NUMBER_WORDS), words.join(', '));
      assert.equal(await game.evaluate(() => localStorage.getItem('loorush.cornerLanguage')), 'de', 'the visit\'s language was kept');
    }));

    test('Exit, yes shows the goodbye picture, and play again starts anew', () => playing(TABLET, async (game) => {
      await tap(game, EXIT);
      await waitForPicture(game, exitShot, 'the exit dialog');
      await tap(game, YES);
      await until(() => game.isVisible('#goodbye img'), 'the goodbye picture');
      assert.ok(!(await game.isVisible('#canvas')));
      await game.refresh();
      const from = game.console.length;
      await game.click(await game.centreOf('#again'));
      await waitForSound(game, / music sound_MainMenu\.ogg$/, from);
      assert.ok(await game.isVisible('#canvas'));
    }));

    test('More games opens in a new tab only after the grown-ups\' gate', (t) => playing(TABLET, async (game) => {
      const opened = () => game.evaluate(() => window.loorushProbe.opened);
      // A child taps the link, then Back: nothing opens.
      await tap(game, MORE_GAMES);
      await askedDigits(game, 0);
      await tap(game, GATE_BACK);
      await game.refresh();
      const from = game.console.length;
      // A grown-up reads the question and taps its digits.
      await tap(game, MORE_GAMES);
      const digits = await askedDigits(game, from);
      assert.deepEqual(await opened(), [], 'a link opened without the gate');
      assert.equal(await game.browser.tabCount(), 1, 'a tab opened without the gate');
      for (const digit of digits) await tap(game, gateKey(digit));
      const [link] = await until(async () => {
        const links = await opened();
        return links.length > 0 && links;
      }, 'the link opened');
      assert.match(link.url, /^https:\/\//);
      assert.notEqual(link.touched, false, 'opened outside the grown-up\'s touch: a browser would block it');
      if (features.newTabSeen) await until(async () => (await game.browser.tabCount()) === 2, 'a new tab');
      else t.diagnostic(`${engine}'s driver does not list the new tab: checked the link's opening in the page`);
      assert.equal(await game.evaluate(() => location.href), url + '?trace');
    }));

    // As each engine applies the page's style (Safari's own properties
    // where it has them).
    test('the game selects no text, opens no long-press callout and does not zoom on a double tap', () => playing(TABLET, async (game) => {
      const page = await game.evaluate(() => {
        const style = getComputedStyle(document.body);
        return {
          select: style.userSelect || style.webkitUserSelect,
          touchAction: style.touchAction,
          callout: style.webkitTouchCallout ?? 'none',
          viewport: document.querySelector('meta[name="viewport"]').content,
        };
      });
      assert.equal(page.select, 'none');
      assert.equal(page.touchAction, 'none');
      assert.equal(page.callout, 'none');
      assert.match(page.viewport, /user-scalable=no/);
    }));

    test('without IndexedDB the game plays, saying once that it does not save', () => playing(TABLET, async (game) => {
      await tap(game, SOUND_SWITCH);
      await startStage(game, { soundOn: false });
      const notes = game.console.filter((line) => line.text.includes('plays without saving'));
      assert.equal(notes.length, 1);
    }, { address: '?trace&loorush-test=no-indexeddb' }));

    test('each save keeps the one before it as the backup', () => playing(TABLET, async (game) => {
      await tap(game, SOUND_SWITCH);
      await waitForSave(game, (store) => store.key_sound === false, 'the sound switch saved');
      await tap(game, MUSIC_SWITCH);
      const [, backup] = await waitForSave(game, (store) => store.key_music === false, 'the music switch saved');
      assert.equal(backup?.key_sound, false, 'the backup is not the save before');
      assert.equal(backup?.key_music, true, 'the backup is not the save before');
      await game.refresh();
      assert.ok(!game.console.some((line) => line.text.includes('cannot keep the previous save')), 'no backup was kept');
    }));

    test('a damaged save keeps the high score and the switch it still holds', () => playing(TABLET, async (game) => {
      await tap(game, SOUND_SWITCH);
      await waitForSave(game, (store) => store.key_sound === false, 'the sound switch saved');
      const [saved] = await game.evaluate(savedFiles, ['store.json']);
      // The save of a high score of 42, cut short before its closing brace.
      const damaged = saved.replace(/"highScore": \d+/, '"highScore": 42').replace(/\s*}\s*$/, '');
      assert.ok(damaged.includes('"highScore": 42') && !damaged.includes('}'));
      await game.goto(url + 'web-icon-192.png');  // a page of the site without the game
      await game.evaluate(damageSave, damaged);
      await load(game);
      await tap(game, MUSIC_SWITCH);
      const [store] = await waitForSave(game, (saved) => saved.key_music === false, 'the music switch saved');
      assert.equal(store.highScore, 42, 'the high score was lost');
      assert.equal(store.key_sound, false, 'the sound switch was lost');
    }));

    test('a second tab plays without saving and leaves the first tab\'s save alone', () => playing(TABLET, async (game) => {
      const second = await openTab(game);
      assert.ok(second.console.some((line) => line.text.includes('open in another tab')));
      // The second tab switches the sound off; the first tab's save keeps it on.
      await tap(second, SOUND_SWITCH);
      await waitForPicture(second, soundOffShot, 'the sound switch drawn off', SOUND_SWITCH_PICTURE);
      await second.refresh();
      assert.deepEqual(second.errors, [], 'the second tab\'s page errors');
      await second.close();
      await load(game);
      const from = await startStage(game);
      assert.ok(sounds(game, from).some((e) => e.includes('effect sound_ButtonClick')), 'the sound is off');
    }));

    test('the second tab keeps the save once the first one closes, from the first one\'s save', () => playing(TABLET, async (game) => {
      const second = await openTab(game);
      // The first tab switches the sound off and closes; the second tab still shows it on.
      await tap(game, SOUND_SWITCH);
      await waitForSave(game, (store) => store.key_sound === false, 'the first tab saved');
      await second.refresh();
      const took = second.console.length;
      await game.close();
      await waitForLine(second, 'Loo Rush saves again', took);
      // The second tab's own change is saved beside the first one's.
      await tap(second, MUSIC_SWITCH);
      await waitForSave(second, (store) => store.key_music === false, 'the second tab saved');
      await second.refresh();
      const from = second.console.length;
      await load(second);
      await waitForSound(second, / pause-music$/, from);
      await second.refresh();
      assert.ok(!second.console.slice(from).some((line) => line.text.includes('without saving')), 'not saving after a reload');
      const played = await startStage(second, { soundOn: false });
      assert.deepEqual(sounds(second, played).filter((e) => e.includes(' effect ')), [], 'the first tab\'s sound switch was lost');
      assert.deepEqual(second.errors, [], 'the second tab\'s page errors');
    }));
  });
}
