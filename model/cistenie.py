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
