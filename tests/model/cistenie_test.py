import unittest

from spolocne import DATA  # noqa: F401
import cistenie


class Vycisti(unittest.TestCase):
    def test_pripady(self):
        pripady = [
            # (name, text, interface string, expected)
            ("GTK akcelerátor", "_Otvoriť súbor…", True, "Otvoriť súbor…"),
            ("Qt akcelerátor", "Uložiť &ako", True, "Uložiť ako"),
            ("LibreOffice akcelerátor", "~Vložiť", True, "Vložiť"),
            ("LyX akcelerátor", "Vytvoriť program|V", True, "Vytvoriť program"),
            ("zvislá čiara v texte", "zarovnanie (c|t|b)", True, "zarovnanie (c|t|b)"),
            ("entita nie je akcelerátor", "Tom &amp; Jerry", True, "Tom & Jerry"),
            ("zdvojený ampersand", "A && B", True, "A & B"),
            ("podčiarnik mimo rozhrania", "snake_case", False, "snake_case"),
            ("printf", "Súbor %s uložený do %1$s (%-5.2lf, %'d)", False, "Súbor uložený do ( , )"),
            ("Qt a Mozilla", "Krok %1 z %L2, %S, #1", False, "Krok z , ,"),
            ("LibreOffice", "%PRODUCTNAME a $(ARG1) a $[officename]", False, "a a"),
            ("zátvorky", "{ $count } súborov, {name}", False, "súborov,"),
            ("Wesnoth", "Zlato: $gold| zlatých, $unit.name|", False, "Zlato: zlatých,"),
            ("premenná prostredia", "Priečinok $HOME$ a ${XDG}", False, "Priečinok a"),
            ("percento ostane", "50 % zo 100", False, "50 % zo 100"),
            ("značky a medzery", "<b>Tučné</b>\n  písmo", False, "Tučné písmo"),
            ("NFC", "c\u030cas", False, "čas"),
        ]
        for nazov, text, ui, ocakavane in pripady:
            with self.subTest(nazov):
                self.assertEqual(cistenie.Vycisti(text, ui=ui), ocakavane)

    def test_anglictina(self):
        pripady = [
            ("Open the file", True),
            ("Select all files in this folder", True),
            ("Otvorte súbor", False),
            # "to", "on", "by" and "more" are Slovak and Czech words too
            ("to je on, by sa more", False),
            ("Blender", False),
        ]
        for text, ocakavane in pripady:
            with self.subTest(text):
                self.assertEqual(cistenie.JeAnglicky(text), ocakavane)


if __name__ == "__main__":
    unittest.main()
