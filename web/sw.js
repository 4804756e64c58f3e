// The installed page's service worker: it keeps the page, its manifest and
// icons, so that the page opens with no network, and takes a new version
// when the site has one. The files of one version are kept together, in a
// cache named by their content; a new version is kept whole before it takes
// over, which shows at the next opening: a page already open goes on as it
// is, in the middle of a run or not.
"use strict";
var VERSION = "@TOLVANE_SITE_VERSION@";
// Per folder: a host may serve other copies, or other versions, elsewhere.
var PREFIX = "tolvane " + self.registration.scope + " ";
var CACHE = PREFIX + VERSION;
var FILES = ["./", "index.html", "manifest.webmanifest", "icon.svg",
             "icon-180.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // From the site, not from the browser's own cache of an older version.
    return cache.addAll(FILES.map(function (file) {
      return new Request(file, { cache: "reload" });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.match(event.request, {
    cacheName: CACHE, ignoreSearch: true
  }).then(function (kept) { return kept || fetch(event.request); }));
});
