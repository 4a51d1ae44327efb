#!/usr/bin/env node
// The browser build's benchmark (README's benchmark table): download size of the page
// (gzip, what a phone fetches), navigation to the first drawn frame and to the main screen in
// headless chromium on loopback (a returning player: the agreement was accepted before), the main
// screen's frame cost (median and 95th percentile of 5 s of frames: the game's work per animation
// frame), the interval between animation frames and the CPU time chromium's GPU process spent on
// each (the software renderer's drawing, on all its threads), and the wasm heap's size at the end
// (it only grows: its peak). Needs the build (scripts/web-build). Usage: node scripts/web-bench.mjs [RUNS]
// With SHOTS=DIR it also saves the main screen, the shop and a battle as PNG pictures there.
// BENCH_SET="key=value ..." adds settings to the page's address (e.g. web.max_pixels=99999999
// for the device's full pixel ratio up to web.max_pixel_ratio), CHROMIUM_FLAGS="--flag ..." adds
// chromium flags to the test harness's.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { start, phone, openGame, load, con, state, touchButton } from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const build = path.join(root, 'build', 'web');
const runs = Number(process.argv[2] || 3);
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const mean = (a) => a.reduce((x, y) => x + y, 0) / a.length;
const pct = (a, p) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };

let bytes = 0, gz = 0;
for (const f of ['index.html', 'munchora.js', 'munchora.wasm', 'munchora.data']) {
  const data = fs.readFileSync(path.join(build, f));
  bytes += data.length;
  gz += zlib.gzipSync(data, { level: 9 }).length;
}

// CPU time (ms) of this run's chromium GPU processes so far, from /proc (Linux; 0 elsewhere): the
// software renderer's work, which the machine's load stretches less than it stretches intervals.
function gpuCpuMs() {
  let total = 0;
  const procs = new Map();
  let names = [];
  try { names = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)); } catch { return 0; }
  for (const d of names) {
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      procs.set(Number(d), { parent: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) * 10,
        gpu: fs.readFileSync(`/proc/${d}/cmdline`, 'utf8').includes('--type=gpu-process') });
    } catch { /* gone */ }
  }
  const ours = (pid) => {
    for (let i = 0; i < 32 && pid > 1; ++i) {
      if (pid === process.pid) return true;
      pid = procs.get(pid)?.parent ?? 0;
    }
    return false;
  };
  for (const [pid, p] of procs) if (p.gpu && ours(pid)) total += p.cpu;
  return total;
}

const words = (v) => (v || '').split(' ').filter(Boolean);
const sets = words(process.env.BENCH_SET).map((kv) => '&set=' + encodeURIComponent(kv)).join('');
const env = await start(words(process.env.CHROMIUM_FLAGS));
const first = [], main = [], costs = [], intervals = [], gpuPerFrame = [];
let heap = 0, canvas = '';
try {
  for (let r = 0; r < runs; ++r) {
    const game = await openGame(env, '?seed=1&set=debug.prefab=Debug/TutorialsDone' + sets);
    await con(game, 'wait 1.1');
    await touchButton(game, 'UserInfo/UserPanel/Accept');
    await con(game, 'wait_panel MainPanel 15');
    await con(game, 'focus off');  // a save point: the agreement is stored
    await con(game, 'focus on');
    await game.page.evaluate(() => Module.munchoraStorageSettled());
    // The returning player's launch, timed.
    await game.page.addInitScript(() => {
      const poll = () => {
        if (!window.munchoraConsole || !Module.munchoraStarted) { requestAnimationFrame(poll); return; }
        window.munchoraConsole('get MainPanel').then(
          (out) => { if (JSON.parse(out).active) window.munchoraTimes.main = performance.now(); else requestAnimationFrame(poll); },
          () => requestAnimationFrame(poll));
      };
      requestAnimationFrame(poll);
    });
    await load(game);
    await game.page.waitForFunction(() => window.munchoraTimes.main, null, { timeout: 60000 });
    const t = await game.page.evaluate(() => window.munchoraTimes);
    first.push(t.firstFrame);
    main.push(t.main);
    await game.page.waitForTimeout(1000);
    await game.page.evaluate(() => Module.munchoraTakeFrameCosts());
    const gpu0 = gpuCpuMs();
    const gaps = await game.page.evaluate(() => new Promise((resolve) => {
      const out = []; let last = performance.now();
      const step = (now) => { out.push(now - last); last = now; if (out.length < 300) requestAnimationFrame(step); else resolve(out); };
      requestAnimationFrame(step);
    }));
    intervals.push(...gaps.slice(1));
    gpuPerFrame.push((gpuCpuMs() - gpu0) / gaps.length);
    costs.push(...(await game.page.evaluate(() => Module.munchoraTakeFrameCosts())));
    heap = Math.max(heap, await game.page.evaluate(() => HEAP8.length));
    canvas = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}x${c.height}`;
    });
    if (process.env.SHOTS && r === 0) {
      fs.mkdirSync(process.env.SHOTS, { recursive: true });
      await game.page.screenshot({ path: path.join(process.env.SHOTS, 'web-main.png') });
      await con(game, 'click MainPanel/Buttom/HighBtn');
      await con(game, 'wait 1');
      await game.page.screenshot({ path: path.join(process.env.SHOTS, 'web-shop.png') });
      console.error('panels after the shop button:', (await state(game)).panels);
    }
    if (game.problems.length) console.error('problems:', game.problems);
    await game.ctx.close();
  }
} finally {
  await env.close();
}
const ms = (x) => `${Math.round(x)} ms`;
console.log('| figure | today | goal | met |');
console.log('|---|---|---|---|');
console.log(`| web: download, compressed (gzip; ${(bytes / 1048576).toFixed(1)} MB unpacked) | ${(gz / 1048576).toFixed(2)} MB | <= 8 MB | ${gz <= 8 * 1048576 ? 'yes' : 'no'} |`);
console.log(`| web: navigation to the first drawn frame (headless chromium, loopback) | ${ms(median(first))} | <= 2000 ms | ${median(first) <= 2000 ? 'yes' : 'no'} |`);
console.log(`| web: navigation to the main screen (returning player) | ${ms(median(main))} | - | - |`);
console.log(`| web: main-screen frame, the game's work (software WebGL, ${canvas}) | median ${median(costs).toFixed(2)} ms, p95 ${pct(costs, 0.95).toFixed(2)} ms | median <= 16 ms | ${median(costs) <= 16 ? 'yes' : 'no'} |`);
console.log(`| web: interval between animation frames on the main screen | median ${median(intervals).toFixed(1)} ms (mean ${mean(intervals).toFixed(1)} ms), p95 ${pct(intervals, 0.95).toFixed(1)} ms | - | - |`);
console.log(`| web: chromium's GPU process (SwiftShader), CPU time per animation frame | ${median(gpuPerFrame).toFixed(0)} ms | - | - |`);
console.log(`| web: wasm heap peak | ${(heap / 1048576).toFixed(0)} MB | - | - |`);
