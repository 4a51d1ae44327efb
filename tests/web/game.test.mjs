// The game in a phone's browser: headless chromium, 390x844 at device scale 3, with touch. The
// agreement, the first tutorial and a sale are played with touches; the progress survives a
// reload; an absence of ten minutes opens the offline panel; a pinch zooms the camera. Any console
// error, uncaught exception or WebGL error fails the test that saw it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  start, openGame, load, con, state, touchButton, touchAt, pinch, setHidden, phone, screenScale,
  quietAds,
} from './harness.mjs';

// A hung page fails its test rather than the whole run.
const limit = { timeout: 180000 };
let env;
before(async () => { env = await start(); });
after(async () => { await env?.close(); });

function assertClean(game) {
  assert.deepEqual(game.problems, [], 'the page reported problems');
}

// Waits until the IndexedDB flushes of the saves so far are done.
function storageSettled(game) {
  return game.page.evaluate(() => Module.munchoraStorageSettled());
}

test('a first launch: agreement, first tutorial and a sale by touch; a reload keeps them', limit,
  async () => {
    const game = await openGame(env, '?seed=3');
    try {
      await con(game, 'wait 1.1');
      await touchButton(game, 'UserInfo/UserPanel/Accept');
      await con(game, 'wait_panel TutorialPanel 15');
      let s = await state(game);
      assert.equal(s.tutorialStep, 1);
      assert.deepEqual(s.panels.slice(0, 1), ['MainPanel']);

      // The character eats faster for every touch on the world, until the weight is 10.
      const scale = await screenScale(game);
      const w = phone.viewport.width * scale, h = phone.viewport.height * scale;
      for (let i = 0; i < 80 && s.weight < 10; ++i) {
        await touchAt(game, w / 2, h * 0.55);
        await con(game, 'wait 0.2');
        s = await state(game);
      }
      assert.ok(s.weight >= 10, `weight ${s.weight} after the touches`);
      await con(game, 'wait 0.5');
      s = await state(game);
      assert.equal(s.tutorialStep, 2, JSON.stringify(s).slice(0, 3000));

      // The sale pays.
      await touchButton(game, 'MainPanel/Buttom/Sell');
      s = await state(game);
      assert.equal(s.weight, 0);
      const money = s.player.Money;
      assert.ok(money >= 10, `money ${money} after the sale`);

      // The player switches away (a save point) and later the page is reloaded.
      await setHidden(game, true);
      await storageSettled(game);
      await setHidden(game, false);
      await load(game);
      await con(game, 'wait 1.5');
      s = await state(game);
      assert.ok(!s.buttons.some((b) => b.path === 'UserInfo/UserPanel/Accept'),
        'the agreement is not asked again');
      await con(game, 'wait_panel MainPanel 15');
      s = await state(game);
      assert.equal(s.player.Money, money);
      assertClean(game);
    } finally {
      await game.ctx.close();
    }
  });

test('ten minutes away open the offline panel; a pinch zooms the camera', limit, async () => {
  const game = await openGame(env, '?seed=5&set=debug.prefab=Debug/TutorialsDone');
  try {
    await con(game, 'wait 1.1');
    await touchButton(game, 'UserInfo/UserPanel/Accept');
    await con(game, 'wait_panel MainPanel 15');
    await con(game, 'wait 1');

    const before = (await state(game)).camera;
    await pinch(game, 60);
    const after = (await state(game)).camera;
    assert.notDeepEqual(after, before, 'the camera moved');

    await setHidden(game, true);
    await con(game, 'clock +10m');
    await setHidden(game, false);
    await con(game, 'wait_panel OfflinePanel 5');
    const s = await state(game);
    assert.ok(s.panels.includes('OfflinePanel'), `panels ${s.panels}`);
    assertClean(game);
  } finally {
    await game.ctx.close();
  }
});

test('the console hook rejects a failing line with its error text', limit, async () => {
  const game = await openGame(env);
  try {
    await assert.rejects(con(game, 'nosuchcommand'), (e) => /^\{"error": ?"line \d+: unknown command/.test(e.message));
    // The hook goes on working after a failure.
    assert.match(await con(game, 'state'), /^\{/);
    assertClean(game);
  } finally {
    await game.ctx.close();
  }
});

test('a browser whose storage cannot be used says progress cannot be saved; the game runs',
  limit, async () => {
    const ctx = await env.browser.newContext(phone);
    // As in a private window whose storage is refused.
    await ctx.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
    });
    const page = await ctx.newPage();
    const game = { page, ctx, problems: [] };
    page.on('pageerror', (e) => game.problems.push('uncaught: ' + e.message));
    try {
      await load(game, env.base);
      await con(game, 'wait 1.1');
      await touchButton(game, 'UserInfo/UserPanel/Accept');
      await con(game, 'wait_panel MainPanel 15');
      // The toast of a store that cannot be written, as on the desktop.
      const calls = await con(game, 'calls');
      assert.ok(calls.includes('进度暂时无法保存'), calls.slice(0, 600));
      assert.deepEqual(game.problems, []);
    } finally {
      await ctx.close();
    }
  });

// The pixels of a console "shot" read back from the page's file system: its size and the colours
// at the given points (x, y from the top-left corner).
async function shotPixels(game, file, points) {
  await con(game, `shot ${file}`);
  return game.page.evaluate(async ({ f, pts }) => {
    const data = window.munchoraReadFile(f);
    if (!data) return null;
    const blob = await (await fetch('data:image/png;base64,' + data)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    return {
      width: bitmap.width, height: bitmap.height,
      colours: pts.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3))),
    };
  }, { f: file, pts: points });
}

test('shot writes the whole canvas; the banner strip below the game shows the stand-in banner while the SDK shows one',
  limit, async () => {
    const ads = quietAds(env);
    const game = await openGame(env, '?seed=11&set=debug.prefab=Debug/TutorialsDone' + ads.query,
      ads.prepare);
    try {
      await con(game, 'wait 1.1');
      await touchButton(game, 'UserInfo/UserPanel/Accept');
      await con(game, 'wait_panel MainPanel 15');
      const canvas = await game.page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { w: c.width, h: c.height };
      });
      // The strip's middle height (50 pixels of 360 in width: a phone banner's height), left of
      // the banner's line of text, on its card.
      const strip = [[Math.round(canvas.w * 0.2), canvas.h - Math.round(canvas.w * 25 / 360)]];
      let shot = await shotPixels(game, '/tmp/main.png', strip);
      assert.equal(shot.width, canvas.w);
      assert.equal(shot.height, canvas.h);
      const empty = shot.colours[0];

      // The game loads its first banner ten seconds in.
      await con(game, 'wait 10.5');
      assert.match(await con(game, 'calls'), /"method":"loadBannerAd"/);
      shot = await shotPixels(game, '/tmp/banner.png', strip);
      assert.notDeepEqual(shot.colours[0], empty, 'the banner card is drawn in the strip');
      assert.ok(shot.colours[0].reduce((a, b) => a + b) > 300, `a light card: ${shot.colours[0]}`);

      await assert.rejects(con(game, 'shot /no/such/folder/x.png'), /"error": ?"shot: cannot write/);
      assertClean(game);
    } finally {
      await game.ctx.close();
    }
  });

test('music plays after the first touch and follows the setting at once; vibration only while it is on',
  limit, async () => {
    const ctx = await env.browser.newContext(phone);
    const ads = quietAds(env);
    await ads.prepare(ctx);
    await ctx.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
    });
    const page = await ctx.newPage();
    const game = { page, ctx, problems: [] };
    page.on('pageerror', (e) => game.problems.push('uncaught: ' + e.message));
    const music = () => page.evaluate(() => window.munchoraMusic());
    try {
      await load(game, env.base + '?seed=5&set=debug.prefab=Debug/TutorialsDone' + ads.query);
      await con(game, 'wait 1.1');
      await touchButton(game, 'UserInfo/UserPanel/Accept');
      await con(game, 'wait_panel MainPanel 15');
      // The loop is made over the frames after start.
      await page.waitForFunction(() => window.munchoraMusic().made, null, { timeout: 60000 });
      await con(game, 'frames 2');
      assert.deepEqual(await music(), { name: 'Music', wanted: true, made: true, sounding: true });

      const scale = await screenScale(game);
      const w = phone.viewport.width * scale, h = phone.viewport.height * scale;
      await touchAt(game, w / 2, h * 0.55);
      assert.deepEqual(await page.evaluate(() => window.vibrations), [400],
        'a touch on the world vibrates');

      await touchButton(game, 'MainPanel/Top/Setting');
      await con(game, 'wait_panel SettingPanel 2');
      await con(game, 'wait 0.4');  // the panel has grown to its size
      await touchButton(game, 'SettingPanel/Root/MusicBtn');
      assert.equal((await music()).sounding, false, 'music off at once');
      await touchButton(game, 'SettingPanel/Root/VibrationtBtn');
      assert.equal((await state(game)).player.HasVibrations, false);
      await touchButton(game, 'SettingPanel/Root/Close');
      await con(game, 'wait 0.5');
      const before = await page.evaluate(() => window.vibrations.length);
      await touchAt(game, w / 2, h * 0.55);
      assert.equal(await page.evaluate(() => window.vibrations.length), before, 'no vibration when off');

      await touchButton(game, 'MainPanel/Top/Setting');
      await con(game, 'wait_panel SettingPanel 2');
      await con(game, 'wait 0.4');  // the panel has grown to its size
      await touchButton(game, 'SettingPanel/Root/MusicBtn');
      assert.equal((await music()).sounding, true, 'music on again');
      // A hidden page is silent.
      await setHidden(game, true);
      assert.equal((await music()).sounding, false);
      await setHidden(game, false);
      await con(game, 'frames 2');
      assert.equal((await music()).sounding, true);
      assert.deepEqual(game.problems, []);
    } finally {
      await ctx.close();
    }
  });

test('a flush to the browser storage failing later shows the toast of a store that cannot be written, once a run of failures',
  limit, async () => {
    const game = await openGame(env, '?seed=3');
    try {
      await con(game, 'wait 1.1');
      await touchButton(game, 'UserInfo/UserPanel/Accept');
      await con(game, 'wait_panel MainPanel 15');
      await storageSettled(game);
      await con(game, 'calls');
      // The browser refuses to keep what is written from now on.
      await game.page.evaluate(() => {
        window.realSyncfs = FS.syncfs;
        FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 0);
      });
      const toasts = async () => (await con(game, 'calls')).split('进度暂时无法保存').length - 1;
      for (let i = 0; i < 2; ++i) {  // two save points, two failed flushes
        await con(game, 'focus off');
        await con(game, 'focus on');
        await storageSettled(game);
        await con(game, 'frames 2');
      }
      assert.equal(await toasts(), 1);
      // Kept again, then refused again: told again.
      await game.page.evaluate(() => {
        const refuse = FS.syncfs;
        FS.syncfs = window.realSyncfs;
        window.refuse = refuse;
      });
      await con(game, 'focus off');
      await con(game, 'focus on');
      await storageSettled(game);
      await game.page.evaluate(() => { FS.syncfs = window.refuse; });
      await con(game, 'focus off');
      await con(game, 'focus on');
      await storageSettled(game);
      await con(game, 'frames 2');
      assert.equal(await toasts(), 1);
      // Warnings of the page, not errors: the game goes on.
      assertClean(game);
    } finally {
      await game.ctx.close();
    }
  });
