// What the page keeps in the browser's IndexedDB: values under keys in one store. It holds
// what may outgrow local storage's few megabytes (a lexicon of many thousands of forms).
const kDatabaza = "lexadra", kSklad = "subory";

let databaza = null;
function Databaza() {
    if (!databaza) {
        databaza = new Promise((hotovo, chyba) => {
            const r = indexedDB.open(kDatabaza, 1);
            r.onupgradeneeded = () => r.result.createObjectStore(kSklad);
            r.onsuccess = () => {
                // Another page that deletes or upgrades the database is not held up.
                r.result.onversionchange = () => {
                    r.result.close();
                    databaza = null;
                };
                hotovo(r.result);
            };
            r.onerror = () => chyba(r.error);
        });
        databaza.catch(() => { databaza = null; });
    }
    return databaza;
}

// The value under `kluc`, undefined when there is none.
export async function Precitaj(kluc) {
    const d = await Databaza();
    return new Promise((hotovo, chyba) => {
        const r = d.transaction(kSklad).objectStore(kSklad).get(kluc);
        r.onsuccess = () => hotovo(r.result);
        r.onerror = () => chyba(r.error);
    });
}

// Keeps `hodnota` under `kluc`; resolves once it is stored, rejects (the quota, a browser
// that keeps nothing) leaving the old value.
export async function Zapis(kluc, hodnota) {
    const d = await Databaza();
    return new Promise((hotovo, chyba) => {
        const t = d.transaction(kSklad, "readwrite");
        t.objectStore(kSklad).put(hodnota, kluc);
        t.oncomplete = () => hotovo();
        t.onerror = t.onabort = () => chyba(t.error || new Error("zápis zlyhal"));
    });
}
