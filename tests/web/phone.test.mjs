// The browser build played by touch at a phone's size in headless Chromium: it loads without a
// console error, draws the farm, takes taps, the on-screen joystick and held touches, and keeps
// the plant and the coins across a reload.
import assert from 'node:assert/strict';
import {copyFileSync, mkdirSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {launch, openGame, rectCentre, root, run, serve, sleep, state, waitFirstFrame} from './browser.mjs';

let server;
let chromium;
let page;
let problems;

before(async () => {
  server = await serve();
  chromium = await launch();
  ({page, problems} = await openGame(chromium.browser, server.address));
});

after(async () => {
  await chromium?.close();
  server?.stop();
});

// Shares of the picture by kind of colour, measured in the page from a screenshot.
async function colourShares(png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let ground = 0, sky = 0, dirt = 0, all = 0;
    for (let i = 0; i < px.length; i += 16) {
      const r = px[i], gr = px[i + 1], b = px[i + 2];
      all++;
      if (gr > 90 && gr >= r * 0.85 && gr > b * 1.3) ground++;
      else if (b > 140 && b > r * 1.1 && b >= gr * 0.95) sky++;
      else if (r > gr && gr > b && r < 150 && r - b > 25) dirt++;
    }
    return {ground: ground / all, sky: sky / all, dirt: dirt / all, width: c.width, height: c.height};
  }, png);
}

async function tap(object) {
  const p = await rectCentre(page, object);
  await page.touchscreen.tap(p.x, p.y);
  await sleep(400);
}

async function hold(p, ms) {
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
  await sleep(300);
}

async function until(what, check, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await state(page);
    if (check(s)) return s;
    if (Date.now() > end) assert.fail(`${what}: not seen within ${ms / 1000} s; last state ${JSON.stringify(s.live).slice(0, 600)}`);
    await sleep(250);
  }
}

test('the phone page plays by touch and keeps its progress across a reload', async (t) => {
  await t.test('loads in touch mode without a console error', async () => {
    assert.deepEqual(problems, []);
    const s = await state(page);
    assert.ok(s.live.player, 'the player is in the scene');
    assert.ok(await page.evaluate(() => document.title === 'Greenplot'));
    assert.ok(await page.evaluate(() => !!document.querySelector('link[rel=manifest]')));
  });

  await t.test('the daily page closes by a tap', async () => {
    await until('the daily page', (s) => s.live.pages.includes('DailyReward'));
    await tap('DailyRewardUI/Pages/DailyReward/Close');
    await until('the daily page closed', (s) => !s.live.pages.includes('DailyReward'));
    // A new player is shown the controls once the daily rewards are closed.
    const end = Date.now() + 5000;
    while (!(await run(page, 'ui')).includes('HelpUI/ControlsHelp/Close') && Date.now() < end) await sleep(200);
    await tap('HelpUI/ControlsHelp/Close');
    await sleep(300);
    assert.ok(!(await run(page, 'ui')).includes('HelpUI/ControlsHelp/Close'), 'the controls help closed');
  });

  await t.test('the farm is drawn', async () => {
    await sleep(1000);
    const png = await page.screenshot({encoding: 'base64'});
    const out = path.join(root, 'build/web-test');
    mkdirSync(out, {recursive: true});
    writeFileSync(path.join(out, 'phone.png'), Buffer.from(png, 'base64'));
    if (process.env.GREENPLOT_SCREENSHOTS) {
      copyFileSync(path.join(out, 'phone.png'), path.join(root, process.env.GREENPLOT_SCREENSHOTS, 'phone.png'));
    }
    const shares = await colourShares(png);
    assert.equal(shares.width, 844 * 3);
    assert.ok(shares.ground > 0.15, `green-gold ground covers ${shares.ground}`);
    assert.ok(shares.sky > 0.03, `sky covers ${shares.sky}`);
    assert.ok(shares.dirt > 0.005, `brown dirt covers ${shares.dirt}`);
  });

  await t.test('the character walks by the on-screen joystick', async () => {
    const from = (await state(page)).live.player.position;
    const stick = await rectCentre(page, 'TouchControls/Joystick');
    await page.touchscreen.touchStart(stick.x, stick.y);
    for (let i = 1; i <= 6; i++) {
      await page.touchscreen.touchMove(stick.x, stick.y - 10 * i);
      await sleep(50);
    }
    await sleep(1500);
    await page.touchscreen.touchEnd();
    const to = (await state(page)).live.player.position;
    const moved = Math.hypot(to.x - from.x, to.z - from.z);
    assert.ok(moved > 1, `walked ${moved} m`);
  });

  let coinsAfterPlanting;
  await t.test('a seed is bought and planted by held touches', async () => {
    const before = await state(page);
    await run(page, 'tp SeedSeller');
    await until('the seller offered', (s) => s.live.interaction.object === 'SeedSeller' && s.live.interaction.promptShown);
    await hold(await rectCentre(page, 'FieldUI/TouchOnly/ActionButton'), 600);
    await until('the shop', (s) => s.live.pages.includes('Shop'));
    await tap('EconomyUI/Pages/Shop/Rows/Row0/Buy');
    const bought = await until('the seed bought', (s) => s.live.coins < before.live.coins);
    await tap('EconomyUI/Pages/Shop/Close');
    const slots = (await run(page, 'ui')).split('\n').filter((id) => id.startsWith('InventoryUI/QuickSlots/'));
    await tap(slots[slots.length - 1]);
    await until('the seed in hand', (s) => s.live.inventory.held !== null);
    await run(page, 'tp Garden0');
    await sleep(800);
    const plot = JSON.parse(await run(page, 'screenpoint Garden0'));
    const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    await hold({x: box.left + plot.x, y: box.top + plot.y}, 600);
    const planted = await until('the seed planted', (s) => s.live.plants.length > before.live.plants.length);
    coinsAfterPlanting = planted.live.coins;
    assert.ok(bought.live.coins < before.live.coins);
  });

  await t.test('the plant and the coins are still there after a reload', async () => {
    const kept = await state(page);
    await until('the save written', (s) => s.live.saving.state === 'ok');
    await run(page, 'save');
    await page.waitForFunction(() => !Module.greenplotSyncing, {timeout: 20000});
    problems.length = 0;
    await page.reload({waitUntil: 'load'});
    await waitFirstFrame(page);
    const back = await state(page);
    assert.equal(back.live.coins, coinsAfterPlanting);
    assert.equal(back.live.plants.length, kept.live.plants.length);
    assert.deepEqual(problems, []);
  });
});
