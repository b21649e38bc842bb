// The template's downloads against the native program's files for the same run
// and options: SVG and DXF byte for byte, the DXF opened by ezdxf, the PDF page
// for page (support/compare_pdfs.py: pages, sizes, scale square, its text in
// the native PDF's face embedded, outlines within 0.3 mm, and the pages with
// their text within a pixel of the native ones).
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { awaitDownload } from './support/downloads.mjs';
import { useSiteAndBrowser } from './support/fixture.mjs';
import { key, readmeDialogue, typeInPage } from './support/keys.mjs';
import { nativeRun, scratchFolder } from './support/native.mjs';
import { focusConsole, openPage, waitForEnded, waitForRunning } from './support/page.mjs';

const site = useSiteAndBrowser();
const python = '/usr/bin/python3';
const comparePdfs = fileURLToPath(new URL('./support/compare_pdfs.py', import.meta.url));
const readmeKeys = Buffer.from('k100\r80\r6\r7.5\r');

const dxfSurvey = `
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(len(doc.audit().errors), doc.dxfversion, doc.header.get('$INSUNITS'),
      ','.join(sorted(layer.dxf.name for layer in doc.layers)))
`;

function nativeTemplate(folder, file, options) {
  const args = ['--printer', '/dev/null', '--template', join(folder, file)];
  for (const [name, value] of Object.entries(options)) args.push(`--${name}`, value);
  const run = nativeRun(readmeKeys, args, folder);
  assert.equal(run.status, 0, run.stderr);
  return readFileSync(join(folder, file));
}

async function setOptions(page, options) {
  for (const [name, value] of Object.entries(options)) {
    await page.$eval(`#${name}`, (input, v) => {
      input.value = v;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }, value);
  }
}

describe('the template downloads match the native files', () => {
  // The options given once the run has ended, or while it runs.
  const cases = [
    ['the defaults on A4, chosen after the run', { paper: 'a4' }, 'after'],
    ['Letter, wider seam and hem, a vent, chosen during the run', { paper: 'letter', seam: '8', hem: '15', vent: '10' }, 'during'],
    ['Letter in inches, fractions, a felled seam', { paper: 'letter', units: 'in', seam: '1/4,3/8', hem: '1/2', vent: '4' }, 'after'],
  ];
  for (const [name, options, when] of cases) {
    test(name, async () => {
      const folder = scratchFolder('template');
      const { page, close, downloads } = await openPage(site.browser, site.url);
      try {
        await waitForRunning(page);
        if (when === 'during') await setOptions(page, options);
        await focusConsole(page);
        await typeInPage(page, readmeDialogue);
        await waitForEnded(page);
        // The printable page is offered first; back to the downloads.
        if (await page.$('#report-page:not([hidden])')) await page.click('#close-report');
        if (when === 'after') await setOptions(page, options);

        for (const kind of ['svg', 'dxf', 'pdf']) {
          await page.click(`#download-${kind}`);
          const file = await awaitDownload(downloads, `gore.${kind}`, 30000);
          const native = nativeTemplate(folder, `gore.${kind}`, options);
          if (kind !== 'pdf') {
            assert.ok(file.equals(native), `gore.${kind} differs from the native file (${file.length} against ${native.length} bytes)`);
          } else {
            const path = join(folder, 'page.pdf');
            writeFileSync(path, file);
            const compared = spawnSync(python, [comparePdfs, path, join(folder, 'gore.pdf'), folder], { encoding: 'utf8' });
            assert.equal(compared.status, 0, `${compared.stdout}${compared.stderr}`);
          }
        }
        const survey = execFileSync(python, ['-c', dxfSurvey, join(downloads, 'gore.dxf')], { encoding: 'utf8' }).trim();
        // Millimetres, or inches for a template in inches.
        const units = options.units === 'in' ? 1 : 4;
        assert.match(survey, new RegExp(`^0 AC1009 ${units} (.*,)?CUT,(.*,)?MARK,(.*,)?SEW(,.*)?$`));
      } finally {
        await close();
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});

describe('the template form', () => {
  test("a bad option is refused next to its field, in the command line's words, and holds back the files and the next run", async () => {
    const folder = scratchFolder('refusal');
    const { page, close } = await openPage(site.browser, site.url, { printer: 'none' });
    const disabled = () => page.evaluate(() => [document.querySelector('#download-svg').getAttribute('aria-disabled'),
      document.querySelector('#run-again').disabled]);
    try {
      await waitForRunning(page);
      await focusConsole(page);
      await typeInPage(page, [...readmeDialogue, key('Enter')]);
      await waitForEnded(page);
      assert.deepEqual(await disabled(), ['false', false]);
      for (const [field, value, fine] of [['seam', 'wide', '5'], ['vent', '-3', '0'], ['paper', 'b7x', 'a4']]) {
        const native = nativeRun(Buffer.alloc(0), ['--template', 'gore.svg', `--${field}`, value], folder);
        assert.equal(native.status, 2, native.stderr);
        await setOptions(page, { [field]: value });
        const refusal = await page.$eval(`#${field}-refusal`, (output) => output.value);
        assert.ok(refusal !== '' && native.stderr.includes(refusal), `"${refusal}" is not the command line's "${native.stderr.trim()}"`);
        assert.deepEqual(await disabled(), ['true', true], `${field} ${value}`);
        await setOptions(page, { [field]: fine });
        assert.equal(await page.$eval(`#${field}-refusal`, (output) => output.value), '');
        assert.deepEqual(await disabled(), ['false', false]);
      }
    } finally {
      await close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
