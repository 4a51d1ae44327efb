// The browser build's pictures for the gallery (docs/screens/web): the page on a phone's
// viewport (390x844 CSS pixels at device scale 3, touch) in Debian's headless chromium, played
// through the console hook with fixed seeds and clocks: the main screen, the food shop and a race.
// Each picture is the page as the browser shows it (the canvas and the banner strip below the
// game), at half size in 256 colours, as the window's gallery. Run after scripts/web-build:
//   node scripts/web-screens.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { start, openGame, con, quietAds } from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const out = path.join(root, 'docs', 'screens', 'web');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'munchora-web-screens-'));

const screens = [
  ['main', 'the main screen at rest'],
  ['shop', 'the food shop'],
  ['race', 'a race'],
];

async function play(env, prefab, lines) {
  // Without interstitials, which would cover the screens they follow (as the window's gallery).
  const ads = quietAds(env);
  const game = await openGame(env,
    `?seed=11&clock=2026-03-02T10:00:00&set=debug.prefab=${prefab}${ads.query}`, ads.prepare);
  try {
    const size = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height };
    });
    const cx = Math.round(size.w / 2), cy = Math.round(size.h * 700 / 1280);
    for (const line of lines) {
      if (line.startsWith('picture ')) {
        await game.page.screenshot({ path: path.join(work, line.slice(8) + '.png') });
      } else {
        await con(game, line.replaceAll('$cx', cx).replaceAll('$cy', cy));
      }
    }
    if (game.problems.length) throw new Error(game.problems.join('\n'));
  } finally {
    await game.ctx.close();
  }
}

const env = await start();
try {
  await play(env, 'Debug/PanelsTour', [
    'wait 1.1', 'click UserInfo/UserPanel/Accept', 'wait_panel MainPanel 15', 'wait 1.5',
    'picture main',
    'click MainPanel/Buttom/NewItem', 'wait_panel MoneyPanel 2', 'wait 0.4', 'picture shop',
  ]);
  await play(env, 'Debug/Battler', [
    'wait 1.1', 'click UserInfo/UserPanel/Accept', 'wait_panel MainPanel 15', 'wait 1',
    'click MainPanel/Buttom/Battle', 'wait 1.9', 'click BattleJoinPanel/Root/Fight', 'wait 1',
    'click BattlePanel/Root/AD/Click', 'reward', 'frames 40', 'wait 3.3',
    'repeat 20 tap $cx $cy; wait 0.2', 'picture race',
  ]);
} finally {
  await env.close();
}

fs.mkdirSync(out, { recursive: true });
execFileSync('/usr/bin/python3', ['-c', `
import sys
from PIL import Image
work, out = sys.argv[1], sys.argv[2]
for name in sys.argv[3:]:
    im = Image.open(f"{work}/{name}.png").convert("RGB")
    im = im.resize((im.width // 2, im.height // 2), Image.LANCZOS)
    im.quantize(256, method=Image.MEDIANCUT).save(f"{out}/{name}.png", optimize=True)
`, work, out, ...screens.map(([n]) => n)]);
fs.rmSync(work, { recursive: true, force: true });

const readme = ['# Screens (the browser build)', '',
  'Written by `scripts/web-screens.mjs`: the page on a phone\'s viewport (390x844 CSS pixels at ' +
  'device scale 3, touch) in headless chromium (its software WebGL 2), played through ' +
  '`window.munchoraConsole` with fixed seeds and clocks. Each picture is the page as the ' +
  'browser shows it, the stand-in banner strip below the game included, at half size in 256 ' +
  'colours.', '',
  '| screen | 390x844 at 3x |', '|---|---|',
  ...screens.map(([n, what]) => `| ${what} | [${n}](${n}.png) |`), ''];
fs.writeFileSync(path.join(out, 'README.md'), readme.join('\n'));
console.log(`web-screens: ${screens.length} pictures in ${path.relative(root, out)}`);
