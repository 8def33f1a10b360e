// Shared by the phone test and the browser benchmark: serve build/web, start the system's Chromium
// headless on software WebGL, open the game at a phone's size, and talk to its console.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// A phone held sideways (CSS pixels), with its three device pixels to a CSS pixel.
export const phone = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

export function chromiumPath() {
  return process.env.GREENPLOT_CHROMIUM || '/usr/bin/chromium';
}

export async function serve(folder = path.join(root, 'build/web')) {
  const server = spawn('python3', [path.join(root, 'scripts/serve-web'), folder, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const address = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(seen);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
  });
  return {address, stop: () => server.kill()};
}

export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'greenplot-chromium-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--autoplay-policy=no-user-gesture-required', '--disable-renderer-backgrounding',
    '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows'];
  // Chromium refuses to start as root with its sandbox on; users' machines keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, userDataDir: profile, args});
  return {browser, close: async () => { await browser.close(); rmSync(profile, {recursive: true, force: true}); }};
}

// Opens the game and waits for its first drawn frame; `problems` gathers console errors and page errors.
export async function openGame(browser, address, viewport = phone) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.setViewport(viewport);
  await page.goto(address, {waitUntil: 'load'});
  await waitFirstFrame(page);
  return {page, problems};
}

export async function waitFirstFrame(page) {
  await page.waitForFunction(() => window.greenplotFirstFrame !== undefined, {timeout: 180000, polling: 250});
}

export async function run(page, line) {
  const out = await page.evaluate((l) => Module.ccall('greenplot_console', 'string', ['string'], [l]), line);
  if (out.startsWith('error: ')) throw new Error(`${line}: ${out}`);
  return out;
}

export async function state(page) {
  return JSON.parse(await run(page, 'state'));
}

// Game pixels count from the canvas's bottom-left corner; the page's from its top-left.
export async function toPage(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, height: r.height};
  });
  return {x: box.left + x, y: box.top + box.height - y};
}

export async function rectCentre(page, object) {
  const r = JSON.parse(await run(page, `uirect ${object}`));
  return toPage(page, r.x + r.width / 2, r.y + r.height / 2);
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
