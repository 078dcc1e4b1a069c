import unittest

from spolocne import DATA  # noqa: F401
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

    def test_kluc_bez_diakritiky(self):
        self.assertEqual(priprav.BezDiakritiky("Žltý KÔŇ úpěl"), "zlty kon upel")
        self.assertEqual(
            priprav.StatistikaTvarov(["byt", "byť", "Byt", "kôň"]), (4, 2, 0.5)
        )


if __name__ == "__main__":
    unittest.main()
