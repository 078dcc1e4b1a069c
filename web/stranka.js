// The page's wiring: the panes, the settings, the files and the worker that converts.
import * as Nastavenia from "./nastavenia.js";
import { TZnacky } from "./znacky.js";

const $ = (id) => document.getElementById(id);
const zdroj = $("zdroj"), vysledok = $("vysledok"), form = $("nastavenie");
const znacky = new TZnacky(vysledok, $("zrkadlo"), $("ponuka"));

// A pane's format, as the module numbers it: bit 0 UTF-8, bit 1 the byte-order mark, bit 2
// LF line ends. Text typed or pasted into the page is UTF-8 with LF line ends, as a browser
// gives it.
const UTF8 = 1, BOM = 2, LF = 4;
const panely = { zdroj: { format: UTF8 | LF, meno: "" }, vysledok: { format: UTF8 | LF } };

const kMimoWin1250 = "Text obsahuje znaky, ktoré sa v kódovaní Windows-1250 nedajú uložiť a " +
    "zmenili by sa na „?“. Želáte si ho uložiť v UTF-8?";

// --- the worker -------------------------------------------------------------------------

let pracovnik, dalsieId = 0;
const cakajuce = new Map();

function SpustiPracovnika() {
    pracovnik = new Worker(new URL("./pracovnik.js", import.meta.url), { type: "module" });
    pracovnik.onmessage = (e) => {
        const s = e.data;
        // The module can convert from now on (bench/web measures when).
        if (s.typ === "pripraveny") return performance.mark("lexadra-modul");
        if (s.typ === "posun") return UkazPriebeh("Konvertuje sa...", s.hotovo / s.celkom);
        if (s.typ === "stahovanie")
            return UkazPriebeh("Sťahujú sa jazykové modely...", s.nacitane / s.celkom);
        const c = cakajuce.get(s.id);
        cakajuce.delete(s.id);
        if (s.chyba !== undefined) c.reject(new Error(s.chyba));
        else c.resolve(s);
    };
}
SpustiPracovnika();

function Poziadaj(ziadost, prenos = []) {
    const id = ++dalsieId;
    return new Promise((resolve, reject) => {
        cakajuce.set(id, { resolve, reject });
        pracovnik.postMessage({ ...ziadost, id }, prenos);
    });
}

// Stops whatever the worker does; a new one takes its place (the models load again when
// restoring asks for them, from the browser's cache).
function Zrus() {
    pracovnik.terminate();
    for (const c of cakajuce.values()) c.reject(new Error("zrušené"));
    cakajuce.clear();
    SpustiPracovnika();
}

// --- progress, status and questions -----------------------------------------------------

const priebeh = $("priebeh"), lista = $("priebeh-lista");
let pracuje = 0, casovac = null;

// The progress box shows only when a task takes longer than a moment.
async function SPriebehom(uloha) {
    if (pracuje++ === 0) {
        lista.removeAttribute("value");
        casovac = setTimeout(() => { priebeh.hidden = false; }, 300);
    }
    try {
        return await uloha();
    } finally {
        if (--pracuje === 0) {
            clearTimeout(casovac);
            priebeh.hidden = true;
        }
    }
}

function UkazPriebeh(text, podiel) {
    $("priebeh-text").textContent = text;
    lista.value = Math.min(1, podiel);
}

function Stav(text) {
    $("stav").textContent = text;
}

function Chyba(e) {
    if (e.message !== "zrušené") Stav(`Chyba: ${e.message}`);
}

// The question box: "ano", "nie" or "zrusit".
function Otazka(text) {
    const d = $("otazka");
    $("otazka-text").textContent = text;
    return new Promise((resolve) => {
        d.addEventListener("close", () => resolve(d.returnValue || "zrusit"), { once: true });
        d.returnValue = "";
        d.showModal();
    });
}

// --- settings ---------------------------------------------------------------------------

function Volby() {
    return Nastavenia.Precitaj(form);
}

function PoZmeneNastavenia() {
    const v = Volby();
    Nastavenia.Uloz(v);
    for (const pole of [zdroj, vysledok]) pole.wrap = v.lamanie ? "soft" : "off";
    document.body.classList.toggle("bez-lamania", !v.lamanie);
    form.querySelector(".jazyk").disabled = v.diakritika !== 4;
    znacky.Posun();
}

// The models load when restoring is first chosen, not before.
function NacitajModely() {
    const v = Volby();
    if (v.diakritika !== 4) return;
    SPriebehom(() => Poziadaj({ typ: "modely", jazyk: v.jazyk })).catch(Chyba);
}

Nastavenia.Zobraz(form, Nastavenia.Nacitaj());
PoZmeneNastavenia();
NacitajModely();
form.addEventListener("change", (e) => {
    PoZmeneNastavenia();
    if (e.target.name === "diakritika" || e.target.name === "jazyk") NacitajModely();
});
form.addEventListener("submit", (e) => e.preventDefault());

// --- commands ---------------------------------------------------------------------------

async function Konvertovat() {
    if (zdroj.value === "") return;
    const v = Volby();
    const z = await SPriebehom(() => Poziadaj({
        typ: "konvertuj",
        zdroj: zdroj.value.normalize("NFC"),
        predch: v.pripojit === 1 ? vysledok.value : "",
        volby: v,
        format: panely.zdroj.format,
    }));
    if (!z.vysledok) return;
    znacky.Nastav(z.vysledok.text, z.vysledok.neiste);
    panely.vysledok.format = panely.zdroj.format;
    $("kodovanie").value = String(panely.vysledok.format & UTF8);
    Stav(z.vysledok.neiste.length ? `Neistých slov: ${z.vysledok.neiste.length}` : "");
    performance.mark("lexadra-konvertovane");
}

async function Otvor(subor) {
    const bajty = await subor.arrayBuffer();
    const z = await SPriebehom(() => Poziadaj({ typ: "otvor", bajty }, [bajty]));
    // UTF-8 is composed to form C as it comes in; Windows-1250 needs none.
    zdroj.value = z.format & UTF8 ? z.text.normalize("NFC") : z.text;
    panely.zdroj = { format: z.format, meno: subor.name };
    // What the file holds besides its text (a Ctrl+Z that ended it, NUL bytes) is said at once.
    Stav(subor.name + (z.format & UTF8 ? " (UTF-8)" : "") + (z.poznamka ? ": " + z.poznamka : ""));
}

// The format of a pane saved in `utf8`: its own, or a plain file of the other encoding.
function FormatUlozenia(format, utf8) {
    return (format & UTF8) === utf8 ? format : utf8;
}

async function Ulozit() {
    const text = vysledok.value;
    let format = FormatUlozenia(panely.vysledok.format, Number($("kodovanie").value));
    if (!(format & UTF8) &&
        (await Poziadaj({ typ: "mimoWin1250", text, format })).mimo) {
        const odpoved = await Otazka(kMimoWin1250);
        if (odpoved === "zrusit") return;
        if (odpoved === "ano") format = FormatUlozenia(panely.vysledok.format, UTF8);
    }
    const z = await SPriebehom(() => Poziadaj({ typ: "uloz", text, format }));
    const odkaz = document.createElement("a");
    odkaz.href = URL.createObjectURL(new Blob([z.bajty], { type: "application/octet-stream" }));
    odkaz.download = panely.zdroj.meno || "konvertovany.txt";
    document.body.append(odkaz);
    odkaz.click();
    odkaz.remove();
    setTimeout(() => URL.revokeObjectURL(odkaz.href), 10000);
}

async function Kopirovat() {
    await navigator.clipboard.writeText(vysledok.value);
    Stav("Výsledok je skopírovaný.");
}

const Prikaz = (f) => () => { f().catch(Chyba); };
$("konvertovat").addEventListener("click", Prikaz(Konvertovat));
$("ulozit").addEventListener("click", Prikaz(Ulozit));
$("kopirovat").addEventListener("click", Prikaz(Kopirovat));
$("otvorit").addEventListener("click", () => $("subor").click());
$("subor").addEventListener("change", (e) => {
    const s = e.target.files[0];
    e.target.value = "";
    if (s) Otvor(s).catch(Chyba);
});
$("zrusit").addEventListener("click", Zrus);
document.addEventListener("dragover", (e) => e.preventDefault());
document.addEventListener("drop", (e) => {
    const s = e.dataTransfer.files[0];
    if (!s) return;
    e.preventDefault();
    Otvor(s).catch(Chyba);
});
document.addEventListener("keydown", (e) => {
    if (e.key === "Enter" && e.ctrlKey) {
        e.preventDefault();
        Prikaz(Konvertovat)();
    } else if (e.key === "F8") {
        e.preventDefault();
        znacky.Dalsia(e.shiftKey);
    } else if (e.key === "Escape" && !priebeh.hidden) {
        Zrus();
    }
});
document.body.dataset.pripravena = "1";
performance.mark("lexadra-stranka");
