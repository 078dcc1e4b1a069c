import struct
import unittest

import spolocne  # noqa: F401
import tesseract


def Dawg(velkost, hrany):
    """A squished DAWG of the edges (character, flags, next node)."""
    bity = (velkost - 1).bit_length()
    data = struct.pack("<hii", 42, velkost, len(hrany))
    for znak, vlajky, dalsi in hrany:
        data += struct.pack("<Q", znak | vlajky << bity | dalsi << (bity + 3))
    return data


def TrainedData(komponenty):
    """A .traineddata of the components {number: bytes}; the others missing."""
    pocet = max(komponenty) + 1
    offsety, telo = [], b""
    zaciatok = 4 + 8 * pocet
    for i in range(pocet):
        if i in komponenty:
            offsety.append(zaciatok + len(telo))
            telo += komponenty[i]
        else:
            offsety.append(-1)
    return struct.pack("<i%dq" % pocet, pocet, *offsety) + telo


class Zoznam(unittest.TestCase):
    def test_slova_zo_suboru(self):
        # Characters 0 " ", 1 a, 2 ť, 3 t, 4 y, 5 ž; the words "ať", "až", "ty", "ža": a
        # shared first letter and characters of two bytes.
        znaky = "6\n \na\nť\nt\ny\nž\n"
        koniec, posledna = 4, 1
        hrany = [
            (1, 0, 3),  # the root: a, t, ž
            (3, 0, 5),
            (5, posledna, 6),
            (2, koniec, 0),  # after "a": ť, ž
            (5, koniec | posledna, 0),
            (4, koniec | posledna, 0),  # after "t": y
            (1, koniec | posledna, 0),  # after "ž": a
        ]
        data = TrainedData(
            {
                tesseract.LSTM_SYSTEM_DAWG: Dawg(6, hrany),
                tesseract.LSTM_UNICHARSET: znaky.encode("utf-8"),
            }
        )
        k = tesseract.Komponenty(data)
        slova = tesseract.SlovaDawg(
            k[tesseract.LSTM_SYSTEM_DAWG], tesseract.Znaky(k[tesseract.LSTM_UNICHARSET])
        )
        self.assertEqual(sorted(slova), ["ať", "až", "ty", "ža"])

    def test_iny_subor(self):
        with self.assertRaises(ValueError):
            tesseract.SlovaDawg(struct.pack("<hii", 7, 2, 0), [])


if __name__ == "__main__":
    unittest.main()
