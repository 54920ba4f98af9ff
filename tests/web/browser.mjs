// Debian's chromium driven by playwright-core: never a browser of its own.
import { chromium } from 'playwright-core';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

export const CHROMIUM = process.env.LOORUSH_CHROMIUM || '/usr/bin/chromium';

// Sizes the game is tested at: a phone held sideways and a tablet.
export const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const TABLET = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// A persistent context in a fresh profile folder (service workers and
// IndexedDB need one); close() also removes the folder. The browser speaks
// English unless the device says otherwise (locale: 'de-DE'), whatever the
// machine's own language.
export async function launch(device) {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'loorush-chromium-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args, locale: 'en-US', ...device,
  });
  // Nothing leaves this machine: links the game opens stop at their request.
  await context.route((url) => url.hostname !== '127.0.0.1', (route) => route.abort('blockedbyclient'));
  return {
    context,
    async close() {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
