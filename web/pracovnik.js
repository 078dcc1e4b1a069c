// The page's worker: the module runs here, so that a long conversion never freezes the page.
// Each request { id, typ, ... } gets one answer { id, ok, ... } or { id, chyba }; progress
// goes as { typ: "posun" | "stahovanie", ... } in between.
import { VytvorModul } from "./modul.js";

const MODELY = ["sk.model", "cs.model"];
const nacitane = [null, null];  // per language: the promise of its loading

let oznamenePercento = -1;
const modul = VytvorModul((hotovo, celkom) => {
    const percento = Math.floor((hotovo * 100) / celkom);
    if (percento === oznamenePercento) return;
    oznamenePercento = percento;
    postMessage({ typ: "posun", hotovo, celkom });
});
modul.then(() => postMessage({ typ: "pripraveny" }));

// Chunks of a response's body, telling the page how far the download of all the models
// that are on their way has come.
const stahovanie = { nacitane: 0, celkom: 0 };
async function* Kusy(odpoved) {
    const citac = odpoved.body.getReader();
    for (;;) {
        const { done, value } = await citac.read();
        if (done) return;
        stahovanie.nacitane += value.length;
        postMessage({ typ: "stahovanie", ...stahovanie });
        yield value;
    }
}

// Fetches a model (the browser's cache keeps it; "no-cache" only asks whether it changed)
// and hands its bytes to the module.
async function NacitajModel(jazyk) {
    const m = await modul;
    const odpoved = await fetch(MODELY[jazyk], { cache: "no-cache" });
    if (!odpoved.ok) throw new Error(`jazykový model ${MODELY[jazyk]}: ${odpoved.status}`);
    const velkost = Number(odpoved.headers.get("Content-Length"));
    stahovanie.celkom += velkost;
    await m.NacitajModel(jazyk, velkost, Kusy(odpoved));
}

function Modely(jazyky) {
    return Promise.all(jazyky.map((j) => {
        if (!nacitane[j]) {
            nacitane[j] = NacitajModel(j);
            nacitane[j].catch(() => { nacitane[j] = null; });
        }
        return nacitane[j];
    }));
}

// The models that restoring in a language setting needs (2: both, to recognise it).
const Jazyky = (jazyk) => (jazyk === 2 ? [0, 1] : [jazyk]);

async function Vybav(z) {
    const m = await modul;
    switch (z.typ) {
        case "modely":
            await Modely(Jazyky(z.jazyk));
            return {};
        case "otvor":
            return m.Otvor(new Uint8Array(z.bajty));
        case "uloz":
            return { bajty: m.Uloz(z.text, z.format) };
        case "mimoWin1250":
            return { mimo: m.MimoWin1250(z.text, z.format) };
        case "konvertuj":
            if (z.volby.diakritika === 4) await Modely(Jazyky(z.volby.jazyk));
            oznamenePercento = -1;
            return { vysledok: m.Konvertuj(z.zdroj, z.predch, z.volby, z.format) };
        default:
            throw new Error(`neznáma požiadavka ${z.typ}`);
    }
}

onmessage = async (e) => {
    const z = e.data;
    try {
        postMessage({ id: z.id, ok: true, ...(await Vybav(z)) });
    } catch (chyba) {
        postMessage({ id: z.id, chyba: String(chyba.message || chyba) });
    }
};
