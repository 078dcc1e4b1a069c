// The page's service worker: keeps the page's files for use without the server. The build
// (web/zostav.py) writes in its version and the list of the page's files; a new build is a
// new worker that fills a cache of its own and, once active, removes the caches of older
// builds. The language models are cached by the page's worker as they are first used, each
// in a cache named after its bytes, so that a build with the same models keeps them.
const VERZIA = "@VERZIA@";
const STRANKA = ["@STRANKA@"];
const MODELY = ["@MODELY@"];
const KES = "lexadra-stranka-" + VERZIA;

self.addEventListener("install", (e) => {
    e.waitUntil((async () => {
        const kes = await caches.open(KES);
        // "reload": the files of this build, never older ones from the browser's own cache.
        await kes.addAll(STRANKA.map((u) => new Request(u, { cache: "reload" })));
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", (e) => {
    e.waitUntil((async () => {
        const platne = new Set([KES, ...MODELY]);
        for (const meno of await caches.keys())
            if (meno.startsWith("lexadra-") && !platne.has(meno)) await caches.delete(meno);
        await self.clients.claim();
    })());
});

self.addEventListener("fetch", (e) => {
    const r = e.request;
    const url = new URL(r.url);
    if (r.method !== "GET" || url.origin !== location.origin) return;
    const cesta = url.pathname.slice(new URL(self.registration.scope).pathname.length);
    // The page's own files from its cache; the models and anything else as they come.
    if (r.mode !== "navigate" && !STRANKA.includes(cesta)) return;
    e.respondWith((async () => {
        const kes = await caches.open(KES);
        const ulozena = await kes.match(r.mode === "navigate" ? "./" : r, { ignoreSearch: true });
        return ulozena || fetch(r);
    })());
});
