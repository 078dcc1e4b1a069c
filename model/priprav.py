#!/usr/bin/python3
"""Prepares the language data for the model compiler, one work folder per language.

priprav.py WORK   writes, for each language L, into WORK/L/:
  slova.txt     every form of the spelling dictionary, NFC, sorted by bytes, unique, each
                followed by a tab and the comma-separated numbers of the entries giving it
  caste.txt     Tesseract's word list: common forms, NFC, sorted by bytes, unique
  frekvencie.txt  wordfreq's forms with their share of all words, tab-separated, by bytes
  text/S.txt    the cleaned running text of source S, one segment a line
  zdroje.txt    package, version and licence of every package used, tab-separated
  heldout.txt   the text/ files held out for the benchmark
  statistika.txt  form and word counts
The same packages give the same bytes.
"""

import argparse
import concurrent.futures
import os
import shutil
import sys
import time
import unicodedata

# No __pycache__ in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import balicky  # noqa: E402
import cistenie  # noqa: E402
import extrakcia  # noqa: E402
import frekvencie  # noqa: E402
import slovnik  # noqa: E402
import stahovanie  # noqa: E402
import tesseract  # noqa: E402


def _Zapis(cesta, riadky):
    """Writes lines atomically, UTF-8, LF after each."""
    docasny = cesta + ".tmp"
    with open(docasny, "w", encoding="utf-8", newline="\n") as f:
        for r in riadky:
            f.write(r)
            f.write("\n")
    os.replace(docasny, cesta)


def StatistikaTvarov(tvary, kluce):
    """(forms, keys, share of keys with more than one lower-case form); KLUCE holds
    the key of each form."""
    podoby = {}
    for t, kluc in zip(tvary, kluce):
        mala = t.lower()
        prve = podoby.get(kluc)
        if prve is None:
            podoby[kluc] = mala
        elif prve is not True and prve != mala:
            podoby[kluc] = True
    nejednoznacne = sum(1 for v in podoby.values() if v is True)
    return len(tvary), len(podoby), nejednoznacne / max(1, len(podoby))


def PoradieZdrojov(zdroje, odlozene):
    """The order of deduplication: the training sources as listed, then the held-out
    ones in ODLOZENE's order, so that a held-out text never repeats a training one."""
    trening = [z for z in zdroje if z[0] not in odlozene]
    return trening + sorted(
        (z for z in zdroje if z[0] in odlozene), key=lambda z: odlozene.index(z[0])
    )


def VyberSegmenty(surove, videne, strata=None):
    """Cleans the raw (text, ui) segments of one source and keeps those that hold a
    letter, are not English, did not lose their diacritics (by STRATA, a
    cistenie.TStrataDiakritiky) and are not in VIDENE; adds the kept ones to VIDENE."""
    segmenty = []
    for text, ui in surove:
        s = cistenie.Vycisti(text, ui=ui)
        if not cistenie.MaPismeno(s) or cistenie.JeAnglicky(s) or s in videne:
            continue
        if strata and strata.Stratila(s):
            continue
        videne.add(s)
        segmenty.append(s)
    return segmenty


class TStopky:
    """Wall and CPU time per step: the machine may be shared, the CPU time tells."""

    def __init__(self):
        self.casy = {}

    def Meraj(self, nazov, funkcia, *args):
        zaciatok, cpu = time.monotonic(), time.process_time()
        vysledok = funkcia(*args)
        stene, procesor = self.casy.get(nazov, (0.0, 0.0))
        self.casy[nazov] = (
            stene + time.monotonic() - zaciatok,
            procesor + time.process_time() - cpu,
        )
        return vysledok


def PripravSlova(jazyk, strom, priecinok, statistika):
    """Writes slova.txt from the language's hunspell dictionary in STROM and adds its
    counts to STATISTIKA. Returns the check for text that lost its diacritics."""
    cesta = os.path.join(strom, balicky.SLOVNIKY[jazyk][1])
    with open(cesta + ".dic", encoding="utf-8") as f:
        dic = f.read()
    with open(cesta + ".aff", encoding="utf-8") as f:
        aff = f.read()
    hesla = {}
    for t, h in slovnik.RozvinSlovnikSHeslami(dic, aff).items():
        hesla.setdefault(unicodedata.normalize("NFC", t), set()).update(h)
    # Code point order is UTF-8 byte order.
    tvary = sorted(hesla)
    _Zapis(
        os.path.join(priecinok, "slova.txt"),
        ("%s\t%s" % (t, ",".join(str(h) for h in sorted(hesla[t]))) for t in tvary),
    )
    kluce = [cistenie.BezDiakritiky(t) for t in tvary]
    pocet, rozne, podiel = StatistikaTvarov(tvary, kluce)
    statistika.append("forms\t%d" % pocet)
    statistika.append("keys\t%d" % rozne)
    statistika.append("ambiguous keys\t%.1f %%" % (100 * podiel))
    return cistenie.TStrataDiakritiky(tvary, kluce)


def PripravCaste(jazyk, strom, priecinok):
    """Writes caste.txt from the language's Tesseract word list in STROM."""
    slova = tesseract.Slova(os.path.join(strom, balicky.ZOZNAMY[jazyk][1]))
    _Zapis(
        os.path.join(priecinok, "caste.txt"),
        sorted({unicodedata.normalize("NFC", s) for s in slova if cistenie.MaPismeno(s)}),
    )


def PripravFrekvencie(jazyk, wheel, priecinok):
    """Writes frekvencie.txt from wordfreq's list of the language."""
    _Zapis(
        os.path.join(priecinok, "frekvencie.txt"),
        frekvencie.Riadky(frekvencie.Frekvencie(jazyk, wheel)),
    )


def PripravJazyk(jazyk, stromy, verzie, priecinok, stopky, wheel):
    # A source dropped from the list must not linger in text/.
    shutil.rmtree(os.path.join(priecinok, "text"), ignore_errors=True)
    os.makedirs(os.path.join(priecinok, "text"))
    statistika = []
    pouzite = set()

    balik, _ = balicky.SLOVNIKY[jazyk]
    pouzite.add(balik)
    strata = stopky.Meraj(
        "expansion", PripravSlova, jazyk, stromy[balik], priecinok, statistika
    )
    balik, _ = balicky.ZOZNAMY[jazyk]
    pouzite.add(balik)
    stopky.Meraj("word list", PripravCaste, jazyk, stromy[balik], priecinok)
    stopky.Meraj("frequencies", PripravFrekvencie, jazyk, wheel, priecinok)

    odlozene = balicky.ODLOZENE[jazyk]
    videne = set()
    heldout = []
    for zdroj, format in PoradieZdrojov(balicky.TEXTY[jazyk], odlozene):
        balik = balicky.Balik(zdroj)
        dokument = balicky.Dokument(zdroj)
        volby = {"dokument": dokument} if dokument else {}
        surove = stopky.Meraj(
            "text", lambda: list(extrakcia.FORMATY[format](stromy[balik], jazyk, **volby))
        )
        segmenty = VyberSegmenty(surove, videne, strata)
        if not segmenty:
            continue
        _Zapis(os.path.join(priecinok, "text", zdroj + ".txt"), segmenty)
        pouzite.add(balik)
        slov = sum(len(cistenie.Slova(s)) for s in segmenty)
        statistika.append(
            "text/%s.txt\t%d words\t%d segments%s"
            % (zdroj, slov, len(segmenty), "\theld out" if zdroj in odlozene else "")
        )
        if zdroj in odlozene:
            heldout.append("text/%s.txt" % zdroj)
            if slov < 15000:
                # Below that an accuracy is no better than about half a point.
                print("model: %s: held-out %s has only %d words" % (jazyk, zdroj, slov),
                      file=sys.stderr)

    _Zapis(os.path.join(priecinok, "heldout.txt"), heldout)
    _Zapis(
        os.path.join(priecinok, "zdroje.txt"),
        ["%s\t%s\t%s" % (b, verzie[b][0], balicky.LICENCIE[b]) for b in sorted(pouzite)]
        + ["%s\t%s\t%s" % (frekvencie.BALIK, frekvencie.VERZIA, frekvencie.LICENCIA)],
    )
    _Zapis(os.path.join(priecinok, "statistika.txt"), statistika)
    return statistika


def _RozbalVsetky(debs):
    """Unpacks every package of DEBS (name -> .deb) that is not unpacked yet; maps each
    name to its tree. Side by side: dpkg-deb decompresses in a process of its own."""

    def Rozbal(b):
        meno = os.path.basename(debs[b])[: -len(".deb")]
        ciel = os.path.join(stahovanie.Cache(), "rozbalene", meno)
        return b, stahovanie.Rozbal(debs[b], balicky.Vzory(b), ciel)

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        return dict(pool.map(Rozbal, sorted(debs)))


def Priprav(praca, verzie, jazyky=balicky.JAZYKY):
    """Downloads and unpacks what is missing, then writes the work folders of JAZYKY
    under PRACA. VERZIE maps each package to (version, architecture)."""
    stopky = TStopky()
    with stahovanie.ZamknutaCache():
        debs = stopky.Meraj("download", stahovanie.Stiahni, verzie)
        wheel = stopky.Meraj("download", frekvencie.Wheel)
        stromy = stopky.Meraj("extraction", _RozbalVsetky, debs)
    for jazyk in jazyky:
        statistika = PripravJazyk(
            jazyk, stromy, verzie, os.path.join(praca, jazyk), stopky, wheel
        )
        for riadok in statistika:
            print("model: %s: %s" % (jazyk, riadok.replace("\t", " ")), file=sys.stderr)
    print(
        "model: "
        + ", ".join(
            "%s %.1f s (CPU %.1f s)" % (k, s, c) for k, (s, c) in sorted(stopky.casy.items())
        ),
        file=sys.stderr,
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("praca", help="the work folder")
    parser.add_argument("--jazyk", action="append", choices=balicky.JAZYKY)
    volby = parser.parse_args()
    verzie = stahovanie.Verzie(balicky.VsetkyBaliky())
    Priprav(volby.praca, verzie, volby.jazyk or balicky.JAZYKY)


if __name__ == "__main__":
    main()
