import os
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
