"""Fetches Debian packages into the cache and unpacks the files the models need.

The cache lives outside the source tree: $LEXADRA_CACHE, else
$XDG_CACHE_HOME/lexadra, else ~/.cache/lexadra. A package is downloaded only when
its candidate version is not there yet, and unpacked only once per version.
"""

import contextlib
import fcntl
import fnmatch
import os
import shutil
import subprocess
import sys
import tarfile


def Cache():
    """The cache folder."""
    if os.environ.get("LEXADRA_CACHE"):
        return os.environ["LEXADRA_CACHE"]
    zaklad = os.environ.get("XDG_CACHE_HOME") or os.path.join(
        os.path.expanduser("~"), ".cache"
    )
    return os.path.join(zaklad, "lexadra")


@contextlib.contextmanager
def ZamknutaCache():
    """Holds the cache for one builder at a time: several work trees share it."""
    os.makedirs(Cache(), exist_ok=True)
    with open(os.path.join(Cache(), ".zamok"), "w") as zamok:
        fcntl.flock(zamok, fcntl.LOCK_EX)
        yield


def _Sudo():
    return [] if os.geteuid() == 0 else ["sudo"]


def _AktualizujZoznamy():
    print("model: apt-get update", file=sys.stderr)
    subprocess.run(_Sudo() + ["apt-get", "update", "-qq"], check=True)


def _Verzie(baliky):
    vystup = subprocess.run(
        ["apt-cache", "show", "--no-all-versions"] + list(baliky),
        capture_output=True,
        text=True,
        env=dict(os.environ, LC_ALL="C"),
    )
    verzie = {}
    for odsek in vystup.stdout.split("\n\n"):
        polia = {}
        for riadok in odsek.splitlines():
            if ":" in riadok and not riadok.startswith(" "):
                kluc, hodnota = riadok.split(":", 1)
                polia[kluc] = hodnota.strip()
        if "Package" in polia and polia["Package"] in baliky:
            verzie[polia["Package"]] = (polia["Version"], polia["Architecture"])
    return verzie


def Verzie(baliky):
    """Maps each package name to (candidate version, architecture).

    Runs apt-get update once when a package is unknown (missing package lists).
    """
    verzie = _Verzie(baliky)
    if len(verzie) < len(baliky):
        _AktualizujZoznamy()
        verzie = _Verzie(baliky)
    chybaju = sorted(set(baliky) - set(verzie))
    if chybaju:
        raise SystemExit("model: no such Debian package: " + " ".join(chybaju))
    return verzie


def MenoSuboru(balik, verzia, arch):
    """The file name that apt-get download gives the package."""
    return "%s_%s_%s.deb" % (balik, verzia.replace(":", "%3a"), arch)


def _StiahniDo(priecinok, verzie, baliky):
    prikaz = ["apt-get", "download", "-qq"]
    if os.geteuid() == 0:
        # apt would fall back to root anyway, with a warning per package.
        prikaz += ["-o", "APT::Sandbox::User=root"]
    prikaz += ["%s=%s" % (b, verzie[b][0]) for b in baliky]
    return subprocess.run(prikaz, cwd=priecinok).returncode == 0


def Stiahni(verzie):
    """Maps each package of VERZIE (name -> (version, arch)) to its .deb in the cache.

    Downloads the missing ones with one apt-get call. When that fails (missing or
    stale package lists: the archive may have moved on), runs apt-get update, takes
    the new candidate versions into VERZIE and tries once more.
    """
    priecinok = os.path.join(Cache(), "deb")
    os.makedirs(priecinok, exist_ok=True)

    def Cesty():
        return {
            b: os.path.join(priecinok, MenoSuboru(b, v, a)) for b, (v, a) in verzie.items()
        }

    cesty = Cesty()
    chybaju = sorted(b for b, c in cesty.items() if not os.path.exists(c))
    if not chybaju:
        return cesty
    docasny = os.path.join(priecinok, ".stahuje-sa")
    shutil.rmtree(docasny, ignore_errors=True)
    os.makedirs(docasny)
    print("model: downloading %d packages" % len(chybaju), file=sys.stderr)
    if not _StiahniDo(docasny, verzie, chybaju):
        _AktualizujZoznamy()
        verzie.update(_Verzie(list(verzie)))
        cesty = Cesty()
        chybaju = sorted(b for b, c in cesty.items() if not os.path.exists(c))
        if not _StiahniDo(docasny, verzie, chybaju):
            raise SystemExit("model: apt-get download failed")
    for b in chybaju:
        meno = os.path.basename(cesty[b])
        if not os.path.exists(os.path.join(docasny, meno)):
            raise SystemExit("model: apt-get download gave no " + meno)
        os.replace(os.path.join(docasny, meno), cesty[b])
    shutil.rmtree(docasny)
    return cesty


def Rozbal(deb, vzory, ciel):
    """Unpacks the members of DEB whose paths match one of VZORY into CIEL.

    Unpacks into a temporary folder and renames it, so a half-unpacked tree never
    counts as done. Returns CIEL.
    """
    if os.path.isdir(ciel):
        return ciel
    docasny = ciel + ".rozbaluje-sa"
    shutil.rmtree(docasny, ignore_errors=True)
    os.makedirs(docasny)
    proces = subprocess.Popen(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE)
    with tarfile.open(fileobj=proces.stdout, mode="r|") as archiv:
        for clen in archiv:
            meno = clen.name[2:] if clen.name.startswith("./") else clen.name
            # Regular files only, never outside the target: links are not needed.
            if not clen.isfile() or meno.startswith("/") or ".." in meno.split("/"):
                continue
            if not any(fnmatch.fnmatchcase(meno, v) for v in vzory):
                continue
            clen.name = meno
            archiv.extract(clen, docasny, set_attrs=False)
    if proces.wait() != 0:
        raise SystemExit("model: dpkg-deb failed on " + deb)
    os.replace(docasny, ciel)
    return ciel
