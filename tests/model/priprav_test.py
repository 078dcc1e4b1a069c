import unittest

from spolocne import DATA  # noqa: F401
import balicky
import cistenie
import priprav


class Deduplikacia(unittest.TestCase):
    def test_odlozene_zdroje_az_nakoniec(self):
        zdroje = [("odlozeny", "mo"), ("prvy", "mo"), ("druhy", "xpi")]
        self.assertEqual(
            priprav.PoradieZdrojov(zdroje, ("odlozeny",)),
            [("prvy", "mo"), ("druhy", "xpi"), ("odlozeny", "mo")],
        )

    def test_segment_iba_raz(self):
        videne = set()
        trening = priprav.VyberSegmenty(
            [("Otvoriť  súbor", False), ("Otvoriť súbor", False), ("123", False)], videne
        )
        odlozene = priprav.VyberSegmenty(
            [("Otvoriť\nsúbor", False), ("Open the file", False), ("Nový riadok", False)],
            videne,
        )
        self.assertEqual(trening, ["Otvoriť súbor"])
        self.assertEqual(odlozene, ["Nový riadok"])

    def test_text_bez_diakritiky(self):
        strata = cistenie.TStrataDiakritiky(["prepnúť", "prehrávanie", "ako", "byt", "byť"])
        videne = set()
        self.assertEqual(
            priprav.VyberSegmenty(
                [
                    ("prepnut prehravanie", False),
                    ("Ako prepnut", False),
                    # a typo beside accented words is the translator's slip, not lost text
                    ("Prepnúť prehravanie", False),
                    # "byt" is a form of its own
                    ("Ako byt", False),
                ],
                videne,
                strata,
            ),
            ["Prepnúť prehravanie", "Ako byt"],
        )

    def test_statistika_tvarov(self):
        self.assertEqual(cistenie.BezDiakritiky("Žltý KÔŇ úpěl"), "zlty kon upel")
        self.assertEqual(
            priprav.StatistikaTvarov(
                ["byt", "byť", "Byt", "kôň"], ["byt", "byt", "byt", "kon"]
            ),
            (4, 2, 0.5),
        )


class OdlozenePoDokumentoch(unittest.TestCase):
    def test_literatura_fortunes_cs(self):
        literatura = balicky.Dokument("fortunes-cs-literatura")
        ostatne = balicky.Dokument("fortunes-cs")
        for meno, odlozeny in (("klasik-cz", True), ("zemeplocha", True), ("prislovi", False)):
            with self.subTest(meno):
                self.assertEqual(literatura(meno), odlozeny)
                self.assertEqual(ostatne(meno), not odlozeny)
        self.assertEqual(balicky.Balik("fortunes-cs-literatura"), "fortunes-cs")
        self.assertIsNone(balicky.Dokument("vlc-l10n"))
        self.assertIn("fortunes-cs-literatura", balicky.ODLOZENE["cs"])
        self.assertNotIn("fortunes-cs", balicky.ODLOZENE["cs"])


if __name__ == "__main__":
    unittest.main()
