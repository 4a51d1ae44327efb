// The browser tests' harness: the build served on loopback (scripts/web-serve.mjs), Debian's
// chromium driven headless by playwright-core with a phone's viewport and touch, the page's
// console hook, touches at console coordinates, and the failure rule: any console error, uncaught
// exception or WebGL error of the page fails the test that saw it.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/web-serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const buildDir = process.env.MUNCHORA_WEB_BUILD || path.join(root, 'build', 'web');

// Debian's chromium, or the one MUNCHORA_CHROMIUM names; never a downloaded browser.
function chromiumPath() {
  if (process.env.MUNCHORA_CHROMIUM) return process.env.MUNCHORA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* the next name */ }
  }
  throw new Error('no chromium on PATH (scripts/install-web-deps installs it)');
}

export const phone = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
};

// `extraArgs`: more chromium flags (the benchmark's experiments).
export async function start(extraArgs = []) {
  const server = await serve(buildDir, 0);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // No background traffic: the machine's network is closed.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', ...extraArgs],
  });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    base,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A phone page of the game in a context of its own (its own storage). `problems` collects what
// fails the test. `prepare(ctx)`, when given, runs on the context before the page is opened
// (routes, init scripts).
export async function openGame(env, query = '', prepare = null) {
  const ctx = await env.browser.newContext(phone);
  if (prepare) await prepare(ctx);
  const page = await ctx.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') problems.push('console error: ' + text);
    // WebGL's errors ("WebGL: INVALID_OPERATION: ...", "GL_INVALID_ENUM"); the driver's
    // performance notes (the software renderer's read-backs for the compositor) are not.
    else if (/WebGL: [A-Z_]+:|GL_INVALID_|GL ERROR|CONTEXT_LOST/.test(text)) problems.push('WebGL: ' + text);
  });
  const game = { page, ctx, problems };
  await load(game, env.base + query);
  return game;
}

// The ad timings without interstitials, which cover the screen they follow until they are closed
// (opening the settings shows one): `query` goes after a page address's other parameters and
// `prepare` is openGame's, which serves the file from the page's own origin.
export function quietAds(env) {
  const file = path.join(root, 'content', 'remote', 'Munchora', 'qvrt_1.0.0_Munchora_huawei.json');
  const body = fs.readFileSync(file, 'utf8')
    .replace(/"ivTag": true/g, '"ivTag": false').replace(/"FullAdTag": true/g, '"FullAdTag": false');
  return {
    query: '&set=ads.time_url=' + encodeURIComponent(env.base + 'quiet-ads.json'),
    prepare: (ctx) => ctx.route('**/quiet-ads.json',
      (r) => r.fulfill({ contentType: 'application/json', body })),
  };
}

// Loads `url` (or reloads) and waits for the first drawn frame.
export async function load(game, url) {
  await (url ? game.page.goto(url) : game.page.reload());
  await game.page.waitForFunction(() => window.munchoraTimes && window.munchoraTimes.firstFrame,
    null, { timeout: 60000 });
}

// One console line; its printed lines (an error rejects with the {"error": ...} line).
export async function con(game, line) {
  const r = await game.page.evaluate((l) => window.munchoraConsole(l).then(
    (out) => ({ ok: true, out }), (error) => ({ ok: false, out: String(error) })), line);
  if (!r.ok) throw new Error(r.out);
  return r.out;
}
export async function state(game) {
  return JSON.parse(await con(game, 'state'));
}
export async function get(game, objectPath) {
  return JSON.parse(await con(game, 'get ' + objectPath));
}

// A touch on the button at `buttonPath` (its centre from the state's button list, in the
// screen's device pixels from the top-left corner), then the frames that deliver it.
export async function touchButton(game, buttonPath) {
  const s = await state(game);
  const b = s.buttons.find((x) => x.path === buttonPath);
  if (!b) throw new Error(`no button ${buttonPath} on the screen: ${s.buttons.map((x) => x.path)}`);
  await touchAt(game, b.x, b.y);
}
export async function touchAt(game, x, y) {
  const scale = await screenScale(game);
  await game.page.touchscreen.tap(x / scale, y / scale);
  await con(game, 'frames 3');
}

// Screen pixels per CSS pixel (the canvas may be drawn at fewer pixels than the device has).
export function screenScale(game) {
  return game.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.width / c.getBoundingClientRect().width;
  });
}

// Two fingers moving apart by `spread` CSS pixels each (together: negative), through the
// browser's touch events.
export async function pinch(game, spread) {
  const cdp = await game.ctx.newCDPSession(game.page);
  const cx = phone.viewport.width / 2, cy = phone.viewport.height / 2;
  const points = (d) => [{ x: cx - 40 - d, y: cy, id: 1 }, { x: cx + 40 + d, y: cy, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  await con(game, 'frames 2');
  for (let i = 1; i <= 10; ++i) {
    await cdp.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: points(spread * i / 10) });
    await con(game, 'frames 1');
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await con(game, 'frames 2');
  await cdp.detach();
}

// The page hidden or shown, as when the phone's user switches apps (the document's visibility
// and its event, as the browser gives them).
export async function setHidden(game, hidden) {
  await game.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (h ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
