// make web-bench: the browser version's figures, measured in Debian's
// chromium on 127.0.0.1 (headless: WebGL through SwiftShader).
//   download     every file of the site, gzipped (level 9), as a server sends it
//   first frame  navigation start to the end of the first frame the game drew,
//                in a browser that has finished starting, as a parent's has;
//                with where the time went: the program's files downloaded,
//                main() beginning (compiled, data unpacked, save folder read)
//                and returning (window, WebGL, sound, the menu made)
//   cold start   the same in a browser launched just before the navigation,
//                whose first WebGL context waits for chromium's GPU process
//                to finish starting (about 0.6 s here)
//   win          the hand-washing stage's win (its particles and the result
//                screen coming in): frames a second and the game's own code
//                (each main loop iteration: steps, drawing, SDL) per frame, at
//                the tablet's size and at the phone's (3 device pixels a
//                pixel: nine times the pixels for SwiftShader to fill)
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { PHONE, TABLET } from './engines.mjs';
import { PLAY, SITE, load, openBrowser, openGame, rubHands, sounds, startServer, tap, waitForSound } from './game.mjs';

const RUNS = Number(process.env.LOORUSH_BENCH_RUNS || 5);
const WIN_SECONDS = 2;

function downloadBytes() {
  let raw = 0, gzipped = 0;
  for (const name of readdirSync(SITE)) {
    const bytes = readFileSync(path.join(SITE, name));
    raw += bytes.length;
    gzipped += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzipped };
}

// Times main() and every main loop iteration from the page's first one on;
// set up before the page's own script makes its Module.
function timeMainLoop() {
  const times = { iterations: [], mainStart: null, mainEnd: null, firstFrameEnd: null };
  window.loorushTimes = times;
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      let start = 0;
      module.onRuntimeInitialized = () => { times.mainStart ??= performance.now(); };
      const postRun = module.postRun;
      module.postRun = () => {
        times.mainEnd ??= performance.now();
        if (postRun) postRun();
      };
      module.preMainLoop = () => { start = performance.now(); };
      module.postMainLoop = () => {
        const end = performance.now();
        times.firstFrameEnd ??= end;
        times.iterations.push([start, end]);
      };
    },
  });
}

// The first frame and where its time went, in ms after navigation start.
async function startTimes(page) {
  return page.evaluate(() => {
    const { mainStart, mainEnd, firstFrameEnd } = window.loorushTimes;
    const downloads = performance.getEntriesByType('resource')
      .filter((entry) => /\/loorush\.(js|wasm|data)$/.test(entry.name))
      .map((entry) => entry.responseEnd);
    return { downloaded: Math.max(...downloads), mainStart, mainEnd, firstFrame: firstFrameEnd };
  });
}

// Chromium finishes starting its GPU process only after the launch; one
// WebGL context on a blank page waits for that, as a running browser has.
async function finishStarting(page) {
  await page.goto('about:blank');
  await page.evaluate(() => document.createElement('canvas').getContext('webgl') !== null);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// "median 612 ms (580–650)" of one measure over the runs.
function spread(runs, measure, digits = 0, unit = ' ms') {
  const values = runs.map(measure);
  const text = (value) => value.toFixed(digits);
  return `median ${text(median(values))}${unit} (${text(Math.min(...values))}–${text(Math.max(...values))})`;
}

async function measureColdStart(url) {
  const game = await openGame('chromium', TABLET, url, { initScript: timeMainLoop });
  try {
    return await startTimes(game.page);
  } finally {
    await game.browser.close();
  }
}

async function measureRun(url, device = TABLET) {
  const game = await openBrowser('chromium', device, url, { initScript: timeMainLoop });
  try {
    await finishStarting(game.page);
    await load(game);
    const start = await startTimes(game.page);
    await game.refresh();
    const from = game.console.length;
    await tap(game, PLAY);
    await waitForSound(game, / music sound_GamePlay\.ogg$/, from);
    await rubHands(game, async () => {
      await game.refresh();
      return sounds(game, from).some((event) => event.includes('sound_Success'));
    });
    await waitForSound(game, / effect sound_Success\.ogg /, from);
    const win = await game.page.evaluate(async (seconds) => {
      const times = window.loorushTimes;
      const begin = performance.now();
      await new Promise((done) => setTimeout(done, seconds * 1000));
      const inWin = times.iterations.filter(([start]) => start >= begin);
      const own = inWin.map(([start, end]) => end - start);
      const gaps = inWin.slice(1).map(([start], i) => start - inWin[i][0]);
      return { frames: inWin.length, seconds, ownMean: own.reduce((a, b) => a + b, 0) / own.length,
               ownWorst: Math.max(...own), worstGap: Math.max(...gaps) };
    }, WIN_SECONDS);
    return { ...start, ...win };
  } finally {
    await game.browser.close();
  }
}

const { server, url } = await startServer();
try {
  const { raw, gzipped } = downloadBytes();
  const runs = [], coldStarts = [], phoneRuns = [];
  for (let i = 0; i < RUNS; ++i) {
    runs.push(await measureRun(url));
    coldStarts.push(await measureColdStart(url));
    phoneRuns.push(await measureRun(url, PHONE));
  }
  const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
  console.log(`download: ${mb(gzipped)} gzipped (${mb(raw)} as files)`);
  console.log(`first frame: ${spread(runs, (r) => r.firstFrame)} after navigation`);
  console.log(`  program's files downloaded: ${spread(runs, (r) => r.downloaded)}`);
  console.log(`  main() begins: ${spread(runs, (r) => r.mainStart)}, returns: ${spread(runs, (r) => r.mainEnd)}`);
  console.log(`first frame, browser launched just before: ${spread(coldStarts, (r) => r.firstFrame)}`);
  for (const [size, sizeRuns] of [['tablet', runs], ['phone', phoneRuns]]) {
    console.log(`hand-washing win at the ${size}'s size: ${spread(sizeRuns, (r) => r.frames / r.seconds, 1, '')} ` +
                `frames a second, worst gap ${Math.max(...sizeRuns.map((r) => r.worstGap)).toFixed(1)} ms`);
    console.log(`  game's own code there: ${spread(sizeRuns, (r) => r.ownMean, 2)} a frame, ` +
                `worst frame ${Math.max(...sizeRuns.map((r) => r.ownWorst)).toFixed(2)} ms`);
  }
} finally {
  server.close();
}
