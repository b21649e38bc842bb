// The site's service worker: the page works offline once it has been loaded.
// Every request for the site's own files goes to the server first, so that a
// new build is seen at once, and to the copy kept here when there is no
// answer. Every file of the site is kept at install, jsPDF too, which the
// page fetches only when it first makes a PDF.
const cacheName = 'canopex-site';
// The site's files, written in by web/build-site.mjs.
const keptAtInstall = [];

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
