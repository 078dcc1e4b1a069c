"""Puts the served page together in a folder, which then holds nothing else:

    /usr/bin/python3 web/zostav.py BUILD_TREE MODELS OUT

BUILD_TREE is the page's build tree (the module and the bundled scripts), MODELS the folder
with sk.model and cs.model. The models travel gzipped (the copies are made once per model
in BUILD_TREE and reused while the model is unchanged); modely.json tells the page their
sizes and the cache each one is kept in; the service worker gets the list of the page's
files with the SHA-256 of each, and the build's version made of them, so that any change of
any served file makes a new version, which replaces the old cache.
"""
import gzip
import hashlib
import json
import os
import pathlib
import shutil
import sys

WEB = pathlib.Path(__file__).resolve().parent
IKONY = WEB.parent / "data" / "icons"

# The page's files: from web/, from the build tree, from the icons.
ZO_ZDROJA = ["index.html", "styl.css", "uvod.js", "lexadra.webmanifest"]
ZO_STROMU = ["stranka.js", "pracovnik.js", "lexadra.wasm"]
IKON = ["lexadra.svg", "lexadra-32.png", "lexadra-192.png", "lexadra-512.png"]
MODELY = {"sk": "sk.model", "cs": "cs.model"}


def Hash(cesta):
    h = hashlib.sha256()
    with open(cesta, "rb") as f:
        for kus in iter(lambda: f.read(1 << 20), b""):
            h.update(kus)
    return h.hexdigest()


def Skopiruj(z, do):
    if not do.exists() or do.stat().st_mtime_ns != z.stat().st_mtime_ns or \
            do.stat().st_size != z.stat().st_size:
        shutil.copy2(z, do)


def Skomprimuj(model, strom):
    """The gzipped copy of `model` in the build tree, made anew when the model changed."""
    gz = strom / "modely" / (model.name + ".gz")
    gz.parent.mkdir(exist_ok=True)
    if not gz.exists() or gz.stat().st_mtime_ns < model.stat().st_mtime_ns:
        docasny = gz.with_suffix(".tmp")
        with open(model, "rb") as z, open(docasny, "wb") as surovy:
            # No name and no time in the header: the same model gives the same bytes.
            with gzip.GzipFile(fileobj=surovy, mode="wb", compresslevel=9, mtime=0, filename="") as g:
                shutil.copyfileobj(z, g, 1 << 20)
        os.replace(docasny, gz)
    return gz


def Licencie(strom, von):
    """The licences of the npm parts that the page's scripts bundle, as a file of the page."""
    zamok = json.loads((WEB / "package-lock.json").read_text())
    casti = [f"Lexadra, GPL-3.0-or-later, bundles these parts into stranka.js:\n"]
    for cesta, balik in sorted(zamok["packages"].items()):
        if not cesta or balik.get("dev"):
            continue
        priecinok = strom / "npm" / cesta
        texty = sorted(p for p in priecinok.iterdir() if p.name.upper().startswith(("LICENSE", "LICENCE")))
        meno = cesta.removeprefix("node_modules/")
        casti.append(f"\n==== {meno} {balik['version']} ({balik.get('license', '?')}) ====\n\n")
        casti += [t.read_text() for t in texty]
    von.write_text("".join(casti))


def main():
    strom, modely, von = (pathlib.Path(a).resolve() for a in sys.argv[1:4])
    von.mkdir(parents=True, exist_ok=True)
    subory = {}
    for meno in ZO_ZDROJA:
        subory[meno] = WEB / meno
    for meno in ZO_STROMU:
        subory[meno] = strom / meno
    for meno in IKON:
        subory[meno] = IKONY / meno

    zoznam = {}
    for kod, meno in MODELY.items():
        model = modely / meno
        gz = Skomprimuj(model, strom)
        subory[gz.name] = gz
        h = Hash(gz)
        zoznam[kod] = {"subor": gz.name, "velkost": model.stat().st_size,
                       "komprimovany": gz.stat().st_size, "kes": "lexadra-model-" + h[:16]}
    (strom / "modely.json").write_text(json.dumps(zoznam, indent=1) + "\n")
    subory["modely.json"] = strom / "modely.json"
    Licencie(strom, strom / "licencie.txt")
    subory["licencie.txt"] = strom / "licencie.txt"

    # The page's files by the names the service worker keeps them under (the page itself as
    # "./", the name it is opened by), each with its hash; the version: all of them, the
    # models' caches (named after their bytes) included.
    stranka = {("./" if m == "index.html" else m): Hash(z) for m, z in subory.items() if not m.endswith(".gz")}
    h = hashlib.sha256()
    for meno in sorted(stranka):
        h.update(meno.encode() + b"\0" + stranka[meno].encode() + b"\0")
    for m in zoznam.values():
        h.update(m["kes"].encode())
    verzia = h.hexdigest()[:16]
    sluzba = (WEB / "sluzba.js").read_text()
    sluzba = sluzba.replace('"@VERZIA@"', json.dumps(verzia))
    sluzba = sluzba.replace('{ "@STRANKA@": "" }', json.dumps(dict(sorted(stranka.items())), indent=1))
    sluzba = sluzba.replace('["@MODELY@"]', json.dumps(sorted(m["kes"] for m in zoznam.values())))
    (strom / "sluzba.js").write_text(sluzba)
    subory["sluzba.js"] = strom / "sluzba.js"

    for meno, z in subory.items():
        Skopiruj(z, von / meno)
    # Nothing else is served: what an older build left goes.
    for cesta in von.iterdir():
        if cesta.name not in subory:
            shutil.rmtree(cesta) if cesta.is_dir() and not cesta.is_symlink() else cesta.unlink()

    # What travels, as the build made it (web/README.md names no figures of its own).
    velkost = lambda m: (von / m).stat().st_size
    js = sum(velkost(m) for m in subory if m.endswith(".js"))
    modely_text = ", ".join(f"{m['subor']} {m['komprimovany'] / 1e6:.1f} MB ({m['velkost'] / 1e6:.1f} MB unpacked)"
                            for m in zoznam.values())
    print(f"build-web: {len(subory)} files; lexadra.wasm {velkost('lexadra.wasm'):,} B, "
          f"JavaScript {js:,} B; {modely_text}; version {verzia}")


if __name__ == "__main__":
    main()
