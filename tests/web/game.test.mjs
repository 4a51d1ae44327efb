// The game in a phone's browser: headless chromium, 390x844 at device scale 3, with touch. The
// agreement, the first tutorial and a sale are played with touches; the progress survives a
// reload; an absence of ten minutes opens the offline panel; a pinch zooms the camera. Any console
// error, uncaught exception or WebGL error fails the test that saw it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  start, openGame, load, con, state, touchButton, touchAt, pinch, setHidden, phone, screenScale,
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
