// sw.js: the page's service worker: keeps the page's files in the browser's cache when it is
// opened, so that it starts without a network; online, every file comes from the server first
// (a reload after an update gets the new files). Leans on the Cache API.
"use strict";

const kCache = "trelan-page";
const kFiles = ["./", "index.html", "style.css", "page_texts.js", "storage.js", "scenarios.js",
                "lessons.js", "trelan.js", "trelan-web.js", "trelan-web.wasm", "trelan-readers.js",
                "trelan-readers.wasm", "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
                    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (e) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw e;
    }
  })());
});
