// The page's wiring: the panes, the settings, the files and the worker that converts. The
// main thread only draws: every text is handled in the worker, by the module.
import * as Nastavenia from "./nastavenia.js";
import * as Uloziste from "./uloziste.js";
import { Dokument, KodyDokumentu, TPanel } from "./panel.js";
import { TZnacky, priZmenePoctu, rozsirenie as znackyPanela } from "./znacky.js";

const $ = (id) => document.getElementById(id);
const form = $("nastavenie");

// A pane's format, as the module numbers it: bit 0 UTF-8, bit 1 the byte-order mark, bit 2
// LF line ends. Text typed or pasted into the page is UTF-8 with LF line ends, as a browser
// gives it.
const UTF8 = 1, LF = 4;
// The source pane knows its file's format and name (TPanel's Udaje), the result pane's
// format is the source's at the conversion.
const kVlozeny = { format: UTF8 | LF, meno: "" };
const panely = { vysledok: { format: UTF8 | LF } };

// Texts go to the worker and come back as the code units of their strings (pracovnik.js),
// turned from and into the panes' documents a slice at a time (panel.js).
const kPrazdne = new Uint16Array(0);

// A file this big is opened only after a word on what it costs; the factor is what the
// browser's memory grows by per byte of such a file opened and converted (bench/web).
const kVelkySubor = 50e6;
const kPamatNaBajt = 23;

const kMimoWin1250 = "Text obsahuje znaky, ktoré sa v kódovaní Windows-1250 nedajú uložiť a " +
    "zmenili by sa na „?“. Želáte si ho uložiť v UTF-8?";

// --- the panes --------------------------------------------------------------------------

const znacky = new TZnacky(null, $("ponuka"), $("oznam"), (tvar) => Prikaz(() => Zapamataj(tvar))());
const klavesy = [
    { key: "Mod-Enter", run: () => { Prikaz(Konvertovat)(); return true; } },
    {
        key: "Escape",
        run: () => {
            if (Priebeh.box.hidden) return false;
            $("zrusit").click();
            return true;
        },
    },
];
// A line too long to wrap smoothly shows unwrapped; the pane's caption says so.
const PriDlhomRiadku = (nadpis) => (dlhy) => {
    $(nadpis).querySelector(".dlhy").hidden = !dlhy || !Volby().lamanie;
};
const zdroj = new TPanel($("zdroj"), {
    meno: "Zdrojový text", nadpis: "zdroj-nadpis", prikazy: klavesy,
    priDlhomRiadku: PriDlhomRiadku("zdroj-nadpis"), zaciatok: kVlozeny,
});
const vysledok = new TPanel($("vysledok"), {
    meno: "Konvertovaný text", nadpis: "vysledok-nadpis",
    prikazy: [...klavesy, ...znacky.Klavesy()],
    rozsirenia: [znackyPanela, znacky.Obsluha(), priZmenePoctu(PoZmeneZnaciek)],
    priDlhomRiadku: PriDlhomRiadku("vysledok-nadpis"),
});
znacky.panel = vysledok;
vysledok.view.contentDOM.setAttribute("aria-describedby", "neiste-pomoc");

// --- the worker -------------------------------------------------------------------------

let pracovnik, dalsieId = 0;
const cakajuce = new Map();

function SpustiPracovnika() {
    pracovnik = new Worker(new URL("./pracovnik.js", import.meta.url), { type: "module" });
    pracovnik.onmessage = (e) => {
        const s = e.data;
        // The module can convert from now on (bench/web measures when).
        if (s.typ === "pripraveny") {
            RegistrujSluzbu();
            return performance.mark("lexadra-modul");
        }
        if (s.typ === "posun") return Priebeh.Posun(s.hotovo / s.celkom);
        if (s.typ === "stahovanie") return Priebeh.Stahovanie(s);
        if (s.typ === "model") return ModelPripraveny(s.jazyk);
        if (s.typ === "konvertuje") return konverzie.has(s.id) && konverzie.set(s.id, true);
        const c = cakajuce.get(s.id);
        if (!c) return;  // the answer to a request that the page gave up
        cakajuce.delete(s.id);
        if (s.chyba !== undefined) c.reject(Object.assign(new Error(s.chyba), { kod: s.kod, jazyk: s.jazyk }));
        else c.resolve(s);
    };
}
SpustiPracovnika();

function Poziadaj(ziadost, prenos = [], id = ++dalsieId) {
    return new Promise((resolve, reject) => {
        cakajuce.set(id, { resolve, reject, typ: ziadost.typ });
        pracovnik.postMessage({ ...ziadost, id }, prenos);
    });
}

// Stops whatever the worker does; a new one takes its place, which loads the models again
// when restoring needs them (from their cache).
function Zrus(text = "Zrušené.") {
    pracovnik.terminate();
    for (const c of cakajuce.values()) c.reject(new Error("zrušené"));
    cakajuce.clear();
    konverzie.clear();
    Priebeh.Skry();
    cakaNaModely = false;
    Stav(text);
    SpustiPracovnika();
}

// The conversions under way, each by its request's id: whether the module runs it already
// (true) or it waits for its models.
const konverzie = new Map();

// A change of settings during a conversion cancels it: its result would not be what the
// settings now say. One that waits for its models is given up, and the worker drops it;
// one that the module runs stops with the worker. A model download that the new settings
// still need goes on.
function ZrusKonverzie() {
    if (konverzie.size === 0) return;
    const text = "Zrušené: nastavenie sa zmenilo. Konvertujte znova.";
    if ([...konverzie.values()].some((v) => v)) {
        Zrus(text);
        return;
    }
    for (const id of konverzie.keys()) {
        cakajuce.get(id)?.reject(new Error("zrušené"));
        cakajuce.delete(id);
        pracovnik.postMessage({ typ: "zrusKonverziu", ciel: id });
    }
    konverzie.clear();
    cakaNaModely = false;
    Stav(text);
}

// --- progress, status and questions -----------------------------------------------------

const Priebeh = {
    box: $("priebeh"), lista: $("priebeh-lista"), text: $("priebeh-text"),
    uloh: 0, casovac: null, stahuje: false,
    // A task in the worker: the box shows when it takes longer than a moment.
    async S(uloha, text = "Konvertuje sa…") {
        if (this.uloh++ === 0) {
            this.Nastav(text, null);
            this.casovac = setTimeout(() => { this.box.hidden = false; }, 300);
        }
        try {
            return await uloha();
        } finally {
            if (--this.uloh === 0) {
                clearTimeout(this.casovac);
                if (!this.stahuje) this.box.hidden = true;
            }
        }
    },
    Nastav(text, podiel) {
        if (this.text.textContent !== text) this.text.textContent = text;
        if (podiel === null) this.lista.removeAttribute("value");
        else this.lista.value = Math.min(1, podiel);
    },
    Posun(podiel) {
        // Converting: whatever was downloaded is there.
        if (this.stahuje) this.KoniecStahovania();
        if (cakaNaModely) {
            cakaNaModely = false;
            Stav("");
        }
        this.Nastav(`Konvertuje sa… ${Math.floor(podiel * 100)} %`, podiel);
    },
    Stahovanie(s) {
        if (s.koniec) return this.KoniecStahovania();
        if (!s.zoSiete || s.celkom === 0) return;
        this.stahuje = true;
        this.box.hidden = false;
        this.Nastav(`Sťahuje sa jazykový model: ${MB(s.nacitane)} z ${MB(s.celkom)}`, s.nacitane / s.celkom);
    },
    KoniecStahovania() {
        this.stahuje = false;
        if (this.uloh === 0) this.box.hidden = true;
    },
    // The tasks that were cancelled still end, each in its own time, and count themselves out.
    Skry() {
        this.stahuje = false;
        clearTimeout(this.casovac);
        this.box.hidden = true;
    },
};

const MB = (b) => `${(b / 1e6).toLocaleString("sk", { minimumFractionDigits: 1, maximumFractionDigits: 1 })} MB`;

// `vysledkuKonverzie`: the status reports the last conversion, and its count of doubtful
// words follows the marks as they are resolved.
let stavKonverzie = false;
function Stav(text, vysledkuKonverzie = false) {
    $("stav").textContent = text;
    stavKonverzie = vysledkuKonverzie;
}

const StavKonverzie = (n) => Stav(n ? `Hotovo. Neistých slov: ${n}.` : "Hotovo.", true);

function PoZmeneZnaciek(n) {
    if (stavKonverzie) StavKonverzie(n);
}

function Chyba(e) {
    if (e.message !== "zrušené") Stav(`Chyba: ${e.message}`);
}

// The question box; resolves with the value of the button chosen, "zrusit" on Esc.
// `tlacidla` are its buttons, [value, caption]; `bezpecne` the one that gets the focus, the
// answer that changes nothing where the question is destructive.
const kAnoNieZrusit = [["ano", "Áno"], ["nie", "Nie"], ["zrusit", "Zrušiť"]];
function Otazka(text, { tlacidla = kAnoNieZrusit, bezpecne = tlacidla[0][0] } = {}) {
    const d = $("otazka");
    $("otazka-text").textContent = text;
    const f = d.querySelector("form");
    f.replaceChildren(...tlacidla.map(([hodnota, popis]) => {
        const b = document.createElement("button");
        b.value = hodnota;
        b.textContent = popis;
        return b;
    }));
    return new Promise((resolve) => {
        d.addEventListener("close", () => resolve(d.returnValue || "zrusit"), { once: true });
        d.returnValue = "";
        d.showModal();
        f.querySelector(`button[value="${bezpecne}"]`).focus();
    });
}

// --- the language models ----------------------------------------------------------------

const kJazyky = ["sk", "cs"];
let modely = null;              // modely.json: each model's file, sizes and cache
const ulozene = [false, false]; // kept in the browser already
let ziadane = [];               // the languages whose models were last asked for
let cakaNaModely = false;       // the status says what is being downloaded

const Jazyky = (jazyk) => (jazyk === 2 ? [0, 1] : [jazyk]);

// Beside each language, what choosing it would download.
function UkazVelkosti() {
    if (!modely) return;
    for (const el of form.querySelectorAll("[data-stiahne]")) {
        const chyba = Jazyky(Number(el.dataset.stiahne)).filter((j) => !ulozene[j]);
        const spolu = chyba.reduce((s, j) => s + modely[kJazyky[j]].komprimovany, 0);
        el.textContent = chyba.length === 0 ? "" :
            chyba.length === 2 ? `stiahnu sa oba modely, ${MB(spolu)}` : `stiahne sa ${MB(spolu)}`;
    }
}

async function ZistiUlozene() {
    try {
        modely = await (await fetch("modely.json")).json();
        for (const j of [0, 1]) {
            const m = modely[kJazyky[j]];
            ulozene[j] = Boolean(await (await caches.open(m.kes)).match(m.subor));
        }
    } catch {
        // Without the list or a cache, nothing is said about sizes; restoring still works.
    }
    UkazVelkosti();
}

// A model is fetched when restoring first needs it, only the chosen language's (automatic
// recognition needs both); a change of the setting stops a download that it no longer
// needs. Before a download starts, the status says what it fetches and how much.
function ZrusZbytocne() {
    const v = Volby();
    const treba = v.diakritika === 4 ? Jazyky(v.jazyk) : [];
    const zbytocne = ziadane.filter((j) => !treba.includes(j));
    if (zbytocne.length) Poziadaj({ typ: "zrusStahovanie", jazyky: zbytocne }).catch(() => {});
    ziadane = ziadane.filter((j) => treba.includes(j));
}

function OznamStahovanie(v) {
    const treba = Jazyky(v.jazyk);
    ziadane = treba;
    const chyba = treba.filter((j) => !ulozene[j]);
    if (chyba.length === 0 || !modely) return [];
    const spolu = chyba.reduce((s, j) => s + modely[kJazyky[j]].komprimovany, 0);
    cakaNaModely = true;
    Stav(chyba.length === 2
        ? `Na rozpoznanie jazyka sa sťahuje slovenský aj český jazykový model (${MB(spolu)}).`
        : `Sťahuje sa ${chyba[0] === 0 ? "slovenský" : "český"} jazykový model (${MB(spolu)}).`);
    return chyba;
}

function ModelPripraveny(jazyk) {
    ulozene[jazyk] = true;
    UkazVelkosti();
}

const kNazovModelu = ["Slovenský", "Český"];

// A model that cannot be fetched: offline, it has to be downloaded once while online.
function ModelNedostupny(e) {
    const velkost = modely ? ` (${MB(modely[kJazyky[e.jazyk]].komprimovany)})` : "";
    Stav(`${kNazovModelu[e.jazyk]} jazykový model ešte nie je v prehliadači a teraz sa nedá ` +
        `stiahnuť: stránka nemá spojenie so serverom. Stiahne sa raz, keď budete pripojení${velkost}, ` +
        "a potom doplnenie diakritiky funguje aj bez pripojenia. Konvertovaný text sa nezmenil.");
}

// --- the user's lexicon ----------------------------------------------------------------

// The forms that the user chose, kept in the browser as the text of the lexicon's file, which
// the module reads and writes: the page never looks inside it. The text lives in IndexedDB,
// where a lexicon of many thousands of forms fits; a lexicon of an older page, in local
// storage, moves there. Other tabs of the page hear of each change.
const KLUC_LEXIKONU = "lexadra.lexikon";
const kSuborLexikonu = "lexadra-lexikon.txt";
const kanalLexikonu = "BroadcastChannel" in globalThis ? new BroadcastChannel(KLUC_LEXIKONU) : null;

let lexikon = "";  // the text as the browser keeps it
async function NacitajLexikon() {
    try {
        let text = await Uloziste.Precitaj(KLUC_LEXIKONU);
        if (text === undefined) {
            text = localStorage.getItem(KLUC_LEXIKONU) || "";
            if (text) await Uloziste.Zapis(KLUC_LEXIKONU, text);
            localStorage.removeItem(KLUC_LEXIKONU);
        }
        lexikon = text;
    } catch {
        // A browser without IndexedDB may still have local storage.
        try {
            lexikon = localStorage.getItem(KLUC_LEXIKONU) || "";
        } catch {
            lexikon = "";
        }
    }
}
let lexikonNacitany = NacitajLexikon();

// Keeps a new text of the lexicon, or throws, the old one staying.
async function UchovajLexikon(text) {
    try {
        await Uloziste.Zapis(KLUC_LEXIKONU, text);
    } catch (e) {
        throw new Error(`zapamätané tvary sa v prehliadači nedajú uložiť (${e?.message || e}); ` +
            "ostávajú doterajšie");
    }
    kanalLexikonu?.postMessage("zmena");
}

let pocetLexikonu = 0;
function UkazPocetLexikonu(pocet) {
    pocetLexikonu = pocet;
    $("lexikon-pocet").textContent = `Zapamätané tvary slov: ${pocet}`;
    $("lexikon-zabudnut").disabled = pocet === 0;
    $("lexikon-export").disabled = pocet === 0;
}

// One change of the lexicon at a time, each from what the last one left; a change is kept
// before the page counts it.
let zmenaLexikonu = Promise.resolve();
function ZmenLexikon(ziadost, uchovat = true) {
    const zmena = zmenaLexikonu.then(async () => {
        await lexikonNacitany;
        const z = await Poziadaj({ lexikon, ...ziadost() });
        if (z.lexikon !== undefined) {
            if (uchovat && z.lexikon !== lexikon) await UchovajLexikon(z.lexikon);
            lexikon = z.lexikon;
            UkazPocetLexikonu(z.pocet);
        }
        return z;
    });
    zmenaLexikonu = zmena.catch(() => {});
    return zmena;
}

// Another tab changed the lexicon: this one reads it again.
kanalLexikonu?.addEventListener("message", () => {
    lexikonNacitany = NacitajLexikon();
    ZmenLexikon(() => ({ typ: "lexikon" }), false).catch(Chyba);
});

const Zapamataj = (tvar) => ZmenLexikon(() => ({ typ: "zapamataj", tvar }));

async function ImportovatLexikon(subor) {
    const bajty = await subor.arrayBuffer();
    const z = await ZmenLexikon(() => ({ typ: "lexikon", bajty }));
    if (z.lexikon === undefined) Stav(`${subor.name}: ${z.sprava}`);
    else Stav(`${subor.name}: zapamätané tvary slov sú teraz ${z.pocet}` + (z.sprava ? `; ${z.sprava}.` : "."));
}

function ExportovatLexikon() {
    const odkaz = document.createElement("a");
    odkaz.href = URL.createObjectURL(new Blob([lexikon], { type: "text/plain;charset=utf-8" }));
    odkaz.download = kSuborLexikonu;
    document.body.append(odkaz);
    odkaz.click();
    odkaz.remove();
    setTimeout(() => URL.revokeObjectURL(odkaz.href), 10000);
    Stav(`Zapamätané tvary sú uložené ako ${kSuborLexikonu}.`);
}

async function ZabudnutLexikon() {
    const odpoved = await Otazka(`Zabudnúť všetky zapamätané tvary slov (${pocetLexikonu})? Doplnenie ` +
        "diakritiky ich potom už nebude uprednostňovať.", { tlacidla: [["ano", "Áno"], ["nie", "Nie"]], bezpecne: "nie" });
    if (odpoved !== "ano") return;
    await ZmenLexikon(() => ({ typ: "lexikon", lexikon: "" }));
    Stav("Zapamätané tvary sú zabudnuté.");
}

// --- settings ---------------------------------------------------------------------------

function Volby() {
    return Nastavenia.Precitaj(form);
}

function PoZmeneNastavenia() {
    const v = Volby();
    zdroj.Lamanie(v.lamanie);
    vysledok.Lamanie(v.lamanie);
    for (const [p, n] of [[zdroj, "zdroj-nadpis"], [vysledok, "vysledok-nadpis"]]) PriDlhomRiadku(n)(p.dlhy);
    form.querySelector(".jazyk").disabled = v.diakritika !== 4;
    // On a phone the folded settings say what Konvertovať will do.
    const volba = form.querySelector("input[name=diakritika]:checked")?.parentElement;
    $("zhrnutie").textContent = volba ? volba.firstChild.nextSibling.textContent.trim() : "";
}

// Each example beside a choice describes it to a screen reader; the choice's name stays
// its caption.
form.querySelectorAll(".priklad").forEach((el, i) => {
    el.id = `priklad-${i}`;
    el.setAttribute("aria-hidden", "true");
    el.closest("label").querySelector("input").setAttribute("aria-describedby", el.id);
});

Nastavenia.Zobraz(form, Nastavenia.Nacitaj());
PoZmeneNastavenia();
ZistiUlozene();
// Kept once the user changes them, so that the start values stay the page's until then.
form.addEventListener("change", (e) => {
    PoZmeneNastavenia();
    Nastavenia.Uloz(Volby());
    if (e.target.name !== "lamanie") ZrusKonverzie();
    if (e.target.name === "diakritika" || e.target.name === "jazyk") ZrusZbytocne();
});
form.addEventListener("submit", (e) => e.preventDefault());

// On a phone the settings are a panel of their own.
const prepinac = $("prepinac-nastavenia");
function OtvorNastavenie(otvorit) {
    form.classList.toggle("otvorene", otvorit);
    prepinac.setAttribute("aria-expanded", String(otvorit));
    if (otvorit) form.querySelector("input:checked, input").focus();
    else prepinac.focus();
}
prepinac.addEventListener("click", () => OtvorNastavenie(!form.classList.contains("otvorene")));
$("zavriet-nastavenie").addEventListener("click", () => OtvorNastavenie(false));

// --- commands ---------------------------------------------------------------------------

async function Konvertovat() {
    if (zdroj.Dlzka() === 0) {
        Stav("Zdrojový text je prázdny: vložte alebo otvorte text.");
        return;
    }
    const v = Volby();
    if (v.diakritika === 4) OznamStahovanie(v);
    const id = ++dalsieId;
    konverzie.set(id, false);
    let z;
    try {
        const format = zdroj.Udaje().format;
        const predch = v.pripojit === 1 ? vysledok.view.state.doc : null;
        const texty = await Priebeh.S(async () => ({
            zdroj: await KodyDokumentu(zdroj.view.state.doc),
            predch: predch ? await KodyDokumentu(predch) : kPrazdne.slice(),
        }));
        await zmenaLexikonu;
        if (!konverzie.has(id)) throw new Error("zrušené");
        z = await Priebeh.S(() => Poziadaj({
            typ: "konvertuj", ...texty, volby: v, format, lexikon,
        }, [texty.zdroj.buffer, texty.predch.buffer], id));
        if (z.vysledok) z.dokument = await Priebeh.S(() => Dokument(z.vysledok.kody));
        z.format = format;
    } catch (e) {
        if (e.kod === "nedostupny") {
            cakaNaModely = false;
            ModelNedostupny(e);
            return;
        }
        throw e;
    } finally {
        konverzie.delete(id);
        Priebeh.KoniecStahovania();
    }
    performance.mark("lexadra-odpoved", { detail: z.casModulu });  // the worker's part is done (bench/web)
    if (!z.vysledok) {
        Stav("");
        return;
    }
    znacky.Nastav(z.dokument, z.vysledok.neiste);
    panely.vysledok.format = z.format;
    $("kodovanie").value = String(panely.vysledok.format & UTF8);
    StavKonverzie(znacky.Pocet());
    performance.mark("lexadra-konvertovane");
}

const GB = (b) => `${(b / 1e9).toLocaleString("sk", { maximumFractionDigits: 1 })} GB`;

// Opens a file into the source pane, as one edit that undo takes back. A big file is opened
// after a word on its cost, a file that is no text after a question.
async function Otvor(subor) {
    if (subor.size > kVelkySubor) {
        const odpoved = await Otazka(`Súbor ${subor.name} je veľký (${MB(subor.size)}). Prehliadač ` +
            `naň môže potrebovať asi ${GB(subor.size * kPamatNaBajt)} pamäte a otvorenie aj ` +
            "konvertovanie potrvajú niekoľko sekúnd. Otvoriť ho?",
            { tlacidla: [["ano", "Otvoriť"], ["zrusit", "Zrušiť"]], bezpecne: "zrusit" });
        if (odpoved !== "ano") {
            Stav("Otváranie je zrušené.");
            return;
        }
    }
    const bajty = await subor.arrayBuffer();
    const z = await Priebeh.S(() => Poziadaj({ typ: "otvor", bajty }, [bajty]), "Otvára sa…");
    if (z.binarny) {
        const odpoved = await Otazka(`Súbor ${subor.name} nie je text: je to asi obrázok alebo iný ` +
            "binárny súbor. Otvoriť ho aj tak ako text?",
            { tlacidla: [["ano", "Otvoriť aj tak"], ["zrusit", "Zrušiť"]], bezpecne: "zrusit" });
        if (odpoved !== "ano") {
            Stav(`${subor.name}: nie je text, neotvoril sa.`);
            return;
        }
    }
    const dokument = await Priebeh.S(() => Dokument(z.kody), "Otvára sa…");
    zdroj.Nahrad(dokument, { format: z.format, meno: subor.name });
    // What the file holds besides its text (a Ctrl+Z that ended it, NUL bytes, its bytes no
    // valid UTF-8) is said at once.
    Stav(subor.name + (z.format & UTF8 ? " (UTF-8)" : " (Windows-1250)") +
        (z.poznamka ? ": " + z.poznamka : ""));
    performance.mark("lexadra-otvorene");
}

// The format of a pane saved in `utf8`: its own, or a file of the other encoding without a
// byte-order mark, its line ends kept.
function FormatUlozenia(format, utf8) {
    return (format & UTF8) === utf8 ? format : utf8 | (format & LF);
}

// The result's file name: the source's with "-konvertovany" before its extension, so that
// a download never invites the source's overwriting.
export function NazovVysledku(meno) {
    if (!meno) return "konvertovany.txt";
    const bodka = meno.lastIndexOf(".");
    return bodka > 0 ? `${meno.slice(0, bodka)}-konvertovany${meno.slice(bodka)}` : `${meno}-konvertovany.txt`;
}

async function Ulozit() {
    if (vysledok.Dlzka() === 0) {
        Stav("Konvertovaný text je prázdny: nie je čo uložiť.");
        return;
    }
    const doc = vysledok.view.state.doc;
    let format = FormatUlozenia(panely.vysledok.format, Number($("kodovanie").value));
    const Uloz = (overit) => Priebeh.S(async () => {
        const kody = await KodyDokumentu(doc);
        return Poziadaj({ typ: "uloz", kody, format, overit }, [kody.buffer]);
    }, "Ukladá sa…");
    let z = await Uloz(true);
    if (z.mimo) {
        const odpoved = await Otazka(kMimoWin1250);
        if (odpoved === "zrusit") {
            Stav("Ukladanie je zrušené.");
            return;
        }
        if (odpoved === "ano") format = FormatUlozenia(panely.vysledok.format, UTF8);
        z = await Uloz(false);
    }
    const odkaz = document.createElement("a");
    odkaz.href = URL.createObjectURL(new Blob([z.bajty], { type: "application/octet-stream" }));
    odkaz.download = NazovVysledku(zdroj.Udaje().meno);
    document.body.append(odkaz);
    odkaz.click();
    odkaz.remove();
    setTimeout(() => URL.revokeObjectURL(odkaz.href), 10000);
    Stav(`Uložené ako ${odkaz.download}.`);
    performance.mark("lexadra-ulozene");
}

async function Kopirovat() {
    if (vysledok.Dlzka() === 0) {
        Stav("Konvertovaný text je prázdny: nie je čo kopírovať.");
        return;
    }
    await navigator.clipboard.writeText(vysledok.Text());
    Stav("Výsledok je skopírovaný.");
}

async function Vymazat() {
    zdroj.Vymaz(kVlozeny);
    vysledok.Vymaz();
    Stav("Oba panely sú prázdne (Ctrl+Z v paneli text vráti).");
    zdroj.view.focus();
}

const Prikaz = (f) => () => { f().catch(Chyba); };
$("konvertovat").addEventListener("click", Prikaz(Konvertovat));
$("ulozit").addEventListener("click", Prikaz(Ulozit));
$("kopirovat").addEventListener("click", Prikaz(Kopirovat));
$("vymazat").addEventListener("click", Prikaz(Vymazat));
$("otvorit").addEventListener("click", () => $("subor").click());
$("lexikon-export").addEventListener("click", ExportovatLexikon);
$("lexikon-import").addEventListener("click", () => $("lexikon-subor").click());
$("lexikon-zabudnut").addEventListener("click", Prikaz(ZabudnutLexikon));
$("lexikon-subor").addEventListener("change", (e) => {
    const s = e.target.files[0];
    e.target.value = "";
    if (s) ImportovatLexikon(s).catch(Chyba);
});
// The count, from what the browser kept.
ZmenLexikon(() => ({ typ: "lexikon" }), false).catch(Chyba);
$("subor").addEventListener("change", (e) => {
    const s = e.target.files[0];
    e.target.value = "";
    if (s) Otvor(s).catch(Chyba);
});
$("zrusit").addEventListener("click", () => {
    // A task in the worker stops with the worker; a download alone stops by itself.
    if (Priebeh.uloh > 0) Zrus();
    else Poziadaj({ typ: "zrusStahovanie" }).then(() => Stav("Zrušené."), Chyba);
});
document.addEventListener("dragover", (e) => e.preventDefault());
document.addEventListener("drop", (e) => {
    const s = e.dataTransfer.files[0];
    if (!s) return;
    e.preventDefault();
    Otvor(s).catch(Chyba);
});
document.addEventListener("keydown", (e) => {
    if (e.defaultPrevented) return;  // the panes' own keys
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
        e.preventDefault();
        Prikaz(Konvertovat)();
    } else if (e.key === "F8") {
        e.preventDefault();
        znacky.Dalsia(e.shiftKey);
    } else if (e.key === "Escape" && !Priebeh.box.hidden) {
        $("zrusit").click();
    } else if (e.key === "Escape" && form.classList.contains("otvorene")) {
        OtvorNastavenie(false);
    }
});

// --- an app that works without the server -----------------------------------------------

// The service worker is registered once the module is in: by then the page has fetched its
// files, and the worker's install takes them from the browser's cache instead of fetching
// them again.
let registrovana = false;
function RegistrujSluzbu() {
    if (registrovana || !("serviceWorker" in navigator)) return;
    registrovana = true;
    navigator.serviceWorker.register("sluzba.js").catch(() => {});
}
if ("serviceWorker" in navigator) {
    const bolRiadeny = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener("controllerchange", () => {
        if (bolRiadeny) Stav("Je tu nová verzia stránky: načítajte ju znova.");
    });
}

// For scripts that drive the page (its tests and benchmarks): the panes' whole texts,
// which the screen shows only in part.
globalThis.lexadra = {
    Zdroj: () => zdroj.Text(),
    Vysledok: () => vysledok.Text(),
    Vyber: () => [vysledok.view.state.selection.main.from, vysledok.view.state.selection.main.to],
    Neiste: () => znacky.Vsetky().map((z) => [z.from, z.to - z.from, z.ine]),
};
document.body.dataset.pripravena = "1";
performance.mark("lexadra-stranka");
