// Keeps the page, the code and the assets for offline play. The network comes first, so a new
// build is picked up as soon as it is online (the browser's own cache still saves the
// download); without a network the last copy plays.
const CACHE = 'crease-v1';
const FILES = ['./', 'index.html', 'crease-page.js', 'crease.js', 'crease.wasm', 'crease.data',
               'manifest.webmanifest', 'icon.png', 'rotate.svg'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  const req = e.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== location.origin) return;
  e.respondWith(fetch(req).then((res) => {
    if (res.ok) {
      const copy = res.clone();
      // The address's query (automation flags) does not make another copy of the page.
      caches.open(CACHE).then((c) => c.put(req.url.split('?')[0], copy));
    }
    return res;
  }).catch(() => caches.match(req, { ignoreSearch: true })));
});
