import gzip
import io
import unittest
import zipfile

import msgpack

import spolocne  # noqa: F401
import frekvencie


def Wheel(jazyk, kosiky, hlavicka=None):
    """A wheel in memory holding the language's list: buckets of words, the first at 1."""
    data = [hlavicka or {"format": "cB", "version": 1}] + kosiky
    subor = io.BytesIO()
    with zipfile.ZipFile(subor, "w") as z:
        z.writestr(frekvencie.ZOZNAMY[jazyk], gzip.compress(msgpack.packb(data)))
    subor.seek(0)
    return subor


class Frekvencie(unittest.TestCase):
    def test_kosiky_su_stotiny_dekady(self):
        # Bucket i holds the words at 10^(-i/100); a form written decomposed is composed.
        kosiky = [[] for _ in range(201)]
        kosiky[100] = ["že"]
        kosiky[200] = ["štát", "s\u030ct\u00e1t"]
        f = frekvencie.Frekvencie("sk", Wheel("sk", kosiky))
        self.assertEqual(set(f), {"že", "štát"})
        self.assertAlmostEqual(f["že"], 0.1)
        # Two spellings of one form add up.
        self.assertAlmostEqual(f["štát"], 0.02)
        self.assertEqual(frekvencie.Riadky(f), ["štát\t0.02", "že\t0.1"])

    def test_iny_format_zastavi_stavbu(self):
        with self.assertRaises(SystemExit):
            frekvencie.Frekvencie("cs", Wheel("cs", [["a"]], {"format": "x"}))


if __name__ == "__main__":
    unittest.main()
