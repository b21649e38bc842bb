// Chromium starts, headless, with a profile of its own: without it every other
// browser test is cancelled, and this one fails, so that the run counts a failure.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { launchChromium } from './support/chromium.mjs';

test('chromium starts headless and shows a page', async () => {
  const chromium = await launchChromium();
  try {
    const page = await chromium.browser.newPage();
    await page.setContent('<p id="here">here</p>');
    assert.equal(await page.$eval('#here', (p) => p.textContent), 'here');
  } finally {
    await chromium.close();
  }
});
