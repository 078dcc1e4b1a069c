"""Takes the running text out of each kind of source, one segment at a time.

Every function yields raw segments (before cleaning) of one language from an
unpacked package tree, in a fixed order: files sorted by path, then as they come.
Each segment is (text, ui), ui telling that it is an interface string whose
accelerator marks are to be removed.
"""

import gzip
import html.parser
import os
import re
import struct
import xml.etree.ElementTree as ET
import zipfile

from mo_katalog import NacitajMo
import cistenie


def Subory(strom):
    """Every regular file under STROM, sorted by path."""
    cesty = []
    for koren, priecinky, subory in os.walk(strom):
        priecinky.sort()
        for s in subory:
            cesta = os.path.join(koren, s)
            if os.path.isfile(cesta) and not os.path.islink(cesta):
                cesty.append(cesta)
    return sorted(cesty)


def _Odseky(text):
    """Splits a string into paragraphs at blank lines; single line breaks become spaces."""
    return [o for o in re.split(r"\n\s*\n", text) if o.strip()]


# --- gettext catalogues -------------------------------------------------------------


def Katalogy(strom, jazyk):
    # LC_MESSAGES/*.mo under the language's folder, or a file named by its locale as
    # WordPress names them (sk_SK.mo, admin-sk_SK.mo).
    vzor = re.compile(
        r"(/%s(_[A-Z]{2})?/LC_MESSAGES/[^/]+|/([^/]+-)?%s_[A-Z]{2})\.mo$" % (jazyk, jazyk)
    )
    for cesta in Subory(strom):
        if not vzor.search(cesta):
            continue
        with open(cesta, "rb") as f:
            pary = NacitajMo(f.read())
        for msgid, msgstr in pary:
            # An untranslated string, also when only its accelerator moved.
            if cistenie.Vycisti(msgid, ui=True) == cistenie.Vycisti(msgstr, ui=True):
                continue
            for odsek in _Odseky(msgstr):
                yield odsek, True


# --- Mozilla language packs (Fluent .ftl, .properties) ------------------------------

_FTL_SPRAVA = re.compile(r"^(-?[A-Za-z][\w-]*)\s*=\s?(.*)$")
_FTL_ATRIBUT = re.compile(r"^\s+\.([\w-]+)\s*=\s?(.*)$")
_KLAVESY = ("accesskey", "commandkey", "key", "shortcut")


def _FtlHodnota(text):
    """The visible text of a Fluent value: placeables dropped, a select expression
    replaced by its default variant, string literals kept."""
    vysledok = []
    i = 0
    while i < len(text):
        if text[i] != "{":
            vysledok.append(text[i])
            i += 1
            continue
        hlbka, j = 0, i
        while j < len(text):
            if text[j] == '"':
                # A string literal may hold braces: { "{" }.
                koniec = text.find('"', j + 1)
                j = len(text) if koniec < 0 else koniec
            elif text[j] == "{":
                hlbka += 1
            elif text[j] == "}":
                hlbka -= 1
                if hlbka == 0:
                    break
            j += 1
        vnutro = text[i + 1 : j]
        i = j + 1
        if "->" in vnutro:
            varianty = vnutro.split("->", 1)[1]
            znacky = list(re.finditer(r"(\*?)\[[^\]\n]+\]", varianty))
            for k, m in enumerate(znacky):
                if m.group(1):
                    koniec = znacky[k + 1].start() if k + 1 < len(znacky) else len(varianty)
                    vysledok.append(_FtlHodnota(varianty[m.end() : koniec].strip()))
                    break
        elif vnutro.strip().startswith('"') and vnutro.strip().endswith('"'):
            vysledok.append(vnutro.strip()[1:-1])
        else:
            vysledok.append(" ")
    return "".join(vysledok)


def Fluent(text):
    """The visible strings of a .ftl file; terms (-name) and key attributes left out."""
    hodnoty = []  # [id, text]
    for riadok in text.splitlines():
        if riadok.startswith("#") or not riadok.strip():
            if not riadok.strip() and hodnoty:
                hodnoty[-1][1] += "\n"
            continue
        m = _FTL_SPRAVA.match(riadok)
        if m:
            hodnoty.append([m.group(1), m.group(2)])
            continue
        m = _FTL_ATRIBUT.match(riadok)
        if m and hodnoty:
            hodnoty.append([hodnoty[-1][0] + "." + m.group(1), m.group(2)])
            continue
        if hodnoty and riadok[:1].isspace():
            hodnoty[-1][1] += "\n" + riadok.strip()
    for kluc, hodnota in hodnoty:
        if kluc.startswith("-") or kluc.rsplit(".", 1)[-1].lower().endswith(_KLAVESY):
            continue
        yield _FtlHodnota(hodnota.strip())


def Properties(text):
    """The values of a .properties file; plural forms (split by ";") apart."""
    riadky = text.splitlines()
    i = 0
    while i < len(riadky):
        riadok = riadky[i].strip()
        i += 1
        while riadok.endswith("\\") and i < len(riadky):
            riadok = riadok[:-1] + riadky[i].strip()
            i += 1
        if not riadok or riadok[0] in "#!":
            continue
        m = re.match(r"([^=:\s]+)\s*[=:]\s*(.*)$", riadok)
        if not m or m.group(1).lower().endswith(_KLAVESY):
            continue
        hodnota = re.sub(
            r"\\u([0-9a-fA-F]{4})|\\(.)",
            lambda z: chr(int(z.group(1), 16))
            if z.group(1)
            else {"n": "\n", "t": "\t"}.get(z.group(2), z.group(2)),
            m.group(2),
        )
        yield from hodnota.split(";")


def Mozilla(strom, jazyk):
    for cesta in Subory(strom):
        if not cesta.endswith(".xpi"):
            continue
        with zipfile.ZipFile(cesta) as xpi:
            for meno in sorted(xpi.namelist()):
                if meno.endswith(".ftl"):
                    hodnoty = Fluent(xpi.read(meno).decode("utf-8", "replace"))
                elif meno.endswith(".properties"):
                    hodnoty = Properties(xpi.read(meno).decode("utf-8", "replace"))
                else:
                    continue
                for h in hodnoty:
                    for odsek in _Odseky(h):
                        yield odsek, False


# --- HTML help pages ----------------------------------------------------------------

_HTML_BLOKY = {
    "p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "td", "th", "div", "br", "dt", "dd",
    "title", "table", "tr", "ul", "ol", "pre",
}
_HTML_VYNECHAJ = {"script", "style", "header", "aside", "head", "noscript", "pre", "code"}


class _HtmlText(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.segmenty = []
        self._cast = []
        self._vynechaj = None  # (tag, depth)

    def _Ukonci(self):
        text = "".join(self._cast)
        self._cast = []
        if text.strip():
            self.segmenty.append(text)

    def handle_starttag(self, tag, attrs):
        if self._vynechaj:
            if tag == self._vynechaj[0]:
                self._vynechaj[1] += 1
            return
        atributy = dict(attrs)
        if tag in _HTML_VYNECHAJ or "hidden" in atributy:
            self._Ukonci()
            self._vynechaj = [tag, 1]
            return
        if tag in _HTML_BLOKY:
            self._Ukonci()

    def handle_endtag(self, tag):
        if self._vynechaj:
            if tag == self._vynechaj[0]:
                self._vynechaj[1] -= 1
                if self._vynechaj[1] == 0:
                    self._vynechaj = None
            return
        if tag in _HTML_BLOKY:
            self._Ukonci()

    def handle_data(self, data):
        if not self._vynechaj:
            self._cast.append(data)


def HtmlOdseky(text):
    """The text blocks of an HTML page; scripts, page furniture and hidden parts left out."""
    parser = _HtmlText()
    parser.feed(text)
    parser.close()
    parser._Ukonci()
    return parser.segmenty


def Html(strom, jazyk):
    for cesta in Subory(strom):
        if cesta.endswith(".html") and "/%s/" % jazyk in cesta:
            with open(cesta, encoding="utf-8", errors="replace") as f:
                for s in HtmlOdseky(f.read()):
                    yield s, False


# --- Mallard help pages -------------------------------------------------------------

_MALLARD_BLOKY = {"p", "title", "desc", "subtitle", "cite"}
_MALLARD_VYNECHAJ = {
    "credit", "revision", "link", "media", "screen", "code", "include", "license",
    "email", "years", "synopsis", "comment",
}


def _Meno(element):
    return element.tag.rsplit("}", 1)[-1] if isinstance(element.tag, str) else ""


def _VnutornyText(element):
    casti = [element.text or ""]
    for dieta in element:
        if _Meno(dieta) not in _MALLARD_VYNECHAJ:
            casti.append(_VnutornyText(dieta))
        casti.append(dieta.tail or "")
    return "".join(casti)


def _MallardBloky(element):
    meno = _Meno(element)
    if meno in _MALLARD_VYNECHAJ:
        return
    if meno in _MALLARD_BLOKY:
        yield _VnutornyText(element)
        return
    for dieta in element:
        yield from _MallardBloky(dieta)


def MallardOdseky(data):
    """The paragraphs and titles of a Mallard page; credits, code and media left out."""
    return list(_MallardBloky(ET.fromstring(data)))


def Mallard(strom, jazyk):
    for cesta in Subory(strom):
        if cesta.endswith(".page") and "/%s/" % jazyk in cesta:
            with open(cesta, "rb") as f:
                data = f.read()
            try:
                odseky = MallardOdseky(data)
            except ET.ParseError:
                continue
            for s in odseky:
                yield s, False


# --- manual pages (roff) ------------------------------------------------------------

_ROFF_ZNAKY = {
    "em": "—", "en": "–", "bu": "•", "co": "©", "lq": "“", "rq": "”", "aq": "'",
    "dq": '"', "oq": "‘", "cq": "’", "hy": "-", "mi": "-", "ti": "~", "rs": "\\",
}
_ROFF_ESCAPE = re.compile(
    r"\\f(?:\[[^\]]*\]|\(..|.)"
    r"|\\\((..)"
    r"|\\\[([^\]]*)\]"
    r"|\\\*(?:\[[^\]]*\]|\(..|.)"
    r"|\\s[-+]?[0-9]"
    r"|\\[Nnwhvlx]'[^']*'"
    r"|\\(.)"
)


def _RoffText(text):
    def Nahrad(m):
        if m.group(1) or m.group(2):
            return _ROFF_ZNAKY.get(m.group(1) or m.group(2), "")
        if m.group(3) is not None:
            return {"-": "-", "e": "\\", " ": " ", "~": " ", "0": " "}.get(m.group(3), "")
        return ""

    return _ROFF_ESCAPE.sub(Nahrad, text)


def _RoffArgumenty(text):
    return [a.strip('"') for a in re.findall(r'"[^"]*"|\S+', text)]


def _Dekoduj(data):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("iso-8859-2")


def RoffOdseky(text):
    """The headings and paragraphs of a manual page; tables, examples, the title
    line and comments left out, font changes and escapes resolved."""
    odsek = []
    vynechaj = None
    for riadok in text.splitlines():
        if riadok.startswith(('.\\"', "'\\\"", '\\"')):
            continue
        if vynechaj:
            if riadok.startswith(vynechaj):
                vynechaj = None
            continue
        if riadok.startswith((".", "'")):
            makro, _, zvysok = riadok[1:].strip().partition(" ")
            if makro in ("B", "I", "SM", "SB"):
                odsek.append(_RoffText(" ".join(_RoffArgumenty(zvysok))))
                continue
            if makro in ("BR", "IR", "RB", "RI", "BI", "IB"):
                odsek.append(_RoffText("".join(_RoffArgumenty(zvysok))))
                continue
            if odsek:
                yield " ".join(odsek)
                odsek = []
            if makro in ("SH", "SS"):
                yield _RoffText(" ".join(_RoffArgumenty(zvysok)))
            elif makro in ("TS", "nf", "EX", "de"):
                # Tables, examples and macro definitions hold no prose.
                vynechaj = {"TS": ".TE", "nf": ".fi", "EX": ".EE", "de": ".."}[makro]
            continue
        if not riadok.strip():
            if odsek:
                yield " ".join(odsek)
                odsek = []
            continue
        odsek.append(_RoffText(riadok))
    if odsek:
        yield " ".join(odsek)


def Man(strom, jazyk):
    for cesta in Subory(strom):
        if "/man/%s/" % jazyk not in cesta:
            continue
        otvor = gzip.open if cesta.endswith(".gz") else open
        with otvor(cesta, "rb") as f:
            text = _Dekoduj(f.read())
        for s in RoffOdseky(text):
            yield s, False


# --- fortune files ------------------------------------------------------------------


def FortuneOdseky(text):
    """The paragraphs of a fortune file: records end at "%", a paragraph at an
    indented or blank line; an attribution ("-- name") is a segment of its own."""
    for zaznam in re.split(r"^%\s*$", text, flags=re.M):
        odsek = []
        for riadok in zaznam.splitlines():
            if not riadok.strip() or riadok[:1].isspace():
                if odsek:
                    yield " ".join(odsek)
                odsek = []
                riadok = riadok.strip()
                if riadok.startswith("--"):
                    yield riadok[2:].strip()
                    continue
            if riadok:
                odsek.append(riadok.strip())
        if odsek:
            yield " ".join(odsek)


def Fortune(strom, jazyk, dokument=None):
    """The quotations of the fortune files in STROM, of those that DOKUMENT accepts by
    name when it is given."""
    for cesta in Subory(strom):
        meno = os.path.basename(cesta)
        if "." in meno or "/fortunes/" not in cesta:
            continue
        if dokument and not dokument(meno):
            continue
        # The Slovak quotations sit among the Czech ones; the sk folder only links there.
        if (jazyk == "sk") != meno.endswith("-sk"):
            continue
        with open(cesta, "rb") as f:
            text = _Dekoduj(f.read())
        for s in FortuneOdseky(text):
            yield s, False


# --- Chromium's language packs (.pak) -------------------------------------------------

_ZNACKA = re.compile(r"<[^>]*>")


def PakRetazce(data):
    """The strings of a Chromium resource pack, format 4 or 5, its entries UTF-8."""
    if len(data) < 12:
        raise ValueError(".pak cut short")
    verzia = struct.unpack_from("<I", data, 0)[0]
    if verzia == 5:
        kodovanie, pocet = struct.unpack_from("<IH", data, 4)
        zaciatok = 12
    elif verzia == 4:
        pocet, kodovanie = struct.unpack_from("<IB", data, 4)
        zaciatok = 9
    else:
        raise ValueError("unknown .pak version %d" % verzia)
    if kodovanie != 1:
        raise ValueError(".pak not in UTF-8")
    # One more entry than resources: its offset ends the last one.
    if len(data) < zaciatok + 6 * (pocet + 1):
        raise ValueError(".pak cut short")
    polohy = [struct.unpack_from("<HI", data, zaciatok + 6 * i)[1] for i in range(pocet + 1)]
    if polohy != sorted(polohy) or polohy[-1] > len(data):
        raise ValueError(".pak entries out of place")
    return [data[a:b].decode("utf-8", "replace") for a, b in zip(polohy, polohy[1:])]


def Pak(strom, jazyk):
    for cesta in Subory(strom):
        if cesta.endswith("/%s.pak" % jazyk):
            with open(cesta, "rb") as f:
                for s in PakRetazce(f.read()):
                    # Links and emphasis inside a message are markup, not words.
                    yield _ZNACKA.sub("", s), True


FORMATY = {
    "mo": Katalogy,
    "xpi": Mozilla,
    "html": Html,
    "mallard": Mallard,
    "man": Man,
    "fortune": Fortune,
    "pak": Pak,
}
