// The site as anyone hosts it: the zip of `scripts/web dist` on a host that
// knows only the older types, installable as an app, and one sentence when its
// program does not arrive whole.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, readdirSync, readFileSync, rmSync, statSync, truncateSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { createRequire } from 'node:module';
import { siteFolder, useSiteAndBrowser } from './support/fixture.mjs';
import { key, readmeDialogue, typeInPage } from './support/keys.mjs';
import { nativeRun, scratchFolder } from './support/native.mjs';
import { focusConsole, openPage, waitForEnded, waitForRunning, waitForWait } from './support/page.mjs';
import { startSiteServer } from './support/site-server.mjs';

const site = useSiteAndBrowser();
const { decode: decodePng } = createRequire(import.meta.url)('fast-png');
const readmeKeys = Buffer.from('k100\r80\r6\r7.5\r');

// How far an icon is from the drawing it was made of, both PNGs: the mean
// difference of a channel, alpha premultiplied, out of 255, and the share of
// pixels off by more than 32 in a channel.
function iconDifference(icon, drawing) {
  const pixels = (bytes) => {
    const image = decodePng(bytes);
    const rgba = new Float64Array(image.width * image.height * 4);
    for (let at = 0; at < image.width * image.height; at += 1) {
      const colour = image.palette ? image.palette[image.data[at]] : image.data.subarray(at * 4, at * 4 + 4);
      const alpha = colour.length > 3 ? colour[3] : 255;
      for (let channel = 0; channel < 3; channel += 1) rgba[at * 4 + channel] = (colour[channel] * alpha) / 255;
      rgba[at * 4 + 3] = alpha;
    }
    return rgba;
  };
  const a = pixels(icon), b = pixels(drawing);
  assert.equal(a.length, b.length);
  let sum = 0, off = 0;
  for (let at = 0; at < a.length; at += 4) {
    let worst = 0;
    for (let channel = 0; channel < 4; channel += 1) {
      const difference = Math.abs(a[at + channel] - b[at + channel]);
      sum += difference;
      worst = Math.max(worst, difference);
    }
    off += worst > 32;
  }
  return { mean: sum / a.length, off: off / (a.length / 4) };
}

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

// The zip beside the site folder, named after the version in CMakeLists.txt.
function distZip() {
  const cmake = readFileSync(new URL('../../CMakeLists.txt', import.meta.url), 'utf8');
  const version = /project\(canopex VERSION ([0-9.]+)/.exec(cmake)[1];
  const zip = join(dirname(siteFolder()), `canopex-site-${version}.zip`);
  assert.ok(existsSync(zip), `${zip} is missing (scripts/web dist makes it)`);
  return { zip, top: `canopex-site-${version}` };
}

describe('the zip for a static host', () => {
  const shared = {};
  before(() => {
    const { zip, top } = distZip();
    shared.top = top;
    shared.folder = scratchFolder('dist');
    execFileSync('unzip', ['-q', zip, '-d', shared.folder]);
  });
  after(() => rmSync(shared.folder, { recursive: true, force: true }));

  test('holds the built site in one folder, file for file, with no .mjs', () => {
    assert.deepEqual(readdirSync(shared.folder), [shared.top]);
    const unpacked = join(shared.folder, shared.top);
    const names = (folder) => files(folder).map((path) => relative(folder, path)).sort();
    assert.deepEqual(names(unpacked), names(siteFolder()));
    for (const name of names(unpacked)) {
      assert.ok(readFileSync(join(unpacked, name)).equals(readFileSync(join(siteFolder(), name))), `${name} differs from the site's`);
    }
    assert.deepEqual(names(unpacked).filter((name) => name.endsWith('.mjs')), []);
  });

  test('runs the README\'s dialogue to the native report under a sub-path of a host that sends .mjs, .wasm and fonts as octet-stream', async () => {
    // The unpacked folder, as it is, one level below the host's top.
    const server = await startSiteServer(shared.folder, { oldHost: true });
    const address = `${server.url}${shared.top}/`;
    const scratch = scratchFolder('old-host');
    const { page, close, errors, requests } = await openPage(site.browser, address);
    try {
      const wasm = await fetch(`${address}canopex.wasm`, { method: 'HEAD' });
      assert.equal(wasm.headers.get('content-type'), 'application/octet-stream');
      await waitForRunning(page);
      assert.deepEqual(requests.filter((url) => !url.startsWith(address)), []);
      assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.ready).scope), address);
      await focusConsole(page);
      await typeInPage(page, readmeDialogue);
      await waitForEnded(page);
      const native = nativeRun(readmeKeys, ['--printer', join(scratch, 'report.txt')], scratch);
      assert.equal(native.status, 0, native.stderr);
      assert.equal(await page.evaluate(() => window.canopex.report()), readFileSync(join(scratch, 'report.txt')).toString('latin1'));
      // The wasm's type costs only the streaming compile, which the loader
      // says it falls back from; nothing else went wrong.
      assert.deepEqual(errors.filter((message) => !/wasm streaming compile failed|falling back to ArrayBuffer/.test(message)), []);
    } finally {
      await close();
      await server.stop();
      rmSync(scratch, { recursive: true, force: true });
    }
  });
});

describe('the page as an app', () => {
  test('has an icon, a description and a manifest with which the browser can install it', async () => {
    // The browser's own profile: it installs nothing from a private window.
    const page = await site.browser.defaultBrowserContext().newPage();
    const close = () => page.close();
    try {
      await page.goto(site.url, { waitUntil: 'load' });
      await waitForRunning(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const head = await page.evaluate(() => ({
        icon: document.querySelector('link[rel="icon"]').href,
        manifest: document.querySelector('link[rel="manifest"]').href,
        description: document.querySelector('meta[name="description"]').content,
      }));
      assert.ok(head.description.length > 40, head.description);
      const icon = await fetch(head.icon);
      assert.equal(icon.status, 200);
      assert.match(await icon.text(), /^<svg /);
      const manifest = await (await fetch(head.manifest)).json();
      // Each PNG the manifest names is a PNG of the size it states, and,
      // though put on a palette, the SVG as rsvg-convert draws it in full
      // colour but for the edges' blends.
      for (const { src, sizes, type } of manifest.icons.filter((entry) => entry.type === 'image/png')) {
        const png = Buffer.from(await (await fetch(new URL(src, head.manifest))).arrayBuffer());
        assert.equal(type, 'image/png');
        assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG', src);
        assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, sizes, src);
        const size = png.readUInt32BE(16);
        const drawn = execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), join(siteFolder(), 'icons/canopex.svg')]);
        const { mean, off } = iconDifference(png, drawn);
        assert.ok(mean < 0.5 && off < 0.01, `${src}: ${mean.toFixed(3)} a channel on average, ${(off * 100).toFixed(2)} % of the pixels visibly off`);
      }
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      // The new files are kept for offline use too.
      const worker = readFileSync(join(siteFolder(), 'offline.js'), 'utf8');
      for (const file of ['manifest.json', 'icons/canopex.svg', 'icons/canopex-192.png', 'icons/canopex-512.png', 'fonts/pdf-mono.ttf',
        'canopex-template.js', 'canopex-template.wasm']) {
        assert.ok(worker.includes(`"${file}"`), `offline.js does not keep ${file}`);
      }
    } finally {
      await close();
    }
  });
});

describe('a program that does not arrive whole', () => {
  // A copy of the site with one of its files changed by `spoil`. The
  // template's module is fetched once the run is past its intro screen: those
  // cases press a key there.
  const cutShort = (path) => truncateSync(path, Math.floor(statSync(path).size / 3));
  const cases = [
    ['canopex.wasm', 'missing', (path) => rmSync(path)],
    ['canopex.wasm', 'cut short', cutShort],
    ['canopex.wasm', 'not WebAssembly at all', (path) => writeFileSync(path, '<html>not found</html>')],
    ['canopex.js', 'missing', (path) => rmSync(path)],
    ['vendor/xterm.js', 'missing', (path) => rmSync(path)],
    ['canopex-template.wasm', 'cut short', cutShort, true],
    ['canopex-template.js', 'missing', (path) => rmSync(path), true],
  ];
  for (const [file, name, spoil, pastIntro] of cases) {
    test(`says in one sentence what to do when ${file} is ${name}, and shows nothing else`, async () => {
      const folder = scratchFolder('spoilt-site');
      cpSync(siteFolder(), folder, { recursive: true });
      spoil(join(folder, file));
      const server = await startSiteServer(folder);
      const { page, close } = await openPage(site.browser, server.url);
      try {
        if (pastIntro) {
          await waitForRunning(page);
          await waitForWait(page, 'key');
          await focusConsole(page);
          await typeInPage(page, [key('Enter')]);
        }
        await page.waitForSelector('#problem:not([hidden])', { timeout: 10000 });
        const shown = await page.evaluate(() => ({
          sentence: document.querySelector('#problem').textContent,
          desk: document.querySelector('#desk') !== null,
          text: document.body.innerText,
        }));
        assert.match(shown.sentence, /^The program could not be loaded: reload the page; if that does not help, [^.]*\.$/);
        assert.doesNotMatch(shown.sentence, /scripts\/|build|npm|emscripten/);
        assert.equal(shown.desk, false, 'the console and its panel are still there');
        assert.doesNotMatch(shown.text, /Starting/);
      } finally {
        await close();
        await server.stop();
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});
