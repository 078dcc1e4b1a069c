import os
import unittest

from spolocne import DATA
import slovnik


def _Citaj(meno):
    with open(os.path.join(DATA, meno), encoding="utf-8") as f:
        return f.read()


class RozvinSlovnik(unittest.TestCase):
    def test_vsetky_druhy_pravidiel(self):
        tvary = slovnik.RozvinSlovnik(_Citaj("mini.dic"), _Citaj("mini.aff"))
        self.assertEqual(
            sorted(tvary),
            sorted(
                [
                    # strip and add under conditions, prefix crossed with suffixes;
                    # "ženou" is forbidden as a word, "neženou" is not
                    "žena", "ženy", "nežena", "neženy", "neženou",
                    # [^k]a keeps "matky" out
                    "matka", "matkou",
                    # a word must be longer than what is stripped and the condition
                    "ba", "by", "bou", "a",
                    # a prefix without cross product takes no suffix
                    "mladý", "mladého", "najmladý",
                    # a suffix whose continuation class allows a second one
                    "hrad", "hradov", "hradovia",
                    # í and é share their first UTF-8 byte, yet are two flags
                    "Kennedy", "Kennedyho",
                ]
            ),
        )

    def test_cisla_hesiel(self):
        hesla = slovnik.RozvinSlovnikSHeslami(_Citaj("mini.dic"), _Citaj("mini.aff"))
        self.assertEqual(hesla["ženy"], {0})
        self.assertEqual(hesla["matkou"], {1})
        self.assertEqual(hesla["hradovia"], {5})
        self.assertEqual(hesla["a"], {3})
        self.assertNotIn("ženou", hesla)

    def test_nepodporovane_smernice_zastavia(self):
        for smernica in ("COMPOUNDFLAG X", "FLAG long", "AF 2", "NEEDAFFIX n", "CIRCUMFIX c"):
            with self.subTest(smernica=smernica):
                with self.assertRaises(ValueError):
                    slovnik.RozvinSlovnik("1\nslovo\n", "SET UTF-8\n%s\n" % smernica)


if __name__ == "__main__":
    unittest.main()
