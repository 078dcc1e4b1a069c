"""Expands a hunspell dictionary (.dic + .aff) into every word form it accepts.

Handles what the Slovak and Czech dictionaries use and a little more: prefixes and
suffixes with strip, add and condition, cross products of the two, continuation
classes on suffixes (two-fold suffixes) and FORBIDDENWORD. Flags are single
characters, each Unicode character one flag, as the files' authors write them.
Directives that change which forms exist and are not handled here (compounding,
long or numeric flags, flag aliases, ...) stop the expansion with an error, so a
new dictionary version cannot quietly give a wrong list.
"""

_NEPODPOROVANE = (
    "FLAG",
    "AF",
    "AM",
    "COMPLEXPREFIXES",
    "COMPOUNDFLAG",
    "COMPOUNDBEGIN",
    "COMPOUNDMIDDLE",
    "COMPOUNDEND",
    "COMPOUNDRULE",
    "ONLYINCOMPOUND",
    "NEEDAFFIX",
    "PSEUDOROOT",
    "CIRCUMFIX",
    "FULLSTRIP",
    "ICONV",
    "IGNORE",
)


def _Podmienka(text):
    """Parses a condition into a list of (allowed characters, negated) or None for '.'."""
    prvky = []
    i = 0
    while i < len(text):
        znak = text[i]
        if znak == "[":
            koniec = text.index("]", i)
            vnutro = text[i + 1 : koniec]
            if vnutro.startswith("^"):
                prvky.append((frozenset(vnutro[1:]), True))
            else:
                prvky.append((frozenset(vnutro), False))
            i = koniec + 1
        elif znak == ".":
            prvky.append(None)
            i += 1
        else:
            prvky.append((frozenset(znak), False))
            i += 1
    return prvky


def _Splna(prvky, znaky):
    for prvok, znak in zip(prvky, znaky):
        if prvok is not None and ((znak in prvok[0]) == prvok[1]):
            return False
    return True


class TAfix:
    __slots__ = ("odober", "pridaj", "triedy", "podmienka", "krizovy")

    def __init__(self, odober, pridaj, triedy, podmienka, krizovy):
        self.odober = odober
        self.pridaj = pridaj
        self.triedy = triedy
        self.podmienka = podmienka
        self.krizovy = krizovy


def NacitajAff(text):
    """Returns (prefixes, suffixes, forbidden flag) of the .aff text.

    prefixes and suffixes map each flag to its list of TAfix.
    """
    predpony, pripony, zakazane = {}, {}, None
    hlavicky = {}
    for cislo, riadok in enumerate(text.splitlines(), 1):
        polia = riadok.split()
        if not polia or polia[0].startswith("#"):
            continue
        if polia[0] in _NEPODPOROVANE:
            raise ValueError("line %d: %s is not supported" % (cislo, polia[0]))
        if polia[0] == "FORBIDDENWORD":
            zakazane = polia[1]
        if polia[0] not in ("PFX", "SFX") or len(polia) < 4:
            continue
        druh, priznak = polia[0], polia[1]
        if (druh, priznak) not in hlavicky:
            # The header: flag, cross product Y/N, number of entries.
            if len(priznak) != 1:
                raise ValueError("line %d: flag %r is not one character" % (cislo, priznak))
            hlavicky[(druh, priznak)] = polia[2] == "Y"
            continue
        odober = "" if polia[2] == "0" else polia[2]
        pridaj, _, triedy = polia[3].partition("/")
        pridaj = "" if pridaj == "0" else pridaj
        podmienka = polia[4] if len(polia) > 4 else "."
        tabulka = predpony if druh == "PFX" else pripony
        tabulka.setdefault(priznak, []).append(
            TAfix(odober, pridaj, triedy, _Podmienka(podmienka), hlavicky[(druh, priznak)])
        )
    return predpony, pripony, zakazane


class TRozvijac:
    """Applies one .aff to dictionary entries, with its lookups cached."""

    def __init__(self, aff_text):
        self.predpony, self.pripony, self.zakazane = NacitajAff(aff_text)
        # For each flag: how many final (or initial) characters decide which entries apply.
        self._dosah = {}
        for druh, tabulka in (("S", self.pripony), ("P", self.predpony)):
            for priznak, afixy in tabulka.items():
                self._dosah[(druh, priznak)] = max(
                    max(len(a.podmienka), len(a.odober) + 1) for a in afixy
                )
        self._cache = {}

    def _Afixy(self, druh, priznak, slovo):
        """The affixes of PRIZNAK that apply to SLOVO: suffixes for DRUH "S", prefixes
        for "P"."""
        afixy = (self.pripony if druh == "S" else self.predpony).get(priznak)
        if not afixy:
            return ()
        dosah = self._dosah[(druh, priznak)]
        okraj = slovo[-dosah:] if druh == "S" else slovo[:dosah]
        # A key no longer than the reach is the whole word, length included.
        kluc = (druh, priznak, okraj, len(slovo) < dosah)
        vysledok = self._cache.get(kluc)
        if vysledok is None:
            vysledok = []
            for a in afixy:
                n = len(a.podmienka)
                if len(slovo) <= len(a.odober) or len(slovo) < n:
                    continue
                if druh == "S":
                    sedi = not a.odober or slovo.endswith(a.odober)
                    podmienene = slovo[len(slovo) - n :]
                else:
                    sedi = not a.odober or slovo.startswith(a.odober)
                    podmienene = slovo[:n]
                if sedi and _Splna(a.podmienka, podmienene):
                    vysledok.append(a)
            self._cache[kluc] = vysledok
        return vysledok

    def _Pripony(self, priznak, slovo):
        return self._Afixy("S", priznak, slovo)

    def _Predpony(self, priznak, slovo):
        return self._Afixy("P", priznak, slovo)

    def Tvary(self, slovo, priznaky):
        """Every form of one entry: the word itself, suffixed, prefixed, both."""
        tvary = [slovo]
        # (form, whether prefixes may still be added to it)
        s_priponou = []
        for p in priznaky:
            for a in self._Pripony(p, slovo):
                tvar = slovo[: len(slovo) - len(a.odober)] + a.pridaj
                s_priponou.append((tvar, a.krizovy))
                # A two-fold suffix: the first suffix's classes allow a second one.
                for p2 in a.triedy:
                    for a2 in self._Pripony(p2, tvar):
                        tvar2 = tvar[: len(tvar) - len(a2.odober)] + a2.pridaj
                        s_priponou.append((tvar2, a.krizovy and a2.krizovy))
        tvary.extend(t for t, _ in s_priponou)
        for p in priznaky:
            for a in self._Predpony(p, slovo):
                tvary.append(a.pridaj + slovo[len(a.odober) :])
                if not a.krizovy:
                    continue
                for tvar, krizovy in s_priponou:
                    if krizovy and a in self._Predpony(p, tvar):
                        tvary.append(a.pridaj + tvar[len(a.odober) :])
        return tvary


def RozvinSlovnikSHeslami(dic_text, aff_text):
    """Maps each word form of a dictionary (not yet NFC) to the set of the numbers of the
    entries that give it (0 for the first line after the count). The model weighs a form
    that text never showed by how often text used its entries' other forms."""
    rozvijac = TRozvijac(aff_text)
    riadky = dic_text.splitlines()
    hesla = {}
    zakazane = set()
    # The first line holds the number of entries.
    for cislo, riadok in enumerate(riadky[1:]):
        zaznam = riadok.split()
        if not zaznam:
            continue
        slovo, _, priznaky = zaznam[0].partition("/")
        if rozvijac.zakazane and rozvijac.zakazane in priznaky:
            zakazane.add(slovo)
            continue
        for tvar in rozvijac.Tvary(slovo, priznaky):
            hesla.setdefault(tvar, set()).add(cislo)
    # A forbidden entry rules its word out even where another entry would give it.
    for tvar in zakazane:
        hesla.pop(tvar, None)
    hesla.pop("", None)
    return hesla


def RozvinSlovnik(dic_text, aff_text):
    """Returns the word forms of a dictionary (strings, not yet NFC)."""
    return set(RozvinSlovnikSHeslami(dic_text, aff_text))
