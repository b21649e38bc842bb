// The page as a maker meets it: the line under the console says what the
// program waits for; a tap or a click is a key where any key will do; on a
// phone, taps and the soft keyboard alone carry the README's dialogue to the
// report and the downloads, and Stop breaks the long report; Ctrl+C copies a
// selection and breaks the run only without one.
import assert from 'node:assert/strict';
import { readFileSync, rmSync } from 'node:fs';
import { describe, test } from 'node:test';
import { awaitDownload } from './support/downloads.mjs';
import { useSiteAndBrowser } from './support/fixture.mjs';
import { ctrl, key, readmeDialogue, text, typeInPage } from './support/keys.mjs';
import { nativeRun, scratchFolder } from './support/native.mjs';
import { focusConsole, openPage, waitForEnded, waitForRunning, waitForWait } from './support/page.mjs';
import { phone, softType, tap } from './support/touch.mjs';

const site = useSiteAndBrowser();
const screenText = (page) => page.evaluate(() => window.canopex.screen().join('\n'));

describe('the line under the console', () => {
  test('says what each wait of the run is waiting for, and a click passes a key wait only', async () => {
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await waitForRunning(page);
      assert.equal(await waitForWait(page, 'key'), 'Press any key (or click the console) to start');
      assert.doesNotMatch(await page.$eval('header', (header) => header.textContent), /type the toy's weight/i);
      // A click passes the intro; at a line input it types nothing.
      await page.click('#console-frame');
      assert.equal(await waitForWait(page, 'line', /weight/), 'Type the weight in grams and press Enter');
      await page.click('#console-frame');
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.deepEqual(await page.evaluate(() => window.canopex.waiting()), { wait: 'line', prompt: 'Fauna weight (gram) ' });
      assert.match(await screenText(page), /^Fauna weight \(gram\) +$/m);
      await focusConsole(page);
      const answers = [
        ['100', /Diameter/, /^Type the diameter in cm .* and press Enter$/],
        ['80', /gores/, /^Type the number of gores and press Enter$/],
        // A refused answer is asked again: the same words.
        ['x', /gores/, /^Type the number of gores and press Enter$/],
        ['6', /Distance/, /^Type the distance between the points in cm and press Enter$/],
      ];
      for (const [answer, prompt, words] of answers) {
        await typeInPage(page, [text(answer), key('Enter')]);
        assert.match(await waitForWait(page, 'line', prompt), words);
      }
      await typeInPage(page, [text('7.5'), key('Enter')]);
      // No printer: "HIT ANY KEY", passed by a click.
      assert.equal(await waitForWait(page, 'key'), 'Press any key (or click the console) to continue');
      await page.click('#console-frame');
      await waitForEnded(page);
      assert.equal(await page.$eval('#wait-state', (line) => line.textContent), 'The run has ended:');
      assert.equal(await page.$eval('#run-again', (button) => button.textContent), 'Run again');
      assert.match(await screenText(page), /x = +62\.8 cm/);

      // A break: the end prompt waits for its key, which a click gives too.
      await page.click('#run-again');
      await waitForWait(page, 'key');
      // Before its first answer a run has nothing to stop; after it, it can be stopped.
      assert.equal(await page.$eval('#run-again', (button) => button.hidden), true);
      await focusConsole(page);
      await typeInPage(page, [text('k12')]);
      await waitForWait(page, 'line');
      assert.equal(await page.$eval('#run-again', (button) => [button.hidden, button.textContent, button.disabled].join(' ')), 'false Stop and start again false');
      await typeInPage(page, [ctrl('c')]);
      assert.equal(await waitForWait(page, 'end-key'), 'Press any key (or click the console) to end the run');
      await page.click('#console-frame');
      await waitForEnded(page);
    } finally {
      await close();
    }
  });

  test('"Stop and start again" leaves a run where it stands and starts the next', async () => {
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await waitForRunning(page);
      await focusConsole(page);
      // Points a tenth of a millimetre apart: a report still coming when the button is pressed.
      await typeInPage(page, [text('k1'), key('Enter'), text('1000'), key('Enter'), text('6'), key('Enter'), text('0.001'), key('Enter'), key('Enter')]);
      await page.waitForFunction(() => window.canopex.screen().some((row) => row.includes(' x = ')), { polling: 2, timeout: 10000 });
      assert.equal(await page.$eval('#wait-state', (line) => line.textContent), 'Working… (Ctrl+C stops the run)');
      await page.click('#run-again');
      assert.equal(await waitForWait(page, 'key'), 'Press any key (or click the console) to start');
      const intro = await screenText(page);
      assert.match(intro, /CANOPEX/);
      // Nothing of the run left behind reaches the console.
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(await screenText(page), intro);
    } finally {
      await close();
    }
  });
});

describe('on a phone, with taps and the soft keyboard only', () => {
  test("the README's dialogue reaches the report and the downloads", async () => {
    const folder = scratchFolder('phone');
    const { page, close, downloads } = await openPage(site.browser, site.url, { viewport: phone });
    try {
      await waitForRunning(page);
      assert.equal(await page.$eval('#touch-keys', (row) => row.classList.contains('shown')), true, 'no keys on a touch screen');
      assert.equal(await waitForWait(page, 'key'), 'Press any key (or tap the screen) to start');
      await tap(page, '#console-frame');
      for (const [answer, next] of [['100', /Diameter/], ['80', /gores/], ['6', /Distance/], ['7.5', null]]) {
        await waitForWait(page, 'line');
        await softType(page, answer);
        await tap(page, '[data-sends="enter"]');
        if (next) await waitForWait(page, 'line', next);
      }
      await waitForEnded(page);
      const native = nativeRun(Buffer.from('k100\r80\r6\r7.5\r'), ['--printer', `${folder}/report.txt`, '--template', `${folder}/gore.svg`], folder);
      assert.equal(native.status, 0, native.stderr);
      assert.equal(await page.evaluate(() => window.canopex.report()), readFileSync(`${folder}/report.txt`, 'latin1'));
      await tap(page, '#close-report');
      await tap(page, '#download-svg');
      const svg = await awaitDownload(downloads, 'gore.svg');
      assert.ok(svg.equals(readFileSync(`${folder}/gore.svg`)), 'gore.svg differs from the native file');
      await tap(page, '#download-pdf');
      await awaitDownload(downloads, 'gore.pdf', 30000);
    } finally {
      await close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('Stop breaks the long report with *Break*', async () => {
    const { page, close } = await openPage(site.browser, site.url, { viewport: phone, printer: 'none' });
    try {
      await waitForRunning(page);
      await tap(page, '#console-frame');
      // Points a tenth of a millimetre apart: a report long enough to be stopped by a finger.
      for (const answer of ['1', '1000', '6', '0.001']) {
        await waitForWait(page, 'line');
        await softType(page, answer);
        await tap(page, '[data-sends="enter"]');
      }
      await waitForWait(page, 'key');
      await tap(page, '#console-frame');
      await page.waitForFunction(() => window.canopex.screen().some((row) => row.includes(' x = ')), { polling: 2, timeout: 10000 });
      assert.equal(await page.$eval('#wait-state', (line) => line.textContent), 'Working… (the Stop key stops the run)');
      await tap(page, '[data-sends="break"]');
      await page.waitForFunction(() => window.canopex.screen().some((row) => row.includes('*Break*')), { timeout: 5000 });
      assert.doesNotMatch(await screenText(page), / 785\.4 cm/, 'the report reached its end before Stop');
      await waitForWait(page, 'end-key');
    } finally {
      await close();
    }
  });
});

describe('the hint under the console', () => {
  // The hints under the console as shown: the words of each one that is on the screen.
  const shownHints = (page) => page.$$eval('#console-box .hint', (hints) => hints
    .filter((hint) => hint.getClientRects().length > 0).map((hint) => hint.textContent));

  test('names the on-screen keys on a touch screen and the keyboard\'s keys elsewhere', async () => {
    const screens = [
      ['a laptop', { width: 1366, height: 768 }, /F6 leaves it/],
      ['a tablet', { ...phone, width: 768, height: 1024 }, /tap Enter\..*Stop ends the run/],
      ['a phone', phone, /tap Enter\..*Stop ends the run/],
    ];
    for (const [name, screen, words] of screens) {
      const { page, close } = await openPage(site.browser, site.url, { viewport: screen });
      try {
        await waitForRunning(page);
        const hints = (await shownHints(page)).filter((hint) => !/wider than this screen/.test(hint));
        assert.equal(hints.length, 1, `on ${name}: ${JSON.stringify(hints)}`);
        assert.match(hints[0], words, `on ${name}`);
        if (screen.hasTouch) assert.doesNotMatch(hints[0], /F6|Ctrl/, `on ${name}: keys a touch screen lacks`);
      } finally {
        await close();
      }
    }
  });

  test('at the end on a phone, the keys go, the line points to the picture and every control is a finger high', async () => {
    const { page, close } = await openPage(site.browser, site.url, { viewport: phone, printer: 'none' });
    try {
      await waitForRunning(page);
      assert.equal(await page.$eval('#to-result', (link) => link.getClientRects().length), 0, 'the link to the picture before a report');
      await focusConsole(page);
      await typeInPage(page, [...readmeDialogue, key('Enter')]);
      await waitForEnded(page);
      await page.waitForSelector('#gore-picture svg');
      assert.deepEqual((await shownHints(page)).filter((hint) => !/wider than this screen/.test(hint)), []);
      assert.equal(await page.$eval('#touch-keys', (row) => row.getClientRects().length), 0, 'the keys are shown after the run');
      const small = await page.$$eval('#desk :is(button, a, select, input)', (controls) => controls
        .filter((control) => control.getClientRects().length > 0)
        .map((control) => [control.id || control.textContent, control.getBoundingClientRect().height])
        .filter(([, height]) => height < 44));
      assert.deepEqual(small, [], 'controls less than 44 px high');
      await tap(page, '#to-result');
      await page.waitForFunction(() => {
        const panel = document.querySelector('#result-panel').getBoundingClientRect();
        return Math.abs(panel.top) < 2 && document.activeElement.id === 'result-panel';
      }, { timeout: 2000 });
    } finally {
      await close();
    }
  });
});

describe('on a small phone held upright (320 x 568)', () => {
  test('the first tap gives the console the focus, the state line is on the screen and the keys are thumb-sized', async () => {
    const small = { ...phone, width: 320, height: 568 };
    const { page, close } = await openPage(site.browser, site.url, { viewport: small, printer: 'none' });
    const focused = () => page.evaluate(() => document.activeElement?.classList.contains('xterm-helper-textarea') ?? false);
    try {
      await waitForRunning(page);
      await waitForWait(page, 'key');
      // Focused before a tap, the console would keep a phone's keyboard shut when tapped.
      assert.equal(await focused(), false, 'the console has the focus before the first tap');
      await tap(page, '#console-frame');
      await waitForWait(page, 'line', /weight/);
      assert.equal(await focused(), true, 'the tap did not give the console the focus');
      const seen = await page.evaluate(() => {
        const line = document.querySelector('#wait-state').getBoundingClientRect();
        const keys = [...document.querySelectorAll('#touch-keys button')].map((button) => {
          const box = button.getBoundingClientRect();
          return { key: button.textContent, width: box.width, height: box.height, right: box.right };
        });
        return { top: line.top, bottom: line.bottom, screen: innerHeight, wide: document.documentElement.scrollWidth, keys };
      });
      assert.ok(seen.top >= 0 && seen.bottom <= seen.screen, `the state line is at ${seen.top}-${seen.bottom} px of ${seen.screen}`);
      assert.equal(seen.wide, 320, 'the page is wider than the screen');
      for (const shown of seen.keys) {
        assert.ok(shown.width >= 48 && shown.height >= 44 && shown.right <= 320, `the key ${JSON.stringify(shown)}`);
      }
    } finally {
      await close();
    }
  });
});

describe("with a phone's keyboard up", () => {
  test('the state line stays in what is left in view', async () => {
    for (const screen of [phone, { ...phone, width: 768, height: 1024 }]) {
      const { page, close } = await openPage(site.browser, site.url, { viewport: screen, printer: 'none' });
      try {
        await waitForRunning(page);
        await waitForWait(page, 'key');
        await tap(page, '#console-frame');
        await waitForWait(page, 'line', /weight/);
        // The keyboard leaves the visual viewport the screen's upper part, as a zoom does.
        const session = await page.createCDPSession();
        await session.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2 });
        await page.waitForFunction(() => visualViewport.height < innerHeight * 0.6);
        const seen = await page.waitForFunction(() => {
          const line = document.querySelector('#wait-state').getBoundingClientRect();
          const top = visualViewport.offsetTop, bottom = top + visualViewport.height;
          return line.top >= top - 1 && line.bottom <= bottom + 1 ? true : null;
        }, { timeout: 2000 }).catch(() => null);
        assert.ok(seen, `the state line is out of view at ${screen.width} x ${screen.height} with the keyboard up`);
      } finally {
        await close();
      }
    }
  });
});

describe('Ctrl+C in the console', () => {
  // A selection made with the mouse across the console's first rows.
  async function selectRows(page) {
    const box = await page.$eval('#console .xterm-screen', (screen) => screen.getBoundingClientRect().toJSON());
    await page.mouse.move(box.left + 40, box.top + box.height * 0.1);
    await page.mouse.down();
    await page.mouse.move(box.left + box.width * 0.8, box.top + box.height * 0.3, { steps: 5 });
    await page.mouse.up();
  }

  test('copies a selection and the run goes on; without one it is the break key', async () => {
    const { page, close, context } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await context.overridePermissions(site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      await waitForRunning(page);
      await focusConsole(page);
      await typeInPage(page, [text('k100'), key('Enter'), text('8')]);
      await waitForWait(page, 'line', /Diameter/);
      await selectRows(page);
      await focusConsole(page);
      await page.keyboard.down('Control');
      await page.keyboard.press('c', { commands: ['copy'] });
      await page.keyboard.up('Control');
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      assert.match(copied, /CANOPEX|weight|descent/i, `copied: ${JSON.stringify(copied)}`);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.doesNotMatch(await screenText(page), /\*Break\*/);
      assert.deepEqual(await page.evaluate(() => window.canopex.waiting()), { wait: 'line', prompt: 'Diameter (cm) ' });
      // The selection gone (a click in the console clears it), Ctrl+C breaks.
      await page.click('#console-frame');
      await typeInPage(page, [ctrl('c')]);
      await waitForWait(page, 'end-key');
      assert.match(await screenText(page), /Diameter \(cm\) 8\*Break\*/);
    } finally {
      await close();
    }
  });
});
