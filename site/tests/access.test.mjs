// The page by keyboard alone and for assistive technology: from the top of the
// page to the console, out of it with F6 to the side panel and back, the skip
// links; the console's text in a live region; axe-core finds no serious or
// critical violation, in light and dark mode, before and after a report.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { useSiteAndBrowser } from './support/fixture.mjs';
import { key, readmeDialogue, text, typeInPage } from './support/keys.mjs';
import { openPage, waitForEnded, waitForRunning, waitForWait } from './support/page.mjs';

const site = useSiteAndBrowser();
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// Where the focus is: "console", "side", or the focused element's id.
const focusIs = (page) => page.evaluate(() => {
  const focused = document.activeElement;
  if (focused?.closest('#console')) return 'console';
  if (focused?.closest('#side')) return 'side';
  return focused?.id || focused?.tagName;
});

async function pressUntil(page, keys, wanted, most = 25) {
  const seen = [];
  for (let press = 0; press < most; press += 1) {
    await typeInPage(page, keys);
    seen.push(await focusIs(page));
    if (seen.at(-1) === wanted) return seen;
  }
  throw new Error(`${wanted} not reached; the focus went ${seen.join(', ')}`);
}

describe('by keyboard alone', () => {
  test('from the top of the page into the console, out with F6 to the side panel, and back', async () => {
    const { page, close } = await openPage(site.browser, site.url);
    try {
      await waitForRunning(page);
      assert.match(await page.$eval('#keyboard-hint', (hint) => hint.textContent), /F6 leaves it/);
      // A click at the page's top corner: the keyboard starts from there.
      await page.mouse.click(1, 1);
      const tab = [key('Tab')];
      const toConsole = await pressUntil(page, tab, 'console', 4);
      assert.deepEqual(toConsole, ['skip-to-console', 'skip-to-side', 'console']);
      // The console takes the keys, Tab among them: a line editor's key.
      await typeInPage(page, [text('k')]);
      await waitForWait(page, 'line');
      await typeInPage(page, tab);
      assert.equal(await focusIs(page), 'console');
      // F6 leaves it for the controls after it, which Tab goes on through to the side panel.
      await page.keyboard.press('F6');
      assert.equal(await focusIs(page), 'run-again');
      await pressUntil(page, tab, 'side');
      // Shift+Tab goes back into the console; Shift+F6 leaves it the other way.
      const back = [];
      for (let press = 0; press < 25 && (await focusIs(page)) !== 'console'; press += 1) {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        back.push(await focusIs(page));
      }
      assert.equal(back.at(-1), 'console', `Shift+Tab went ${back.join(', ')}`);
      await page.keyboard.down('Shift');
      await page.keyboard.press('F6');
      await page.keyboard.up('Shift');
      assert.equal(await focusIs(page), 'skip-to-side');
      // The skip link past the console.
      await page.keyboard.press('Enter');
      assert.equal(await focusIs(page), 'side');
      assert.deepEqual(await page.evaluate(() => window.canopex.waiting()), { wait: 'line', prompt: 'Fauna weight (gram) ' });
    } finally {
      await close();
    }
  });
});

describe('for assistive technology', () => {
  test('the console\'s new lines and what the program waits for are in a live region', async () => {
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await waitForRunning(page);
      await waitForWait(page, 'key');
      const said = () => page.$eval('#console-said', (region) => [...region.querySelectorAll('p')].map((line) => line.textContent));
      await page.waitForFunction(() => document.querySelector('#console-said p'));
      const intro = await said();
      assert.ok(intro.includes('CANOPEX'), intro.join(' / '));
      assert.equal(intro.at(-1), 'Press any key (or click the console) to start');
      await page.focus('#console .xterm-helper-textarea');
      await typeInPage(page, [text('k100'), key('Enter')]);
      await waitForWait(page, 'line', /Diameter/);
      await page.waitForFunction(() => [...document.querySelectorAll('#console-said p')].some((line) => line.textContent.startsWith('Diameter')));
      const table = await said();
      // Only what is new: the answer as the program took it, the table and the
      // prompt; nothing of the screens before.
      assert.deepEqual(table.map((line) => line.split(/\s+/).join(' ')), ['Fauna weight (gram) 100', 'Rate of descent Chute dia.',
        'Slow 79 cm', 'Medium 71 cm', 'Fast 65 cm', 'Diameter (cm)',
        'Type the diameter in cm (the table gives one for each rate of descent) and press Enter']);
    } finally {
      await close();
    }
  });

  for (const scheme of ['light', 'dark']) {
    test(`axe-core finds no serious or critical violation (${scheme} mode), before and after a report`, async () => {
      const { page, close } = await openPage(site.browser, site.url, { bypassCsp: true });
      try {
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        await waitForRunning(page);
        await page.addScriptTag({ path: axeScript });
        const check = async (when) => {
          const violations = await page.evaluate(async () => {
            const results = await window.axe.run(document, { resultTypes: ['violations'] });
            return results.violations.filter((violation) => ['serious', 'critical'].includes(violation.impact))
              .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
          });
          assert.deepEqual(violations, [], `${when}:\n${violations.join('\n')}`);
        };
        await check('at the intro');
        await page.focus('#console .xterm-helper-textarea');
        await typeInPage(page, readmeDialogue);
        await waitForEnded(page);
        await page.waitForSelector('#gore-picture svg');
        await check('with the printed report open');
        await page.click('#close-report');
        await check('after the report');
      } finally {
        await close();
      }
    });
  }
});
