// The site's service worker: the page works offline once it has been loaded.
// Every request for the site's own files goes to the server first, so that a
// new build is seen at once, and to the copy kept here when there is no
// answer. The files the page fetches only later (jsPDF) are kept at install.
const cacheName = 'canopex-site';
const keptAtInstall = [
  './', 'index.html', 'canopex.css', 'canopex.mjs', 'canopex.wasm', 'fonts/console-437.woff2',
  'js/first-check.js', 'js/main.js', 'js/console-view.js', 'js/printer-choice.js', 'js/printer-text.js',
  'js/report-page.js', 'js/template-form.js', 'js/drawing-replay.js',
  'vendor/xterm.js', 'vendor/xterm.css', 'vendor/jspdf.mjs',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(keptAtInstall)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
