"""Cleans one segment of running text: markup, accelerators and placeholders out."""

import html
import re
import unicodedata

_ZNACKA = re.compile(r"</?[A-Za-z][^<>]*>|<!--.*?-->")
_ENTITA = re.compile(r"&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);")
# printf (%s, %1$s, %-5.2lf, %'d, %(name)s, %%), strftime (%B), Qt (%1, %L1),
# Mozilla (%S, #1), LibreOffice (%PRODUCTNAME, $(ARG1), $[officename]), braces ({name},
# {0}), shell and Wesnoth variables ($VAR$, ${var}, $unit.name|), @VAR@.
_ZASTUPCA = re.compile(
    r"%\([A-Za-z_][A-Za-z0-9_]*\)[-+ #0-9.']*[a-zA-Z]"
    r"|%[0-9]+\$[-+ #0-9.']*[a-zA-Z]"
    r"|%[A-Z][A-Z0-9_]+%?"
    r"|%[-+#0']*[0-9]*(?:\.[0-9]+)?(?:hh|ll|I64|[hlLqjzt])?[A-Za-z]"
    r"|%L?[0-9]+"
    r"|%%"
    r"|#[0-9]+"
    r"|\{[^{}]*\}"
    r"|\$\([^()]*\)|\$\[[^\[\]]*\]|\$\{[^{}]*\}"
    r"|\$[A-Za-z_][\w.\[\]]*(?:\|[\w.\[\]]*)*\$?"
    r"|@[A-Za-z_][A-Za-z0-9_]*@"
)
# LyX names a menu entry's accelerator after a bar: "Vytvoriť program|V".
_LYX_AKCELERATOR = re.compile(r"\|[^\W_]{1,2}$")
# A GTK "_", a Qt or KDE "&" or a LibreOffice "~" before the letter it underlines.
_AKCELERATOR = re.compile(r"(?:[_~]|&(?![A-Za-z][A-Za-z0-9]*;))(?=[^\W\d_])")
_MEDZERY = re.compile(r"\s+")
_PISMENO = re.compile(r"[^\W\d_]")
_SLOVO = re.compile(r"[^\W\d_]+")

# English words that Slovak and Czech text practically never contains.
_ANGLICKE = frozenset(
    "the of and is in for with this that you are be not or it from your can "
    "will an as at if all has have was which when use used these there their "
    "should would could been into than then only also other such its may must "
    "any each file files".split()
)


def Vycisti(text, ui=False):
    """Returns TEXT cleaned into one line: markup and placeholders out, entities
    decoded, whitespace normalised to single spaces, NFC. With UI set, accelerator
    marks are removed as well. May return an empty string."""
    text = _ZNACKA.sub(" ", text)
    if ui:
        text = _LYX_AKCELERATOR.sub("", text)
        text = text.replace("&&", "\0")
        text = _AKCELERATOR.sub("", text)
        text = text.replace("\0", "&")
    text = _ZASTUPCA.sub(" ", text)
    text = _ENTITA.sub(lambda m: html.unescape(m.group(0)), text)
    text = _MEDZERY.sub(" ", text).strip()
    return unicodedata.normalize("NFC", text)


def MaPismeno(text):
    """Whether TEXT holds at least one letter."""
    return _PISMENO.search(text) is not None


def JeAnglicky(text):
    """Whether TEXT reads as English: a quarter of its words or more are common
    English words that neither Slovak nor Czech uses."""
    slova = _SLOVO.findall(text.lower())
    if not slova:
        return False
    anglicke = sum(1 for s in slova if s in _ANGLICKE)
    return anglicke >= 1 and anglicke * 4 >= len(slova)


def Slova(text):
    """The letter runs of TEXT."""
    return _SLOVO.findall(text)


def _ZakladnePismena():
    tabulka = {}
    for kod in range(0xC0, 0x250):
        rozlozene = unicodedata.normalize("NFD", chr(kod))
        zaklad = "".join(z for z in rozlozene if not unicodedata.combining(z))
        if zaklad != chr(kod):
            tabulka[kod] = zaklad
    return tabulka


# The Latin letters with accents mapped to their base letters: millions of forms go
# through BezDiakritiky, and a table is far faster than decomposing each.
_ZAKLAD = _ZakladnePismena()


def BezDiakritiky(slovo):
    """The word with its accents taken away and in lower case: the restorer's key."""
    kluc = slovo.lower().translate(_ZAKLAD)
    if kluc.isascii():
        return kluc
    rozlozene = unicodedata.normalize("NFD", kluc)
    return "".join(z for z in rozlozene if not unicodedata.combining(z))


class TStrataDiakritiky:
    """Tells text that lost its diacritics, by the dictionary's forms.

    Such text (a translator's ASCII-only strings, a help screen typed without accents)
    would teach the model to leave words bare, and in a held-out source it would count
    right restorations as errors.
    """

    def __init__(self, tvary, kluce=None):
        """TVARY are the dictionary's forms, KLUCE their keys if already known."""
        self._hole = set()  # lower-case forms without diacritics
        self._kluce = set()  # keys of the forms with diacritics
        for i, t in enumerate(tvary):
            if t.isascii():
                self._hole.add(t.lower())
            else:
                self._kluce.add(kluce[i] if kluce else BezDiakritiky(t))

    def Stratila(self, text):
        """Whether TEXT holds no letter outside ASCII and a word that the dictionary
        knows only with diacritics."""
        if not text.isascii():
            return False
        for s in _SLOVO.findall(text):
            mala = s.lower()
            if mala in self._kluce and mala not in self._hole:
                return True
        return False
