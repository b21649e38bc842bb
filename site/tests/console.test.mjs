// The console in chromium against the native program in tmux: the same keys
// give the same 25 rows and the same cursor.
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { describe, test } from 'node:test';
import { useSiteAndBrowser } from './support/fixture.mjs';
import { ctrl, key, keyLabelsButton, pause, readmeDialogue, text, typeInPage } from './support/keys.mjs';
import { NativeTerminal, scratchFolder } from './support/native.mjs';
import { awaitScreen, focusConsole, openPage, screenAndCursor, trimmedRows, waitForEnded, waitForRunning } from './support/page.mjs';

const site = useSiteAndBrowser();

function shownDifference(web, native) {
  const a = trimmedRows(web.rows), b = trimmedRows(native.rows);
  const lines = [];
  for (let row = 0; row < 25; row += 1) {
    if (a[row] !== b[row]) lines.push(`row ${row + 1}\n  page:   ${JSON.stringify(a[row])}\n  native: ${JSON.stringify(b[row])}`);
  }
  lines.push(`cursor page ${JSON.stringify(web.cursor)}, native ${JSON.stringify(native.cursor)}`);
  return lines.join('\n');
}

function assertSameScreen(shown, expected, when) {
  assert.deepEqual({ rows: trimmedRows(shown.rows), cursor: shown.cursor },
    { rows: trimmedRows(expected.rows), cursor: expected.cursor },
    `the screen differs ${when}:\n${shownDifference(shown, expected)}`);
}

// Types each group of keys into both consoles and compares the screens after
// each group. The native program prints to a file, the page to its job.
// `touchKeys`: the on-screen keys opened first.
async function compareDialogue(groups, { nativeArgs, touchKeys = false } = {}) {
  const folder = scratchFolder('printer');
  const native = new NativeTerminal(nativeArgs ?? ['--printer', `${folder}/report.txt`]);
  const { page, close } = await openPage(site.browser, site.url);
  try {
    await waitForRunning(page);
    if (touchKeys) await page.click('#show-touch-keys');
    await focusConsole(page);
    const start = await native.settled();
    let shown = await awaitScreen(page, start);
    assertSameScreen(shown, start, 'at the start');
    for (const [index, steps] of groups.entries()) {
      await native.type(steps);
      await typeInPage(page, steps);
      const expected = await native.settled();
      shown = await awaitScreen(page, expected);
      assertSameScreen(shown, expected, `after group ${index + 1}`);
    }
  } finally {
    native.stop();
    await close();
    rmSync(folder, { recursive: true, force: true });
  }
}

describe('the console shows what the native program shows', () => {
  test("the README's dialogue, key by key, answer by answer", async () => {
    const answers = [];
    for (let i = 0; i < readmeDialogue.length; i += 2) answers.push(readmeDialogue.slice(i, i + 2));
    await compareDialogue(answers);
  });

  // Each case passes the intro with a key, edits the first answer and gives it
  // with Enter, so that both the line as edited and the number the program
  // took from it are compared.
  const editing = [
    ['Left, Right, Backspace, Del, Home and End', [text('12345'), key('ArrowLeft'), key('ArrowLeft'), key('Backspace'), key('Home'),
      key('Delete'), key('End'), text('9'), key('ArrowLeft'), key('ArrowRight'), text('0')]],
    ['Ins switches between overwriting and inserting', [text('100'), key('Home'), text('2'), key('Insert'), text('5'), key('Insert'), text('7')]],
    ['Ctrl+Left and Ctrl+Right go by words', [text('12 34 56'), ctrl('ArrowLeft'), ctrl('ArrowLeft'), text('7'), ctrl('ArrowRight'), text('8')]],
    ['Esc erases the line', [text('123'), key('Escape'), pause(300), text('45')]],
    ['Ctrl+E erases to the end', [text('12345'), key('Home'), key('ArrowRight'), key('ArrowRight'), ctrl('e')]],
    ['Tab', [text('1'), key('Tab'), text('2')]],
  ];
  for (const [name, steps] of editing) {
    test(`line editor: ${name}`, async () => {
      await compareDialogue([[text('k')], steps, [key('Enter')]]);
    });
  }

  test('Ctrl+T, or the button for it, shows the key labels on row 25 and takes them away', async () => {
    await compareDialogue([[text('k')], [ctrl('t')], [text('12')], [ctrl('t')], [keyLabelsButton], [keyLabelsButton]]);
  });

  test('the on-screen keys edit a line and break the run as the physical keys do', async () => {
    const on = (name, physical, ctrlKey = false) => ({ key: physical, ctrl: ctrlKey, button: `[data-sends="${name}"]` });
    await compareDialogue([[text('k')], [text('12345'), on('left', 'ArrowLeft'), on('left', 'ArrowLeft'), on('backspace', 'Backspace'),
      on('right', 'ArrowRight'), text('9')], [on('escape', 'Escape'), pause(300), text('45')], [on('enter', 'Enter')],
    [text('8'), on('break', 'c', true)]], { touchKeys: true });
  });

  test('Ctrl+C at an answer stops the run with *Break*', async () => {
    await compareDialogue([[text('k100'), key('Enter'), text('8')], [ctrl('c')]]);
  });
});

describe('the long report on the screen', () => {
  // The report of 78,540 points, and one ten times as long that cannot end
  // before a Ctrl+C typed once its first point shows.
  const longReport = (spacing) => [text('k1'), key('Enter'), text('1000'), key('Enter'), text('6'), key('Enter'), text(spacing), key('Enter')];

  // Up to the key that the printer's notice waits for, the key not yet given.
  async function upToTheReport(page, spacing = '0.01') {
    await waitForRunning(page);
    await focusConsole(page);
    await typeInPage(page, longReport(spacing));
    await page.waitForFunction(() => window.canopex.screen().some((row) => row.includes('HIT ANY KEY')), { timeout: 10000 });
  }

  test('is drawn while it comes, to its last point', async () => {
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await upToTheReport(page);
      // The screen sampled in the page every few milliseconds until the run ends.
      const shown = page.evaluate(() => new Promise((resolve) => {
        const last = () => window.canopex.screen().findLast((row) => row.includes(' x = ')) ?? '';
        const seen = new Set();
        const poll = setInterval(() => {
          seen.add(last());
          if (window.canopex.state() === 'ended') {
            clearInterval(poll);
            const final = last();
            // The lines shown before the last one: the report seen while it came.
            resolve({ before: [...seen].filter((line) => line !== '' && line !== final).length, final });
          }
        }, 5);
      }));
      await typeInPage(page, [key('Enter')]);
      const { before, final } = await shown;
      assert.ok(before >= 1, 'no point line was drawn before the last one: the report was not shown while it ran');
      assert.match(final, /x = +785\.4 cm, +y = +0\.0 cm/);
    } finally {
      await close();
    }
  });

  test('stops at Ctrl+C with *Break* before its end', async () => {
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await upToTheReport(page, '0.001');
      await typeInPage(page, [key('Enter')]);
      await page.waitForFunction(() => window.canopex.screen().some((row) => row.includes(' x = ')), { polling: 2, timeout: 10000 });
      await typeInPage(page, [ctrl('c')]);
      await page.waitForFunction(() => window.canopex.screen().some((row) => row.includes('*Break*')), { timeout: 5000 });
      const { rows } = await screenAndCursor(page);
      assert.ok(!rows.some((row) => / 785\.4 cm/.test(row)), 'the report reached its end before Ctrl+C');
      // The program waits for a key, as natively (keys typed before its wait
      // are dropped), and the run ends with it.
      await page.waitForFunction(() => window.canopex.screen().some((row) => row.includes('Hit any key')), { timeout: 5000 });
      await typeInPage(page, [pause(300), key('Enter')]);
      await waitForEnded(page, 5000);
    } finally {
      await close();
    }
  });
});
