// Keeps the site's files for offline play. Each build has its own cache, named by a digest of
// its files: a new build's worker fills a new cache, and takes over only when no page of the
// old one is open, so a page never mixes old and new files.
const VERSION = '@LUMBRIX_SITE_VERSION@';
const CACHE = 'lumbrix-' + VERSION;
const FILES = ['./', 'index.html', 'lumbrix.js', 'lumbrix.wasm', 'lumbrix.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'reload'}); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith('lumbrix-') && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The address's query (?lang=, ?country=) does not change the file.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: true}).then(function (hit) { return hit || fetch(request); });
  }));
});
