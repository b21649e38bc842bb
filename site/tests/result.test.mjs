// The result on the page after a report: the gore drawn from the program's own
// SVG with its dimensions, the layout on the fabric as --layout writes it, the
// downloads saying what they give (pages as the native PDF has them), a PDF of
// many pages and a report of many pages asked about first, and the printable
// page headed with the run's answers.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { useSiteAndBrowser } from './support/fixture.mjs';
import { key, readmeDialogue, text, typeInPage } from './support/keys.mjs';
import { nativeRun, scratchFolder } from './support/native.mjs';
import { focusConsole, openPage, waitForEnded, waitForRunning } from './support/page.mjs';

const site = useSiteAndBrowser();

// The native program's template for the README's answers (or others) and these options.
function nativeFiles(folder, file, options = {}, keys = 'k100\r80\r6\r7.5\r') {
  const args = ['--printer', '/dev/null', '--template', join(folder, file), '--layout'];
  for (const [name, value] of Object.entries(options)) args.push(`--${name}`, value);
  const run = nativeRun(Buffer.from(keys), args.filter((arg) => !(arg === '--layout' && file.endsWith('.pdf'))), folder);
  assert.equal(run.status, 0, run.stderr);
  return run.stderr;
}

const pathOf = (svg, id) => new RegExp(`<path id="${id}" d="([^"]*)"`).exec(svg)?.[1];

async function setOptions(page, options) {
  for (const [name, value] of Object.entries(options)) {
    await page.$eval(`#${name}`, (input, v) => {
      input.value = v;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }, value);
  }
}

async function runDialogue(page, steps = [...readmeDialogue, key('Enter')]) {
  await waitForRunning(page);
  await focusConsole(page);
  await typeInPage(page, steps);
  await waitForEnded(page);
}

describe('the picture of the result', () => {
  test("the gore's lines are the SVG's, with its length and width, and the layout is --layout's", async () => {
    const folder = scratchFolder('picture');
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      assert.equal(await page.$eval('#result-pictures', (box) => box.hidden), true);
      await runDialogue(page);
      for (const options of [{}, { vent: '10', seam: '8' }]) {
        await setOptions(page, { paper: 'a4', seam: '5', hem: '10', vent: '0', ...options });
        const said = nativeFiles(folder, 'gore.svg', options);
        const svg = readFileSync(join(folder, 'gore.svg'), 'utf8');
        const layout = readFileSync(join(folder, 'gore-layout.svg'), 'utf8');
        await page.waitForFunction((cut) => document.querySelector('#gore-picture #cut-line')?.getAttribute('d') === cut,
          { timeout: 5000 }, pathOf(svg, 'cut-line'));
        const shown = await page.evaluate(() => ({
          sew: document.querySelector('#gore-picture #sew-line').getAttribute('d'),
          gores: [...document.querySelectorAll('#layout-picture path[id^="gore-"]')].map((path) => path.getAttribute('d')),
          labels: [...document.querySelectorAll('#gore-picture .dimension-text')].map((label) => label.textContent),
          layoutCaption: document.querySelector('#layout-caption').textContent,
          goreCaption: document.querySelector('#gore-caption').textContent,
        }));
        assert.equal(shown.sew, pathOf(svg, 'sew-line'));
        assert.deepEqual(shown.gores, [...layout.matchAll(/<path id="gore-\d+" d="([^"]*)"/g)].map((match) => match[1]));
        // The dimensions from the native sewing line: apex (or vent) to base, and across the base.
        const points = [...pathOf(svg, 'sew-line').matchAll(/(-?[\d.]+) (-?[\d.]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
        const base = Math.max(...points.map((p) => p[1]));
        const across = points.filter((p) => base - p[1] < 0.01).map((p) => p[0]);
        const cm = (mm) => `${(mm / 10).toFixed(1)} cm`;
        assert.deepEqual(shown.labels, [cm(base - Math.min(...points.map((p) => p[1]))), cm(Math.max(...across) - Math.min(...across))]);
        assert.match(shown.goreCaption, new RegExp(`${shown.labels[0]} along the centre line, ${shown.labels[1]} wide at the base`));
        const fabric = /\(fabric: ([^)]*)\)/.exec(said)[1];
        assert.ok(shown.layoutCaption.includes(fabric), `"${shown.layoutCaption}" does not say "${fabric}"`);
      }
    } finally {
      await close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test("the layout's gore numbers and the fabric's width and length are legible on a phone and a laptop", async () => {
    for (const viewport of [{ width: 390, height: 844, hasTouch: true, isMobile: true }, { width: 1366, height: 768 }]) {
      const { page, close } = await openPage(site.browser, site.url, { viewport, printer: 'none' });
      try {
        await runDialogue(page);
        await page.waitForSelector('#layout-picture svg #fabric-dimensions');
        await page.$eval('#layout-picture', (picture) => picture.scrollIntoView());
        const shown = await page.evaluate(() => {
          const box = (element) => element.getBoundingClientRect();
          const picture = box(document.querySelector('#layout-picture svg'));
          const texts = [...document.querySelectorAll('#layout-picture text')].filter((text) => text.getClientRects().length > 0);
          return {
            texts: texts.map((text) => ({ said: text.textContent, height: box(text).height, inside: box(text).left >= picture.left - 1
              && box(text).right <= picture.right + 1 && box(text).top >= picture.top - 1 && box(text).bottom <= picture.bottom + 1 })),
            caption: document.querySelector('#layout-caption').textContent,
          };
        });
        assert.deepEqual(shown.texts.map((text) => text.said), ['1', '2', '3', '4', '5', '6', '150 cm wide', '0.88 m']);
        assert.match(shown.caption, /0\.88 m of 150 cm wide/);
        for (const text of shown.texts) {
          assert.ok(text.height >= 12 && text.inside, `"${text.said}" is ${text.height} px high${text.inside ? '' : ', outside the picture'} at ${viewport.width} px`);
        }
      } finally {
        await close();
      }
    }
  });

  test('a second run pictures and describes its own gore, not the first one\'s', async () => {
    const folder = scratchFolder('second');
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await runDialogue(page);
      await page.waitForFunction(() => /pages of/.test(document.querySelector('#download-pdf').textContent));
      await page.click('#run-again');
      await runDialogue(page, [text('k100'), key('Enter'), text('60'), key('Enter'), text('6'), key('Enter'), text('7.5'), key('Enter'), key('Enter')]);
      const said = nativeFiles(folder, 'gore.svg', {}, 'k100\r60\r6\r7.5\r');
      const svg = readFileSync(join(folder, 'gore.svg'), 'utf8');
      await page.waitForFunction((cut) => document.querySelector('#gore-picture #cut-line')?.getAttribute('d') === cut,
        { timeout: 5000 }, pathOf(svg, 'cut-line'));
      await page.waitForFunction((expected) => document.querySelector('#download-svg').textContent === expected,
        { timeout: 5000 }, `gore.svg: ${/\(SVG, ([^)]*)\)/.exec(said)[1]}`);
      const fabric = /\(fabric: ([^)]*)\)/.exec(said)[1];
      assert.ok((await page.$eval('#layout-caption', (caption) => caption.textContent)).includes(fabric));
    } finally {
      await close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('each download says what it gives, the pages as the native PDF has them', async () => {
    const folder = scratchFolder('what');
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      await runDialogue(page);
      for (const paper of ['a4', 'letter', 'a3']) {
        await setOptions(page, { paper });
        const said = Object.fromEntries(['pdf', 'svg', 'dxf'].map((kind) => {
          const message = nativeFiles(folder, `gore.${kind}`, { paper });
          return [kind, /\((?:PDF|SVG|DXF), ([^)]*)\)/.exec(message)[1]];
        }));
        const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [join(folder, 'gore.pdf')], { encoding: 'utf8' }))[1]);
        assert.match(said.pdf, new RegExp(`^${pages} pages of `));
        await page.waitForFunction((expected) => document.querySelector('#download-pdf').textContent === expected,
          { timeout: 5000 }, `gore.pdf: ${said.pdf}`);
        assert.deepEqual(await page.evaluate(() => ['svg', 'dxf'].map((kind) => document.querySelector(`#download-${kind}`).textContent)),
          [`gore.svg: ${said.svg}`, `gore.dxf: ${said.dxf}`]);
      }
    } finally {
      await close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('a PDF of more than 30 pages is asked about before it is made', async () => {
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    try {
      // 1120 typed for 112: hundreds of pages.
      await runDialogue(page, [text('k100'), key('Enter'), text('1120'), key('Enter'), text('6'), key('Enter'), text('7.5'), key('Enter'), key('Enter')]);
      await page.waitForFunction(() => /^gore\.pdf: \d+ pages of A4$/.test(document.querySelector('#download-pdf').textContent));
      const questions = [];
      let answer = false;
      page.on('dialog', (dialog) => {
        questions.push(dialog.message());
        return answer ? dialog.accept() : dialog.dismiss();
      });
      await page.click('#download-pdf');
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(questions.length, 1);
      assert.match(questions[0], /^gore\.pdf would have \d{3} pages of A4\./);
      assert.equal(await page.$eval('#download-pdf', (link) => link.href.startsWith('blob:')), false, 'the PDF was made all the same');
      answer = true;
      await page.click('#download-pdf');
      await page.waitForFunction(() => document.querySelector('#download-pdf').href.startsWith('blob:'), { timeout: 60000 });
      assert.equal(questions.length, 2);
      // A PDF of few pages is not asked about.
      await page.click('#run-again');
      await runDialogue(page);
      await page.click('#download-pdf');
      await page.waitForFunction(() => document.querySelector('#download-pdf').href.startsWith('blob:'), { timeout: 30000 });
      assert.equal(questions.length, 2);
    } finally {
      await close();
    }
  });
});

describe('the printable report', () => {
  test('a report of more than 20 pages is asked about before it is printed', async () => {
    const { page, close } = await openPage(site.browser, site.url);
    try {
      // Points 5 mm apart over 7.85 m: some 30 printed pages.
      await runDialogue(page, [text('k1'), key('Enter'), text('1000'), key('Enter'), text('6'), key('Enter'), text('0.5'), key('Enter')]);
      await page.waitForSelector('#report-page:not([hidden])');
      // The pages as the browser prints them on A4.
      const folder = scratchFolder('printed');
      const pdf = join(folder, 'printed.pdf');
      writeFileSync(pdf, await page.pdf({ format: 'A4', preferCSSPageSize: true }));
      const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }))[1]);
      rmSync(folder, { recursive: true, force: true });
      assert.ok(pages > 20, `only ${pages} pages`);
      assert.equal(await page.$eval('#report-heading p', (p) => p.textContent), 'Weight 1 g, diameter 1000 cm, 6 gores, a point every 0.5 cm');
      await page.evaluate(() => {
        window.printed = 0;
        window.print = () => { window.printed += 1; };
      });
      const questions = [];
      let answer = false;
      page.on('dialog', (dialog) => {
        questions.push(dialog.message());
        return answer ? dialog.accept() : dialog.dismiss();
      });
      await page.click('#print-report');
      assert.deepEqual([questions, await page.evaluate(() => window.printed)], [[`The report is ${pages} printed pages of A4. Print them all?`], 0]);
      answer = true;
      await page.click('#print-report');
      assert.equal(await page.evaluate(() => window.printed), 1);
    } finally {
      await close();
    }
  });
});
