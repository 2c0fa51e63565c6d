// Helpers of the browser tests: the build served on 127.0.0.1, headless Chromium as a phone,
// real touch events, the scene read through the page (Module._LumbrixFindObjects), and PNG
// screenshots decoded to compare them.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');

// Starts tools/web/serve.py on a free port; resolves to {url, stop}.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), folder, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.once('data', (line) => resolve({ url: line.toString().trim(), stop: () => server.kill() }));
  });
}

async function launch() {
  return chromium.launch({
    executablePath: process.env.LUMBRIX_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
}

// A phone: its size, pixel ratio and touch, and its browser's autoplay rule, which headless
// Chromium does not keep: an audio context starts suspended and resumes only within a gesture
// of the player's (the end of a touch, a click, a key; not the start of a touch).
async function phone(browser, width = 390, height = 844, scale = 3) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, isMobile: true,
    hasTouch: true });
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    if (!Real) return;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        super.suspend();
      }
      resume() {
        return navigator.userActivation && navigator.userActivation.isActive ? super.resume() : Promise.resolve();
      }
    };
  });
  return context;
}

// Every console error and uncaught exception of a page, kept for the end of the test.
function watchConsole(page, problems, lines) {
  page.on('console', (message) => {
    const text = message.text();
    if (lines) lines.push(text);
    if (message.type() === 'error') problems.push('console error: ' + text);
  });
  page.on('pageerror', (error) => problems.push('uncaught: ' + error.message));
}

async function find(page, objectPath) {
  return page.evaluate((p) => {
    if (!window.Module || !Module.calledRun) return [];
    return JSON.parse(Module.ccall('LumbrixFindObjects', 'string', ['string'], [p]));
  }, objectPath);
}

// The sound sources (clip, playing, volume; null when the game plays silent) and the state of
// the page's audio context (SDL's).
async function audio(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun) return { sources: null, context: 'none' };
    const context = Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none';
    return { sources: JSON.parse(Module.ccall('LumbrixAudioSources', 'string', [], [])), context };
  });
}

// Waits until the scene has an active object at this path; returns the objects found.
async function waitFor(page, objectPath, timeout = 30000) {
  const handle = await page.waitForFunction((p) => {
    if (!window.Module || !Module.calledRun) return false;
    const found = JSON.parse(Module.ccall('LumbrixFindObjects', 'string', ['string'], [p]));
    return found.length > 0 ? found : false;
  }, objectPath, { timeout, polling: 100 });
  return handle.jsonValue();
}

async function waitGone(page, objectPath, timeout = 30000) {
  await page.waitForFunction((p) => JSON.parse(Module.ccall('LumbrixFindObjects', 'string', ['string'], [p])).length === 0,
    objectPath, { timeout, polling: 100 });
}

// Escape until the named object is gone: the back key is not taken while a dialog behind is
// still sliding out (the wait indicator), so a press right after a dialog opens may be ignored.
async function backUntilGone(page, objectPath, tries = 10) {
  for (let i = 0; i < tries; ++i) {
    await page.keyboard.press('Escape');
    try {
      await waitGone(page, objectPath, 1500);
      return;
    } catch (e) {
      if (i === tries - 1) throw e;
    }
  }
}

// Two display refreshes: the game has seen what was sent.
async function frames(page, count = 2) {
  for (let i = 0; i < count; ++i) await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

// Canvas pixels (what the scene reports) to the page's CSS pixels.
async function toPage(page, point) {
  const k = await page.evaluate(() => Module.canvas.getBoundingClientRect().width / Module.canvas.width);
  return { x: point.x * k, y: point.y * k };
}

// One finger: down on the first point, through the others, up on the last. With `other`, a
// second finger goes down there once the first is down and stays until the first is up.
async function drag(page, cdp, points, other = null, stepsBetween = 6) {
  const at = [];
  for (const p of points) at.push(await toPage(page, p));
  const second = other ? await toPage(page, other) : null;
  const touches = (x, y) => [{ x, y, id: 1 }].concat(second ? [{ x: second.x, y: second.y, id: 2 }] : []);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at[0].x, y: at[0].y, id: 1 }] });
  await frames(page);
  if (second) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touches(at[0].x, at[0].y) });
    await frames(page);
  }
  for (let i = 1; i < at.length; ++i) {
    for (let s = 1; s <= stepsBetween; ++s) {
      const x = at[i - 1].x + ((at[i].x - at[i - 1].x) * s) / stepsBetween;
      const y = at[i - 1].y + ((at[i].y - at[i - 1].y) * s) / stepsBetween;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touches(x, y) });
      await frames(page, 1);
    }
    await frames(page);
  }
  if (second) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x: second.x, y: second.y, id: 2 }] });
    await frames(page);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page);
}

async function tap(page, cdp, point) {
  await drag(page, cdp, [point]);
}

// The PNG's pixels as RGBA (8-bit RGB or RGBA, not interlaced: what Chromium writes).
function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  const line = Buffer.alloc(stride), previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let v = row[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    line.copy(previous);
  }
  return { width, height, pixels: out };
}

// The number of distinct colours (counted up to a limit): a blank picture has one or two.
function colourCount(image, limit = 64) {
  const seen = new Set();
  for (let i = 0; i < image.pixels.length && seen.size < limit; i += 4 * 97)
    seen.add(image.pixels.readUInt32BE(i) >>> 8);
  return seen.size;
}

// The share of pixels (sampled) that differ between two pictures of one size.
function differingShare(a, b) {
  let differing = 0, sampled = 0;
  for (let i = 0; i < a.pixels.length; i += 4 * 31) {
    ++sampled;
    if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
        Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > 24) ++differing;
  }
  return differing / sampled;
}

// The autoplay bot's closing line ("autoplay: won K levels in F frames; ... coins C; max_level L; ...").
const autoplayClosing = /autoplay: won .*/;

// The bot wins `levels` levels with `seed` on the desktop, headless at the phone page's canvas
// size (1170 x 2532), in a fresh data folder; resolves to its closing line or ''.
function desktopAutoplay(program, levels, seed) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumbrix-autoplay-'));
  return new Promise((resolve, reject) => {
    const run = spawn(program, ['--headless', '--autoplay', '--autoplay-levels', String(levels), '--seed',
      String(seed), '--lang', 'en', '--country', 'US', '--window', '1170x2532', '--data-dir', dataDir]);
    let log = '';
    run.stdout.on('data', (d) => { log += d; });
    run.stderr.on('data', (d) => { log += d; });
    run.on('error', reject);
    run.on('close', () => {
      fs.rmSync(dataDir, { recursive: true, force: true });
      const line = log.match(autoplayClosing);
      resolve(line ? line[0] : '');
    });
  });
}

// The same in a fresh phone page (?autoplay=K&seed=N); resolves to the closing line or '' when
// none came within the timeout. Console errors go to `problems`.
async function pageAutoplay(browser, url, levels, seed, problems, timeout = 600000) {
  const context = await phone(browser);
  const page = await context.newPage();
  const lines = [];
  watchConsole(page, problems, lines);
  await page.goto(url + '?lang=en&country=US&seed=' + seed + '&autoplay=' + levels);
  const deadline = Date.now() + timeout;
  while (!lines.some((l) => autoplayClosing.test(l)) && Date.now() < deadline) await page.waitForTimeout(200);
  await context.close();
  const line = lines.find((l) => autoplayClosing.test(l));
  return line ? line.match(autoplayClosing)[0] : '';
}

module.exports = { root, serve, launch, phone, watchConsole, find, audio, waitFor, waitGone, backUntilGone, frames, drag, tap, decodePng,
  colourCount, differingShare, desktopAutoplay, pageAutoplay };
