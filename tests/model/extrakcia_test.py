import os
import struct
import tempfile
import unittest

from spolocne import DATA
import cistenie
import extrakcia
from mo_katalog import NacitajMo


def _Ciste(segmenty):
    return [cistenie.Vycisti(s) for s in segmenty]


class Katalogy(unittest.TestCase):
    def test_preklady_bez_neprelozenych(self):
        self.assertEqual(
            list(extrakcia.Katalogy(os.path.join(DATA, "strom"), "sk")),
            [
                ("%d súbor", True),
                ("%d súbory", True),
                ("%d súborov", True),
                ("Prvý odsek\npokračuje.", True),
                ("Druhý odsek.", True),
                ("_Otvoriť", True),
                ("Súbor", True),
            ],
        )
        self.assertEqual(list(extrakcia.Katalogy(os.path.join(DATA, "strom"), "cs")), [])

    def test_poskodeny_subor(self):
        cesta = os.path.join(DATA, "strom/usr/share/locale/sk/LC_MESSAGES/mini.mo")
        with open(cesta, "rb") as f:
            data = f.read()
        for nazov, poskodene in (
            ("prázdny", b""),
            ("zlá značka", b"\0" * 4 + data[4:]),
            ("odrezaný", data[: len(data) - 20]),
        ):
            with self.subTest(nazov):
                with self.assertRaises(ValueError):
                    NacitajMo(poskodene)


    def test_katalogy_wordpressu(self):
        # WordPress names its catalogues by locale, not by folder.
        with open(os.path.join(DATA, "strom/usr/share/locale/sk/LC_MESSAGES/mini.mo"), "rb") as f:
            data = f.read()
        with tempfile.TemporaryDirectory() as strom:
            for meno in ("admin-sk_SK.mo", "sk_SK.mo", "cs_CZ.mo", "desk_SK.mo"):
                with open(os.path.join(strom, meno), "wb") as f:
                    f.write(data)
            self.assertEqual(len(list(extrakcia.Katalogy(strom, "sk"))), 14)
            self.assertEqual(len(list(extrakcia.Katalogy(strom, "cs"))), 7)


def _Pak(verzia, retazce):
    """A Chromium resource pack of RETAZCE, UTF-8, without aliases."""
    hlavicka = (struct.pack("<IIHH", 5, 1, len(retazce), 0) if verzia == 5
                else struct.pack("<IIB", 4, len(retazce), 1))
    poloha = len(hlavicka) + 6 * (len(retazce) + 1)
    polozky, telo = b"", b""
    for i, r in enumerate(retazce + [""]):
        polozky += struct.pack("<HI", i, poloha + len(telo))
        telo += r.encode("utf-8")
    return hlavicka + polozky + telo


class Pak(unittest.TestCase):
    def test_retazce(self):
        retazce = ["Otvoriť súbor", 'Pozrite <a href="https://x.sk/">pomocníka</a>.', ""]
        for verzia in (4, 5):
            with self.subTest(verzia=verzia):
                self.assertEqual(extrakcia.PakRetazce(_Pak(verzia, retazce)), retazce)
        with tempfile.TemporaryDirectory() as strom:
            with open(os.path.join(strom, "sk.pak"), "wb") as f:
                f.write(_Pak(5, retazce))
            self.assertEqual(
                [s for s, _ in extrakcia.Pak(strom, "sk")],
                ["Otvoriť súbor", "Pozrite pomocníka.", ""],
            )
            self.assertEqual(list(extrakcia.Pak(strom, "cs")), [])

    def test_poskodeny(self):
        dobry = _Pak(5, ["Súbor", "Upraviť"])
        for nazov, data in (
            ("prázdny", b""),
            ("iná verzia", struct.pack("<I", 6) + dobry[4:]),
            ("UTF-16", dobry[:4] + struct.pack("<I", 2) + dobry[8:]),
            ("odrezané položky", dobry[:20]),
            ("odrezané telo", dobry[:-3]),
        ):
            with self.subTest(nazov):
                with self.assertRaises(ValueError):
                    extrakcia.PakRetazce(data)


class Mozilla(unittest.TestCase):
    def test_fluent(self):
        ftl = "\n".join(
            [
                "# komentár",
                "-brand-short-name = Firefox",
                "open-file = Otvoriť súbor",
                "    .accesskey = O",
                "    .title = Otvorí { -brand-short-name } súbor",
                "tabs-count = { $count ->",
                "    [one] Jedna karta",
                "    [few] { $count } karty",
                "   *[other] { $count } kariet",
                "}",
                "multi =",
                "    Prvý riadok",
                "    pokračuje tu",
                'brace = Znak { "{" } a viac',
            ]
        )
        self.assertEqual(
            _Ciste(extrakcia.Fluent(ftl)),
            [
                "Otvoriť súbor",
                "Otvorí súbor",
                "kariet",
                "Prvý riadok pokračuje tu",
                "Znak { a viac",
            ],
        )

    def test_properties(self):
        text = "\n".join(
            [
                "# komentár",
                "menu.label = Ponuka",
                "menu.accesskey = P",
                "plural = #1 správa;#1 správy;#1 správ",
                "escape = \\u017dlt\\u00fd \\",
                "    k\\u00f4\\u0148",
            ]
        )
        self.assertEqual(
            _Ciste(extrakcia.Properties(text)),
            ["Ponuka", "správa", "správy", "správ", "Žltý kôň"],
        )


class Stranky(unittest.TestCase):
    def test_html(self):
        html = (
            "<html><head><title>Hlava</title></head><body>"
            "<header><p>Lišta</p></header><script>var x = 'kód';</script>"
            "<h1>Nadpis</h1><p>Text <span class=\"menuitem\">vnorený</span> koniec</p>"
            '<span hidden="true"><span>Mac</span> voľba</span>'
            "<p>Druhý<br>riadok &amp; viac</p></body></html>"
        )
        self.assertEqual(
            _Ciste(extrakcia.HtmlOdseky(html)),
            ["Nadpis", "Text vnorený koniec", "Druhý", "riadok & viac"],
        )

    def test_mallard(self):
        page = (
            '<page xmlns="http://projectmallard.org/1.0/"><info>'
            "<credit><name>Autor</name></credit><desc>Popis stránky.</desc></info>"
            "<title>Nadpis</title><p>Kliknite na <gui>Súbor</gui> a <media>obrázok</media>"
            "potom.</p><screen>ls -l</screen><note><p>Poznámka</p></note></page>"
        )
        self.assertEqual(
            _Ciste(extrakcia.MallardOdseky(page.encode())),
            ["Popis stránky.", "Nadpis", "Kliknite na Súbor a potom.", "Poznámka"],
        )

    def test_roff(self):
        man = "\n".join(
            [
                '.\\" komentár',
                '.TH LS 1 "2022"',
                ".SH POPIS",
                "Vypíše \\fBobsah\\fP adresára",
                "\\- a \\(lqďalšie\\(rq.",
                ".TP",
                "\\fB\\-a\\fR, \\fB\\-\\-all\\fR",
                "nevynechá nič",
                ".nf",
                "kód ls -la",
                ".fi",
                ".BR ls (1)",
            ]
        )
        self.assertEqual(
            _Ciste(extrakcia.RoffOdseky(man)),
            ["POPIS", "Vypíše obsah adresára - a “ďalšie”.", "-a, --all nevynechá nič", "ls(1)"],
        )

    def test_fortune(self):
        text = "\tPrvý odsek prvého\ncitátu.\n\tDruhý odsek.\n\t\t-- Autor\n%\nKrátky citát.\n%\n"
        self.assertEqual(
            list(extrakcia.FortuneOdseky(text)),
            ["Prvý odsek prvého citátu.", "Druhý odsek.", "Autor", "Krátky citát."],
        )


if __name__ == "__main__":
    unittest.main()
