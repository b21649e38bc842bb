// The two printers of the page against the native program's: "print" gives the
// exact bytes the native printer gets, on a printable page and as report.txt;
// "none" fails as a missing printer does, with the native screens.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { useSiteAndBrowser } from './support/fixture.mjs';
import { key, readmeDialogue, typeInPage } from './support/keys.mjs';
import { NativeTerminal, nativeRun, scratchFolder } from './support/native.mjs';
import { awaitScreen, focusConsole, openPage, trimmedRows, waitForEnded, waitForRunning } from './support/page.mjs';
import { awaitDownload } from './support/downloads.mjs';

const site = useSiteAndBrowser();
const readmeKeys = Buffer.from('k100\r80\r6\r7.5\r');

describe('printer: print', () => {
  test('the printable page, report() and report.txt hold the native printer bytes', async () => {
    const folder = scratchFolder('printer');
    const { page, close, downloads } = await openPage(site.browser, site.url);
    try {
      const native = nativeRun(readmeKeys, ['--printer', join(folder, 'report.txt')], folder);
      assert.equal(native.status, 0);
      const printed = readFileSync(join(folder, 'report.txt'));
      assert.ok(printed.length > 400, 'the native report is missing');

      assert.equal(await page.$eval('#printer', (select) => select.value), 'print', 'print is the default');
      await waitForRunning(page);
      await focusConsole(page);
      await typeInPage(page, readmeDialogue);
      await waitForEnded(page);

      assert.equal(await page.evaluate(() => window.canopex.report()), printed.toString('latin1'));
      await page.waitForSelector('#report-page:not([hidden])', { timeout: 5000 });
      const sheets = await page.$$eval('#report-page .sheet', (all) => all.map((sheet) => sheet.textContent));
      assert.equal(sheets.join('\f'), printed.toString('latin1').replaceAll('\r\n', '\n'));
      // The Print button asks the browser to print.
      await page.evaluate(() => {
        window.printed = 0;
        window.print = () => { window.printed += 1; };
      });
      await page.click('#print-report');
      assert.equal(await page.evaluate(() => window.printed), 1);
      // What the browser prints: a heading with the run's answers, the report's
      // lines, and nothing of the rest of the page.
      writeFileSync(join(folder, 'printed.pdf'), await page.pdf({ format: 'A4' }));
      const words = (text) => text.split(/\r?\n/).map((line) => line.trim().split(/\s+/).join(' ')).filter((line) => line !== '');
      const onPaper = execFileSync('pdftotext', ['-layout', join(folder, 'printed.pdf'), '-'], { encoding: 'latin1' });
      const heading = ['CANOPEX: the pattern of a toy parachute', 'Weight 100 g, diameter 80 cm, 6 gores, a point every 7.5 cm'];
      assert.deepEqual(words(onPaper.replaceAll('\f', '\n')), [...heading, ...words(printed.toString('latin1'))]);

      await page.click('#download-report');
      assert.deepEqual(await awaitDownload(downloads, 'report.txt'), printed);
    } finally {
      await close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('on a 320 px phone the report reads without swiping sideways', async () => {
    const { page, close } = await openPage(site.browser, site.url, { viewport: { width: 320, height: 568, hasTouch: true, isMobile: true } });
    try {
      await waitForRunning(page);
      await focusConsole(page);
      await typeInPage(page, readmeDialogue);
      await waitForEnded(page);
      await page.waitForSelector('#report-page:not([hidden])', { timeout: 5000 });
      const sheets = await page.$$eval('#report-page .sheet', (all) => all.map((sheet) => [sheet.scrollWidth, sheet.clientWidth]));
      assert.ok(sheets.length > 0);
      for (const [content, shown] of sheets) assert.ok(content <= shown, `a sheet ${content} px wide shows ${shown} px`);
    } finally {
      await close();
    }
  });
});

describe('printer: none', () => {
  test('the choice is remembered, then the notice and the report come as natively for a missing printer', async () => {
    const folder = scratchFolder('printer');
    // A printer in a folder that does not exist: opening it fails as a missing device does.
    const native = new NativeTerminal(['--printer', join(folder, 'missing', 'lp')]);
    const { page, close } = await openPage(site.browser, site.url);
    try {
      await page.select('#printer', 'none');
      await page.reload({ waitUntil: 'load' });
      assert.equal(await page.$eval('#printer', (select) => select.value), 'none', 'the choice is not remembered');
      await waitForRunning(page);
      await focusConsole(page);
      await native.settled();
      for (const [when, steps] of [['the notice', readmeDialogue], ['the report', [key('Enter')]]]) {
        await native.type(steps);
        await typeInPage(page, steps);
        const expected = await native.settled();
        const shown = await awaitScreen(page, expected);
        assert.deepEqual({ rows: trimmedRows(shown.rows), cursor: shown.cursor },
          { rows: trimmedRows(expected.rows), cursor: expected.cursor }, `the screen of ${when} differs`);
        if (when === 'the notice') assert.ok(expected.rows.some((row) => row.includes('PRINTER NOT RESPONDING')));
      }
      await waitForEnded(page);
      assert.equal(await page.evaluate(() => window.canopex.report()), '', 'the missing printer received bytes');
      assert.equal(await page.$eval('#report-page', (section) => section.hidden), true);
      // The button of the printed report says why it is not there, and how to have it.
      const opener = () => page.$eval('#show-report', (button) => [button.disabled, document.getElementById(button.getAttribute('aria-describedby')).textContent]);
      const [disabled, why] = await opener();
      assert.equal(disabled, true);
      assert.match(why, /"No printer" chosen .* in the console only\. For pages to print, choose "Print"/);
      await page.select('#printer', 'print');
      assert.match((await opener())[1], /^This run has no printer, .* the next run gives pages to print\.$/);
    } finally {
      native.stop();
      await close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
