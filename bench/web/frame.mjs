// The browser build's figures beside the desktop window's, in one run:
//   node bench/web/frame.mjs            (after scripts/web --no-serve and a release build)
// - frame time (p50/p99 ms, `frametimes`) of the farm with 1,000 grown plants (`grow`), in headless
//   Chromium on SwiftShader and in the native window under xvfb-run on llvmpipe, and their ratio;
// - the download: module, script and content bundle, raw and gzip-compressed (goal: under 15 MB);
// - the time from the page's load to its first drawn frame.
import {spawnSync} from 'node:child_process';
import {readFileSync, readdirSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {launch, openGame, root, run, serve, sleep} from '../../tests/web/browser.mjs';

const wanted = 1000;
const frames = 300;

// The same lines for both: the pages of a first start closed (the controls help comes up a moment
// after the daily rewards), then the farm filled at once. Each line is followed by half a second.
const lines = ['ui DailyRewardUI/Pages/DailyReward/Close', 'ui HelpUI/ControlsHelp/Close', `grow ${wanted}`];
const pauseMs = 500;

async function browserFigures() {
  const server = await serve();
  const chromium = await launch();
  try {
    const viewport = {width: 1280, height: 720, deviceScaleFactor: 1};
    const started = Date.now();
    const {page} = await openGame(chromium.browser, server.address, viewport);
    const firstFrameMs = await page.evaluate(() => window.greenplotFirstFrame);
    // The lines the game took; the native run repeats exactly those (a failing line stops a script).
    const accepted = [];
    for (const line of lines) {
      if (await run(page, line).then(() => true, () => false)) accepted.push(line);
      await sleep(pauseMs);
    }
    const plants = JSON.parse(await run(page, 'state')).live.plants.length;
    await sleep(2000);
    await page.evaluate((n) => new Promise((resolve) => {
      let left = n;
      const tick = () => (--left > 0 ? requestAnimationFrame(tick) : resolve());
      requestAnimationFrame(tick);
    }), frames);
    const times = JSON.parse(await run(page, `frametimes ${frames}`));
    return {firstFrameMs, wallMs: Date.now() - started, plants, times, accepted};
  } finally {
    await chromium.close();
    server.stop();
  }
}

function nativeFigures(accepted) {
  const exe = path.join(root, 'build/release/app/greenplot');
  const script = path.join(tmpdir(), 'greenplot-web-bench.txt');
  const scriptLines = ['frames 2', ...accepted.flatMap((l) => [l, `wait ${pauseMs / 1000}`]), 'state', 'wait 2', `frames ${frames}`, `frametimes ${frames}`, 'quit'];
  writeFileSync(script, scriptLines.join('\n') + '\n');
  const store = path.join(tmpdir(), `greenplot-web-bench-${process.pid}.db`);
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', exe, '--script', script, '--store', store, '--seed', '7'],
    {encoding: 'utf8', env: {...process.env, LIBGL_ALWAYS_SOFTWARE: '1', ALSOFT_DRIVERS: 'null'}});
  const json = r.stdout.split('\n').filter((l) => l.startsWith('{'));
  const state = json.find((l) => l.startsWith('{"save"'));
  const times = json.reverse().find((l) => l.startsWith('{"frames"'));
  if (!times) throw new Error('the native run printed no frame times:\n' + r.stderr.slice(-2000));
  return {plants: state ? JSON.parse(state).live.plants.length : 0, times: JSON.parse(times)};
}

function downloadFigures() {
  const dir = path.join(root, 'build/web');
  let raw = 0, compressed = 0;
  for (const f of readdirSync(dir)) {
    const data = readFileSync(path.join(dir, f));
    raw += data.length;
    compressed += gzipSync(data, {level: 9}).length;
  }
  return {rawMB: raw / 1e6, gzipMB: compressed / 1e6};
}

const download = downloadFigures();
const browser = await browserFigures();
let native = null;
try {
  native = nativeFigures(browser.accepted);
} catch (e) {
  console.log(`native window: not measured (${e.message.split('\n')[0]})`);
}
console.log(`download: ${download.rawMB.toFixed(1)} MB, ${download.gzipMB.toFixed(1)} MB gzip-compressed (goal < 15 MB)`);
console.log(`page load to first drawn frame: ${browser.firstFrameMs.toFixed(0)} ms`);
console.log(`browser (SwiftShader, 1280x720): ${browser.plants} plants, p50 ${browser.times.p50} ms, p99 ${browser.times.p99} ms`);
if (native) {
  console.log(`native window (llvmpipe, 1280x720): ${native.plants} plants, p50 ${native.times.p50} ms, p99 ${native.times.p99} ms`);
  console.log(`browser / native frame: p50 ${(browser.times.p50 / native.times.p50).toFixed(2)}x, p99 ${(browser.times.p99 / native.times.p99).toFixed(2)}x`);
}
