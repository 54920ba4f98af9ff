// The browser version played in Debian's chromium at a phone's and a
// tablet's size, with touches on the canvas as a child plays.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { PHONE, TABLET } from './browser.mjs';
import {
  MUSIC_SWITCH, PLAY, SOUND_SWITCH, desktopShot, differenceFrom, load, openBrowser, openGame, openTab, rubHands,
  sounds, startServer, tap, waitForSound,
} from './game.mjs';

// Mean difference (0-255) below which the page shows the desktop's picture;
// the menu against the stage differs by about 60.
const SAME_PICTURE = 16;
const INTRO_SECONDS = 1.6;  // the instruction's fly-through before the stage's timer starts

const MORE_GAMES = [170, 345];
const BATH = [830, 200];  // nothing to tap there
const EXIT = [170, 125];
const YES = [410, 230];
const GATE_BACK = [505, 150];
const GEAR = [984, 40];
const CORNER_MUSIC_HALF = [426, 460];
const CORNER_BACK = [850, 104];
const CORNER_QUIT_PLACE = [420, 104];
const CORNER_KEEP_OPEN_PLACE = [520, 540];
const NUMBER_WORDS = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];

// The gate's keys: 1 2 3 4 5 over 6 7 8 9 0.
function gateKey(digit) {
  const place = (digit + 9) % 10;
  return [505 + ((place % 5) - 2) * 116, place < 5 ? 362 : 250];
}

// The digits the gate on screen asks for, as its log line words them.
async function askedDigits(game, from) {
  const end = Date.now() + 10000;
  for (;;) {
    const line = game.console.slice(from).find((l) => l.text.startsWith("loorush log: Grown-ups' gate asks: "));
    if (line) return line.text.split(': ').pop().split(', ').map((word) => NUMBER_WORDS.indexOf(word));
    if (Date.now() > end) throw new Error('no gate was shown');
    await game.page.waitForTimeout(50);
  }
}

// The texts of files in the game's save folder as IndexedDB holds them
// (null for a file that is not there); runs in the page.
function savedFiles(names) {
  return new Promise((done, fail) => {
    const opening = indexedDB.open('/save');
    opening.onerror = () => fail(opening.error);
    opening.onsuccess = () => {
      const files = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      done(Promise.all(names.map((name) => new Promise((got) => {
        const reading = files.get('/save/' + name);
        reading.onsuccess = () => got(reading.result ? new TextDecoder().decode(reading.result.contents) : null);
        reading.onerror = () => fail(reading.error);
      }))));
    };
  });
}

// Damages the save in IndexedDB as a power cut might: `text` in place of
// store.json, and no backup beside it; runs in a page of the site where the
// game is not running.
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

// Waits until the store in IndexedDB satisfies `ready` and returns it parsed.
async function savedStore(game, ready) {
  const end = Date.now() + 30000;
  for (;;) {
    const [text] = await game.page.evaluate(savedFiles, ['store.json']);
    let store = null;
    try { store = text && JSON.parse(text); } catch { /* being written: read again */ }
    if (store && ready(store)) return store;
    if (Date.now() > end) throw new Error(`the save never got there; it holds ${text}`);
    await game.page.waitForTimeout(100);
  }
}

let server, url, menuShot, stageShot;

before(async () => {
  ({ server, url } = await startServer());
  menuShot = desktopShot('wait 3');
  stageShot = desktopShot(`wait 0.5\ndown ${PLAY.join(' ')}\nwait 0.05\nup ${PLAY.join(' ')}\nwait ${INTRO_SECONDS + 0.4}`);
});
after(() => server.close());

// Each test plays in a fresh browser profile and ends with no page errors.
async function playing(device, body, initScript) {
  const game = await openGame(device, url, initScript);
  try {
    await body(game);
    assert.deepEqual(game.errors, [], 'page errors');
  } finally {
    await game.browser.close();
  }
}

// Waits for a console line that starts with `text`, logged after line `from`.
async function waitForLine(game, text, from = 0) {
  const end = Date.now() + 15000;
  while (!game.console.slice(from).some((line) => line.text.startsWith(text))) {
    if (Date.now() > end) throw new Error(`no console line "${text}"`);
    await game.page.waitForTimeout(50);
  }
}

// Taps Play and waits for the stage's timer to start.
async function startStage(game) {
  const from = game.console.length;
  await tap(game, PLAY);
  await waitForSound(game, / music sound_GamePlay\.ogg$/, from);
  await game.page.waitForTimeout((INTRO_SECONDS + 0.2) * 1000);
  return from;
}

// Rubs the hands and waits for the stage's success, which no failure came before.
async function winStage(game, from) {
  await rubHands(game, 1.6);
  await waitForSound(game, / effect sound_Success\.ogg /, from);
  const heard = sounds(game, from);
  const won = heard.findIndex((e) => e.includes('sound_Success'));
  assert.ok(!heard.slice(0, won).some((e) => e.includes('sound_Failed')), 'the stage was lost first');
}

for (const [name, device] of [['phone', PHONE], ['tablet', TABLET]]) {
  describe(`at a ${name}'s size`, () => {
    test('the main menu is drawn as on the desktop', () => playing(device, async (game) => {
      await game.page.waitForTimeout(2000);
      assert.ok(await differenceFrom(game, menuShot) < SAME_PICTURE);
      assert.ok(await differenceFrom(game, stageShot) > 3 * SAME_PICTURE, 'the comparison tells pictures apart');
    }));

    test('the canvas is drawn at the device\'s own pixels, also after turning', () => playing(device, async (game) => {
      const backing = () => game.page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return [canvas.width, canvas.height];
      });
      const { width, height } = device.viewport;
      const ratio = device.deviceScaleFactor;
      assert.deepEqual(await backing(), [width * ratio, height * ratio]);
      await game.page.setViewportSize({ width: height, height: width });
      await game.page.waitForTimeout(500);
      await game.page.setViewportSize({ width, height });
      await game.page.waitForTimeout(500);
      assert.deepEqual(await backing(), [width * ratio, height * ratio]);
    }));

    test('Play leads to the hand-washing stage, which rubbing wins', () => playing(device, async (game) => {
      const from = await startStage(game);
      assert.ok(await differenceFrom(game, stageShot) < SAME_PICTURE);
      await winStage(game, from);
    }));

    test('the sound switch tapped off is still off after a reload', () => playing(device, async (game) => {
      await tap(game, SOUND_SWITCH);
      await game.page.waitForTimeout(500);
      await load(game);
      const from = await startStage(game);
      assert.deepEqual(sounds(game, from).filter((e) => e.includes(' effect ')), [], 'effects played');
    }));

    test('the game starts again offline from the service worker', async () => {
      const own = await startServer();  // stopped half-way: the network is off
      const game = await openGame(device, own.url);
      try {
        await game.page.evaluate(() => navigator.serviceWorker.ready);
        await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        own.server.closeAllConnections();
        await new Promise((done) => own.server.close(done));
        await load(game);
        await game.page.waitForTimeout(1000);
        assert.ok(await differenceFrom(game, menuShot) < SAME_PICTURE);
        assert.deepEqual(game.errors, [], 'page errors');
      } finally {
        await game.browser.close();
      }
    });

    test('chromium finds the page installable', () => playing(device, async (game) => {
      const cdp = await game.browser.context.newCDPSession(game.page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    }));

    test('portrait shows the turn picture and pauses the game until turned back', () => playing(device, async (game) => {
      const landscape = game.page.viewportSize();
      const from = await startStage(game);
      await game.page.setViewportSize({ width: landscape.height, height: landscape.width });
      await waitForSound(game, / pause-music$/, from);
      assert.ok(await game.page.isVisible('#turn img'));
      await game.page.waitForTimeout(4000);  // longer than the stage's time
      await game.page.setViewportSize(landscape);
      await waitForSound(game, / resume-music$/, from);
      assert.ok(!(await game.page.isVisible('#turn img')));
      await winStage(game, from);
    }));

    test('a hidden page pauses the music and the stage', () => playing(device, async (game) => {
      const from = await startStage(game);
      const setHidden = (hidden) => game.page.evaluate((on) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => on });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (on ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      await waitForSound(game, / pause-music$/, from);
      await game.page.waitForTimeout(4000);  // longer than the stage's time
      assert.ok(!sounds(game, from).some((e) => e.includes('sound_Failed')), 'the stage ran on while hidden');
      await setHidden(false);
      await waitForSound(game, / resume-music$/, from);
      await winStage(game, from);
    }));

    test('a lost WebGL context is recovered', () => playing(device, async (game) => {
      const context = (action) => game.page.evaluate((what) => {
        // A lost context gives no extension: the one got before restores it.
        if (what === 'lose') {
          const canvas = document.getElementById('canvas');
          const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
          window.loseContext = gl.getExtension('WEBGL_lose_context');
          window.loseContext.loseContext();
        } else {
          window.loseContext.restoreContext();
        }
      }, action);
      await context('lose');
      await game.page.waitForTimeout(500);
      assert.ok(await differenceFrom(game, menuShot) > SAME_PICTURE, 'the context was not lost');
      await context('restore');
      await game.page.waitForTimeout(1500);
      assert.ok(await differenceFrom(game, menuShot) < SAME_PICTURE);
    }));
  });
}

// What SDL's sound sends to the speakers, heard through an analyser beside them.
function listenToTheSpeakers() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      window.speakers = this.context.createAnalyser();
      connect.call(this, window.speakers);
    }
    return connect.call(this, target, ...rest);
  };
}

// The value of `expression` in the page. Unlike playwright's evaluate, this
// does not count as a user's gesture, which would let the page start its
// sound or go full screen without a touch.
async function untouched(game, expression) {
  if (!game.cdp) game.cdp = await game.browser.context.newCDPSession(game.page);
  const { result, exceptionDetails } = await game.cdp.send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
  return result.value;
}

async function untilUntouched(game, expression, seconds = 3) {
  const end = Date.now() + seconds * 1000;
  while (!(await untouched(game, expression))) {
    if (Date.now() > end) throw new Error(`not so within ${seconds} s: ${expression}`);
    await game.page.waitForTimeout(50);
  }
}

// The sound's state and its loudest sample over the analyser's last window.
const SPEAKERS = `(() => {
  const samples = new Float32Array(window.speakers.fftSize);
  window.speakers.getFloatTimeDomainData(samples);
  return { state: Module.SDL2.audioContext.state, loudest: Math.max(...samples.map(Math.abs)) };
})()`;

describe('the page', () => {
  // Chromium's own rule, as on phones: no sound before the page is touched.
  test('sound starts with the first touch', () => playing(TABLET, async (game) => {
    await game.page.waitForTimeout(1000);  // the menu's music playing, unheard
    assert.deepEqual(await untouched(game, SPEAKERS), { state: 'suspended', loudest: 0 });
    await tap(game, BATH);
    await untilUntouched(game, "Module.SDL2.audioContext.state === 'running'");
    await game.page.waitForTimeout(500);
    const heard = await untouched(game, SPEAKERS);
    assert.ok(heard.loudest > 0.01, `the music is not heard (loudest sample ${heard.loudest})`);
  }, listenToTheSpeakers));

  test('the first touch makes the page full screen', () => playing(PHONE, async (game) => {
    assert.equal(await untouched(game, 'document.fullscreenElement'), null);
    await tap(game, BATH);
    await untilUntouched(game, 'document.fullscreenElement === document.documentElement');
  }));

  test('a progress bar shows while the game downloads, fills, and goes', async () => {
    const game = await openBrowser(TABLET, url);
    try {
      const cdp = await game.browser.context.newCDPSession(game.page);
      await cdp.send('Network.enable');
      // A slow line, 1 MB a second: the download takes some seconds. (A routed
      // response would arrive whole, with nothing in between to show.)
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 20, downloadThroughput: 1e6, uploadThroughput: -1,
      });
      await game.page.goto(url, { waitUntil: 'domcontentloaded' });
      // How full the bar is, 0 to 1; null once the loading screen has gone.
      const bar = () => game.page.evaluate(() => {
        if (document.getElementById('loading').hidden) return null;
        const whole = document.querySelector('#loading .bar').getBoundingClientRect().width;
        return document.getElementById('progress').getBoundingClientRect().width / whole;
      });
      const filled = [];
      for (let f; (f = await bar()) !== null; await game.page.waitForTimeout(100)) filled.push(f);
      assert.ok(filled.length > 5, `the bar was seen ${filled.length} times`);
      assert.ok(filled.some((f) => f > 0.1 && f < 0.9), `the bar never stood part-way: ${filled}`);
      assert.deepEqual(filled, [...filled].sort((x, y) => x - y), 'the bar went back');
      assert.ok(await game.page.isVisible('#canvas'));
      assert.deepEqual(game.errors, [], 'page errors');
    } finally {
      await game.browser.close();
    }
  });

  // Normal, a stage left alone is lost 3.1 s after its timer starts; relaxed, 6.1 s.
  // How long a stage left alone lasted, in seconds of game time from Play's
  // music; `hands`: the hand rubs as the stage opens (twice in the relaxed
  // opening) and again a second into the untouched timer, at least so often.
  async function secondsToTheLostLife(game, address, hands = 0) {
    const seen = game.console.length;
    await game.page.goto(address);
    await waitForSound(game, / music sound_MainMenu\.ogg$/, seen);
    const from = await startStage(game);
    await waitForSound(game, / effect sound_Failed\.ogg /, from);
    const shown = game.console.slice(from).filter((line) => line.text === 'loorush hand: 1 rub 512 184');
    assert.ok(shown.length >= hands, `the hand was shown ${shown.length} times`);
    const time = (pattern) => Number(sounds(game, from).find((e) => pattern.test(e)).split(' ')[0]);
    return time(/ effect sound_Failed\.ogg /) - time(/ music sound_GamePlay\.ogg$/);
  }

  test('?pace=relaxed gives every stage six seconds for that visit only', () => playing(TABLET, async (game) => {
    assert.ok(await secondsToTheLostLife(game, game.url + '?trace&pace=relaxed', 3) > 7, 'not relaxed');
    assert.ok(await secondsToTheLostLife(game, game.url + '?trace', 2) < 6, 'the address\'s pace was kept');
  }));

  test('a pace an older page kept for every start becomes the corner\'s', () => playing(TABLET, async (game) => {
    assert.ok(await secondsToTheLostLife(game, game.url + '?trace') > 7, 'the kept pace was lost');
    const end = Date.now() + 30000;
    let store;
    do {
      await game.page.waitForTimeout(100);
      [store] = await game.page.evaluate(savedFiles, ['store.json']);
    } while (!(store && JSON.parse(store).cornerPace === 1) && Date.now() < end);
    assert.equal(store && JSON.parse(store).cornerPace, 1, 'the corner does not keep it');
    assert.ok(await secondsToTheLostLife(game, game.url + '?trace&pace=normal') < 6, 'the address loses to the corner');
    assert.ok(await secondsToTheLostLife(game, game.url + '?trace') > 7, 'the corner\'s pace was lost');
  }, () => {
    // The older page's key, there before the first start.
    if (!sessionStorage.getItem('seeded')) localStorage.setItem('loorush.pace', 'relaxed');
    sessionStorage.setItem('seeded', '1');
  }));

  test('the gear opens the grown-ups\' corner after the gate, which asks to keep the save once', () => playing(TABLET, async (game) => {
    const persisted = () => game.page.evaluate(() => window.persistAsked || 0);
    const openCorner = async () => {
      const from = game.console.length;
      await tap(game, GEAR);
      for (const digit of await askedDigits(game, from)) await tap(game, gateKey(digit));
      await waitForLine(game, 'loorush log: Grown-ups\' corner opened', from);
    };
    // A child at the gear meets the gate, and Back: no corner, nothing asked.
    let from = game.console.length;
    await tap(game, GEAR);
    await askedDigits(game, from);
    await tap(game, GATE_BACK);
    assert.equal(await persisted(), 0);

    await openCorner();
    assert.equal(await persisted(), 1);
    await game.page.screenshot({ path: path.join(os.tmpdir(), 'loorush-web-corner.png') });
    from = game.console.length;
    await tap(game, CORNER_MUSIC_HALF);
    await waitForSound(game, / volumes music 0\.50 effects 1\.00$/, from);
    // Where a desktop shows Quit and the keep-open switch, the browser's board shows nothing.
    await tap(game, CORNER_QUIT_PLACE);
    await tap(game, CORNER_KEEP_OPEN_PLACE);
    await tap(game, CORNER_BACK);
    await openCorner();
    assert.equal(await persisted(), 1, 'asked again');
    assert.ok(await game.page.isVisible('#canvas'), 'the game ended');

    const seen = game.console.length;
    await game.page.reload();
    await waitForSound(game, / volumes music 0\.50 effects 1\.00$/, seen);
    const [store] = await game.page.evaluate(savedFiles, ['store.json']);
    assert.equal(JSON.parse(store).cornerMusicVolume, 50);
    assert.equal(JSON.parse(store).cornerKeepOpen, false);
  }, () => {
    navigator.storage.persist = () => {
      window.persistAsked = (window.persistAsked || 0) + 1;
      return Promise.resolve(true);
    };
  }));

  test('Exit, yes shows the goodbye picture, and play again starts anew', () => playing(TABLET, async (game) => {
    await tap(game, EXIT);
    await game.page.waitForTimeout(500);
    await tap(game, YES);
    await game.page.waitForSelector('#goodbye img', { state: 'visible' });
    assert.ok(!(await game.page.isVisible('#canvas')));
    const from = game.console.length;
    await game.page.click('#again');
    await waitForSound(game, / music sound_MainMenu\.ogg$/, from);
    assert.ok(await game.page.isVisible('#canvas'));
  }));

  test('More games opens in a new tab only after the grown-ups\' gate', () => playing(TABLET, async (game) => {
    const leaving = [];
    game.browser.context.on('request', (r) => { if (!r.url().startsWith(url)) leaving.push(r.url()); });
    // A child taps the link, then Back: nothing opens.
    await tap(game, MORE_GAMES);
    await askedDigits(game, 0);
    await tap(game, GATE_BACK);
    await game.page.waitForTimeout(500);
    assert.deepEqual(leaving, []);
    // A grown-up reads the question and taps its digits.
    const from = game.console.length;
    await tap(game, MORE_GAMES);
    const tab = game.browser.context.waitForEvent('page');
    for (const digit of await askedDigits(game, from)) await tap(game, gateKey(digit));
    assert.notEqual(await tab, game.page);
    await game.page.waitForTimeout(500);
    assert.equal(leaving.length, 1);
    assert.match(leaving[0], /^https:\/\//);
    assert.equal(game.page.url(), url + '?trace');
  }));

  test('without IndexedDB the game plays, saying once that it does not save', () => playing(TABLET, async (game) => {
    await game.page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined }));
    await load(game);
    await tap(game, SOUND_SWITCH);
    await startStage(game);
    const notes = game.console.filter((line) => line.text.includes('plays without saving'));
    assert.equal(notes.length, 1);
  }));

  test('each save keeps the one before it as the backup', () => playing(TABLET, async (game) => {
    await tap(game, SOUND_SWITCH);
    await game.page.waitForTimeout(500);
    await tap(game, MUSIC_SWITCH);
    let saved;
    const end = Date.now() + 10000;
    do {
      await game.page.waitForTimeout(100);
      saved = await game.page.evaluate(savedFiles, ['store.json', 'store.json.bak']);
    } while (!(saved[0] && JSON.parse(saved[0]).key_music === false) && Date.now() < end);
    const [store, backup] = saved.map((text) => text && JSON.parse(text));
    assert.equal(store?.key_music, false, 'the music switch was not saved');
    assert.equal(backup?.key_sound, false, 'the backup is not the save before');
    assert.equal(backup?.key_music, true, 'the backup is not the save before');
    assert.ok(!game.console.some((line) => line.text.includes('cannot keep the previous save')), 'no backup was kept');
  }));

  test('a damaged save keeps the high score and the switch it still holds', () => playing(TABLET, async (game) => {
    await tap(game, SOUND_SWITCH);
    await savedStore(game, (store) => store.key_sound === false);
    const [saved] = await game.page.evaluate(savedFiles, ['store.json']);
    // The save of a high score of 42, cut short before its closing brace.
    const damaged = saved.replace(/"highScore": \d+/, '"highScore": 42').replace(/\s*}\s*$/, '');
    assert.ok(damaged.includes('"highScore": 42') && !damaged.includes('}'));
    await game.page.goto(url + 'manifest.webmanifest');
    await game.page.evaluate(damageSave, damaged);
    await load(game);
    await tap(game, MUSIC_SWITCH);
    const store = await savedStore(game, (saved) => saved.key_music === false);
    assert.equal(store.highScore, 42, 'the high score was lost');
    assert.equal(store.key_sound, false, 'the sound switch was lost');
  }));

  test('a second tab plays without saving and leaves the first tab\'s save alone', () => playing(TABLET, async (game) => {
    const second = await openTab(game);
    assert.ok(second.console.some((line) => line.text.includes('open in another tab')));
    // The second tab switches the sound off; the first tab's save keeps it on.
    await tap(second, SOUND_SWITCH);
    await second.page.waitForTimeout(500);
    await second.page.close();
    await load(game);
    await game.page.waitForTimeout(500);
    const from = await startStage(game);
    assert.ok(sounds(game, from).some((e) => e.includes('effect sound_ButtonClick')), 'the sound is off');
    assert.deepEqual(second.errors, [], 'the second tab\'s page errors');
  }));

  test('the second tab keeps the save once the first one closes, from the first one\'s save', () => playing(TABLET, async (game) => {
    const second = await openTab(game);
    // The first tab switches the sound off and closes; the second tab still shows it on.
    await tap(game, SOUND_SWITCH);
    await game.page.waitForTimeout(500);
    const took = second.console.length;
    await game.page.close();
    await waitForLine(second, 'Loo Rush saves again', took);
    await second.page.waitForTimeout(500);  // the menu made anew with the first tab's settings
    // The second tab's own change is saved beside the first one's.
    await tap(second, MUSIC_SWITCH);
    await waitForSound(second, / pause-music$/, took);
    await second.page.waitForTimeout(500);
    const from = second.console.length;
    await load(second);
    await waitForSound(second, / pause-music$/, from);
    assert.ok(!second.console.slice(from).some((line) => line.text.includes('without saving')), 'not saving after a reload');
    const played = await startStage(second);
    assert.deepEqual(sounds(second, played).filter((e) => e.includes(' effect ')), [], 'the first tab\'s sound switch was lost');
    assert.deepEqual(second.errors, [], 'the second tab\'s page errors');
  }));
});
