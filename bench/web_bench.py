"""The web page's speed and size, measured in headless Chromium (run by bench/web).

    /usr/bin/python3 bench/web_bench.py BUILD_WEB TEXT CZECH LEXADRA_CONVERT MODELS

TEXT is UTF-8 with LF line ends (pasted, opened, stripped, saved), CZECH a Czech text
without diacritics (restored); LEXADRA_CONVERT with the models in MODELS converts the same
texts in the same run. Times are taken inside the page with performance.now(), from the
user's action to the next frame that shows its outcome; the longest task of the main
thread meanwhile comes from the browser's long-task observer (it reports tasks of 50 ms
and more).
"""
import functools
import gzip
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

KOREN = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(KOREN / "web"))
import server  # noqa: E402

STRANKA = pathlib.Path(sys.argv[1]).resolve()
TEXT_CESTA = pathlib.Path(sys.argv[2]).resolve()
TEXT = TEXT_CESTA.read_text("utf-8")
CESKY_CESTA = pathlib.Path(sys.argv[3]).resolve()
CESKY = CESKY_CESTA.read_text("utf-8")
CONVERT = sys.argv[4]
MODELY = sys.argv[5]
KOLA = 3
CIEL_ULOHY = 200  # ms: the longest the main thread may stall
VELKY = 10        # the big file: TEXT this many times (100 MB)


class TPocitadlo(server.Obsluha):
    """The page's server, counting the bytes of the files it sends whole, per path."""
    poslane = {}
    pocet = {}  # how many times each path was sent whole

    def send_head(self):
        f = super().send_head()
        if f is not None:
            cesta = self.path.split("?")[0]
            TPocitadlo.pocet[cesta] = TPocitadlo.pocet.get(cesta, 0) + 1
        return f

    def copyfile(self, zdroj, ciel):
        cesta = self.path.split("?")[0]
        while kus := zdroj.read(1 << 16):
            TPocitadlo.poslane[cesta] = TPocitadlo.poslane.get(cesta, 0) + len(kus)
            ciel.write(kus)


def PametRenderera():
    """The resident memory of Chromium's renderer processes (the page and its workers), in bytes."""
    spolu = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            prikaz = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes()
            if b"chrom" not in prikaz or b"--type=renderer" not in prikaz:
                continue
            for r in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
                if r.startswith("VmRSS:"):
                    spolu += int(r.split()[1]) * 1024
        except OSError:
            pass
    return spolu

# Before the page's own scripts: every long task of the main thread is noted.
DLHE_ULOHY = """
window.dlheUlohy = [];
new PerformanceObserver((l) => { for (const e of l.getEntries()) dlheUlohy.push(e.duration); })
    .observe({type: "longtask", buffered: true});
"""

# Clicks the button `tlacidlo` or pastes window.textNaVlozenie into the source pane (no
# button), waits for the performance mark `znacka` (none: the action is done when it
# returns) and the frame after it, then a moment for whatever the page does after that;
# gives the time to that frame and the longest task.
MERANIE = """
const [tlacidlo, znacka, hotovo] = arguments;
const pred = znacka ? performance.getEntriesByName(znacka).length : 0;
dlheUlohy.length = 0;
const t0 = performance.now();
if (tlacidlo) {
    tlacidlo.click();
} else {
    const dt = new DataTransfer();
    dt.setData("text/plain", window.textNaVlozenie);
    const pole = document.querySelector("#zdroj .cm-content");
    pole.focus();
    pole.dispatchEvent(new ClipboardEvent("paste", {clipboardData: dt, bubbles: true, cancelable: true}));
}
window.t0Merania = t0;
const koniec = (cas) => setTimeout(() => hotovo([cas, Math.max(0, ...dlheUlohy)]), 300);
const cakaj = () => {
    if (!znacka || performance.getEntriesByName(znacka).length > pred)
        requestAnimationFrame(() => koniec(performance.now() - t0));
    else setTimeout(cakaj, 1);
};
cakaj();
"""

# Scrolls a pane from its top to its bottom (or from the start of its lines to their end)
# in 40 frames, then back.
POSUN = """
const [kde, vodorovne, hotovo] = arguments;
const s = document.querySelector(kde + " .cm-scroller");
const [poz, rozsah] = vodorovne ? ["scrollLeft", s.scrollWidth - s.clientWidth]
                                : ["scrollTop", s.scrollHeight - s.clientHeight];
dlheUlohy.length = 0;
const t0 = performance.now();
let i = 0;
const krok = () => {
    if (i > 40) { s[poz] = 0; setTimeout(() => hotovo([performance.now() - t0, Math.max(0, ...dlheUlohy), rozsah]), 300); return; }
    s[poz] = rozsah * i++ / 40;
    requestAnimationFrame(krok);
};
krok();
"""

# The same restoring in a worker of its own, without the panes: what the module costs alone,
# in its first round (the browser compiles the module's hot code better as it runs) and the
# best of the rounds after it.
CAS_MODULU = """
const [text, jazyk, hotovo] = arguments;
const w = new Worker("pracovnik.js", {type: "module"});
const kody = new Uint16Array(text.length);
for (let i = 0; i < text.length; ++i) kody[i] = text.charCodeAt(i);
const volby = {diakritika: 4, velkost: 0, pripojit: 0, nahradit: false, pocet: 0, mobil: false, jazyk};
let t0 = 0, kolo = 0;
const casy = [];
w.onmessage = (e) => {
    if (e.data.typ === "pripraveny") w.postMessage({id: 0, typ: "modely", jazyk});
    if (e.data.id === undefined || e.data.typ) return;  // only the answers, not the worker's news
    if (e.data.id > 0) casy.push(performance.now() - t0);
    if (kolo === %d) { w.terminate(); hotovo([casy[0], Math.min(...casy.slice(1))]); return; }
    const zdroj = kody.slice();
    t0 = performance.now();
    w.postMessage({id: ++kolo, typ: "konvertuj", zdroj, predch: new Uint16Array(0), volby, format: 5}, [zdroj.buffer]);
};
""" % (KOLA + 1)


# The click's time to the worker's answer in the last conversion.
ODPOVED = 'return performance.getEntriesByName("lexadra-odpoved").at(-1).startTime - t0Merania'



def Chromium(profil, stiahnute):
    m = webdriver.ChromeOptions()
    m.binary_location = "/usr/bin/chromium"
    for a in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--disable-dev-shm-usage", "--window-size=1280,900", "--user-data-dir=" + profil]:
        m.add_argument(a)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        m.add_argument("--no-sandbox")
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=m)
    d.set_script_timeout(600)
    d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": DLHE_ULOHY})
    d.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": stiahnute})
    return d


def Znacky(d):
    return d.execute_async_script("""
        const hotovo = arguments[0];
        const cakaj = () => {
            const s = performance.getEntriesByName("lexadra-stranka")[0];
            const m = performance.getEntriesByName("lexadra-modul")[0];
            if (s && m) hotovo([s.startTime, m.startTime]);
            else setTimeout(cakaj, 5);
        };
        cakaj();""")


def Ovladac(d, meno):
    for e in d.find_elements(By.CSS_SELECTOR, "input, button, select"):
        if e.accessible_name == meno:
            return e
    raise LookupError(meno)


def Klik(d, meno):
    return Ovladac(d, meno)


def Meraj(d, tlacidlo, znacka=None):
    return d.execute_async_script(MERANIE, tlacidlo, znacka)


def Vloz(d, text):
    """Pastes `text` over the whole source pane."""
    d.execute_script("window.textNaVlozenie = arguments[0]", text)
    pole = d.find_element(By.CSS_SELECTOR, "#zdroj .cm-content")
    pole.click()
    pole.send_keys(Keys.CONTROL, "a")
    return Meraj(d, None)


def CasCli(*volby, vstup):
    """lexadra-convert's best wall time of KOLA, in ms."""
    casy = []
    for _ in range(KOLA):
        t0 = time.perf_counter()
        subprocess.run([CONVERT, "-e", "utf-8", "--eol=lf", *volby, str(vstup)],
                       stdout=subprocess.DEVNULL, check=True)
        casy.append((time.perf_counter() - t0) * 1e3)
    return min(casy)


riadky = []


def Riadok(meranie, hodnota, ciel="", splnene=None):
    stav = "" if splnene is None else (": ok" if splnene else ": NOT MET")
    riadky.append(f"| {meranie} | {hodnota} | {ciel}{stav} |")
    print(riadky[-1], flush=True)


def Ulohy(meranie, vysledok):
    cas, dlha = vysledok
    Riadok(f"{meranie}: time to shown / longest task", f"{cas:.0f} ms / {dlha:.0f} ms",
           f"longest task ≤ {CIEL_ULOHY} ms", dlha <= CIEL_ULOHY)
    return cas


def main():
    tmp = tempfile.mkdtemp(prefix="lexadra-web-bench-")
    stiahnute = os.path.join(tmp, "stiahnute")
    os.mkdir(stiahnute)
    httpd = server.Server(("127.0.0.1", 0), functools.partial(TPocitadlo, directory=str(STRANKA)))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    adresa = f"http://127.0.0.1:{httpd.server_address[1]}/"
    mb = len(TEXT.encode()) / 1e6
    mbc = len(CESKY.encode()) / 1e6
    d = Chromium(os.path.join(tmp, "profil"), stiahnute)
    try:
        print("## The web page in headless Chromium")
        print()
        print("| measure | value | goal |")
        print("|---|---:|---|")
        d.get(adresa)
        s, m = Znacky(d)
        Riadok("first visit: page interactive", f"{s:.0f} ms")
        Riadok("first visit: module ready", f"{m:.0f} ms", "1000 ms", m <= 1000)
        d.execute_async_script("""
            const hotovo = arguments[0];
            navigator.serviceWorker.ready.then(() => {
                const cakaj = () => navigator.serviceWorker.controller ? hotovo() : setTimeout(cakaj, 20);
                cakaj();
            });""")
        stranka = sum(f.stat().st_size for f in STRANKA.iterdir()
                      if not f.name.endswith(".gz") and f.name != "sluzba.js")
        poslane = sum(TPocitadlo.poslane.values())
        dvakrat = [c for c, n in TPocitadlo.pocet.items() if n > 1]
        Riadok("first visit: bytes sent (gzipped where the browser accepts it), the service worker's install included",
               f"{poslane / 1e3:.0f} kB for {stranka / 1e3:.0f} kB of files", "each file once",
               not dvakrat)
        teple = []
        for _ in range(KOLA):
            d.get(adresa)
            teple.append(Znacky(d))
        Riadok("next visit: page interactive", f"{min(t[0] for t in teple):.0f} ms")
        m = min(t[1] for t in teple)
        Riadok("next visit: module ready", f"{m:.0f} ms", "1000 ms", m <= 1000)

        d.execute_script("arguments[0].click()", Ovladac(d, "odstrániť"))
        Ulohy(f"paste {mb:.1f} MB", Vloz(d, TEXT))
        d.execute_script("""document.getElementById("subor").addEventListener("change",
            () => { window.t0Otvorenia = performance.now(); dlheUlohy.length = 0; }, {capture: true})""")
        pred = d.execute_script("return performance.getEntriesByName('lexadra-otvorene').length")
        d.find_element(By.ID, "subor").send_keys(str(TEXT_CESTA))
        otvorenie = d.execute_async_script("""
            const [pred, hotovo] = arguments;
            const cakaj = () => {
                if (performance.getEntriesByName("lexadra-otvorene").length > pred)
                    requestAnimationFrame(() => { const t = performance.now() - t0Otvorenia;
                        setTimeout(() => hotovo([t, Math.max(0, ...dlheUlohy)]), 300); });
                else setTimeout(cakaj, 1);
            };
            cakaj();""", pred)
        Ulohy(f"open a {mb:.1f} MB file", otvorenie)

        cli = CasCli("-d", "strip", vstup=TEXT_CESTA)
        casy = [Meraj(d, Klik(d, "Konvertovať"), "lexadra-konvertovane") for _ in range(KOLA)]
        t = min(c[0] for c in casy)
        Ulohy(f"strip {mb:.1f} MB", (t, max(c[1] for c in casy)))
        Riadok(f"strip {mb:.1f} MB, click to result shown, best of {KOLA}",
               f"{t:.0f} ms ({mb / t * 1e3:.1f} MB/s)", f"≤ 1000 ms and ≤ 10× lexadra-convert "
               f"({cli:.0f} ms)", t <= 1000 and t <= 10 * cli)
        Ulohy("scroll the result from top to bottom in 40 frames", d.execute_async_script(POSUN, "#vysledok", False)[:2])
        Ulohy(f"save {mb:.1f} MB", Meraj(d, Klik(d, "Uložiť"), "lexadra-ulozene"))

        d.execute_script("arguments[0].click()", Ovladac(d, "Formát pre mobil"))
        Ulohy(f"mobile format of {mb:.1f} MB: one line", Meraj(d, Klik(d, "Konvertovať"), "lexadra-konvertovane"))
        # A line of millions of characters shows unwrapped: it scrolls sideways.
        Ulohy("scroll that line from its start to its end", d.execute_async_script(POSUN, "#vysledok", True)[:2])
        d.execute_script("arguments[0].click()", Ovladac(d, "Formát pre mobil"))

        # A file of 100 MB: opened (after the word on its size), stripped, the memory it takes.
        velky = pathlib.Path(tmp) / "velky.txt"
        with open(velky, "w", encoding="utf-8") as f:
            for _ in range(VELKY):
                f.write(TEXT)
        mbv = velky.stat().st_size / 1e6
        pred = d.execute_script("return performance.getEntriesByName('lexadra-otvorene').length")
        d.find_element(By.ID, "subor").send_keys(str(velky))
        otvorit = WebDriverWait(d, 60).until(lambda d: [b for b in d.find_elements(By.CSS_SELECTOR, "#otazka button")
                                                        if b.text == "Otvoriť"])[0]
        Ulohy(f"open a {mbv:.0f} MB file, from the answer to the question on its size",
              Meraj(d, otvorit, "lexadra-otvorene"))
        Ulohy(f"strip {mbv:.0f} MB", Meraj(d, Klik(d, "Konvertovať"), "lexadra-konvertovane"))
        Riadok(f"the renderer's memory with {mbv:.0f} MB opened and stripped", f"{PametRenderera() / 1e9:.1f} GB")
        Vloz(d, "x\n")
        Meraj(d, Klik(d, "Konvertovať"), "lexadra-konvertovane")

        d.execute_script("arguments[0].click()", Ovladac(d, "doplniť diakritiku"))
        d.execute_script("arguments[0].click()", Ovladac(d, "čeština"))
        Vloz(d, "Zlty kon.\n")
        t, _ = Meraj(d, Klik(d, "Konvertovať"), "lexadra-konvertovane")
        Riadok("first restoring (cs.model fetched, decompressed, checked, loaded)", f"{t:.0f} ms")
        Ulohy(f"paste {mbc:.1f} MB of Czech", Vloz(d, CESKY))
        casy = [Meraj(d, Klik(d, "Konvertovať"), "lexadra-konvertovane") for _ in range(KOLA)]
        t = min(c[0] for c in casy)
        Ulohy(f"restore {mbc:.1f} MB of Czech", (t, max(c[1] for c in casy)))
        Riadok("of which the worker's round trip (the click to its answer), in the last round",
               f"{d.execute_script(ODPOVED):.0f} ms")
        prvy, w = d.execute_async_script(CAS_MODULU, CESKY, 1)
        cli = CasCli("-d", "restore", "--language=cs", "--models=" + MODELY, vstup=CESKY_CESTA)
        Riadok(f"restore {mbc:.1f} MB of Czech, click to result shown, best of {KOLA}",
               f"{t:.0f} ms ({mbc / t * 1e3:.2f} MB/s)", f"≤ 2× the worker alone ({w:.0f} ms)", t <= 2 * w)
        Riadok("the same in a new worker alone, without the panes: its first round",
               f"{prvy:.0f} ms ({mbc / prvy * 1e3:.2f} MB/s)")
        Riadok(f"the same in that worker, best of the {KOLA} rounds after the first",
               f"{w:.0f} ms ({mbc / w * 1e3:.2f} MB/s)",
               f"≥ half of lexadra-convert's {mbc / cli * 1e3:.2f} MB/s ({cli:.0f} ms)", w <= 2 * cli)
    finally:
        d.quit()
        httpd.shutdown()
        shutil.rmtree(tmp, ignore_errors=True)

    wasm = (STRANKA / "lexadra.wasm").read_bytes()
    Riadok("lexadra.wasm", f"{len(wasm) / 1024:.0f} KiB ({len(gzip.compress(wasm, 9)) / 1024:.0f} KiB gzipped)",
           "1024 KiB", len(wasm) <= 1024 * 1024)
    js = sum((STRANKA / f).stat().st_size for f in os.listdir(STRANKA) if f.endswith(".js"))
    Riadok("the page's JavaScript, CodeMirror and emscripten's glue included", f"{js / 1024:.0f} KiB")
    for meno in ["sk", "cs"]:
        gz = (STRANKA / f"{meno}.model.gz").stat().st_size
        surovy = (pathlib.Path(MODELY) / f"{meno}.model").stat().st_size
        Riadok(f"{meno}.model as it travels (gzipped)", f"{gz / 1e6:.1f} MB of {surovy / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
