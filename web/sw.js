"use strict";
// The static site's service worker. It holds every file of the site in one cache named by
// the site's version, a digest of its files, so that the page reloads and makes every
// file with the network gone. A new version is fetched whole, each file checked against
// its digest, before it is kept: a file that is missing or of another version (a site
// half copied) leaves the old version in place. The new version waits until the next
// visit of the site takes it over (the page asks, then loads again from it), and the old
// caches go then. The icons for a home screen and the brand kit's module (marked "later")
// are fetched when the browser asks for them, and kept once they are checked.
const VERSION = "{{version}}";
const FILES = [/* {{files}} */];
const CACHE = "zek-logo-site-" + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// A file of this version, checked against its digest: from the browser's HTTP cache where
// it holds this version's (so the first visit fetches nothing twice), else from the web
// server, past that cache.
async function fetchChecked(name, digest) {
  for (const cache of ["default", "reload"]) {
    const answer = await fetch(new Request(name, { cache }));
    if (!answer.ok) throw new Error(`${name}: ${answer.status}`);
    const bytes = await answer.arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== digest) continue;
    const type = answer.headers.get("Content-Type");
    return new Response(bytes, { headers: type ? { "Content-Type": type } : {} });
  }
  throw new Error(`${name} is not of ${VERSION}`);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const fetched = await Promise.all(FILES.filter(([, , when]) => when !== "later")
      .map(async ([name, digest]) => [name, await fetchChecked(name, digest)]));
    await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    try {
      for (const [name, response] of fetched) await cache.put(name, response);
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("zek-logo-site-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

// The site's files from the cache, by their names in the folder, whatever their query;
// the folder itself is its English page.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  const file = FILES.find(([listed]) => listed === name);
  if (!file) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const held = await cache.match(name);
    if (held) return held;
    if (file[2] !== "later") return fetch(request);
    const checked = await fetchChecked(name, file[1]);
    await cache.put(name, checked.clone());
    return checked;
  })());
});
