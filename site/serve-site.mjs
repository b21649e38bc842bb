#!/usr/bin/env node
// Serves a folder of static files on 127.0.0.1, for trying the site and for
// the browser tests:  node site/serve-site.mjs DIR [--port PORT]
// (port 0 takes a free one). The first line on standard output is the
// address, once it listens. GET and HEAD only; nothing outside DIR.
// --old-host serves as an older static host does: the types it has known for
// long (HTML, CSS, .js, JSON, PNG, SVG), everything else (.mjs, .wasm, fonts,
// text) as application/octet-stream.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
  '.ico': 'image/x-icon',
};

const oldHostTypes = {
  '.html': 'text/html',
  '.js': 'application/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

function usage(message) {
  process.stderr.write(`serve-site: ${message}\nusage: node serve-site.mjs DIR [--port PORT] [--old-host]\n`);
  process.exit(2);
}

const args = process.argv.slice(2);
let root = null;
let port = 8080;
let served = types;
for (let i = 0; i < args.length; i += 1) {
  if (args[i] === '--old-host') {
    served = oldHostTypes;
  } else if (args[i] === '--port') {
    port = Number(args[++i]);
    if (!Number.isInteger(port) || port < 0 || port > 65535) usage('the port must be a number from 0 to 65535');
  } else if (root === null) {
    root = resolve(args[i]);
  } else {
    usage(`unexpected argument ${args[i]}`);
  }
}
if (root === null) usage('which folder?');
try {
  if (!(await stat(root)).isDirectory()) usage(`${root} is not a folder`);
} catch {
  usage(`${root} does not exist`);
}

const server = createServer(async (request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  let file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    let info = await stat(file);
    if (info.isDirectory()) {
      file = join(file, 'index.html');
      info = await stat(file);
    }
    response.writeHead(200, {
      'Content-Type': served[extname(file)] ?? 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});

server.on('error', (error) => {
  process.stderr.write(`serve-site: ${error.message}\n`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  process.stdout.write(`http://127.0.0.1:${server.address().port}/\n`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
