// Keeps the page, the game and its content, so that once loaded it starts with no network.
// build.sh writes the build's version below: a new build is a new worker, which fetches
// the new files and drops the old ones, so the next load plays the new build.
const VERSION = "@VERSION@";
const KEPT = "swordbow-" + VERSION;
const FILES = ["./", "index.html", "swordbow.js", "swordbow.wasm", "content.zip",
  "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(KEPT).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== KEPT).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// Kept files first; anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(KEPT)
    .then((c) => c.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
