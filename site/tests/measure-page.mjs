#!/usr/bin/env node
// The page's speed and size, for the README (a measurement, not a test):
//   node site/tests/measure-page.mjs SITE_DIR [RUNS]
// - from the page's load (navigation start) to the intro screen;
// - the long report (1 g, 1000 cm, 6 gores, 0.01) on the screen, from the last
//   key to the run's end, and how often the screen changed meanwhile;
// - what the intro screen needs: the files the page fetched from its load to
//   the intro screen, each compressed with gzip -9, added up (the site's own
//   service worker fetches the rest afterwards, for offline use);
// - the whole site's size, each file compressed with gzip -9, all added up.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium } from './support/chromium.mjs';
import { key, text, typeInPage } from './support/keys.mjs';
import { focusConsole, openPage, waitForEnded, waitForRunning } from './support/page.mjs';
import { startSiteServer } from './support/site-server.mjs';

const [siteDir, runsText = '5'] = process.argv.slice(2);
if (!siteDir) {
  process.stderr.write('usage: measure-page.mjs SITE_DIR [RUNS]\n');
  process.exit(2);
}
const runs = Number(runsText);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

// In the page: the time the intro first shows, the time of the last key, and
// the time the run has ended, each seen by a poll every 2 ms.
function watch() {
  window.measured = {};
  const shown = new Set();
  const poll = setInterval(() => {
    const c = window.canopex;
    if (!c) return;
    if (!window.measured.intro && c.screen().some((row) => row.includes('CANOPEX'))) window.measured.intro = performance.now();
    if (window.measured.lastKey && !window.measured.ended) {
      shown.add(c.screen().join('\n'));
      window.measured.screens = shown.size;
    }
    if (window.measured.lastKey && !window.measured.ended && c.state() === 'ended') {
      window.measured.ended = performance.now();
      clearInterval(poll);
    }
  }, 2);
  // The screens are counted from the last key on.
  addEventListener('keydown', () => {
    window.measured.lastKey = performance.now();
    shown.clear();
  }, true);
}

const server = await startSiteServer(siteDir);
const chromium = await launchChromium();
const intro = [];
const introFiles = new Set();
const report = [];
const rate = [];
try {
  for (let run = 0; run < runs; run += 1) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    // The page's own requests until the intro shows.
    let introShown = false;
    page.on('request', (request) => {
      if (!introShown && request.url().startsWith(server.url)) {
        const path = decodeURIComponent(new URL(request.url()).pathname).slice(1);
        introFiles.add(path === '' ? 'index.html' : path);
      }
    });
    await page.evaluateOnNewDocument(watch);
    await page.evaluateOnNewDocument(() => localStorage.setItem('canopex.printer', 'none'));
    await page.goto(server.url, { waitUntil: 'load' });
    await waitForRunning(page);
    await page.waitForFunction(() => window.measured.intro);
    introShown = true;
    intro.push(await page.evaluate(() => window.measured.intro));
    await focusConsole(page);
    await typeInPage(page, [text('k1'), key('Enter'), text('1000'), key('Enter'), text('6'), key('Enter'), text('0.01'), key('Enter')]);
    await page.waitForFunction(() => window.canopex.screen().some((row) => row.includes('HIT ANY KEY')), { timeout: 20000 });
    await typeInPage(page, [key('Enter')]);
    await waitForEnded(page, 60000);
    await page.waitForFunction(() => window.measured.ended);
    const { took, screens } = await page.evaluate(() => ({
      took: window.measured.ended - window.measured.lastKey, screens: window.measured.screens }));
    report.push(took);
    rate.push(screens / (took / 1000));
    await context.close();
  }
} finally {
  await chromium.close();
  await server.stop();
}

let total = 0;
const sizes = files(siteDir).map((path) => {
  const gz = gzipSync(readFileSync(path), { level: 9 }).length;
  total += gz;
  return [relative(siteDir, path), gz];
}).sort((a, b) => b[1] - a[1]);
console.log(`load to intro screen: median ${median(intro).toFixed(0)} ms of ${runs} (${intro.map((t) => t.toFixed(0)).join(', ')})`);
console.log(`long report on the screen, last key to end: median ${median(report).toFixed(0)} ms of ${runs} (${report.map((t) => t.toFixed(0)).join(', ')})`);
console.log(`the screen while the report runs: median ${median(rate).toFixed(0)} different screens a second`);
const gzipped = new Map(sizes);
const introBytes = [...introFiles].reduce((sum, path) => {
  if (!gzipped.has(path)) throw new Error(`the page fetched ${path}, which is not a file of the site`);
  return sum + gzipped.get(path);
}, 0);
console.log(`for the intro screen, gzip -9 per file: ${(introBytes / 1024).toFixed(1)} KiB (${introBytes} bytes: ${[...introFiles].sort().join(', ')})`);
console.log(`site, gzip -9 per file: ${(total / 1024).toFixed(1)} KiB (${total} bytes)`);
for (const [path, gz] of sizes) console.log(`  ${path}: ${gz} bytes`);
