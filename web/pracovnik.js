// The page's worker: the module runs here, so that a long conversion never freezes the page.
// Each request { id, typ, ... } gets one answer { id, ok, ... } or { id, chyba }; progress
// goes as { typ: "posun" | "stahovanie", ... } in between.
import { VytvorModul } from "./modul.js";

const KODY = ["sk", "cs"];
const dekoder16 = new TextDecoder("utf-16le");

// Texts travel between the page and the worker as Uint16Arrays of their code units, moved,
// not copied, and go into the module as they are: no encoding on the way. A text goes to
// the module composed to form C; one whose every code unit is below U+0300 (Slovak and
// Czech included) is in form C already, as no character there composes.
function ZlozeneNfc(kody) {
    let i = 0;
    while (i < kody.length && kody[i] < 0x300) ++i;
    if (i === kody.length) return kody;
    return dekoder16.decode(kody).normalize("NFC");
}

function Kody(text) {
    if (typeof text !== "string") return text;
    const k = new Uint16Array(text.length);
    for (let i = 0; i < text.length; ++i) k[i] = text.charCodeAt(i);
    return k;
}
const nacitane = [null, null];  // per language: the promise of its loading
const kZrusene = "zrušené";

let oznamenePercento = -1;
const modul = VytvorModul((hotovo, celkom) => {
    const percento = Math.floor((hotovo * 100) / celkom);
    if (percento === oznamenePercento) return;
    oznamenePercento = percento;
    postMessage({ typ: "posun", hotovo, celkom });
});
modul.then(() => postMessage({ typ: "pripraveny" }));

// The models' files, sizes and caches, as the build wrote them.
let zoznam = null;
function Zoznam() {
    if (!zoznam) {
        zoznam = fetch("modely.json").then((r) => {
            if (!r.ok) throw new Error(`modely.json: ${r.status}`);
            return r.json();
        });
        zoznam.catch(() => { zoznam = null; });
    }
    return zoznam;
}

// How far the models on their way have come, in bytes as they travel (gzipped).
const stahovanie = { nacitane: 0, celkom: 0, zoSiete: false };
let oznameneKedy = 0;
function OznamStahovanie(hned) {
    const teraz = performance.now();
    if (!hned && teraz - oznameneKedy < 50) return;
    oznameneKedy = teraz;
    postMessage({ typ: "stahovanie", ...stahovanie });
}

async function* Kusy(telo) {
    const citac = telo.getReader();
    for (;;) {
        const { done, value } = await citac.read();
        if (done) return;
        yield value;
    }
}

// A model from its cache, or else from the server into its cache, decompressed by the
// browser on the way into the module.
async function NacitajModel(jazyk, signal, podiel) {
    const m = await modul;
    const info = (await Zoznam())[KODY[jazyk]];
    const kes = await caches.open(info.kes).catch(() => null);
    let odpoved = kes && (await kes.match(info.subor));
    const zKese = Boolean(odpoved);
    if (!odpoved) {
        try {
            odpoved = await fetch(info.subor, { signal });
        } catch (e) {
            if (signal.aborted) throw new Error(kZrusene);
            // No answer at all: offline, or the server is gone. The page words it.
            throw Object.assign(new Error(`jazykový model ${info.subor} sa nedá stiahnuť (${e.message})`),
                { kod: "nedostupny", jazyk });
        }
        if (!odpoved.ok) throw new Error(`jazykový model ${info.subor}: ${odpoved.status}`);
        stahovanie.zoSiete = true;
    }
    // A server that sends the file gzip-encoded has the browser decompress it already.
    const uzRozbaleny = /gzip/i.test(odpoved.headers.get("Content-Encoding") || "");
    podiel.celkom = uzRozbaleny ? info.velkost : info.komprimovany;
    stahovanie.celkom += podiel.celkom;
    OznamStahovanie(true);
    let telo = odpoved.body;
    if (!zKese && kes) {
        const [a, b] = telo.tee();
        telo = a;
        // Kept only once whole: a cancelled download fails to be put.
        kes.put(info.subor, new Response(b, { headers: odpoved.headers })).catch(() => {});
    }
    telo = telo.pipeThrough(new TransformStream({
        transform(kus, c) {
            stahovanie.nacitane += kus.length;
            podiel.nacitane += kus.length;
            OznamStahovanie(false);
            c.enqueue(kus);
        },
    }));
    if (!uzRozbaleny) telo = telo.pipeThrough(new DecompressionStream("gzip"));
    try {
        await m.NacitajModel(jazyk, info.velkost, Kusy(telo));
    } catch (e) {
        if (signal.aborted) throw new Error(kZrusene);
        throw e;
    }
}

let aktivne = 0;
const ovladace = [null, null];  // per language: what cancels its download
async function NacitajSPriebehom(jazyk, signal) {
    const podiel = { nacitane: 0, celkom: 0 };
    ++aktivne;
    try {
        await NacitajModel(jazyk, signal, podiel);
        postMessage({ typ: "model", jazyk });
    } catch (e) {
        // A model that did not come leaves the progress as though it was never asked for.
        stahovanie.nacitane -= podiel.nacitane;
        stahovanie.celkom -= podiel.celkom;
        throw e;
    } finally {
        // The next download counts from nothing again; the page's progress of it ends.
        if (--aktivne === 0) {
            Object.assign(stahovanie, { nacitane: 0, celkom: 0, zoSiete: false });
            postMessage({ typ: "stahovanie", koniec: true });
        }
    }
}

function Modely(jazyky) {
    return Promise.all(jazyky.map((j) => {
        if (!nacitane[j]) {
            const o = (ovladace[j] = new AbortController());
            nacitane[j] = NacitajSPriebehom(j, o.signal);
            nacitane[j].then(() => { ovladace[j] = null; }, () => {
                nacitane[j] = null;
                ovladace[j] = null;
            });
        }
        return nacitane[j];
    }));
}

// The models that restoring in a language setting needs (2: both, to recognise it).
const Jazyky = (jazyk) => (jazyk === 2 ? [0, 1] : [jazyk]);

// The conversions that the page gave up while they waited for their models.
const zruseneKonverzie = new Set();

// The lexicon's text that the module holds, so that a text handed in again is not read again.
let lexikonModulu = "";
function NastavLexikon(m, text) {
    if (text === lexikonModulu) return;
    m.Lexikon(text, false);
    lexikonModulu = text;
}

async function Vybav(z) {
    const m = await modul;
    switch (z.typ) {
        case "lexikon": {
            // The page's lexicon, and the bytes of a file to join it, when there is one.
            let l;
            if (z.bajty) {
                NastavLexikon(m, z.lexikon);
                l = m.Lexikon(new Uint8Array(z.bajty), true);
            } else {
                l = m.Lexikon(z.lexikon, false);
            }
            // A file that was refused leaves the module's forms as they were.
            if (l.lexikon !== undefined) lexikonModulu = l.lexikon;
            return l;
        }
        case "zapamataj": {
            NastavLexikon(m, z.lexikon);
            const l = m.Zapamataj(z.tvar);
            if (!l) return {};
            lexikonModulu = l.lexikon;
            return l;
        }
        case "modely":
            await Modely(Jazyky(z.jazyk));
            return {};
        case "zrusStahovanie":
            for (const j of z.jazyky ?? [0, 1]) ovladace[j]?.abort();
            return {};
        case "zrusKonverziu":
            zruseneKonverzie.add(z.ciel);
            return {};
        case "otvor": {
            const o = m.Otvor(new Uint8Array(z.bajty));
            // UTF-8 is composed to form C as it comes in; Windows-1250 needs none.
            if (o.format & 1) o.kody = Kody(ZlozeneNfc(o.kody));
            return o;
        }
        case "uloz":
            if (z.overit && !(z.format & 1) && m.MimoWin1250(z.kody, z.format)) return { mimo: true };
            return { bajty: m.Uloz(z.kody, z.format) };
        case "konvertuj": {
            try {
                if (z.volby.diakritika === 4) await Modely(Jazyky(z.volby.jazyk));
                if (zruseneKonverzie.has(z.id)) throw new Error(kZrusene);
            } finally {
                zruseneKonverzie.delete(z.id);
            }
            // From here on only the end of the worker stops it.
            postMessage({ typ: "konvertuje", id: z.id });
            oznamenePercento = -1;
            NastavLexikon(m, z.lexikon ?? "");
            const zdroj = ZlozeneNfc(z.zdroj), predch = ZlozeneNfc(z.predch);
            const t0 = performance.now();
            const vysledok = m.Konvertuj(zdroj, predch, z.volby, z.format);
            // The module's own time, for bench/web.
            return { vysledok, casModulu: performance.now() - t0 };
        }
        default:
            throw new Error(`neznáma požiadavka ${z.typ}`);
    }
}

onmessage = async (e) => {
    const z = e.data;
    try {
        const odpoved = await Vybav(z);
        const prenos = [odpoved.bajty, odpoved.kody, odpoved.vysledok?.kody]
            .filter((a) => a).map((a) => a.buffer);
        postMessage({ id: z.id, ok: true, ...odpoved }, prenos);
    } catch (chyba) {
        postMessage({ id: z.id, chyba: String(chyba.message || chyba), kod: chyba.kod, jazyk: chyba.jazyk });
    }
};
