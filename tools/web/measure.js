// Figures of the web build (not a test): the site's gzip transfer size and its largest parts,
// navigation to the first drawn frame in headless Chromium (cold: a fresh profile; warm: a
// reload with the service worker's cache), and the frame work times the game logs with
// ?frame-stats while a word flies at 1170 x 2532 (390 x 844 at 3x).
//   node tools/web/measure.js [build-web]      (run from anywhere; needs tests/web's npm install)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const b = require('../../tests/web/browser');

const site = path.resolve(process.argv[2] || path.join(b.root, 'build-web'));

function transferSize() {
  const files = fs.readdirSync(site).filter((f) => /\.(html|js|wasm|data|webmanifest|png)$/.test(f));
  const rows = files.map((f) => {
    const bytes = fs.readFileSync(path.join(site, f));
    return { file: f, bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 6 }).length };
  }).sort((x, y) => y.gzip - x.gzip);
  const total = rows.reduce((s, r) => s + r.gzip, 0);
  console.log('transfer size (gzip -6 of each file): ' + (total / 1e6).toFixed(2) + ' MB');
  for (const r of rows)
    console.log('  ' + r.file.padEnd(22) + (r.gzip / 1e6).toFixed(3).padStart(7) + ' MB gzip  ' +
      (r.bytes / 1e6).toFixed(3).padStart(7) + ' MB raw');
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.lumbrixFirstFrameAt !== undefined, null, { timeout: 60000 });
  return page.evaluate(() => window.lumbrixFirstFrameAt);
}

function median(values) {
  const sorted = [...values].sort((x, y) => x - y);
  return sorted[Math.floor(sorted.length / 2)];
}

async function startTimes(browser, url) {
  const cold = [], warm = [];
  for (let run = 0; run < 3; ++run) {
    const context = await b.phone(browser);
    const page = await context.newPage();
    await page.goto(url);
    cold.push(await firstFrame(page));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await b.frames(page, 30);
    await page.reload();
    warm.push(await firstFrame(page));
    await context.close();
  }
  console.log('navigation to the first frame, cold: ' + cold.map((t) => t.toFixed(0)).join(', ') + ' ms (median ' +
    median(cold).toFixed(0) + ')');
  console.log('navigation to the first frame, warm: ' + warm.map((t) => t.toFixed(0)).join(', ') + ' ms (median ' +
    median(warm).toFixed(0) + ')');
}

async function wordFlight(browser, url) {
  const context = await b.phone(browser);
  const page = await context.newPage();
  const lines = [];
  b.watchConsole(page, [], lines);
  const cdp = await context.newCDPSession(page);
  await page.goto(url + '&frame-stats');
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return gl ? (info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) : 'no WebGL';
  });
  const backing = await (async () => {
    await b.waitFor(page, 'Back/button_play', 60000);
    return page.evaluate(() => Module.canvas.width + ' x ' + Module.canvas.height);
  })();
  let play = (await b.waitFor(page, 'Back/button_play'))[0];
  for (let i = 0; i < 5 && !(await b.find(page, 'cell')).some((c) => c.text.trim()); ++i) {
    await b.tap(page, cdp, play);
    await b.frames(page, 120);
  }
  await b.frames(page, 120);
  const cells = await b.find(page, 'cell');
  // The first crossword word of level 1, each of its letters on a cell of its own.
  const level = fs.readFileSync(path.join(b.root, 'resources/Data/crosswords_en/level_0001.txt'), 'utf8');
  const word = level.split(';')[0].trim().split(/\s+/)[2];
  const used = new Set();
  const pick = (letter) => {
    const cell = cells.find((c, i) => !used.has(i) && c.text.toLowerCase() === letter && used.add(i));
    if (!cell) throw new Error('level 1 has no cell left for "' + letter + '" of "' + word + '"');
    return cell;
  };
  const mark = lines.length;
  await b.drag(page, cdp, [...word].map(pick));
  await b.frames(page, 150);
  const stats = lines.slice(mark).filter((l) => l.startsWith('frames in the last second'));
  console.log('word flight of "' + word + '" on level 1 at ' + backing + ' (WebGL: ' + renderer + '):');
  for (const l of stats) console.log('  ' + l);
  await context.close();
}

async function main() {
  transferSize();
  const server = await b.serve(site);
  const browser = await b.launch();
  try {
    await startTimes(browser, server.url + '?lang=en&country=US');
    await wordFlight(browser, server.url + '?lang=en&country=US');
  } finally {
    await browser.close();
    server.stop();
  }
}

main();
