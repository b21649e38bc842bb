// The page itself: what it loads, what it says where it cannot run, how it
// fits a screen, and which keys it leaves to the browser.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { siteFolder, useSiteAndBrowser } from './support/fixture.mjs';
import { key, readmeDialogue, text, typeInPage } from './support/keys.mjs';
import { focusConsole, openPage, waitForEnded, waitForRunning, waitForWait } from './support/page.mjs';

const site = useSiteAndBrowser();

describe('the page', () => {
  test('loads its own files only, also for a report and a PDF', async () => {
    const { page, close, requests, errors } = await openPage(site.browser, site.url);
    try {
      await waitForRunning(page);
      // The intro screen does without the template's module: it comes once
      // the run is past the intro.
      await waitForWait(page, 'key');
      const forTemplate = (url) => /\/canopex-template\.(js|wasm)$/.test(url);
      assert.deepEqual(requests.filter(forTemplate), []);
      await focusConsole(page);
      await typeInPage(page, readmeDialogue);
      await waitForEnded(page);
      assert.equal(requests.filter(forTemplate).length, 2, requests.filter(forTemplate).join(', '));
      // What draws the PDF comes only when a PDF is asked for.
      const forPdf = (url) => /\/vendor\/jspdf\.js$|\/fonts\/pdf-mono\.ttf$|\/js\/drawing-replay[^/]*\.js$/.test(url);
      assert.deepEqual(requests.filter(forPdf), []);
      await page.click('#close-report');
      await page.click('#download-pdf');
      await page.waitForFunction(() => document.querySelector('#download-pdf').href.startsWith('blob:'), { timeout: 30000 });
      assert.equal(requests.filter(forPdf).length, 3, requests.filter(forPdf).join(', '));
      const origin = new URL(site.url).origin;
      const elsewhere = requests.filter((url) => !url.startsWith(`${origin}/`) && !url.startsWith('blob:') && !url.startsWith('data:'));
      assert.deepEqual(elsewhere, []);
      assert.ok(requests.some((url) => url.endsWith('/canopex.wasm')), 'the module was not loaded from the site');
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  const cannotRun = [
    ['opened from file://', (page) => page.goto(pathToFileURL(`${siteFolder()}/index.html`).href, { waitUntil: 'load' }), /file.*Windows or a Mac/],
    ['on a browser without WebAssembly', async (page) => {
      await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
      await page.goto(site.url, { waitUntil: 'load' });
    }, /WebAssembly/],
  ];
  for (const [name, open, about] of cannotRun) {
    test(`says in one sentence why it cannot run ${name}`, async () => {
      const context = await site.browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await open(page);
        await page.waitForSelector('#problem:not([hidden])', { timeout: 5000 });
        const sentence = await page.$eval('#problem', (p) => p.textContent);
        assert.match(sentence, about);
        assert.match(sentence, /^[A-Z][^.]*(\.[a-z][^.]*)*\.$/, `not one sentence: ${sentence}`);
        // In words for anyone, on any system: no build tool, no command.
        assert.doesNotMatch(sentence, /scripts\/|build|npm|python|http\.server/);
        // Only the sentence shows, under the page's title: nothing of the
        // console, its panel or its "Starting…" is left beneath it.
        const shown = await page.evaluate(() => ({
          parts: ['#desk', '#report-page', '#help', '#console', '#run-state'].filter((selector) => document.querySelector(selector)),
          text: document.body.innerText,
        }));
        assert.deepEqual(shown.parts, []);
        assert.doesNotMatch(shown.text, /Starting/);
      } finally {
        await context.close();
      }
    });
  }

  // Laptops, a tablet and phones, at the browser's zoom of 100 % and 200 % (a
  // zoom of 200 % is a window of half the CSS pixels, each two device pixels):
  // the console's text is never below 12 CSS px and grows with the zoom; where
  // 80 columns fit, the whole console is in view; where not, the console
  // scrolls sideways within the page, says so, and keeps the cursor in view.
  const screens = [
    { width: 1366, height: 768 }, { width: 1024, height: 768 }, { width: 768, height: 1024, touch: true },
    { width: 390, height: 844, touch: true }, { width: 320, height: 568, touch: true },
  ];
  for (const { width, height, touch } of screens) {
    test(`is legible on a screen of ${width} x ${height}, at zoom 100 % and 200 %`, async () => {
      const devicePixels = [];
      for (const zoom of [1, 2]) {
        const viewport = { width: width / zoom, height: height / zoom, deviceScaleFactor: zoom, hasTouch: Boolean(touch), isMobile: Boolean(touch) };
        const { page, close } = await openPage(site.browser, site.url, { viewport });
        try {
          await waitForRunning(page);
          await focusConsole(page);
          // Past the intro, and a long answer: the cursor far to the right.
          await typeInPage(page, [text('k'), text('1234567890'.repeat(5))]);
          await page.waitForFunction(() => window.canopex.cursor().column > 60);
          await new Promise((resolve) => setTimeout(resolve, 100));
          const layout = await page.evaluate(() => {
            const box = (element) => element.getBoundingClientRect().toJSON();
            const frame = document.querySelector('#console-frame');
            const rows = document.querySelectorAll('#console .xterm-rows > div');
            return {
              textSize: parseFloat(getComputedStyle(rows[0]).fontSize), rowCount: rows.length,
              frame: box(frame), screen: box(document.querySelector('#console .xterm-screen')),
              cursor: box(document.querySelector('#console .xterm-cursor')),
              sideways: frame.scrollWidth > frame.clientWidth + 1, hint: !document.querySelector('#wide-hint').hidden,
              pageWidth: document.documentElement.scrollWidth, windowWidth: window.innerWidth, windowHeight: window.innerHeight,
            };
          });
          const at = `at zoom ${zoom * 100} %`;
          assert.equal(layout.rowCount, 25);
          assert.ok(layout.textSize >= 12, `the console's text is ${layout.textSize} px ${at}`);
          assert.ok(layout.pageWidth <= layout.windowWidth, `the page is ${layout.pageWidth} px wide in a window of ${layout.windowWidth} ${at}`);
          assert.ok(layout.frame.right <= layout.windowWidth + 0.5, `the console's frame runs off the screen ${at}`);
          const inside = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5;
          assert.ok(inside(layout.cursor, layout.frame), `the cursor ${JSON.stringify(layout.cursor)} is out of the frame's view ${JSON.stringify(layout.frame)} ${at}`);
          const fits = inside(layout.screen, layout.frame);
          assert.equal(layout.sideways, !fits, `the console ${fits ? 'fits but scrolls' : 'is cut off without scrolling'} ${at}`);
          assert.equal(layout.hint, layout.sideways, `the hint to swipe or turn the phone ${layout.hint ? 'shows' : 'is missing'} ${at}`);
          if (layout.windowWidth >= 700) assert.ok(fits, `80 columns do not fit ${layout.windowWidth} px ${at}`);
          if (layout.windowWidth >= 1000) assert.ok(layout.frame.bottom <= layout.windowHeight, `the console does not fit the screen's height ${at}`);
          devicePixels.push(layout.textSize * zoom);
        } finally {
          await close();
        }
      }
      assert.ok(devicePixels[1] > devicePixels[0], `the text does not grow with the zoom (${devicePixels.join(' px, ')} px on the screen)`);
    });
  }

  test('a phone held sideways shows all 80 columns; held upright it scrolls them', async () => {
    const sizes = [];
    for (const viewport of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
      const { page, close } = await openPage(site.browser, site.url, { viewport: { ...viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2 } });
      try {
        await waitForRunning(page);
        sizes.push(await page.evaluate(() => {
          const frame = document.querySelector('#console-frame');
          return { sideways: frame.scrollWidth > frame.clientWidth + 1, hint: !document.querySelector('#wide-hint').hidden };
        }));
      } finally {
        await close();
      }
    }
    assert.deepEqual(sizes, [{ sideways: false, hint: false }, { sideways: true, hint: true }]);
  });

  test('in dark mode the page is dark and the console keeps its colours', async () => {
    const { page, close } = await openPage(site.browser, site.url);
    try {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      await waitForRunning(page);
      const look = await page.evaluate(() => {
        const colour = (selector, property) => getComputedStyle(document.querySelector(selector))[property];
        return { page: colour('body', 'backgroundColor'), words: colour('.bar p', 'color'), console: colour('#console .xterm-viewport', 'backgroundColor'),
          text: colour('#console .xterm-rows > div', 'color') };
      });
      const light = (rgb) => rgb.match(/\d+/g).slice(0, 3).map(Number).reduce((a, b) => a + b) / 3;
      assert.ok(light(look.page) < 60, `the page's background is ${look.page}`);
      assert.ok(light(look.words) > 180, `the page's words are ${look.words}`);
      assert.deepEqual([look.console, look.text], ['rgb(0, 0, 0)', 'rgb(170, 170, 170)']);
    } finally {
      await close();
    }
  });

  test('waits for a key without keeping the browser busy', async () => {
    const { page, close } = await openPage(site.browser, site.url);
    try {
      await waitForRunning(page);
      const busy = async () => (await page.metrics()).TaskDuration;
      await new Promise((resolve) => setTimeout(resolve, 300));
      const before = await busy();
      await new Promise((resolve) => setTimeout(resolve, 1000));
      // A wait that spun would keep the page's thread busy for most of the second.
      const spent = (await busy()) - before;
      assert.ok(spent < 0.25, `the page's thread worked ${spent.toFixed(3)} s of a second while the program waited`);
    } finally {
      await close();
    }
  });

  test('draws the console in the PC\'s colours, black as black, in its own face', async () => {
    const { page, close } = await openPage(site.browser, site.url);
    try {
      await waitForRunning(page);
      const look = await page.evaluate(() => {
        const style = (selector) => getComputedStyle(document.querySelector(selector));
        const row = document.querySelector('#console .xterm-rows > div');
        return {
          background: style('#console .xterm-viewport').backgroundColor,
          text: getComputedStyle(row).color,
          face: getComputedStyle(row).fontFamily,
          loaded: document.fonts.check('16px "Console 437"'),
        };
      });
      assert.deepEqual(look, { background: 'rgb(0, 0, 0)', text: 'rgb(170, 170, 170)', face: look.face, loaded: true });
      assert.match(look.face, /^"Console 437"/);
    } finally {
      await close();
    }
  });

  test('keeps the console\'s keys and leaves the browser\'s shortcuts alone', async () => {
    const { page, close } = await openPage(site.browser, site.url);
    try {
      await waitForRunning(page);
      // Whether the console took the key: xterm cancels the key's default action
      // when it sends the key to the program.
      const taken = await page.evaluate(() => {
        const area = document.querySelector('#console .xterm-helper-textarea');
        area.focus();
        const press = (init) => {
          const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
          area.dispatchEvent(event);
          return event.defaultPrevented;
        };
        const keys = {
          'Ctrl+C': { key: 'c', code: 'KeyC', ctrlKey: true, keyCode: 67 },
          'Ctrl+E': { key: 'e', code: 'KeyE', ctrlKey: true, keyCode: 69 },
          'Ctrl+T': { key: 't', code: 'KeyT', ctrlKey: true, keyCode: 84 },
          'Ctrl+Left': { key: 'ArrowLeft', code: 'ArrowLeft', ctrlKey: true, keyCode: 37 },
          'Ctrl+End': { key: 'End', code: 'End', ctrlKey: true, keyCode: 35 },
          Tab: { key: 'Tab', code: 'Tab', keyCode: 9 },
          Escape: { key: 'Escape', code: 'Escape', keyCode: 27 },
          Backspace: { key: 'Backspace', code: 'Backspace', keyCode: 8 },
          Insert: { key: 'Insert', code: 'Insert', keyCode: 45 },
          'Ctrl+R': { key: 'r', code: 'KeyR', ctrlKey: true, keyCode: 82 },
          'Ctrl+L': { key: 'l', code: 'KeyL', ctrlKey: true, keyCode: 76 },
          'Ctrl+Shift+I': { key: 'I', code: 'KeyI', ctrlKey: true, shiftKey: true, keyCode: 73 },
          'Ctrl+V': { key: 'v', code: 'KeyV', ctrlKey: true, keyCode: 86 },
          'Alt+F': { key: 'f', code: 'KeyF', altKey: true, keyCode: 70 },
          'Meta+C': { key: 'c', code: 'KeyC', metaKey: true, keyCode: 67 },
          F5: { key: 'F5', code: 'F5', keyCode: 116 },
          F12: { key: 'F12', code: 'F12', keyCode: 123 },
        };
        return Object.fromEntries(Object.entries(keys).map(([name, init]) => [name, press(init)]));
      });
      const consoles = ['Ctrl+C', 'Ctrl+E', 'Ctrl+T', 'Ctrl+Left', 'Ctrl+End', 'Tab', 'Escape', 'Backspace', 'Insert'];
      for (const [name, wasTaken] of Object.entries(taken)) {
        assert.equal(wasTaken, consoles.includes(name), `${name} ${wasTaken ? 'was taken from' : 'was left to'} the browser`);
      }
    } finally {
      await close();
    }
  });

  test('works offline once loaded, the PDF too', async () => {
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await waitForRunning(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await waitForRunning(page);
      await focusConsole(page);
      await typeInPage(page, [...readmeDialogue, key('Enter')]);
      await waitForEnded(page);
      assert.ok((await page.evaluate(() => window.canopex.screen())).some((row) => row.includes('Parachute diameter')));
      await page.click('#download-pdf');
      await page.waitForFunction(() => document.querySelector('#download-pdf').href.startsWith('blob:'), { timeout: 30000 });
    } finally {
      await page.setOfflineMode(false);
      await close();
    }
  });

  test('"Run again" starts a new run once one has ended', async () => {
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await waitForRunning(page);
      await focusConsole(page);
      await typeInPage(page, [text('k')]);
      await page.waitForFunction(() => window.canopex.waiting().wait === 'line');
      assert.deepEqual(await page.$eval('#run-again', (button) => [button.textContent, button.disabled]), ['Stop and start again', false]);
      // The rest of the README's dialogue after its "k".
      await typeInPage(page, [text('100'), ...readmeDialogue.slice(1), key('Enter')]);
      await waitForEnded(page);
      const ended = await page.evaluate(() => window.canopex.screen().join('\n'));
      await page.click('#run-again');
      await waitForRunning(page);
      await page.waitForFunction((before) => window.canopex.screen().join('\n') !== before, { timeout: 5000 }, ended);
      await focusConsole(page);
      await typeInPage(page, [...readmeDialogue, key('Enter')]);
      await waitForEnded(page);
      assert.equal(await page.evaluate(() => window.canopex.screen().join('\n')), ended);
    } finally {
      await close();
    }
  });
});
