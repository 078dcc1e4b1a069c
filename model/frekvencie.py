"""Word frequencies of ordinary text from the wordfreq package (PyPI).

wordfreq gathers how often words occur in encyclopedias, subtitles, news and web text; its
data is under CC-BY-SA-4.0, its code under Apache-2.0. Our own running text is mostly the
strings of programs, where "stat" is a command; these frequencies tell that in Slovak text
"štát" is the common word. The wheel is fetched once by pip into the cache and checked
against its known hash, so the same version always gives the same frequencies.
"""

import gzip
import hashlib
import os
import subprocess
import sys
import unicodedata
import zipfile

import stahovanie

BALIK = "wordfreq"
VERZIA = "3.1.1"
SHA256 = "4b1c6ecffc6198be3396d5cf871c4423ca71c907c231348d352dd54d62b97473"
LICENCIA = "CC-BY-SA-4.0 (data), Apache-2.0 (code)"
# The largest list of each language: Czech has one down to 10^-8, Slovak only to 10^-6.
ZOZNAMY = {"sk": "wordfreq/data/small_sk.msgpack.gz", "cs": "wordfreq/data/large_cs.msgpack.gz"}


def Wheel():
    """The wheel's path in the cache, fetched by pip when missing."""
    priecinok = os.path.join(stahovanie.Cache(), "pypi")
    cesta = os.path.join(priecinok, "%s-%s-py3-none-any.whl" % (BALIK, VERZIA))
    if not os.path.exists(cesta):
        print("model: pip download %s==%s" % (BALIK, VERZIA), file=sys.stderr)
        subprocess.run(
            [sys.executable, "-m", "pip", "download", "--quiet", "--no-deps",
             "--only-binary=:all:", "-d", priecinok, "%s==%s" % (BALIK, VERZIA)],
            check=True,
        )
    with open(cesta, "rb") as f:
        if hashlib.sha256(f.read()).hexdigest() != SHA256:
            raise SystemExit("model: %s does not have the expected hash" % cesta)
    return cesta


def _Msgpack(data):
    # Debian's python3-msgpack.
    import msgpack

    return msgpack.unpackb(data, raw=False)


def Frekvencie(jazyk, wheel):
    """{form: share of all words} of the language, NFC. The list holds words in buckets of
    a hundredth of a decade, the first bucket at frequency 1."""
    with zipfile.ZipFile(wheel) as z:
        kosiky = _Msgpack(gzip.decompress(z.read(ZOZNAMY[jazyk])))
    if not isinstance(kosiky[0], dict) or kosiky[0].get("format") != "cB":
        raise SystemExit("model: %s: unknown wordfreq list format" % ZOZNAMY[jazyk])
    vysledok = {}
    for i, kosik in enumerate(kosiky[1:]):
        for slovo in kosik:
            slovo = unicodedata.normalize("NFC", slovo)
            vysledok[slovo] = vysledok.get(slovo, 0.0) + 10.0 ** (-i / 100.0)
    return vysledok


def Riadky(frekvencie):
    """The lines of frekvencie.txt: form, tab, share with 6 significant digits, by bytes."""
    return ["%s\t%.6g" % (s, frekvencie[s]) for s in sorted(frekvencie)]
