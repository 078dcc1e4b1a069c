// The page's service worker: keeps the page's files for use without the server. The build
// (web/zostav.py) writes in the list of the page's files with the SHA-256 of each, and the
// version made of them: any change of a served file makes a new worker, which fills a cache
// of its own and, once active, removes the caches of older builds. The language models are
// cached by the page's worker as they are first used, each in a cache named after its bytes,
// so that a build with the same models keeps them.
const VERZIA = "@VERZIA@";
const STRANKA = { "@STRANKA@": "" };
const MODELY = ["@MODELY@"];
const KES = "lexadra-stranka-" + VERZIA;

async function Odtlacok(odpoved) {
    const h = new Uint8Array(await crypto.subtle.digest("SHA-256", await odpoved.arrayBuffer()));
    return Array.from(h, (b) => b.toString(16).padStart(2, "0")).join("");
}

// A file of this build: from the browser's own cache, where the page has just put most of
// them (a visit fetches each file once), or anew when that copy is another build's.
async function Subor(url, odtlacok) {
    for (const cache of ["default", "reload"]) {
        const r = await fetch(url, { cache });
        if (r.ok && (await Odtlacok(r.clone())) === odtlacok) return r;
    }
    throw new Error(`${url}: the server has another build`);
}

self.addEventListener("install", (e) => {
    e.waitUntil((async () => {
        const kes = await caches.open(KES);
        const subory = await Promise.all(Object.entries(STRANKA).map(
            async ([url, odtlacok]) => [url, await Subor(url, odtlacok)]));
        for (const [url, r] of subory) await kes.put(url, r);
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
    // The page's own files from its cache, the page under one name; the models and anything
    // else as they come.
    const kluc = r.mode === "navigate" || cesta === "" || cesta === "index.html" ? "./" : cesta;
    if (!(kluc in STRANKA)) return;
    e.respondWith((async () => {
        const kes = await caches.open(KES);
        return (await kes.match(kluc, { ignoreSearch: true })) || fetch(r);
    })());
});
