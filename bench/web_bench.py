"""The web page's speed and size, measured in headless Chromium (run by bench/web).

    /usr/bin/python3 bench/web_bench.py BUILD_WEB TEXT STRIPPED

TEXT is UTF-8 with LF line ends (stripped in the page), STRIPPED the text to restore.
Times are taken inside the page with performance.now(), from the click on Konvertovať to
the next frame that shows the result in its pane (the worker's round trip, the module and
filling the pane).
"""
import functools
import gzip
import http.server
import os
import pathlib
import shutil
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

KOREN = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(KOREN / "web"))
import server  # noqa: E402

STRANKA = pathlib.Path(sys.argv[1]).resolve()
TEXT = pathlib.Path(sys.argv[2]).read_text("utf-8")
BEZ = pathlib.Path(sys.argv[3]).read_text("utf-8")
KOLA = 3

CAS_KONVERZIE = """
const [tlacidlo, hotovo] = arguments;
performance.clearMarks("lexadra-konvertovane");
const t0 = performance.now();
tlacidlo.click();
// The pane's text is in place at the mark; the next frame shows it.
const cakaj = () => {
    if (performance.getEntriesByName("lexadra-konvertovane").length)
        requestAnimationFrame(() => hotovo(performance.now() - t0));
    else setTimeout(cakaj, 1);
};
cakaj();
"""


# The same restoring in a worker of its own, without the panes: what the module costs alone.
CAS_MODULU = """
const [text, hotovo] = arguments;
const w = new Worker("pracovnik.js", {type: "module"});
const volby = {diakritika: 4, velkost: 0, pripojit: 0, nahradit: false, pocet: 0, mobil: false, jazyk: 0};
let t0 = 0, kolo = 0;
const casy = [];
w.onmessage = (e) => {
    if (e.data.typ === "pripraveny") w.postMessage({id: 0, typ: "modely", jazyk: 0});
    if (e.data.id === undefined) return;
    if (e.data.id > 0) casy.push(performance.now() - t0);
    if (kolo === %d) { w.terminate(); hotovo(Math.min(...casy)); return; }
    t0 = performance.now();
    w.postMessage({id: ++kolo, typ: "konvertuj", zdroj: text, predch: "", volby, format: 5});
};
""" % KOLA


def Chromium(profil):
    m = webdriver.ChromeOptions()
    m.binary_location = "/usr/bin/chromium"
    for a in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--disable-dev-shm-usage", "--window-size=1280,900", "--user-data-dir=" + profil]:
        m.add_argument(a)
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=m)
    d.set_script_timeout(600)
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
    for e in d.find_elements(By.CSS_SELECTOR, "input, button, textarea"):
        if e.accessible_name == meno:
            return e
    raise LookupError(meno)


def Konverzia(d, text, kol=KOLA):
    d.execute_script("arguments[0].value = arguments[1]", Ovladac(d, "Zdrojový text"), text)
    casy = [d.execute_async_script(CAS_KONVERZIE, Ovladac(d, "Konvertovať"))
            for _ in range(kol)]
    return min(casy)


def main():
    tmp = tempfile.mkdtemp(prefix="lexadra-web-bench-")
    httpd = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(server.Obsluha, directory=str(STRANKA)))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    adresa = f"http://127.0.0.1:{httpd.server_address[1]}/"
    d = Chromium(os.path.join(tmp, "profil"))
    try:
        print("## The web page in headless Chromium")
        print()
        print("| measure | value | goal |")
        print("|---|---:|---:|")
        d.get(adresa)
        s, m = Znacky(d)
        print(f"| first visit: page interactive | {s:.0f} ms | |")
        print(f"| first visit: module ready | {m:.0f} ms | 1000 ms |")
        teple = []
        for _ in range(KOLA):
            d.get(adresa)
            teple.append(Znacky(d))
        print(f"| next visit: page interactive | {min(t[0] for t in teple):.0f} ms | |")
        print(f"| next visit: module ready | {min(t[1] for t in teple):.0f} ms | 1000 ms |")

        Ovladac(d, "prepísať konvertovaným textom").click()
        Ovladac(d, "väčší -> vacsi").click()
        mb = len(TEXT.encode()) / 1e6
        t = Konverzia(d, TEXT)
        print(f"| strip {mb:.1f} MB, best of {KOLA} | {t:.0f} ms ({mb / t * 1e3:.1f} MB/s) | 1000 ms |")

        Ovladac(d, "doplniť diakritiku").click()
        Ovladac(d, "slovenčina").click()
        t = Konverzia(d, "Zlty kon.\n", 1)
        print(f"| first restoring (sk.model fetched, checked, loaded) | {t:.0f} ms | |")
        mb = len(BEZ.encode()) / 1e6
        t = Konverzia(d, BEZ)
        print(f"| restore {mb:.1f} MB (sk), best of {KOLA} | {t:.0f} ms ({mb / t * 1e3:.2f} MB/s) | 3 MB/s |")
        t = d.execute_async_script(CAS_MODULU, BEZ)
        print(f"| the same in the worker alone, without the panes | {t:.0f} ms ({mb / t * 1e3:.2f} MB/s) | |")
    finally:
        d.quit()
        httpd.shutdown()
        shutil.rmtree(tmp, ignore_errors=True)

    wasm = (STRANKA / "lexadra.wasm").read_bytes()
    print(f"| lexadra.wasm | {len(wasm) / 1024:.0f} KiB ({len(gzip.compress(wasm, 9)) / 1024:.0f} KiB gzipped) | 1024 KiB |")
    js = sum((STRANKA / f).stat().st_size for f in os.listdir(STRANKA) if f.endswith(".js"))
    print(f"| the page's JavaScript, emscripten's glue included | {js / 1024:.0f} KiB | |")


if __name__ == "__main__":
    main()
