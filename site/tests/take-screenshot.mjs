#!/usr/bin/env node
// Pictures of the page after the README's dialogue and its report, for the
// README: a laptop (1366 x 768), a tablet (768 x 1024) and a phone (390 x 844,
// touch), each as OUT_DIR/web-page-NAME.png.
//   node site/tests/take-screenshot.mjs SITE_DIR OUT_DIR [NAME...]
import { join } from 'node:path';
import { launchChromium } from './support/chromium.mjs';
import { key, readmeDialogue, typeInPage } from './support/keys.mjs';
import { focusConsole, openPage, waitForEnded, waitForRunning } from './support/page.mjs';
import { startSiteServer } from './support/site-server.mjs';

const screens = {
  laptop: { width: 1366, height: 768 },
  tablet: { width: 768, height: 1024, hasTouch: true, isMobile: true, deviceScaleFactor: 1 },
  phone: { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 },
};

const [siteDir, outDir, ...names] = process.argv.slice(2);
if (!siteDir || !outDir || names.some((name) => !screens[name])) {
  process.stderr.write(`usage: take-screenshot.mjs SITE_DIR OUT_DIR [${Object.keys(screens).join('|')}...]\n`);
  process.exit(2);
}
const server = await startSiteServer(siteDir);
const chromium = await launchChromium();
try {
  for (const name of names.length > 0 ? names : Object.keys(screens)) {
    const { page, close } = await openPage(chromium.browser, server.url, { viewport: screens[name], printer: 'none' });
    await waitForRunning(page);
    await focusConsole(page);
    await typeInPage(page, [...readmeDialogue, key('Enter')]);
    await waitForEnded(page);
    await page.waitForSelector('#gore-picture svg');
    await page.evaluate(() => document.activeElement.blur());
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.screenshot({ path: join(outDir, `web-page-${name}.png`), fullPage: name !== 'laptop' });
    await close();
  }
} finally {
  await chromium.close();
  await server.stop();
}
