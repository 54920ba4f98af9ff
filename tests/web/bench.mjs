// make web-bench: the browser version's figures, measured in Debian's
// chromium on 127.0.0.1 (headless: WebGL through SwiftShader).
//   download   every file of the site, gzipped (level 9), as a server sends it
//   first frame  navigation start to the end of the first frame the game drew
//   win        the hand-washing stage's win (its particles and the result
//              screen coming in): frames a second and the game's own code
//              (each main loop iteration: steps, drawing, SDL) per frame
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { TABLET } from './browser.mjs';
import { PLAY, SITE, openGame, rubHands, startServer, tap, waitForSound } from './game.mjs';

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

// Times every main loop iteration from the page's first one on; set up
// before the page's own script makes its Module.
function timeMainLoop() {
  const times = { iterations: [], firstFrameEnd: null };
  window.loorushTimes = times;
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      let start = 0;
      module.preMainLoop = () => { start = performance.now(); };
      module.postMainLoop = () => {
        const end = performance.now();
        if (times.firstFrameEnd === null) times.firstFrameEnd = end;
        times.iterations.push([start, end]);
      };
    },
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measureRun(url) {
  const game = await openGame(TABLET, url, timeMainLoop);
  try {
    const firstFrame = await game.page.evaluate(() => window.loorushTimes.firstFrameEnd);
    const from = game.console.length;
    await tap(game, PLAY);
    await waitForSound(game, / music sound_GamePlay\.ogg$/, from);
    await game.page.waitForTimeout(1800);
    await rubHands(game, 1.6);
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
    return { firstFrame, ...win };
  } finally {
    await game.browser.close();
  }
}

const { server, url } = await startServer();
try {
  const { raw, gzipped } = downloadBytes();
  const runs = [];
  for (let i = 0; i < RUNS; ++i) runs.push(await measureRun(url));
  const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
  console.log(`download: ${mb(gzipped)} gzipped (${mb(raw)} as files)`);
  console.log(`first frame: median ${median(runs.map((r) => r.firstFrame)).toFixed(0)} ms after navigation ` +
              `(runs: ${runs.map((r) => r.firstFrame.toFixed(0)).join(', ')} ms)`);
  console.log(`hand-washing win: median ${median(runs.map((r) => r.frames / r.seconds)).toFixed(1)} frames a second, ` +
              `worst gap ${Math.max(...runs.map((r) => r.worstGap)).toFixed(1)} ms`);
  console.log(`game's own code there: median ${median(runs.map((r) => r.ownMean)).toFixed(2)} ms a frame, ` +
              `worst frame ${Math.max(...runs.map((r) => r.ownWorst)).toFixed(2)} ms`);
} finally {
  server.close();
}
