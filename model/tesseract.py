"""Reads the word list out of a Tesseract language file (.traineddata).

The file is a table of components: an int32 count, that many int64 offsets (-1 for a
missing component), then the components. The word list is a squished DAWG: int16 magic 42,
int32 size of the character set, int32 number of edges, then the edges as uint64: the
character's number in the low bits, three flags above it (1: a node's last edge,
2: a backward edge, 4: a word ends here), the next node above them. A node is the index of
its first edge. The character set is text: its size on the first line, then one character
a line, first in the line.

Tesseract's lists hold the words common in the text that it was trained on, which tells a
common form from a rare one of the same letters.
"""

import math
import struct

LSTM_SYSTEM_DAWG = 19
LSTM_UNICHARSET = 21


def Komponenty(data):
    """The components of a .traineddata, by number."""
    (pocet,) = struct.unpack_from("<i", data, 0)
    offsety = struct.unpack_from("<%dq" % pocet, data, 4)
    komponenty = {}
    for i, od in enumerate(offsety):
        if od < 0:
            continue
        dalsie = [o for o in offsety[i + 1 :] if o >= 0]
        komponenty[i] = data[od : dalsie[0] if dalsie else len(data)]
    return komponenty


def Znaky(data):
    """The character of each number in a character set."""
    riadky = data.decode("utf-8").split("\n")
    return [r.split(" ")[0] for r in riadky[1 : int(riadky[0]) + 1]]


def SlovaDawg(data, znaky):
    """Every word of a squished DAWG (of up to 64 characters, as no longer one is a word)."""
    magia, velkost, pocet = struct.unpack_from("<hii", data, 0)
    if magia != 42:
        raise ValueError("no word list: magic %d" % magia)
    hrany = struct.unpack_from("<%dQ" % pocet, data, 10)
    bity = math.ceil(math.log2(velkost)) if velkost > 1 else 0
    maska = (1 << bity) - 1
    slova = []
    zasobnik = [(0, "")]
    while zasobnik:
        uzol, predpona = zasobnik.pop()
        hrana = uzol
        vetvy = []
        while hrana < pocet:
            h = hrany[hrana]
            znak = h & maska
            vlajky = (h >> bity) & 7
            slovo = predpona + (znaky[znak] if znak < len(znaky) else "")
            if vlajky & 4:
                slova.append(slovo)
            dalsi = h >> (bity + 3)
            if dalsi and dalsi < pocet and len(slovo) < 64:
                vetvy.append((dalsi, slovo))
            if vlajky & 1:
                break
            hrana += 1
        zasobnik.extend(reversed(vetvy))
    return slova


def Slova(cesta):
    """The words of the Tesseract language file at CESTA."""
    with open(cesta, "rb") as f:
        komponenty = Komponenty(f.read())
    return SlovaDawg(komponenty[LSTM_SYSTEM_DAWG], Znaky(komponenty[LSTM_UNICHARSET]))
