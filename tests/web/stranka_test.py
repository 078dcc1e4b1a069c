"""The web page in headless Chromium, compared with lexadra-convert.

    /usr/bin/python3 tests/web/stranka_test.py BUILD_WEB LEXADRA_CONVERT

BUILD_WEB is the built page (scripts/web --build-only), LEXADRA_CONVERT the converter
whose output the page must match byte for byte (its models beside it). Controls are found
by the accessible names that the browser computes for them, as a screen reader hears them;
text goes into a pane as a paste puts it, and the panes' whole texts, of which the screen
shows only the part in view, are read through the page's `lexadra` object.
"""
import base64
import json
import functools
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
    the browser asks for, the workers' included, and serves only its own origin. With
    `pomaly` it sends the models at 1 MB/s, as a slow network does."""
    poziadavky = []
    odpovede = []  # (path, status) of each answer
    pomaly = False

    def send_response(self, kod, sprava=None):
        TZaznam.odpovede.append((urllib.parse.urlsplit(self.path).path, kod))
        super().send_response(kod, sprava)

    def copyfile(self, zdroj, ciel):
        if not (TZaznam.pomaly and self.path.endswith(".model.gz")):
            return super().copyfile(zdroj, ciel)
        while kus := zdroj.read(1 << 16):
            ciel.write(kus)
            time.sleep(0.064)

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
DIAKRITIKA = {"keep": "ponechať", "strip": "odstrániť", "marks": "zapísať značkami",
              "unmarks": "značky späť na diakritiku", "restore": "doplniť diakritiku"}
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
        prikaz += ["--language=" + jazyk, "--models=" + str(CONVERT.parent)]
    if prazdne is not None:
        prikaz.append(f"--blank-lines={prazdne}")
    if mobil:
        prikaz.append("--mobile")
    return subprocess.run(prikaz, input=vstup, capture_output=True, check=True).stdout


class TStranka(unittest.TestCase):
    """What the tests of the page share: a server, a browser of its own, the page's controls."""
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="lexadra-web-")
        cls.server = server.Server(("127.0.0.1", 0), functools.partial(TZaznam, directory=str(STRANKA)))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        proxy = f"127.0.0.1:{cls.server.server_address[1]}"
        cls.adresa = f"http://{proxy}/"
        cls.stiahnute = os.path.join(cls.tmp, "stiahnute")
        os.mkdir(cls.stiahnute)
        m = webdriver.ChromeOptions()
        m.binary_location = "/usr/bin/chromium"
        for a in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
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
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            m.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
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

    def Nacitaj(self):
        self.d.get(self.adresa)
        WebDriverWait(self.d, CAKANIE).until(
            lambda d: d.execute_script("return document.body.dataset.pripravena === '1'"))
        self.ovladace = None

    def O(self, meno):
        """The control whose accessible name is `meno`."""
        if self.ovladace is None:
            self.ovladace = {}
            for e in self.d.find_elements(By.CSS_SELECTOR, "input, button, select, [role=textbox]"):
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
        if self.O("Formát pre mobil").is_selected() != mobil:
            self.O("Formát pre mobil").click()

    def Vloz(self, text, meno="Zdrojový text"):
        """Pastes `text` over the whole of a pane, as Ctrl+A and a paste do."""
        pole = self.O(meno)
        pole.click()
        pole.send_keys(Keys.CONTROL, "a")
        self.d.execute_script("""
            const dt = new DataTransfer();
            dt.setData("text/plain", arguments[1]);
            arguments[0].dispatchEvent(new ClipboardEvent("paste",
                {clipboardData: dt, bubbles: true, cancelable: true}));""", pole, text)

    def Vysledok(self):
        return self.d.execute_script("return lexadra.Vysledok()")

    def Stav(self):
        return self.d.find_element(By.ID, "stav").text

    def Konvertuj(self, prikaz=None):
        """Konvertovať (or `prikaz`), then the result pane's text once it is there."""
        pred = self.d.execute_script(
            "return performance.getEntriesByName('lexadra-konvertovane').length")
        (prikaz or self.O("Konvertovať").click)()
        WebDriverWait(self.d, CAKANIE).until(lambda d: d.execute_script(
            "return performance.getEntriesByName('lexadra-konvertovane').length") > pred)
        return self.Vysledok()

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


class Stranka(TStranka):
    def setUp(self):
        self.d.set_script_timeout(CAKANIE)
        self.d.execute_script("localStorage.clear()")
        self.d.execute_async_script("""
            const hotovo = arguments[0];
            const r = indexedDB.deleteDatabase("lexadra");
            r.onsuccess = r.onerror = r.onblocked = () => hotovo();""")
        self.Nacitaj()

    def Otazka(self):
        """The question box once it shows, and its buttons by their captions."""
        otazka = self.d.find_element(By.ID, "otazka")
        WebDriverWait(self.d, CAKANIE).until(lambda d: otazka.is_displayed())
        self.ovladace = None  # the page's controls, no longer behind the question
        return otazka, {b.text: b for b in otazka.find_elements(By.TAG_NAME, "button")}

    def test_prvy_konvertovat_odstrani(self):
        # A newcomer's first Konvertovať does something: it strips the diacritics.
        self.assertTrue(self.O("odstrániť").is_selected())
        self.Vloz(TEXT_SK)
        self.assertEqual(self.Konvertuj(), Prevod(TEXT_SK.encode(), ("strip", "keep", None, False, "auto")).decode())
        self.assertIn("Hotovo", self.Stav())

    def test_ziadne_posuvanie_do_strany(self):
        # From 320 px on nothing is wider than the screen; a phone held sideways leaves the
        # source pane room for a few lines.
        try:
            for sirka, vyska, mobil in [(1280, 800, False), (700, 700, False), (390, 844, True),
                                        (844, 390, True), (320, 640, True)]:
                with self.subTest(f"{sirka}x{vyska}"):
                    self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": sirka, "height": vyska, "deviceScaleFactor": 1, "mobile": mobil})
                    self.Nacitaj()
                    sirky = self.d.execute_script(
                        "return [document.documentElement.scrollWidth, innerWidth]")
                    self.assertLessEqual(sirky[0], sirky[1])
                    zdroj = self.d.find_element(By.ID, "zdroj").rect
                    self.assertGreaterEqual(zdroj["height"], 150)
                    self.assertLessEqual(zdroj["y"] + 150, vyska)
        finally:
            self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_texty_ako_lexadra_convert(self):
        for nazov, text, volby in PRIPADY:
            with self.subTest(nazov):
                self.Nastav(volby)
                self.Vloz(text)
                ocakavane = Prevod(text.encode(), volby).decode()
                self.assertEqual(self.Konvertuj(), ocakavane)

    def test_pripojenie_a_ctrl_enter(self):
        # A newcomer's page replaces the result; append is a choice.
        self.assertTrue(self.O("prepísať konvertovaným textom").is_selected())
        volby = ("strip", "keep", None, False, "auto")
        self.Nastav(volby, pripojit=True)
        self.Vloz("prvý\n")
        self.Konvertuj()
        self.Vloz("druhý\n")
        predch = self.Vysledok()
        self.Konvertuj(lambda: self.O("Zdrojový text").send_keys(Keys.CONTROL, Keys.ENTER))
        with tempfile.NamedTemporaryFile("wb", suffix=".txt") as f:
            f.write(predch.encode())
            f.flush()
            ocakavane = Prevod("druhý\n".encode(), volby, "--append=" + f.name).decode()
        self.assertEqual(self.Vysledok(), ocakavane)
        # The settings stay for the next visit.
        self.Nacitaj()
        self.assertTrue(self.O("pripojiť konvertovaný text").is_selected())
        self.assertTrue(self.O("odstrániť").is_selected())

    def test_otvorit_a_ulozit(self):
        for meno, diakritika in [("web_win1250.txt", "keep"), ("web_win1250.txt", "strip"),
                                 ("utf8_lf.txt", "keep"), ("utf8_lf.txt", "strip")]:
            with self.subTest(meno + " " + diakritika):
                self.Nastav((diakritika, "keep", None, False, "auto"))
                self.Otvor(DATA / meno)
                self.Konvertuj()
                self.O("Uložiť").click()
                # Named after the source, never as the source.
                ulozene = self.Ulozene(meno.replace(".txt", "-konvertovany.txt"))
                ocakavane = subprocess.run([str(CONVERT), "-d", diakritika, str(DATA / meno)],
                                           capture_output=True, check=True).stdout
                self.assertEqual(ulozene, ocakavane)
                if diakritika == "keep":
                    self.assertEqual(ulozene, (DATA / meno).read_bytes())

    def test_pretiahnuty_subor(self):
        # A file dropped onto the page opens as through Otvoriť: the same bytes come back.
        meno = "web_win1250.txt"
        self.Nastav(("keep", "keep", None, False, "auto"))
        self.d.execute_script("""
            const bajty = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
            const dt = new DataTransfer();
            dt.items.add(new File([bajty], arguments[1], {type: "text/plain"}));
            document.querySelector(".vysledok").dispatchEvent(
                new DragEvent("drop", {dataTransfer: dt, bubbles: true, cancelable: true}));""",
            base64.b64encode((DATA / meno).read_bytes()).decode(), meno)
        WebDriverWait(self.d, CAKANIE).until(lambda d: self.Stav().startswith(meno))
        self.assertEqual(self.Stav(), meno + " (Windows-1250)")
        self.Konvertuj()
        self.O("Uložiť").click()
        self.assertEqual(self.Ulozene("web_win1250-konvertovany.txt"), (DATA / meno).read_bytes())

    def test_prazdne_panely(self):
        # Nothing to convert or to save is said, not silently done.
        self.O("Konvertovať").click()
        self.assertIn("Zdrojový text je prázdny", self.Stav())
        self.O("Uložiť").click()
        self.assertIn("nie je čo uložiť", self.Stav())
        self.assertEqual(os.listdir(self.stiahnute), [])

    def test_dlhy_riadok(self):
        # The mobile format's single line of over 500,000 characters shows unwrapped (the
        # browser would lay it out whole) and the pane says so; a short result wraps again.
        nadpis = self.d.find_element(By.ID, "vysledok-nadpis")
        zalamuje = lambda: "cm-lineWrapping" in self.d.find_element(
            By.CSS_SELECTOR, "#vysledok .cm-content").get_attribute("class")
        text = TEXT_BEZ * (700000 // len(TEXT_BEZ))  # the line loses its spaces
        volby = ("strip", "keep", None, True, "auto")
        self.Nastav(volby)
        self.Vloz(text)
        self.assertEqual(self.Konvertuj(), Prevod(text.encode(), volby).decode())
        self.assertFalse(zalamuje())
        self.assertEqual(nadpis.text, "Konvertovaný text: dlhý riadok sa zobrazuje bez zalomenia")
        self.Vloz("Krátky text.\n")
        self.Konvertuj()
        self.assertTrue(zalamuje())
        self.assertEqual(nadpis.text, "Konvertovaný text")

    def test_zrusenie(self):
        # A long conversion shows its progress, a progress bar with a live status, and
        # Zrušiť stops it; the next one shows its progress again and converts.
        priebeh = self.d.find_element(By.ID, "priebeh")
        zrusit = self.d.find_element(By.ID, "zrusit")
        volby = ("restore", "keep", None, False, "auto")
        self.Nastav(volby)
        self.Vloz("Zlty kon\n")
        self.Konvertuj()  # the models are in
        self.Vloz(TEXT_BEZ * 80000)
        self.O("Konvertovať").click()
        WebDriverWait(self.d, CAKANIE).until(lambda d: priebeh.is_displayed())
        self.assertEqual(self.d.find_element(By.ID, "priebeh-lista").aria_role, "progressbar")
        self.assertEqual(self.d.find_element(By.ID, "priebeh-text").aria_role, "status")
        zrusit.click()
        WebDriverWait(self.d, CAKANIE).until(lambda d: not priebeh.is_displayed())
        self.assertEqual(self.Stav(), "Zrušené.")
        self.assertEqual(self.Vysledok(), Prevod(b"Zlty kon\n", volby).decode())
        self.O("Konvertovať").click()
        WebDriverWait(self.d, CAKANIE).until(lambda d: priebeh.is_displayed())
        WebDriverWait(self.d, CAKANIE).until(lambda d: not priebeh.is_displayed())
        self.assertTrue(self.Stav().startswith("Hotovo."), self.Stav())

    def test_poznamky_pri_otvoreni(self):
        # Ctrl+Z ends a Windows-1250 text, with a word of what is left out; in UTF-8 it is a
        # character of the text. A file that is no text (NUL bytes, an image) opens only when
        # the user wants it anyway; bytes that look like damaged UTF-8 say why they were read
        # as Windows-1250.
        png = (KOREN / "data" / "icons" / "lexadra-32.png").read_bytes()
        utf8 = "Žltá ruža, ľadová čaša.\n".encode() * 3
        pripady = [
            ("ctrlz-utf8.txt", b"\xc5\xbe\nabc\n\x1adef\n", False, "ž\nabc\n\x1adef\n", ""),
            ("ctrlz-cp1250.txt", b"\x8eaba\r\n\x1adef\r\n", False, "Žaba\n",
             ": Text sa končí znakom Ctrl+Z po 6 bajtoch; 5 bajtov za ním sa nezobrazuje."),
            ("nulove.txt", b"a\x00b\r\n", True, "a\x00b\n",
             ": Súbor obsahuje nulové bajty, asi to nie je text."),
            ("obrazok.png", png, True, None, None),
            ("poskodene.txt", utf8 + b"chyba \xe8 tu\n", False, (utf8 + b"chyba \xe8 tu\n").decode("cp1250"),
             ": Súbor nie je platný text v UTF-8 (niektoré jeho bajty v UTF-8 nič neznamenajú), "
             "preto sa načítal ako Windows-1250."),
            ("win1250.txt", "Žltý kôň úpel.\n".encode("cp1250"), False, "Žltý kôň úpel.\n", ""),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for meno, bajty, binarny, text, poznamka in pripady:
                with self.subTest(meno):
                    self.Vloz("predtým")
                    cesta = pathlib.Path(tmp) / meno
                    cesta.write_bytes(bajty)
                    self.d.find_element(By.ID, "subor").send_keys(str(cesta))
                    if binarny:
                        otazka, tlacidla = self.Otazka()
                        self.assertIn("nie je text: je to asi obrázok alebo iný binárny súbor",
                                      otazka.text)
                        self.assertEqual(self.d.switch_to.active_element.text, "Zrušiť")
                        (tlacidla["Otvoriť aj tak"] if text is not None else tlacidla["Zrušiť"]).click()
                    if text is None:
                        WebDriverWait(self.d, CAKANIE).until(lambda d: self.Stav().startswith(meno))
                        self.assertEqual(self.Stav(), meno + ": nie je text, neotvoril sa.")
                        self.assertEqual(self.d.execute_script("return lexadra.Zdroj()"), "predtým")
                        continue
                    WebDriverWait(self.d, CAKANIE).until(lambda d: self.Stav().startswith(meno))
                    self.assertEqual(self.d.execute_script("return lexadra.Zdroj()"), text)
                    stav = self.Stav()[len(meno):]
                    for kodovanie in (" (UTF-8)", " (Windows-1250)"):
                        stav = stav.replace(kodovanie, "")
                    self.assertEqual(stav, poznamka)

    def test_otvorenie_sa_da_vratit(self):
        # Opening replaces the source as one edit: undo brings back the text and its format
        # (a paste is UTF-8 with LF ends), redo the file.
        self.Nastav(("keep", "keep", None, False, "auto"))
        self.Vloz("môj text\n")
        self.Otvor(DATA / "web_win1250.txt")
        subor = self.d.execute_script("return lexadra.Zdroj()")
        pole = self.O("Zdrojový text")
        pole.send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.d.execute_script("return lexadra.Zdroj()"), "môj text\n")
        self.Konvertuj()
        self.O("Uložiť").click()
        self.assertEqual(self.Ulozene("konvertovany.txt"), "môj text\n".encode())
        pole.send_keys(Keys.CONTROL, "y")
        self.assertEqual(self.d.execute_script("return lexadra.Zdroj()"), subor)
        self.Konvertuj()
        self.O("Uložiť").click()
        self.assertEqual(self.Ulozene("web_win1250-konvertovany.txt"), (DATA / "web_win1250.txt").read_bytes())

    def test_otazka_pred_stratou_znakov(self):
        self.Nastav(("keep", "keep", None, False, "auto"))
        self.Vloz("ruský znak: ж\n")
        self.Konvertuj()
        Select(self.O("Uložiť ako")).select_by_visible_text("Windows-1250 (staršie programy vo Windows)")
        self.O("Uložiť").click()
        otazka, tlacidla = self.Otazka()
        self.assertEqual(otazka.accessible_name, self.d.find_element(By.ID, "otazka-text").text)
        self.assertEqual(self.d.switch_to.active_element.text, "Áno")  # UTF-8 loses nothing
        # Cancelled, it says so, not what an earlier save said.
        tlacidla["Zrušiť"].click()
        WebDriverWait(self.d, CAKANIE).until(lambda d: self.Stav() == "Ukladanie je zrušené.")
        self.O("Uložiť").click()
        self.Otazka()[1]["Áno"].click()
        self.assertEqual(self.Ulozene("konvertovany.txt"), "ruský znak: ж\n".encode())

    def test_ine_kodovanie_zachova_konce_riadkov(self):
        # A UTF-8 file with LF ends saved as Windows-1250 keeps its LF ends, and back.
        for meno, kodovanie in [("utf8_lf.txt", "Windows-1250 (staršie programy vo Windows)"),
                                ("win1250_lf.txt", "UTF-8")]:
            with self.subTest(meno):
                self.Nastav(("keep", "keep", None, False, "auto"))
                self.Otvor(DATA / meno)
                text = self.d.execute_script("return lexadra.Zdroj()")
                self.Konvertuj()
                Select(self.O("Uložiť ako")).select_by_visible_text(kodovanie)
                self.O("Uložiť").click()
                ocakavane = text.encode("utf-8" if kodovanie == "UTF-8" else "cp1250")
                self.assertEqual(self.Ulozene(meno.replace(".txt", "-konvertovany.txt")), ocakavane)

    def Neiste(self):
        return self.d.execute_script("return lexadra.Neiste()")

    def Polozky(self):
        return [p.accessible_name for p in self.d.find_elements(By.CSS_SELECTOR, "[role=menuitem]")]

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
        znacky = self.Neiste()
        self.assertEqual(len(znacky), len(neiste))
        zaciatok = sum(len(r) + 1 for r in ocakavane.split("\n")[:riadok - 1]) + stlpec - 1
        self.assertEqual(znacky[0], [zaciatok, len(zvolene), ine])
        self.assertEqual(self.Stav(), f"Hotovo. Neistých slov: {len(neiste)}.")

        # A screen reader reaches each mark in the pane with its word and its forms.
        strom = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        uzly = {n["nodeId"]: n for n in strom}
        text = lambda n: n.get("name", {}).get("value") or "".join(text(uzly[c]) for c in n.get("childIds", []))
        popisy = [(text(n), n.get("description", {}).get("value"))
                  for n in strom if n.get("role", {}).get("value") == "mark"]
        self.assertIn((zvolene, "neisté slovo, iné tvary: " + ", ".join(ine)), popisy)

        # F8 selects the first and says which word it is and its forms.
        vysledok = self.O("Konvertovaný text")
        vysledok.click()
        vysledok.send_keys(Keys.CONTROL, Keys.HOME)
        vysledok.send_keys(Keys.F8)
        self.assertEqual(self.d.execute_script("return lexadra.Vyber()"),
                         [zaciatok, zaciatok + len(zvolene)])
        oznam = self.d.find_element(By.ID, "oznam")
        WebDriverWait(self.d, CAKANIE).until(lambda d: oznam.get_attribute("textContent"))
        self.assertEqual(oznam.get_attribute("aria-live"), "assertive")
        self.assertEqual(oznam.get_attribute("textContent"),
                         f"Neisté slovo 1 z {len(neiste)}: {zvolene}. Iné tvary: {', '.join(ine)}.")

        # Its other forms, then "ponechať"; Tab keeps the focus in the menu; the first form
        # goes in, and the status counts one doubtful word less.
        self.d.switch_to.active_element.send_keys(Keys.SHIFT, Keys.F10)
        self.assertEqual(self.Polozky(), ine + ["ponechať"])
        for klavesy, polozka in [((Keys.TAB,), 1), ((Keys.SHIFT, Keys.TAB), 0), ((Keys.SHIFT, Keys.TAB), len(ine))]:
            self.d.switch_to.active_element.send_keys(*klavesy)
            self.assertEqual(self.d.switch_to.active_element.accessible_name, (ine + ["ponechať"])[polozka])
        self.d.switch_to.active_element.send_keys(Keys.HOME, Keys.ENTER)
        vybrane = ocakavane[:zaciatok] + ine[0] + ocakavane[zaciatok + len(zvolene):]
        self.assertEqual(self.Vysledok(), vybrane)
        self.assertEqual(self.Polozky(), [])
        self.assertEqual(self.Neiste(), znacky[1:])
        self.assertEqual(self.Stav(), f"Hotovo. Neistých slov: {len(neiste) - 1}." if len(neiste) > 1 else "Hotovo.")

        # Undo takes the form back with its line, redo puts it in again without.
        aktivne = self.d.switch_to.active_element
        aktivne.send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.Vysledok(), ocakavane)
        self.assertEqual(self.Neiste(), znacky)
        aktivne.send_keys(Keys.CONTROL, "y")
        self.assertEqual(self.Vysledok(), vybrane)
        self.assertEqual(self.Neiste(), znacky[1:])
        aktivne.send_keys(Keys.CONTROL, "z")

        # "ponechať" keeps the word and takes its line; undo brings the line back.
        aktivne.send_keys(Keys.CONTROL, Keys.HOME)
        aktivne.send_keys(Keys.F8)
        aktivne.send_keys(Keys.SHIFT, Keys.F10)
        self.d.switch_to.active_element.send_keys(Keys.END, Keys.ENTER)
        self.assertEqual(self.Vysledok(), ocakavane)
        self.assertEqual(self.Neiste(), znacky[1:])
        self.d.switch_to.active_element.send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.Neiste(), znacky)

    def PocetZapamatanych(self):
        return self.d.find_element(By.ID, "lexikon-pocet").text

    def test_zapamatane_tvary(self):
        # A form chosen for a doubtful word is kept in the browser: after a reload restoring
        # gives it by itself, as lexadra-convert does with the lexicon that the page exports.
        volby = ("restore", "keep", None, False, "sk")
        text = "Zlty kon upel na lavici. Mala som pekny den.\nTo je ich vec a nie moja.\n"
        with tempfile.TemporaryDirectory() as tmp:
            zoznam = os.path.join(tmp, "neiste.tsv")
            ocakavane = Prevod(text.encode(), volby, "--doubtful=" + zoznam).decode()
            neiste = [r.split("\t") for r in pathlib.Path(zoznam).read_text("utf-8").splitlines()]
        riadok, stlpec, zvolene, ine = int(neiste[0][0]), int(neiste[0][1]), neiste[0][2], neiste[0][3:]
        zaciatok = sum(len(r) + 1 for r in ocakavane.split("\n")[:riadok - 1]) + stlpec - 1
        vybrane = ocakavane[:zaciatok] + ine[0] + ocakavane[zaciatok + len(zvolene):]
        # The count comes from the page's worker once it has read its storage.
        WebDriverWait(self.d, CAKANIE).until(
            lambda d: self.PocetZapamatanych() == "Zapamätané tvary slov: 0")
        self.Nastav(volby)
        self.Vloz(text)
        self.assertEqual(self.Konvertuj(), ocakavane)
        vysledok = self.O("Konvertovaný text")
        vysledok.click()
        vysledok.send_keys(Keys.CONTROL, Keys.HOME)
        vysledok.send_keys(Keys.F8)
        self.d.switch_to.active_element.send_keys(Keys.SHIFT, Keys.F10)
        self.d.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.Vysledok(), vybrane)
        WebDriverWait(self.d, CAKANIE).until(
            lambda d: self.PocetZapamatanych() == "Zapamätané tvary slov: 1")

        self.Nacitaj()
        WebDriverWait(self.d, CAKANIE).until(lambda d: self.PocetZapamatanych() == "Zapamätané tvary slov: 1")
        self.Vloz(text)
        po = self.Konvertuj()
        self.assertEqual(po[zaciatok:zaciatok + len(ine[0])], ine[0])
        self.O("Exportovať do súboru").click()
        lexikon = self.Ulozene("lexadra-lexikon.txt")
        self.assertTrue(lexikon.decode().endswith("\t" + ine[0] + "\n"), lexikon)
        self.assertEqual(lexikon.count(b"\n"), 1)
        with tempfile.TemporaryDirectory() as tmp:
            subor = pathlib.Path(tmp) / "lexadra-lexikon.txt"
            subor.write_bytes(lexikon)
            zoznam = os.path.join(tmp, "neiste.tsv")
            self.assertEqual(po, Prevod(text.encode(), volby, "--lexicon=" + str(subor),
                                        "--doubtful=" + zoznam).decode())
            neiste = pathlib.Path(zoznam).read_text("utf-8").splitlines()
            self.assertEqual(len(self.Neiste()), len(neiste))

            # Forgotten after a question, the model's form comes back; imported, the choice.
            self.O("Zabudnúť zapamätané tvary").click()
            otazka, tlacidla = self.Otazka()
            self.assertTrue(otazka.accessible_name.startswith("Zabudnúť všetky zapamätané tvary slov (1)?"))
            self.assertEqual(self.d.switch_to.active_element.text, "Nie")  # the safe answer
            tlacidla["Áno"].click()
            WebDriverWait(self.d, CAKANIE).until(
                lambda d: self.PocetZapamatanych() == "Zapamätané tvary slov: 0")
            self.assertEqual(self.Konvertuj(), ocakavane)
            subor.write_bytes(lexikon + b"zly riadok\n")
            self.d.find_element(By.ID, "lexikon-subor").send_keys(str(subor))
            WebDriverWait(self.d, CAKANIE).until(
                lambda d: self.PocetZapamatanych() == "Zapamätané tvary slov: 1")
            self.assertIn("riadok 2 nie je v tvare", self.Stav())
        self.assertEqual(self.Konvertuj(), po)

    def test_velky_lexikon_a_druha_karta(self):
        # A lexicon of a quarter of a million forms (6 MB) is kept whole: restoring uses it,
        # a reload keeps it, and a second tab of the page counts it without a reload. A file
        # that is no UTF-8 is refused as such, the forms staying.
        slabiky = ["ká", "le", "mí", "no", "pú", "ra", "sé", "ti", "vo", "zá", "be", "dí", "fo", "gú", "ha", "ja"]
        tvary = []
        for i in range(250000):
            slovo, n = "", i
            for _ in range(5):
                slovo, n = slovo + slabiky[n % 16], n // 16
            tvary.append("zz" + slovo)
        bez = str.maketrans("áéíú", "aeiu")
        lexikon = "".join(f"{t.translate(bez)}\t{t}\n" for t in tvary).encode()
        self.assertGreater(len(lexikon), 5_000_000)
        self.d.switch_to.new_window("tab")
        self.Nacitaj()
        druha = self.d.current_window_handle
        self.d.switch_to.window(self.d.window_handles[0])
        self.ovladace = None
        volby = ("restore", "keep", None, False, "sk")
        with tempfile.TemporaryDirectory() as tmp:
            subor = pathlib.Path(tmp) / "velky.txt"
            subor.write_bytes(lexikon)
            self.d.find_element(By.ID, "lexikon-subor").send_keys(str(subor))
            WebDriverWait(self.d, CAKANIE).until(
                lambda d: self.PocetZapamatanych() == f"Zapamätané tvary slov: {len(tvary)}")
            self.assertEqual(self.Stav(), f"velky.txt: zapamätané tvary slov sú teraz {len(tvary)}.")
            zly = pathlib.Path(tmp) / "win1250.txt"
            zly.write_bytes("jan\tJán\n".encode("cp1250"))
            self.d.find_element(By.ID, "lexikon-subor").send_keys(str(zly))
            WebDriverWait(self.d, CAKANIE).until(lambda d: self.Stav().startswith("win1250.txt"))
            self.assertIn("nie je v kódovaní UTF-8", self.Stav())
            self.assertEqual(self.PocetZapamatanych(), f"Zapamätané tvary slov: {len(tvary)}")
        veta = f"Zlty kon {tvary[12345].translate(bez)} upel.\n"
        self.Nastav(volby)
        self.Vloz(veta)
        self.assertIn(tvary[12345], self.Konvertuj())
        self.d.switch_to.window(druha)
        WebDriverWait(self.d, CAKANIE).until(
            lambda d: self.PocetZapamatanych() == f"Zapamätané tvary slov: {len(tvary)}")
        self.d.close()
        self.d.switch_to.window(self.d.window_handles[0])
        self.Nacitaj()
        WebDriverWait(self.d, CAKANIE).until(
            lambda d: self.PocetZapamatanych() == f"Zapamätané tvary slov: {len(tvary)}")
        self.Vloz(veta)
        self.assertIn(tvary[12345], self.Konvertuj())

    def test_zmena_nastavenia_pocas_stahovania(self):
        # A change of the language while its model comes cancels the conversion, says so
        # and leaves nothing stuck: the next Konvertovať restores in the new language.
        self.d.execute_async_script("""
            const hotovo = arguments[0];
            caches.keys().then((k) => Promise.all(k.map((m) => caches.delete(m)))).then(() => hotovo());""")
        self.Nacitaj()
        priebeh = self.d.find_element(By.ID, "priebeh")
        TZaznam.pomaly = True
        try:
            self.Nastav(("restore", "keep", None, False, "sk"))
            self.Vloz(TEXT_BEZ)
            self.O("Konvertovať").click()
            WebDriverWait(self.d, CAKANIE).until(
                lambda d: "Sťahuje sa jazykový model" in d.find_element(By.ID, "priebeh-text").text)
            self.Vyber("čeština")
            WebDriverWait(self.d, CAKANIE).until(lambda d: not priebeh.is_displayed())
            self.assertEqual(self.Stav(), "Zrušené: nastavenie sa zmenilo. Konvertujte znova.")
            self.assertEqual(self.Vysledok(), "")
        finally:
            TZaznam.pomaly = False
        volby = ("restore", "keep", None, False, "cs")
        self.assertEqual(self.Konvertuj(), Prevod(TEXT_BEZ.encode(), volby).decode())
        self.assertFalse(priebeh.is_displayed())

    def test_mobil(self):
        # A phone's screen: the source pane, Konvertovať and the start of the result on it
        # without scrolling; every control big enough for a finger; a tap on an underlined
        # word offers its forms.
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
        try:
            self.Nacitaj()
            obdlznik = lambda e: self.d.execute_script(
                "const r = arguments[0].getBoundingClientRect(); return [r.top, r.bottom, r.height]", e)
            vyska = self.d.execute_script("return innerHeight")
            self.assertEqual(vyska, 844)
            zdroj = obdlznik(self.d.find_element(By.ID, "zdroj"))
            tlacidlo = obdlznik(self.O("Konvertovať"))
            vysledok = obdlznik(self.d.find_element(By.ID, "vysledok"))
            self.assertGreaterEqual(zdroj[0], 0)
            self.assertLessEqual(zdroj[1], tlacidlo[0])
            self.assertLessEqual(tlacidlo[1], vysledok[0])
            self.assertLessEqual(vysledok[0] + 100, vyska)  # a few lines of the result show
            self.assertGreaterEqual(zdroj[2], 100)
            # The settings fold away, and open on demand.
            nastavenie = self.d.find_element(By.ID, "nastavenie")
            self.assertFalse(nastavenie.is_displayed())
            self.O("Nastavenie").click()
            self.ovladace = None
            self.Vyber("doplniť diakritiku")
            self.Vyber("slovenčina")
            ciele = self.d.execute_script("""
                return [...document.querySelectorAll("button, select, input[type=number], .nastavenie label")]
                    .filter((e) => e.getClientRects().length > 0)
                    .map((e) => [e.textContent.trim() || e.id, e.getBoundingClientRect().height])""")
            self.assertTrue(ciele)
            for meno, h in ciele:
                self.assertGreaterEqual(h, 44, meno)
            self.O("Hotovo").click()
            self.assertFalse(nastavenie.is_displayed())
            self.Vloz("Zlty kon upel na lavici. To je ich vec a nie moja.\n")
            self.Konvertuj()
            self.assertTrue(self.Neiste())
            self.d.save_screenshot(os.path.join(self.tmp, "mobil.png"))
            self.d.find_element(By.CSS_SELECTOR, ".cm-neiste").click()
            ine = self.Neiste()[0][2]
            self.assertEqual(self.Polozky(), ine + ["ponechať"])
        finally:
            self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_zz_ziadna_poziadavka_mimo_stranky(self):
        # Runs last: by then every other test has had its requests recorded.
        self.Nastav(("restore", "keep", None, False, "auto"))
        self.Vloz("Zlty kon\n")
        self.Konvertuj()
        self.assertIn(self.adresa + "cs.model.gz", TZaznam.poziadavky)  # the worker's are seen too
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


class Aplikacia(TStranka):
    """The page as an app: installable, and working without its server after one visit.
    Runs with a browser that has never seen the page."""

    def test_instalacia_a_bez_servera(self):
        del TZaznam.odpovede[:]
        self.Nacitaj()
        # The service worker controls the page and has kept its files.
        self.d.set_script_timeout(CAKANIE)
        riadi = self.d.execute_async_script("""
            const hotovo = arguments[0];
            navigator.serviceWorker.ready.then(() => {
                const cakaj = () => navigator.serviceWorker.controller ? hotovo(true) : setTimeout(cakaj, 20);
                cakaj();
            });""")
        self.assertTrue(riadi)
        # The service worker kept the files that the page had fetched: none came twice whole,
        # and the page came under one name.
        cele = [cesta for cesta, kod in TZaznam.odpovede if kod == 200]
        self.assertEqual([c for c in set(cele) if cele.count(c) > 1], [])
        self.assertNotIn("/index.html", cele)
        manifest = self.d.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(json.loads(manifest["data"])["display"], "standalone")
        self.assertEqual(self.d.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [])

        # A fixed language fetches its model alone, compressed, once restoring needs it.
        del TZaznam.poziadavky[:]
        volby = ("restore", "keep", None, False, "sk")
        self.Nastav(volby)
        self.assertEqual([u for u in TZaznam.poziadavky if ".model" in u], [])
        self.Vloz(TEXT_BEZ)
        self.assertEqual(self.Konvertuj(), Prevod(TEXT_BEZ.encode(), volby).decode())
        modely = [u for u in TZaznam.poziadavky if ".model" in u]
        self.assertEqual(modely, [self.adresa + "sk.model.gz"])
        # Kept once whole.
        WebDriverWait(self.d, CAKANIE).until(lambda d: d.execute_async_script("""
            const hotovo = arguments[0];
            fetch("modely.json").then((r) => r.json()).then(async (m) =>
                hotovo(Boolean(await (await caches.open(m.sk.kes)).match(m.sk.subor))));"""))

        # The server stops; a reload still converts, restoring included.
        self.server.shutdown()
        self.server.server_close()
        self.Nacitaj()
        self.assertEqual(self.d.execute_script("return navigator.serviceWorker.controller !== null"), True)
        for volby, text in [(("strip", "keep", None, False, "auto"), TEXT_SK),
                            (("restore", "keep", None, False, "sk"), TEXT_BEZ)]:
            with self.subTest(volby[0]):
                self.Nastav(volby)
                self.Vloz(text)
                self.assertEqual(self.Konvertuj(), Prevod(text.encode(), volby).decode())

        # Czech needs its model, which was never fetched: the page says so in words, and
        # the result stays as it was.
        predtym = self.Vysledok()
        self.Nastav(("restore", "keep", None, False, "cs"))
        self.O("Konvertovať").click()
        WebDriverWait(self.d, CAKANIE).until(lambda d: "Český jazykový model" in self.Stav())
        self.assertTrue(self.Stav().startswith("Český jazykový model ešte nie je v prehliadači a teraz "
                                               "sa nedá stiahnuť"), self.Stav())
        self.assertIn("Konvertovaný text sa nezmenil.", self.Stav())
        self.assertEqual(self.Vysledok(), predtym)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
