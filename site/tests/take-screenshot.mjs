#!/usr/bin/env node
// A picture of the page after a report on the screen, for the README:
//   node site/tests/take-screenshot.mjs SITE_DIR OUT.png
import { launchChromium } from './support/chromium.mjs';
import { key, readmeDialogue, typeInPage } from './support/keys.mjs';
import { focusConsole, openPage, waitForEnded, waitForRunning } from './support/page.mjs';
import { startSiteServer } from './support/site-server.mjs';

const [siteDir, out] = process.argv.slice(2);
if (!siteDir || !out) {
  process.stderr.write('usage: take-screenshot.mjs SITE_DIR OUT.png\n');
  process.exit(2);
}
const server = await startSiteServer(siteDir);
const chromium = await launchChromium();
try {
  const { page, close } = await openPage(chromium.browser, server.url, { viewport: { width: 1280, height: 720 }, printer: 'none' });
  await waitForRunning(page);
  await focusConsole(page);
  await typeInPage(page, [...readmeDialogue, key('Enter')]);
  await waitForEnded(page);
  await page.evaluate(() => document.activeElement.blur());
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.screenshot({ path: out });
  await close();
} finally {
  await chromium.close();
  await server.stop();
}
