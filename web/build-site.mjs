#!/usr/bin/env node
// Puts the page into a folder as a static site:  node web/build-site.mjs OUT
// - web/site/ as it is;
// - vendor/: xterm (its script and style sheet) copied from node_modules, and
//   jsPDF bundled into one ES module (vendor/jspdf.mjs) without the PNG decoder
//   the site never uses, which keeps the site small.
// The packages come from web/package-lock.json: `npm ci` in web/ first (this
// runs it when node_modules is missing or older than the lock).
// The program itself (canopex.mjs, canopex.wasm) is put beside by scripts/web.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = dirname(fileURLToPath(import.meta.url));
const out = process.argv[2];
if (!out || process.argv.length > 3) {
  process.stderr.write('usage: node web/build-site.mjs OUT\n');
  process.exit(2);
}

const installed = join(web, 'node_modules', '.package-lock.json');
if (!existsSync(installed) || statSync(join(web, 'package-lock.json')).mtimeMs > statSync(installed).mtimeMs) {
  execFileSync('npm', ['ci', '--no-audit', '--no-fund', '--ignore-scripts', '--loglevel=error'], { cwd: web, stdio: ['ignore', 2, 2] });
}

const require = createRequire(join(web, 'package.json'));
const esbuild = require('esbuild');

mkdirSync(out, { recursive: true });
cpSync(join(web, 'site'), out, { recursive: true });
const vendor = join(out, 'vendor');
mkdirSync(vendor, { recursive: true });
for (const file of ['@xterm/xterm/lib/xterm.js', '@xterm/xterm/css/xterm.css']) {
  cpSync(join(web, 'node_modules', file), join(vendor, file.split('/').pop()));
}
await esbuild.build({
  stdin: { contents: "export { jsPDF } from 'jspdf';", resolveDir: web },
  bundle: true,
  minify: true,
  format: 'esm',
  target: 'es2020',
  legalComments: 'inline',
  // Drawn with the PDF's own fonts and no images: what jsPDF loads only for
  // HTML, SVG or images stays out.
  external: ['canvg', 'html2canvas', 'dompurify'],
  alias: { 'fast-png': resolve(web, 'shims/no-png.js') },
  outfile: join(vendor, 'jspdf.mjs'),
  logLevel: 'warning',
});
process.stderr.write(`build-site: the page is in ${out}\n`);
