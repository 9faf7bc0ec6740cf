// Offline play: the build's files are kept in a cache named after the build, installed with
// the page's first visit: the page, the program and the content packages its screen needs (the
// page names them in this script's address, ?packages=sd,hd). Every request of the site is
// answered from the cache first; a picture set fetched later (another screen) joins the cache
// when it first arrives. A new build has a new name: its files are cached afresh and the old
// cache goes.
"use strict";

const BUILD = "@BUILD@";
const PACKAGES = (new URL(self.location.href).searchParams.get("packages") || "sd")
  .split(",").filter((name) => /^(sd|hd|xd)$/.test(name));
const FILES = @FILES@.concat(PACKAGES.flatMap((name) =>
  ["content-" + name + ".json", "content-" + name + ".data"]));
const CACHE = "vexilla-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("vexilla-") &&
        name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// Scripts given in the address are the tests' and never cached; the address's options do not
// make a page of their own.
function cacheable(url) {
  return url.origin === self.location.origin && !url.pathname.includes("/scripts/");
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || !cacheable(url)) return;
  const key = url.origin + url.pathname;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const cached = await cache.match(key);
      if (cached) return cached;
      const response = await fetch(event.request);
      if (response.ok) cache.put(key, response.clone());
      return response;
    }),
  );
});
