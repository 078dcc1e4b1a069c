"""The web page in headless Chromium, compared with lexadra-convert.

    /usr/bin/python3 tests/web/stranka_test.py BUILD_WEB LEXADRA_CONVERT

BUILD_WEB is the built page (scripts/web --build-only), LEXADRA_CONVERT the converter
whose output the page must match byte for byte. Controls are found by the accessible names
that the browser computes for them, as a screen reader hears them.
"""
import functools
import http.server
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.support.ui import WebDriverWait

KOREN = pathlib.Path(__file__).resolve().parents[2]
DATA = KOREN / "tests" / "data"
STRANKA = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else KOREN / "build-web"
CONVERT = pathlib.Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else KOREN / "build" / "lexadra-convert"
CAKANIE = 60  # seconds for anything the page does; the models take the longest

sys.path.insert(0, str(KOREN / "web"))
import server  # noqa: E402


# Hosts that Chromium reaches for its own services, whatever its switches say; no page of
# ours makes it ask them.
CHROMIUM = {"accounts.google.com", "update.googleapis.com", "content-autofill.googleapis.com"}


class TZaznam(server.Obsluha):
    """The page's server, also the browser's proxy for every request: it notes each URL that
    the browser asks for, the workers' included, and serves only its own origin."""
    poziadavky = []

    def Vlastna(self):
        povod = f"http://{self.server.server_address[0]}:{self.server.server_address[1]}"
        u = urllib.parse.urlsplit(self.path)
        url = self.path if u.scheme else povod + self.path
        TZaznam.poziadavky.append(url)
        if not url.startswith(povod + "/"):
            self.send_error(403)
            return False
        self.path = url[len(povod):]
        return True

    def do_GET(self):
        if self.Vlastna():
            super().do_GET()

    def do_HEAD(self):
        if self.Vlastna():
            super().do_HEAD()

    def do_CONNECT(self):
        TZaznam.poziadavky.append("https://" + self.path)
        self.send_error(403)

# The page's settings by their captions, and the same as lexadra-convert's options.
DIAKRITIKA = {"keep": "väčší -> väčší", "strip": "väčší -> vacsi", "marks": "väčší -> va:c~s~i'",
              "unmarks": "va:c~s~i' -> väčší", "restore": "doplniť diakritiku"}
JAZYK = {"sk": "slovenčina", "cs": "čeština", "auto": "rozpoznať automaticky"}
VELKOST = {"keep": "Zachovať", "upper": "VEĽKÉ PÍSMENÁ", "lower": "malé písmená",
           "title": "Prvé Písmená Slov Veľké"}

TEXT_SK = "Väčší kôň úpel.\n\n\n\nĎalší riadok: Žltá ruža, ľadová čaša.\n\nkoniec"
TEXT_MARKS = "va:c~s~i' ko^n\nZ~lta' r*uz~a\n"
TEXT_BEZ = "Zlty kon upel na lavici.\nMala som pekny den a vecer som citala knihu.\n"

# name, text, settings: diacritics, case, blank lines (None: not replaced), mobile, language
PRIPADY = [
    ("keep", TEXT_SK, ("keep", "keep", None, False, "auto")),
    ("strip", TEXT_SK, ("strip", "keep", None, False, "auto")),
    ("marks upper", TEXT_SK, ("marks", "upper", None, False, "auto")),
    ("unmarks", TEXT_MARKS, ("unmarks", "keep", None, False, "auto")),
    ("strip title blank 1", TEXT_SK, ("strip", "title", 1, False, "auto")),
    ("lower blank 0", TEXT_SK, ("keep", "lower", 0, False, "auto")),
    ("blank 3 no end", "a\n\nb", ("keep", "keep", 3, False, "auto")),
    ("mobile", TEXT_SK, ("strip", "keep", None, True, "auto")),
    ("restore sk", TEXT_BEZ, ("restore", "keep", None, False, "sk")),
    ("restore auto upper", TEXT_BEZ + "\nJe to pravda, co hovoris?\n", ("restore", "upper", 2, False, "auto")),
    ("other characters", "a\u00a0b\u2028c \U0001F600 d", ("strip", "keep", None, False, "auto")),
]


def Prevod(vstup, volby, *dalsie):
    diakritika, velkost, prazdne, mobil, jazyk = volby
    prikaz = [str(CONVERT), "-e", "utf-8", "--eol=lf", "-d", diakritika, "-c", velkost, *dalsie]
    # The language and the models are options of restoring alone.
    if diakritika == "restore":
        prikaz += ["--language=" + jazyk, "--models=" + str(STRANKA)]
    if prazdne is not None:
        prikaz.append(f"--blank-lines={prazdne}")
    if mobil:
        prikaz.append("--mobile")
    return subprocess.run(prikaz, input=vstup, capture_output=True, check=True).stdout


class Stranka(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="lexadra-web-")
        cls.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(TZaznam, directory=str(STRANKA)))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        proxy = f"127.0.0.1:{cls.server.server_address[1]}"
        cls.adresa = f"http://{proxy}/"
        cls.stiahnute = os.path.join(cls.tmp, "stiahnute")
        os.mkdir(cls.stiahnute)
        m = webdriver.ChromeOptions()
        m.binary_location = "/usr/bin/chromium"
        for a in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  # nothing of Chromium's own on the wire, so that every request seen is the page's
                  "--disable-extensions", "--disable-default-apps", "--disable-domain-reliability",
                  "--no-pings", "--disable-client-side-phishing-detection",
                  "--safebrowsing-disable-auto-update", "--metrics-recording-only",
                  "--disable-component-extensions-with-background-pages", "--allow-browser-signin=false",
                  "--disable-features=AutofillServerCommunication,OptimizationHints,Translate,"
                  "MediaRouter,InterestFeedContentSuggestions,PrivacySandboxSettings4",
                  "--disable-dev-shm-usage", "--window-size=1280,900",
                  "--proxy-server=http://" + proxy, "--proxy-bypass-list=<-loopback>",
                  "--user-data-dir=" + os.path.join(cls.tmp, "profil")]:
            m.add_argument(a)
        m.add_experimental_option("prefs", {"download.default_directory": cls.stiahnute,
                                            "download.prompt_for_download": False,
                                            # no preconnection to the search engine
                                            "net.network_prediction_options": 2})
        cls.d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=m)
        cls.d.execute_cdp_cmd("Browser.setDownloadBehavior",
                              {"behavior": "allow", "downloadPath": cls.stiahnute})
        # What Chromium fetched for itself as it started (its updater's check) is not the page's.
        del TZaznam.poziadavky[:]

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.d.execute_script("localStorage.clear()")
        self.d.get(self.adresa)
        WebDriverWait(self.d, CAKANIE).until(
            lambda d: d.execute_script("return document.body.dataset.pripravena === '1'"))
        self.ovladace = None

    def O(self, meno):
        """The control whose accessible name is `meno`."""
        if self.ovladace is None:
            self.ovladace = {}
            for e in self.d.find_elements(By.CSS_SELECTOR, "input, button, textarea, select"):
                self.ovladace.setdefault(e.accessible_name, e)
        return self.ovladace[meno]

    def Vyber(self, meno):
        e = self.O(meno)
        if not e.is_selected():
            e.click()

    def Nastav(self, volby, pripojit=False):
        diakritika, velkost, prazdne, mobil, jazyk = volby
        self.Vyber(DIAKRITIKA[diakritika])
        if diakritika == "restore":
            self.Vyber(JAZYK[jazyk])
        self.Vyber(VELKOST[velkost])
        self.Vyber("pripojiť konvertovaný text" if pripojit else "prepísať konvertovaným textom")
        nahradit = self.O("Prázdne riadky nahradiť")
        if nahradit.is_selected() != (prazdne is not None):
            nahradit.click()
        if prazdne is not None:
            pocet = self.O("prázdnymi riadkami")
            pocet.clear()
            pocet.send_keys(str(prazdne), Keys.TAB)
        if self.O("TextPreviesťNaFormátMobil").is_selected() != mobil:
            self.O("TextPreviesťNaFormátMobil").click()

    def Vloz(self, text):
        # As a paste puts it: at once, with the events that typing gives.
        self.d.execute_script(
            "arguments[0].value = arguments[1];"
            "arguments[0].dispatchEvent(new Event('input', {bubbles: true}));",
            self.O("Zdrojový text"), text)

    def Vysledok(self):
        return self.O("Konvertovaný text").get_property("value")

    def Konvertuj(self):
        self.d.execute_script("arguments[0].value = '\\u0000'", self.O("Konvertovaný text"))
        self.O("Konvertovať").click()
        WebDriverWait(self.d, CAKANIE).until(lambda d: self.Vysledok() != "\0")
        return self.Vysledok()

    def test_texty_ako_lexadra_convert(self):
        for nazov, text, volby in PRIPADY:
            with self.subTest(nazov):
                self.Nastav(volby)
                self.Vloz(text)
                ocakavane = Prevod(text.encode(), volby).decode()
                self.assertEqual(self.Konvertuj(), ocakavane)

    def test_pripojenie_a_ctrl_enter(self):
        volby = ("strip", "keep", None, False, "auto")
        self.Nastav(volby, pripojit=True)
        self.Vloz("prvý\n")
        self.Konvertuj()
        self.O("Zdrojový text").click()
        self.Vloz("druhý\n")
        predch = self.Vysledok()
        self.O("Zdrojový text").send_keys(Keys.CONTROL, Keys.ENTER)
        WebDriverWait(self.d, CAKANIE).until(lambda d: self.Vysledok() != predch)
        with tempfile.NamedTemporaryFile("wb", suffix=".txt") as f:
            f.write(predch.encode())
            f.flush()
            ocakavane = Prevod("druhý\n".encode(), volby, "--append=" + f.name).decode()
        self.assertEqual(self.Vysledok(), ocakavane)
        # The settings stay for the next visit.
        self.d.refresh()
        self.ovladace = None
        self.assertTrue(self.O("pripojiť konvertovaný text").is_selected())
        self.assertTrue(self.O("väčší -> vacsi").is_selected())

    def Otvor(self, cesta):
        stav = self.d.find_element(By.ID, "stav")
        self.d.execute_script("arguments[0].textContent = ''", stav)
        self.d.find_element(By.ID, "subor").send_keys(str(cesta))
        WebDriverWait(self.d, CAKANIE).until(lambda d: stav.text.startswith(cesta.name))

    def Ulozene(self, meno):
        cesta = pathlib.Path(self.stiahnute) / meno
        WebDriverWait(self.d, CAKANIE).until(lambda d: cesta.exists() and cesta.stat().st_size > 0)
        time.sleep(0.2)  # Chromium renames the finished download into place
        bajty = cesta.read_bytes()
        cesta.unlink()
        return bajty

    def test_otvorit_a_ulozit(self):
        for meno, diakritika in [("web_win1250.txt", "keep"), ("web_win1250.txt", "strip"),
                                 ("utf8_lf.txt", "keep"), ("utf8_lf.txt", "strip")]:
            with self.subTest(meno + " " + diakritika):
                self.Nastav((diakritika, "keep", None, False, "auto"))
                self.Otvor(DATA / meno)
                self.Konvertuj()
                self.O("Uložiť").click()
                ulozene = self.Ulozene(meno)
                ocakavane = subprocess.run([str(CONVERT), "-d", diakritika, str(DATA / meno)],
                                           capture_output=True, check=True).stdout
                self.assertEqual(ulozene, ocakavane)
                if diakritika == "keep":
                    self.assertEqual(ulozene, (DATA / meno).read_bytes())

    def test_ctrl_z_a_nulove_bajty(self):
        # Ctrl+Z ends a Windows-1250 text, with a word of what is left out; in UTF-8 it is a
        # character of the text. NUL bytes say that the file is likely no text.
        pripady = [
            ("ctrlz-utf8.txt", b"\xc5\xbe\nabc\n\x1adef\n", "ž\nabc\n\x1adef\n", ""),
            ("ctrlz-cp1250.txt", b"\x8eaba\r\n\x1adef\r\n", "Žaba\n",
             ": Text sa končí znakom Ctrl+Z po 6 bajtoch; 5 bajtov za ním sa nezobrazuje."),
            ("nulove.txt", b"a\x00b\r\n", "a\x00b\n",
             ": Súbor obsahuje nulové bajty, asi to nie je text."),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for meno, bajty, text, poznamka in pripady:
                with self.subTest(meno):
                    cesta = pathlib.Path(tmp) / meno
                    cesta.write_bytes(bajty)
                    self.Otvor(cesta)
                    self.assertEqual(self.O("Zdrojový text").get_property("value"), text)
                    stav = self.d.find_element(By.ID, "stav").text
                    self.assertEqual(stav[len(meno):].replace(" (UTF-8)", ""), poznamka)

    def test_otazka_pred_stratou_znakov(self):
        self.Nastav(("keep", "keep", None, False, "auto"))
        self.Vloz("ruský znak: ж\n")
        self.Konvertuj()
        Select(self.O("Uložiť ako")).select_by_visible_text("Textové súbory (*.txt)")
        self.O("Uložiť").click()
        WebDriverWait(self.d, CAKANIE).until(lambda d: d.find_element(By.ID, "otazka").is_displayed())
        self.ovladace = None
        self.O("Áno").click()
        self.assertEqual(self.Ulozene("konvertovany.txt"), "ruský znak: ж\n".encode())

    def test_neiste_slovo(self):
        volby = ("restore", "keep", None, False, "sk")
        self.Nastav(volby)
        text = "Zlty kon upel na lavici. Mala som pekny den.\nTo je ich vec a nie moja.\n"
        with tempfile.TemporaryDirectory() as tmp:
            zoznam = os.path.join(tmp, "neiste.tsv")
            ocakavane = Prevod(text.encode(), volby, "--doubtful=" + zoznam).decode()
            neiste = [r.split("\t") for r in pathlib.Path(zoznam).read_text("utf-8").splitlines()]
        self.assertTrue(neiste, "the text must hold a doubtful word")
        riadok, stlpec, zvolene, ine = int(neiste[0][0]), int(neiste[0][1]), neiste[0][2], neiste[0][3:]
        self.Vloz(text)
        self.assertEqual(self.Konvertuj(), ocakavane)
        vysledok = self.O("Konvertovaný text")
        vysledok.click()
        vysledok.send_keys(Keys.HOME, Keys.F8)
        zaciatok = sum(len(r) + 1 for r in ocakavane.split("\n")[:riadok - 1]) + stlpec - 1
        self.assertEqual(self.d.execute_script(
            "return [arguments[0].selectionStart, arguments[0].selectionEnd]", vysledok),
            [zaciatok, zaciatok + len(zvolene)])
        vysledok.send_keys(Keys.SHIFT, Keys.F10)
        polozky = self.d.find_elements(By.CSS_SELECTOR, "[role=menuitem]")
        self.assertEqual([p.accessible_name for p in polozky], ine)
        self.d.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.Vysledok(),
                         ocakavane[:zaciatok] + ine[0] + ocakavane[zaciatok + len(zvolene):])
        self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "[role=menuitem]"), [])

    def test_zz_ziadna_poziadavka_mimo_stranky(self):
        # Runs last: by then every other test has had its requests recorded.
        self.Nastav(("restore", "keep", None, False, "auto"))
        self.Vloz("Zlty kon\n")
        self.Konvertuj()
        self.assertIn(self.adresa + "cs.model", TZaznam.poziadavky)  # the worker's are seen too
        for url in TZaznam.poziadavky:
            if urllib.parse.urlsplit(url).hostname not in CHROMIUM:
                self.assertTrue(url.startswith(self.adresa), url)
        # The page's policy forbids any other origin.
        porusenie = self.d.execute_async_script("""
            const hotovo = arguments[0];
            document.addEventListener("securitypolicyviolation",
                (e) => hotovo(e.effectiveDirective), {once: true});
            fetch("http://example.com/").catch(() => {});""")
        self.assertEqual(porusenie, "connect-src")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
