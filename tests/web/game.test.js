// The web build in headless Chromium as a phone (390 x 844 at 3x, touch): consent, level 1
// played by touch to the win dialog and the start screen, a reload that keeps the level, the
// coins and the consent answer, a page closed mid-level 2 after one word and reopened with
// that word open, the phone turned to landscape and back mid-level (laid out for each shape, the
// word kept), the music's first track held at its first note until the first touch, the no-ads
// pack bought by touch on the local store's panel and still owned after a reload, and a start
// with the network off once the service worker has the files.
// Given the desktop program, the autoplay bot's run in the page (?autoplay) must end with the
// same coins, level and frame count as the desktop's headless run with the same seed.
// Any console error or uncaught exception fails it. Screenshots go to the folder given.
//   node tests/web/game.test.js <build-web folder> <screenshot folder> [desktop lumbrix]
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('./browser');

const site = path.resolve(process.argv[2] || path.join(b.root, 'build-web'));
const shots = path.resolve(process.argv[3] || path.join(site, 'test-shots'));
const desktop = process.argv[4] ? path.resolve(process.argv[4]) : '';
fs.mkdirSync(shots, { recursive: true });

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
}

function levelWords(level) {
  const file = path.join(b.root, 'resources/Data/crosswords_en', 'level_' + String(level).padStart(4, '0') + '.txt');
  return fs.readFileSync(file, 'utf8').split(';').map((r) => r.trim().split(/\s+/)[2]).filter(Boolean);
}

async function openLetters(page) {
  return (await b.find(page, 'crossword/*')).filter((c) => c.text.trim() !== '').length;
}

// The open letters once a word has finished opening letter by letter.
async function settledOpenLetters(page) {
  let before = -1, same = 0;
  for (let i = 0; i < 200 && same < 10; ++i) {
    const now = await openLetters(page);
    same = now === before ? same + 1 : 0;
    before = now;
    await b.frames(page, 3);
  }
  return before;
}

// The ring's letter cells once they have stopped moving.
async function settledCells(page) {
  let before = '';
  for (let i = 0; i < 100; ++i) {
    const cells = (await b.find(page, 'cell')).filter((c) => c.text.trim() !== '');
    const now = JSON.stringify(cells);
    if (cells.length > 0 && now === before) return cells;
    before = now;
    await b.frames(page, 6);
  }
  throw new Error('the letter cells did not settle');
}

// Drags over the ring's cells spelling the word (with a second finger held on another
// letter, when asked); true when letters opened in the grid.
async function spell(page, cdp, word, secondFinger = false) {
  const cells = await settledCells(page);
  const used = new Set();
  const points = [];
  for (const letter of word) {
    const i = cells.findIndex((c, k) => !used.has(k) && c.text.trim().toLowerCase() === letter.toLowerCase());
    if (i < 0) throw new Error('no cell for "' + letter + '" of ' + word + ' in ' + JSON.stringify(cells.map((c) => c.text)));
    used.add(i);
    points.push(cells[i]);
  }
  const before = await openLetters(page);
  const unused = cells.find((c, k) => !used.has(k));
  await b.drag(page, cdp, points, secondFinger ? unused || cells[cells.length - 1] : null);
  for (let i = 0; i < 200; ++i) {
    if ((await openLetters(page)) > before || (await b.find(page, 'win_dialog')).length > 0) return true;
    await b.frames(page, 3);
  }
  return false;
}

// Presses play until the level's letters show (a press while the start screen still fades in
// is not taken, as on desktop).
async function playLevel(page, cdp, play) {
  for (let attempt = 0; attempt < 5; ++attempt) {
    await b.tap(page, cdp, play);
    for (let i = 0; i < 40; ++i) {
      if ((await b.find(page, 'cell')).some((c) => c.text.trim() !== '')) return;
      await b.frames(page, 5);
    }
  }
  throw new Error('play did not start the level');
}

async function startScreen(page) {
  const [play] = await b.waitFor(page, 'Back/button_play', 60000);
  const coins = (await b.waitFor(page, 'coins_button/text_label'))[0].text;
  return { play, coins, label: play.text };
}

async function shot(page, name) {
  const file = path.join(shots, name + '.png');
  await page.screenshot({ path: file });
  return b.decodePng(fs.readFileSync(file));
}

async function main() {
  const server = await b.serve(site);
  const browser = await b.launch();
  const problems = [];
  try {
    const context = await b.phone(browser);
    let page = await context.newPage();
    b.watchConsole(page, problems);
    let cdp = await context.newCDPSession(page);
    const address = server.url + '?country=DE&lang=en';
    await page.goto(address);

    // Consent: a listed country without an answer gets the dialog.
    const [agree] = await b.waitFor(page, 'android_tab/agree_button', 60000);
    await b.frames(page, 30);
    const consentShot = await shot(page, 'consent');
    check(b.colourCount(consentShot) > 8, 'the consent screenshot is not blank');
    // Until the first touch the browser holds the sound back: the first track waits at its
    // first note while the game runs; after the touch that same track plays from there.
    const musicOf = (state) => (state.sources || []).filter((s) => s.playing && s.clip.startsWith('music/'));
    const beforeTouch = await b.audio(page);
    console.log('audio before the first touch: ' + beforeTouch.context + ', ' + JSON.stringify(beforeTouch.sources));
    check(beforeTouch.context === 'suspended', 'the browser holds the sound back before the first touch');
    await b.frames(page, 180);
    const [held] = musicOf(await b.audio(page));
    check(held !== undefined && held.played === 0,
      'held back for 3 s, the first track waits at its first note: ' + JSON.stringify(held));
    await b.tap(page, cdp, agree);
    const touchedAt = Date.now();
    await b.waitGone(page, 'android_tab/agree_button');
    await b.frames(page, 60);
    const afterTouch = await b.audio(page);
    const sinceTouch = (Date.now() - touchedAt) / 1000;
    const [heard] = musicOf(afterTouch);
    check(afterTouch.context === 'running' && held !== undefined && heard !== undefined && heard.clip === held.clip &&
      heard.played > 0 && heard.played <= sinceTouch + 0.5,
      'after the first touch the same track plays from its first note (' + afterTouch.context + ', ' +
      JSON.stringify(heard) + ', ' + sinceTouch.toFixed(2) + ' s after the touch)');
    const first = await startScreen(page);
    console.log('start screen: play "' + first.label + '", coins ' + first.coins);

    // Level 1 by touch.
    await playLevel(page, cdp, first.play);
    const words = levelWords(1);
    let midShot = null;
    for (const [i, word] of words.entries()) {
      // The second word with a second finger down on another letter: it is ignored.
      check(await spell(page, cdp, word, i === 1), 'level 1: "' + word + '" opened by a touch drag' +
        (i === 1 ? ' with a second finger down' : ''));
      if (i === 0) midShot = await shot(page, 'level1-mid');
    }
    const [next] = await b.waitFor(page, 'back/button_next', 30000);
    await b.frames(page, 60);
    const winShot = await shot(page, 'win-dialog');
    check(b.colourCount(midShot) > 8 && b.colourCount(winShot) > 8, 'the level and win screenshots are not blank');
    check(b.differingShare(consentShot, midShot) > 0.05, 'the level differs from the consent screen');
    check(b.differingShare(midShot, winShot) > 0.05, 'the win dialog differs from the level');
    await b.tap(page, cdp, next);
    await b.waitGone(page, 'win_dialog');
    const afterWin = await startScreen(page);
    await b.frames(page, 120);
    const settled = await startScreen(page);
    console.log('after level 1: play "' + settled.label + '", coins ' + settled.coins);
    check(settled.label !== first.label, 'the play button moved on from level 1 (' + first.label + ' -> ' + settled.label + ')');
    check(Number(settled.coins.replace(/\D/g, '')) > Number(first.coins.replace(/\D/g, '')), 'the win paid coins');
    void afterWin;

    // A reload keeps the level, the coins and the consent answer.
    await page.reload();
    const reloaded = await startScreen(page);
    await b.frames(page, 60);
    check((await b.find(page, 'android_tab/agree_button')).length === 0, 'after a reload the consent is not asked again');
    const again = await startScreen(page);
    check(again.label === settled.label && again.coins === settled.coins,
      'after a reload: play "' + again.label + '", coins ' + again.coins);
    void reloaded;

    // Closing the page mid-level 2 after one word keeps that word.
    await playLevel(page, cdp, again.play);
    const word2 = levelWords(2)[0];
    check(await spell(page, cdp, word2), 'level 2: "' + word2 + '" opened');
    const openBefore = await settledOpenLetters(page);
    await page.close({ runBeforeUnload: true });
    page = await context.newPage();
    b.watchConsole(page, problems);
    cdp = await context.newCDPSession(page);
    await page.goto(address);
    const reopened = await startScreen(page);
    await playLevel(page, cdp, reopened.play);
    await settledCells(page);
    const openAfter = await settledOpenLetters(page);
    check(openAfter === openBefore && openAfter >= word2.length,
      'reopened mid-level 2: ' + openAfter + ' letters open (were ' + openBefore + ')');

    // Turned to landscape mid-level and back: each time the level is laid out for the new shape
    // (in landscape a 3:4 game area across the canvas's height, not the portrait picture
    // letterboxed into it), and the letters found stay open.
    // From the chest to the settings button, over the canvas's height: 0.38 in portrait (and
    // for the portrait picture letterboxed into landscape), 0.65 in a landscape layout.
    const hudSpread = async () => {
      const [chest] = await b.find(page, 'Back/chest_button');
      const [settings] = await b.find(page, 'Back/settings_button');
      const height = await page.evaluate(() => Module.canvas.height);
      return chest && settings ? (settings.x - chest.x) / height : 0;
    };
    const turnTo = async (width, height, laidOut) => {
      await page.setViewportSize({ width, height });
      let spread = await hudSpread();
      for (let i = 0; i < 100 && !laidOut(spread); ++i) {
        await b.frames(page, 6);
        spread = await hudSpread();
      }
      await settledCells(page);
      return { spread, open: await settledOpenLetters(page) };
    };
    const portraitSpread = await hudSpread();
    const portraitShot = await shot(page, 'level2-portrait');
    const landscape = await turnTo(844, 390, (spread) => spread > 0.5);
    const landscapeShot = await shot(page, 'level2-landscape');
    check(landscape.spread > 0.5 && landscape.open === openAfter,
      'turned to 844 x 390 mid-level 2: laid out for it (HUD ' + landscape.spread.toFixed(3) +
      ' of the height wide; portrait ' + portraitSpread.toFixed(3) + '), ' + landscape.open + ' letters open');
    const back = await turnTo(390, 844, (spread) => Math.abs(spread - portraitSpread) < 0.002);
    const backShot = await shot(page, 'level2-portrait-again');
    check(Math.abs(back.spread - portraitSpread) < 0.002 && back.open === openAfter,
      'turned back to 390 x 844: laid out as before (HUD ' + back.spread.toFixed(3) + ' of the height wide, was ' +
      portraitSpread.toFixed(3) + '), ' + back.open + ' letters open');
    check(landscapeShot.width > landscapeShot.height && b.differingShare(portraitShot, backShot) < 0.1,
      'the level looks as before the turn (' + (100 * b.differingShare(portraitShot, backShot)).toFixed(1) +
      ' % of pixels differ)');

    // The device's tilt (deviceorientation) moves the background; without events it stays.
    const backAt = async () => {
      await b.frames(page, 10);
      const [back] = await b.find(page, 'back_image');
      return back ? [back.x, back.y] : null;
    };
    const tilt = (beta, gamma) => page.evaluate(([beta, gamma]) =>
      window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { beta, gamma, alpha: 0 })), [beta, gamma]);
    await b.frames(page, 120);
    const level = await backAt();
    await b.frames(page, 60);
    check(level !== null && JSON.stringify(await backAt()) === JSON.stringify(level),
      'no orientation events: the background stays at ' + JSON.stringify(level));
    await tilt(40, 5);
    check(JSON.stringify(await backAt()) === JSON.stringify(level), 'the first reading is the level it is measured from');
    await tilt(40, 25);
    const right = await backAt();
    await tilt(20, 5);
    const forward = await backAt();
    console.log('background: level ' + JSON.stringify(level) + ', gamma +20 ' + JSON.stringify(right) +
      ', beta -20 ' + JSON.stringify(forward));
    check(right !== null && Math.abs(right[0] - level[0]) > 3 && Math.abs(right[1] - level[1]) < 1,
      'a tilt to the side moves the background sideways');
    check(forward !== null && Math.abs(forward[1] - level[1]) > 3 && Math.abs(forward[0] - level[0]) < 1,
      'a tilt forward moves the background up or down');
    await tilt(40, 5);
    check(JSON.stringify(await backAt()) === JSON.stringify(level), 'back to the first reading: the background is back');

    // Escape is the back key: it closes the options dialog as the back button does.
    await b.frames(page, 60);
    const [settings] = await b.waitFor(page, 'settings_button');
    await b.tap(page, cdp, settings);
    await b.waitFor(page, 'options_dialog', 10000);
    await b.frames(page, 60);
    await page.keyboard.press('Escape');
    let closed = false;
    for (let i = 0; i < 60 && !closed; ++i) {
      closed = (await b.find(page, 'options_dialog')).length === 0;
      await b.frames(page, 5);
    }
    check(closed, 'Escape closed the options dialog');

    // The options' sound and music switches, by touch: silent at once and after a reload.
    const audible = (state) => musicOf(state).some((s) => s.volume > 0.01);
    const effectVolumes = (state) => (state.sources || []).filter((s) => s.clip.startsWith('sounds/')).map((s) => s.volume);
    const untilAudio = async (ok) => {
      let state = await b.audio(page);
      for (let i = 0; i < 90 && !ok(state); ++i) {
        await b.frames(page, 10);
        state = await b.audio(page);
      }
      return state;
    };
    const toggle = async (name) => {
      const [button] = await b.waitFor(page, name, 10000);
      await b.tap(page, cdp, button);
      await b.frames(page, 20);
    };
    const openOptions = async () => {
      await b.tap(page, cdp, (await b.waitFor(page, 'settings_button'))[0]);
      await b.waitFor(page, 'options_dialog', 10000);
      await b.frames(page, 60);
    };
    const playing = await untilAudio(audible);
    check(playing.sources !== null && audible(playing) && playing.context === 'running',
      'the music plays (' + JSON.stringify(musicOf(playing)) + ', audio ' + playing.context + ')');
    check(effectVolumes(playing).some((v) => v > 0), 'the effects play at their volume: ' + effectVolumes(playing));
    await openOptions();
    await toggle('button_music');
    await toggle('button_sounds');
    const switchedOff = await untilAudio((state) => !audible(state));
    check(!audible(switchedOff), 'the music switch silences the music: ' + JSON.stringify(musicOf(switchedOff)));
    await page.keyboard.press('Escape');
    await b.waitGone(page, 'options_dialog');
    await page.reload();
    await playLevel(page, cdp, (await startScreen(page)).play);
    await b.frames(page, 400);
    const reloadedAudio = await b.audio(page);
    check(!audible(reloadedAudio) && effectVolumes(reloadedAudio).length > 0 &&
      effectVolumes(reloadedAudio).every((v) => v === 0),
      'after a reload music and sounds stay off: music ' + JSON.stringify(musicOf(reloadedAudio)) + ', effects ' +
      effectVolumes(reloadedAudio));
    await openOptions();
    await toggle('button_sounds');
    await toggle('button_music');
    const switchedOn = await untilAudio(audible);
    check(audible(switchedOn) && effectVolumes(switchedOn).some((v) => v > 0),
      'switched on again: music ' + JSON.stringify(musicOf(switchedOn)) + ', effects ' + effectVolumes(switchedOn));
    await page.keyboard.press('Escape');
    await b.waitGone(page, 'options_dialog');

    // The no-ads pack by touch: the store's last row, the local store's panel, then owned, and
    // still owned after a reload (the local store's file lives in the browser's storage too).
    const openStore = async () => {
      await b.tap(page, cdp, (await b.waitFor(page, 'Back/coins_button'))[0]);
      await b.waitFor(page, 'store_dialog/back_no_ads/buy_button', 10000);
      await b.frames(page, 60);
      return (await b.find(page, 'store_dialog/back_no_ads/buy_button'))[0];
    };
    const noAds = await openStore();
    check(noAds && /2,99/.test(noAds.text), 'the store offers the no-ads pack: "' + (noAds && noAds.text) + '"');
    await b.tap(page, cdp, noAds);
    const [confirmBuy] = await b.waitFor(page, 'local_store_panel/panel/buy_button', 10000);
    await shot(page, 'no-ads-panel');
    await b.tap(page, cdp, confirmBuy);
    await b.waitGone(page, 'local_store_panel');
    await b.frames(page, 90);
    const owned = (await b.find(page, 'store_dialog/back_no_ads/buy_button'))[0];
    check(owned && owned.text === 'Owned', 'the bought pack shows as owned: "' + (owned && owned.text) + '"');
    await shot(page, 'no-ads-owned');
    await page.keyboard.press('Escape');
    await b.waitGone(page, 'store_dialog');
    await page.reload();
    await startScreen(page);
    await b.frames(page, 60);
    const ownedAgain = await openStore();
    check(ownedAgain && ownedAgain.text === 'Owned', 'after a reload the pack is still owned: "' +
      (ownedAgain && ownedAgain.text) + '"');
    await page.keyboard.press('Escape');
    await b.waitGone(page, 'store_dialog');
    // The local store kept it too: restoring from the settings finds it.
    await openOptions();
    await toggle('button_restore');
    const [restored] = await b.waitFor(page, 'info_dialog/back/text', 10000);
    check(/restored/.test(restored.text), 'restoring after a reload finds the pack: "' + restored.text + '"');
    await shot(page, 'no-ads-restored');
    await b.backUntilGone(page, 'info_dialog');
    await b.backUntilGone(page, 'options_dialog');

    // A second tab waits for the first: one data folder, one writer.
    const second = await context.newPage();
    b.watchConsole(second, problems);
    await second.goto(address);
    await b.frames(second, 60);
    const waitingText = await second.evaluate(() => document.getElementById('loading').textContent);
    const secondStarted = await second.evaluate(() => Boolean(window.Module && Module.calledRun));
    check(!secondStarted && /another tab/.test(waitingText), 'a second tab waits: "' + waitingText + '"');
    await page.close({ runBeforeUnload: true });
    await b.waitFor(second, 'Back/button_play', 60000);
    check(true, 'the second tab started once the first was closed');
    page = second;
    cdp = await context.newCDPSession(page);

    // Offline: the service worker serves the site.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.goto(address);
    const offline = await startScreen(page);
    check(offline.play !== undefined, 'offline: the start screen came');
    await context.setOffline(false);

    // A notched phone: the page's safe-area insets move the HUD below the notch.
    const notched = await b.phone(browser);
    await notched.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const style = document.createElement('style');
        style.textContent = '#safe-area { padding: 47px 0 34px 0 !important; }';
        document.head.appendChild(style);
      });
    });
    const notchedPage = await notched.newPage();
    b.watchConsole(notchedPage, problems);
    await notchedPage.goto(server.url + '?country=US&lang=en');
    await startScreen(notchedPage);
    await b.frames(notchedPage, 150);
    const plainCoins = (await b.find(page, 'coins_button'))[0];
    const notchedCoins = (await b.find(notchedPage, 'coins_button'))[0];
    check(plainCoins && notchedCoins && notchedCoins.y > plainCoins.y + 47 * 3 * 0.5,
      'the safe area moves the coins down (' + (plainCoins && plainCoins.y) + ' -> ' + (notchedCoins && notchedCoins.y) + ' canvas pixels)');
    await shot(notchedPage, 'safe-area');
    await notched.close();

    // A browser that refuses storage: the player is told as on a full disk and plays on.
    const refusing = await b.phone(browser);
    await refusing.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
    });
    const privatePage = await refusing.newPage();
    b.watchConsole(privatePage, problems);
    const privateCdp = await refusing.newCDPSession(privatePage);
    await privatePage.goto(server.url + '?country=US&lang=en');
    const [notice] = await b.waitFor(privatePage, 'save_problem_notice/line', 60000);
    check(/cannot be saved right now/.test(notice.text), 'no storage: the player is told "' + notice.text + '"');
    const privateStart = await startScreen(privatePage);
    await b.frames(privatePage, 60);
    await playLevel(privatePage, privateCdp, privateStart.play);
    check(await spell(privatePage, privateCdp, levelWords(1)[0]), 'no storage: the level plays on');
    await shot(privatePage, 'storage-refused');
    await refusing.close();

    // The bot in the page plays as on the desktop: five levels take in a hint, a shuffle, a
    // doubled reward and a coin pack.
    if (desktop) {
      const [inPage, onDesktop] = [await b.pageAutoplay(browser, server.url, 5, 3, problems, 120000),
        await b.desktopAutoplay(desktop, 5, 3)];
      check(/won 5 levels/.test(onDesktop) && inPage === onDesktop,
        'autoplay in the page ends as on the desktop:\n       page:    ' + inPage + '\n       desktop: ' + onDesktop);
    } else {
      console.log('skip the autoplay comparison: no desktop program given');
    }
  } catch (error) {
    failures.push(String(error && error.stack ? error.stack : error));
    console.log('FAIL ' + error);
    for (const open of browser.contexts().flatMap((c) => c.pages()))
      await open.screenshot({ path: path.join(shots, 'failure.png') }).catch(() => {});
  } finally {
    await browser.close();
    server.stop();
  }
  for (const p of problems) console.log('FAIL ' + p);
  failures.push(...problems);
  if (failures.length) {
    console.log(failures.length + ' failure(s); screenshots in ' + shots);
    process.exit(1);
  }
  console.log('all passed; screenshots in ' + shots);
}

main();
