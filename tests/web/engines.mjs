// The three browser engines the game is tested in, all from Debian's
// packages and never a browser of their own, behind one small interface:
//   chromium  /usr/bin/chromium through playwright-core
//   firefox   /usr/bin/firefox-esr through puppeteer-core over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver and selenium-webdriver
// A Browser has tabs; a Tab navigates, evaluates a function in the page,
// touches or clicks at CSS pixels of the page, resizes and takes screenshots.
// What the page logs and throws is read from the probe the test server puts
// in the page (probe.js), the same way in every engine.
import { mkdtemp, rm } from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';
import { desktop, spawnWatched } from './display.mjs';
import { until } from './wait.mjs';

export { until };

export const ALL_ENGINES = ['chromium', 'firefox', 'webkit'];
// LOORUSH_ENGINES=chromium,webkit narrows a run to some of them.
export const ENGINES = (process.env.LOORUSH_ENGINES || ALL_ENGINES.join(',')).split(',').filter(Boolean);
for (const name of ENGINES) {
  if (!ALL_ENGINES.includes(name)) throw new Error(`LOORUSH_ENGINES: no engine "${name}" (${ALL_ENGINES.join(', ')})`);
}

const CHROMIUM = process.env.LOORUSH_CHROMIUM || '/usr/bin/chromium';
const FIREFOX = process.env.LOORUSH_FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.LOORUSH_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.LOORUSH_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Sizes the game is tested at: a phone held sideways and a tablet. A device
// may name its language (locale: 'de-DE'); the browsers speak English
// otherwise, whatever the machine's own language.
export const PHONE = { width: 844, height: 390, ratio: 3, mobile: true };
export const TABLET = { width: 1024, height: 768, ratio: 1, mobile: true };

// What each engine can do here; a test that needs a missing feature says so
// and checks the fallback instead. Firefox under automation here denies
// every full-screen request (its window never has the focus), as an iPhone
// has none. WebKitWebDriver does not list the tab the game's link opens
// (though it lists one a plain page opens): there the link's opening is
// checked in the page. `narrowest` is the narrowest page the engine's
// window can have.
export const FEATURES = {
  chromium: { touch: true, pixelRatio: true, devtools: true, install: true, fullScreen: true, newTabSeen: true, untouchedEvaluate: true, narrowest: 0 },
  firefox: { touch: true, pixelRatio: true, devtools: false, install: false, fullScreen: false, newTabSeen: true, untouchedEvaluate: false, narrowest: 0 },
  webkit: { touch: false, pixelRatio: false, devtools: false, install: false, fullScreen: true, newTabSeen: false, untouchedEvaluate: true, narrowest: 480 },
};

// What every engine's tab shares: the console and errors the probe saw,
// kept across the page's reloads.
class Tab {
  constructor(browser) {
    this.browser = browser;
    this.engine = browser.engine;
    this.features = FEATURES[browser.engine];
    this.console = [];
    this.errors = [];
    this.probeId = null;
    this.probeSeen = { lines: 0, errors: 0 };
  }

  // Reads what the page logged since the last read.
  async refresh() {
    let read;
    try {
      read = await this.evaluateExpression(`(() => {
        const probe = window.loorushProbe;
        if (!probe) return null;
        return { id: probe.id, lines: probe.lines.slice(${this.probeSeen.lines}), errors: probe.errors.slice(${this.probeSeen.errors}), all: [probe.lines.length, probe.errors.length] };
      })()`);
    } catch {
      return;  // between two documents: read again later
    }
    if (!read) return;
    if (read.id !== this.probeId) {
      // A new document: read it from its start.
      this.probeId = read.id;
      this.probeSeen = { lines: 0, errors: 0 };
      return this.refresh();
    }
    this.console.push(...read.lines);
    this.errors.push(...read.errors);
    this.probeSeen = { lines: read.all[0], errors: read.all[1] };
  }

  // The value of `fn(arg)` in the page (a promise is waited for).
  evaluate(fn, arg) {
    return this.evaluateExpression(`(${fn})(${JSON.stringify(arg ?? null)})`);
  }

  // Where the page's probe has seen `frames` more animation frames.
  async frames() {
    return this.evaluateExpression('window.loorushProbe ? window.loorushProbe.frames : 0');
  }

  // Waits until the page has drawn two more frames: a touch held that long
  // is seen by the game's loop however loaded the machine is.
  async twoFrames() {
    const start = await this.frames();
    await until(async () => (await this.frames()) >= start + 2, 'two frames drawn');
  }

  // Waits until no request for full screen is still unanswered and the
  // window's size has stayed the same for half a second (WebKit resizes the
  // page some time after answering), so that a point is aimed at the final
  // layout.
  settled() {
    return until(() => this.evaluateExpression(`(() => {
      const probe = window.loorushProbe;
      return !probe || (probe.fullscreenPending === 0 && performance.now() - probe.layoutChanged >= 500);
    })()`), 'the page settled after full screen');
  }

  async viewport() {
    const [width, height] = await this.evaluateExpression('[innerWidth, innerHeight]');
    return { width, height };
  }

  // A tap at a CSS pixel of the page: a touch where the engine has one,
  // else the mouse's left button.
  async tap(point) {
    await this.settled();
    const type = this.features.touch ? 'touch' : 'mouse';
    await this.pointer(type, 'down', [point]);
    await this.twoFrames();
    await this.pointer(type, 'up', [point]);
  }

  async click(point) {
    await this.settled();
    await this.pointer('mouse', 'down', [point]);
    await this.twoFrames();
    await this.pointer('mouse', 'up', [point]);
  }

  // The element's visibility on the page, by CSS selector.
  isVisible(selector) {
    return this.evaluate((s) => {
      const element = document.querySelector(s);
      return !!element && element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
    }, selector);
  }

  // The centre of an element, in CSS pixels.
  centreOf(selector) {
    return this.evaluate((s) => {
      const box = document.querySelector(s).getBoundingClientRect();
      return [box.x + box.width / 2, box.y + box.height / 2];
    }, selector);
  }
}

// ---- chromium -------------------------------------------------------------

class ChromiumTab extends Tab {
  constructor(browser, page) {
    super(browser);
    this.page = page;
  }

  async goto(url) { await this.page.goto(url); }

  async evaluateExpression(expression) {
    // Through the DevTools protocol, which unlike playwright's evaluate is
    // no user's gesture (that would let the page start its sound untouched).
    this.cdp ??= await this.browser.context.newCDPSession(this.page);
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async pointer(type, action, points) {
    if (type === 'touch') {
      this.cdp ??= await this.browser.context.newCDPSession(this.page);
      const kind = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' }[action];
      await this.cdp.send('Input.dispatchTouchEvent',
        { type: kind, touchPoints: action === 'up' ? [] : points.map(([x, y]) => ({ x, y })) });
      return;
    }
    const [x, y] = points[0];
    await this.page.mouse.move(x, y);
    if (action === 'down') await this.page.mouse.down();
    if (action === 'up') await this.page.mouse.up();
  }

  async setViewport(width, height) { await this.page.setViewportSize({ width, height }); }
  screenshot() { return this.page.screenshot(); }
  async close() { await this.page.close(); }
}

async function launchChromium(device, options) {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'loorush-chromium-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args,
    viewport: { width: device.width, height: device.height }, deviceScaleFactor: device.ratio,
    isMobile: device.mobile, hasTouch: true, locale: device.locale || 'en-US',
  });
  // Nothing leaves this machine: links the game opens stop at their request.
  await context.route((url) => url.hostname !== '127.0.0.1', (route) => route.abort('blockedbyclient'));
  const browser = {
    engine: 'chromium', context,
    async newTab() {
      const page = context.pages().find((p) => !browser.used?.has(p)) || await context.newPage();
      (browser.used ??= new Set()).add(page);
      if (options.initScript) await page.addInitScript(options.initScript);
      return new ChromiumTab(browser, page);
    },
    async tabCount() { return context.pages().length; },
    async close() {
      await context.close();
      await removeFolder(profile);
    },
  };
  return browser;
}

// ---- firefox --------------------------------------------------------------

class FirefoxTab extends Tab {
  constructor(browser, page) {
    super(browser);
    this.page = page;
    this.touching = false;
  }

  async goto(url) { await this.page.goto(url); }

  evaluateExpression(expression) { return this.page.evaluate(expression); }

  // Firefox shows one tab at a time, and a tab behind is a hidden page to
  // the game: a tab is brought to the front before it is touched.
  async toFront() {
    if (this.browser.front === this) return;
    await this.page.bringToFront();
    this.browser.front = this;
    await until(() => this.evaluateExpression("document.visibilityState === 'visible'"), 'the tab in front');
  }

  async pointer(type, action, points) {
    await this.toFront();
    const [x, y] = points[0];
    if (type === 'touch') {
      if (action === 'down') await this.page.touchscreen.touchStart(x, y);
      if (action === 'move') await this.page.touchscreen.touchMove(x, y);
      if (action === 'up') await this.page.touchscreen.touchEnd();
      return;
    }
    await this.page.mouse.move(x, y);
    if (action === 'down') await this.page.mouse.down();
    if (action === 'up') await this.page.mouse.up();
  }

  async setViewport(width, height) {
    await this.page.setViewport({ width, height, deviceScaleFactor: this.browser.device.ratio, hasTouch: true });
  }

  async screenshot() { return Buffer.from(await this.page.screenshot({ type: 'png' })); }
  async close() { await this.page.close(); }
}

async function launchFirefox(device) {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'loorush-firefox-'));
  const instance = await puppeteer.launch({
    browser: 'firefox', executablePath: FIREFOX, headless: false, userDataDir: profile,
    env: { ...process.env, ...(await desktop()), MOZ_CRASHREPORTER_DISABLE: '1' },
    extraPrefsFirefox: {
      'webgl.force-enabled': true,
      'intl.accept_languages': device.locale || 'en-US',
      'dom.w3c_touch.enabled': 1,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'app.update.enabled': false,
      // Nothing leaves this machine: every address but 127.0.0.1 goes to a
      // proxy that is not there.
      'network.proxy.type': 1,
      'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 9,
      'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': 9,
      'network.proxy.no_proxies_on': '127.0.0.1',
      'network.proxy.allow_hijacking_localhost': false,
    },
  });
  const browser = {
    engine: 'firefox', device, instance,
    async newTab() {
      const open = await instance.pages();
      const page = open.find((p) => !browser.used?.has(p)) || await instance.newPage();
      (browser.used ??= new Set()).add(page);
      const tab = new FirefoxTab(browser, page);
      browser.front = tab;  // a new tab opens in front
      await tab.setViewport(device.width, device.height);
      return tab;
    },
    async tabCount() { return (await instance.pages()).length; },
    async close() {
      await instance.close();
      await removeFolder(profile);
    },
  };
  return browser;
}

// ---- webkit ---------------------------------------------------------------

class WebKitTab extends Tab {
  constructor(browser, handle) {
    super(browser);
    this.handle = handle;
  }

  // Selenium drives one window at a time: this tab's, for each call.
  async driver() {
    const driver = this.browser.driver;
    if (this.browser.current !== this.handle) {
      await driver.switchTo().window(this.handle);
      this.browser.current = this.handle;
    }
    return driver;
  }

  async goto(url) { await (await this.driver()).get(url); }

  async evaluateExpression(expression) {
    return bounded((await this.driver()).executeScript(`return ${expression};`), 'WebKit evaluating in the page');
  }

  async pointer(type, action, points) {
    const [x, y] = points[0].map(Math.round);
    const actions = (await this.driver()).actions({ async: true }).move({ x, y, origin: 'viewport', duration: 0 });
    if (action === 'down') actions.press();
    if (action === 'up') actions.release();
    await actions.perform();
  }

  // The window made so large that the page inside it is width x height.
  async setViewport(width, height) {
    const driver = await this.driver();
    for (let attempt = 0; attempt < 5; ++attempt) {
      const inner = await this.viewport();
      if (inner.width === width && inner.height === height) return;
      const outer = await driver.manage().window().getRect();
      await driver.manage().window().setRect({
        width: outer.width + width - inner.width, height: outer.height + height - inner.height });
      await until(async () => {
        const now = await this.viewport();
        return now.width !== inner.width || now.height !== inner.height || (now.width === width && now.height === height);
      }, 'the window resized', 10).catch(() => {});
    }
    const inner = await this.viewport();
    throw new Error(`WebKit's page is ${inner.width} x ${inner.height}, not ${width} x ${height}`);
  }

  async screenshot() { return Buffer.from(await (await this.driver()).takeScreenshot(), 'base64'); }

  async close() {
    await (await this.driver()).close();
    this.browser.current = null;
  }
}

// A command of WebKitWebDriver that fails after a minute instead of waiting
// for ever on a browser that stopped answering.
function bounded(command, what, seconds = 60) {
  let timer;
  const late = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`${what}: no answer within ${seconds} s`)), seconds * 1000);
  });
  return Promise.race([command, late]).finally(() => clearTimeout(timer));
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver on a free port, ready for sessions, in a process group of
// its own: MiniBrowser and WebKit's processes start in it, and `stop()`
// ends them all, however the session ended; so does the end of this process,
// even by SIGKILL.
async function startWebKitDriver(environment) {
  for (let attempt = 1; ; ++attempt) {
    const port = await freePort();
    const child = spawnWatched(WEBKIT_DRIVER, [`--port=${port}`, '--host=127.0.0.1'],
                               { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, ...environment } });
    let errors = '';
    child.stderr.on('data', (data) => { errors = (errors + data).slice(-2000); });
    child.on('error', (error) => { errors += error.message; });
    const exited = new Promise((done) => child.once('exit', done));
    const signal = (name) => {
      try {
        process.kill(-child.pid, name);
      } catch {
        // Already gone.
      }
    };
    const killAll = () => signal('SIGKILL');
    process.on('exit', killAll);
    const groupGone = () => {
      try {
        process.kill(-child.pid, 0);
        return false;
      } catch {
        return true;
      }
    };
    const stop = async () => {
      signal('SIGTERM');
      await Promise.race([exited, sleep(10000)]);
      killAll();
      await until(groupGone, 'WebKit\'s processes ended', 30).catch(() => {});
      process.off('exit', killAll);
    };
    try {
      await until(async () => {
        if (child.exitCode !== null || child.signalCode !== null) throw new Error('ended');
        const response = await fetch(`http://127.0.0.1:${port}/status`);
        return response.ok;
      }, 'WebKitWebDriver answers', 30);
      return { url: `http://127.0.0.1:${port}`, stop };
    } catch (error) {
      await stop();
      // Another process took the port in between: try another one.
      if (attempt === 3) throw new Error(`WebKitWebDriver did not start: ${errors || error.message}`);
    }
  }
}

async function launchWebKit(device) {
  // Its own home: MiniBrowser keeps its data below it.
  const home = await mkdtemp(path.join(os.tmpdir(), 'loorush-webkit-'));
  const service = await startWebKitDriver({
    ...(await desktop()), HOME: home, XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CACHE_HOME: path.join(home, 'cache'), XDG_CONFIG_HOME: path.join(home, 'config'),
  });
  let driver;
  try {
    driver = await new Builder().usingServer(service.url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
  } catch (error) {
    await service.stop();
    await removeFolder(home);
    throw error;
  }
  const browser = {
    engine: 'webkit', device, driver, current: null, first: true,
    async newTab() {
      let handle;
      if (browser.first) {
        handle = await driver.getWindowHandle();
        browser.first = false;
      } else {
        await bounded(driver.switchTo().newWindow('tab'), 'WebKit opening a tab');
        handle = await driver.getWindowHandle();
      }
      browser.current = handle;
      const tab = new WebKitTab(browser, handle);
      await tab.setViewport(device.width, device.height);
      return tab;
    },
    async tabCount() { return (await driver.getAllWindowHandles()).length; },
    async close() {
      await Promise.race([driver.quit().catch(() => {}), sleep(30000)]);
      await service.stop();
      await removeFolder(home);
    },
  };
  return browser;
}

// A browser's profile folder, removed once its last process has let go.
function removeFolder(folder) {
  return rm(folder, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}

const LAUNCH = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit };

// A fresh browser of `engine` in a fresh profile, at `device`'s size.
// `options.initScript` (chromium only, for the benchmark) runs in each page
// before the page's own scripts.
export async function launch(engine, device, options = {}) {
  if (options.initScript && engine !== 'chromium') throw new Error('initScript: chromium only');
  return LAUNCH[engine](device, options);
}
