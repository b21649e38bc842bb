#!/usr/bin/env node
// Puts the page into a folder as a static site:
//   node site/build-site.mjs OUT [PROGRAM_DIR]
// - site/page/, its scripts bundled into js/main.js and minified (the sources
//   stay as they are in site/page/js/), and the service worker's list of the
//   files to keep written in;
// - vendor/: xterm (its script and style sheet) copied from node_modules, and
//   jsPDF bundled into one ES module (vendor/jspdf.js) without the plug-ins
//   and image decoders that the template's PDF never uses, which keeps the
//   site within its size;
// - fonts/pdf-mono.ttf: the face that the native PDF's text is in, the one
//   fontconfig gives for "monospace" as cairo asks for it, cut down to the
//   characters the template writes (Latin-1) by fontTools, with the copyright
//   file of its Debian package beside it (fonts/pdf-mono-licence.txt);
// - icons/: the PNG sizes of icons/canopex.svg for the manifest, drawn by
//   rsvg-convert and put on a palette of 32 colours (site/indexed-png.mjs),
//   which makes them a quarter of the size.
// The packages come from site/package-lock.json: `npm ci` in site/ first (this
// runs it when node_modules is missing or older than the lock).
// PROGRAM_DIR: the page's program as emscripten made it (canopex.js and
// canopex.wasm, the run's module, and canopex-template.js and
// canopex-template.wasm, the template's, from scripts/web), put into the site
// with their scripts minified.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = dirname(fileURLToPath(import.meta.url));
const page = join(web, 'page');
const [out, program] = process.argv.slice(2);
if (!out || process.argv.length > 4) {
  process.stderr.write('usage: node site/build-site.mjs OUT [PROGRAM_DIR]\n');
  process.exit(2);
}

const installed = join(web, 'node_modules', '.package-lock.json');
if (!existsSync(installed) || statSync(join(web, 'package-lock.json')).mtimeMs > statSync(installed).mtimeMs) {
  execFileSync('npm', ['ci', '--no-audit', '--no-fund', '--ignore-scripts', '--loglevel=error'], { cwd: web, stdio: ['ignore', 2, 2] });
}

const require = createRequire(join(web, 'package.json'));
const esbuild = require('esbuild');
// It uses a package too.
const { indexedPng } = await import('./indexed-png.mjs');

// jsPDF's plug-ins that the template's PDF (paths, a standard font, no images,
// forms, HTML or canvas) does without. Each is a block of jsPDF's ES build,
// "(function (jsPDFAPI) {" to "})(jsPDF.API);", after a comment naming it; a
// name not found fails the build, so that a new jsPDF is looked at first.
const unusedPlugins = ['arabic', 'autoprint', 'bmp_support', 'canvas', 'cell', 'context2d', 'fileloading',
  'gif_support', 'html', 'javascript', 'jpeg_support', 'outline', 'rgba_support', 'setLanguage', 'svg',
  'total_pages', 'viewerpreferences', 'webp_support'];

const withoutUnusedPlugins = {
  name: 'without-unused-plugins',
  setup(build) {
    build.onLoad({ filter: /jspdf[\\/]dist[\\/]jspdf\.es\.js$/ }, (args) => {
      const kept = [];
      const left = new Set();
      let name = null;
      let skipping = false;
      for (const line of readFileSync(args.path, 'utf8').split('\n')) {
        const named = /^ \* @name (\S+)/.exec(line);
        if (named) name = named[1];
        if (!skipping && line.startsWith('(function (jsPDFAPI) {') && unusedPlugins.includes(name)) {
          skipping = true;
          left.add(name);
        }
        if (!skipping) kept.push(line);
        if (line.startsWith('})(jsPDF.API);')) {
          skipping = false;
          name = null;
        }
      }
      const missing = unusedPlugins.filter((plugin) => !left.has(plugin));
      if (missing.length > 0) throw new Error(`jsPDF has no plug-in ${missing.join(', ')} to leave out`);
      return { contents: kept.join('\n'), loader: 'js' };
    });
  },
};

mkdirSync(out, { recursive: true });
cpSync(page, out, { recursive: true });
const vendor = join(out, 'vendor');
mkdirSync(vendor, { recursive: true });
for (const file of ['@xterm/xterm/lib/xterm.js', '@xterm/xterm/css/xterm.css']) {
  cpSync(join(web, 'node_modules', file), join(vendor, file.split('/').pop()));
}
await esbuild.build({
  stdin: { contents: "export { jsPDF } from 'jspdf/dist/jspdf.es.js';", resolveDir: web },
  bundle: true,
  minify: true,
  format: 'esm',
  target: 'es2020',
  legalComments: 'inline',
  // Drawn with the PDF's own fonts and no images: what jsPDF loads only for
  // HTML, SVG or images stays out.
  external: ['canvg', 'html2canvas', 'dompurify'],
  alias: { 'fast-png': resolve(web, 'shims/no-png.js') },
  plugins: [withoutUnusedPlugins],
  outfile: join(vendor, 'jspdf.js'),
  logLevel: 'warning',
});

// The PDF's face: the file fontconfig matches for "monospace", as cairo asks
// for the native PDF's text, and the copyright of the package it comes from.
const tool = (command, args) => {
  try {
    return execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(`${command} ${args.join(' ')}: ${error.stderr?.trim() || error.message}`);
  }
};
const faceFile = tool('fc-match', ['-f', '%{file}', 'monospace:style=Regular']).trim();
// Only a packaged face, whose licence the package states, goes into the site.
if (!faceFile.startsWith('/usr/share/fonts/') || !/\.ttf$/i.test(faceFile)) {
  throw new Error(`fontconfig's monospace face is ${faceFile}, not a TrueType file of a Debian font package`);
}
const facePackage = tool('dpkg', ['-S', faceFile]).split(':')[0].trim();
const faceCopyright = `/usr/share/doc/${facePackage}/copyright`;
if (!existsSync(faceCopyright)) throw new Error(`${facePackage} has no ${faceCopyright}`);
tool('/usr/bin/python3', ['-m', 'fontTools.subset', faceFile, '--unicodes=U+0020-007E,U+00A0-00FF',
  '--layout-features=', '--name-IDs=*', '--name-legacy', '--notdef-outline', `--output-file=${join(out, 'fonts/pdf-mono.ttf')}`]);
writeFileSync(join(out, 'fonts/pdf-mono-licence.txt'),
  `fonts/pdf-mono.ttf is ${basename(faceFile)} of the Debian package ${facePackage}, cut down to the\n`
  + `characters U+0020-U+007E and U+00A0-U+00FF. Its copyright and licence, as the package gives them:\n\n`
  + readFileSync(faceCopyright, 'utf8'));

// The icon in the sizes the manifest names.
for (const size of [192, 512]) {
  const icon = join(out, `icons/canopex-${size}.png`);
  tool('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', icon, join(page, 'icons/canopex.svg')]);
  writeFileSync(icon, indexedPng(readFileSync(icon)));
}

// The page's own scripts: one module, and the plain check that runs first.
rmSync(join(out, 'js'), { recursive: true });
// What the page loads only for a PDF (the drawing's replay) is a chunk of its
// own beside it.
await esbuild.build({
  entryPoints: [join(page, 'js/main.js')],
  bundle: true,
  splitting: true,
  minify: true,
  format: 'esm',
  target: 'es2020',
  external: ['../canopex.js', '../canopex-template.js', '../vendor/jspdf.js'],
  outdir: join(out, 'js'),
  chunkNames: '[name]-[hash]',
  logLevel: 'warning',
});
await esbuild.build({
  entryPoints: [join(page, 'js/first-check.js')],
  minify: true,
  target: 'es2015',
  outfile: join(out, 'js/first-check.js'),
  logLevel: 'warning',
});

if (program) {
  for (const name of ['canopex', 'canopex-template']) {
    cpSync(join(program, `${name}.wasm`), join(out, `${name}.wasm`));
    const script = readFileSync(join(program, `${name}.js`), 'utf8');
    writeFileSync(join(out, `${name}.js`), esbuild.transformSync(script, { minify: true, format: 'esm', target: 'es2020' }).code);
  }
}

// The service worker keeps every file of the site, the program's four among them.
const files = (folder) => readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
  (entry.isDirectory() ? files(join(folder, entry.name)) : [relative(out, join(folder, entry.name))]));
const kept = ['./', ...files(out).filter((file) => file !== 'offline.js'), 'canopex.js', 'canopex.wasm',
  'canopex-template.js', 'canopex-template.wasm'];
const worker = readFileSync(join(out, 'offline.js'), 'utf8');
const marker = 'const keptAtInstall = [];';
if (!worker.includes(marker)) throw new Error(`site/offline.js has no line "${marker}"`);
writeFileSync(join(out, 'offline.js'), worker.replace(marker, `const keptAtInstall = ${JSON.stringify([...new Set(kept)])};`));
process.stderr.write(`build-site: the page is in ${out}\n`);
