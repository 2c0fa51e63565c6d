// Plays the same autoplay run in headless Chromium (?autoplay=K&seed=N, the phone page's
// 1170 x 2532 canvas) and on the desktop (--headless --autoplay at --window 1170x2532) and
// compares the bot's closing lines: levels won, frames, coins and max_level. A figure, not a
// test; the times printed are wall times of the whole runs.
//   node tools/web/autoplay-compare.js [LEVELS] [SEED] [build-web] [build/apps/lumbrix]
// Needs tests/web's npm install and both builds. Exit code 1 when the two lines differ.
'use strict';
const path = require('path');
const b = require('../../tests/web/browser');

const levels = process.argv[2] || '20';
const seed = process.argv[3] || '7';
const site = path.resolve(process.argv[4] || path.join(b.root, 'build-web'));
const desktop = path.resolve(process.argv[5] || path.join(b.root, 'build/apps/lumbrix'));

async function main() {
  const server = await b.serve(site);
  const browser = await b.launch();
  const problems = [];
  let web, webSeconds;
  try {
    const started = Date.now();
    web = await b.pageAutoplay(browser, server.url, levels, seed, problems, 20 * 60 * 1000);
    webSeconds = (Date.now() - started) / 1000;
  } finally {
    await browser.close();
    server.stop();
  }
  const started = Date.now();
  const desk = await b.desktopAutoplay(desktop, levels, seed);
  const deskSeconds = (Date.now() - started) / 1000;
  console.log('autoplay of ' + levels + ' levels, seed ' + seed + ', en/US, 1170 x 2532:');
  console.log('  browser (' + webSeconds.toFixed(1) + ' s): ' + (web || '(no closing line)'));
  console.log('  desktop (' + deskSeconds.toFixed(1) + ' s): ' + (desk || '(no closing line)'));
  for (const p of problems) console.log('  browser ' + p);
  const same = web !== '' && web === desk;
  console.log(same ? 'the same closing line' : 'the closing lines differ');
  process.exitCode = same ? 0 : 1;
}

main();
