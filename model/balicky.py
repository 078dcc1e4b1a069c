"""The Debian packages that the language models are built from, and what each gives.

Every package here has its licence read from its own /usr/share/doc/NAME/copyright
and recorded in data/debian/copyright; keep the two lists in step.
"""

import os

JAZYKY = ("sk", "cs")

# The spelling dictionaries, expanded into every word form.
SLOVNIKY = {
    "sk": ("hunspell-sk", "usr/share/hunspell/sk_SK"),
    "cs": ("hunspell-cs", "usr/share/hunspell/cs_CZ"),
}

# Tesseract's word lists: the forms common in the text that it learned from, which
# tells a common form from a rare one of the same letters.
ZOZNAMY = {
    "sk": ("tesseract-ocr-slk", "usr/share/tesseract-ocr/5/tessdata/slk.traineddata"),
    "cs": ("tesseract-ocr-ces", "usr/share/tesseract-ocr/5/tessdata/ces.traineddata"),
}

# Desktop packages whose sk and cs gettext catalogues are large: chosen by the words
# of translated text they carry, Slovak first, since Slovak running text is scarce.
# Blender, Wesnoth, VLC and Gramps give nearly a fifth of the Slovak text.
KATALOGY = (
    "blender-data",
    "wesnoth-1.16-data",
    "vlc-l10n",
    "inkscape",
    "digikam-data",
    "evolution-common",
    "evolution-data-server-common",
    "krita-l10n",
    "gimp-data",
    "cinnamon-l10n",
    "audacity-data",
    "libgtk-3-common",
    "kdevelop-l10n",
    "gnucash-common",
    "gnome-control-center-data",
    "libglib2.0-data",
    "nautilus-data",
    "shotwell-common",
    "libc-l10n",
    "util-linux-locales",
    "gnupg-l10n",
    "kdenlive-data",
    "iso-codes",
    "gedit-common",
    "rhythmbox-data",
    "gramps",
    "lyx-common",
    "pidgin-data",
    "aptitude-common",
    "geany-common",
    "synaptic",
)

# More catalogues, each with at least about 2,000 words of Slovak text, largest first;
# together they more than doubled the Slovak training text. The Wesnoth campaigns are not
# among them: the game's own text is held out, and they share its names and phrases.
KATALOGY_DALSIE = (
    "widelands-data",
    "kicad",
    "calligrasheets-data",
    "kgoldrunner",
    "kstars-data",
    "claws-mail-i18n",
    "k3b-i18n",
    "zabbix-frontend-php",
    "kmymoney-common",
    "phpmyadmin",
    "kile-l10n",
    "plasma-workspace-data",
    "libgtk2.0-common",
    "minetest-data",
    "php-horde-imp",
    "hugin-data",
    "kio",
    "konversation-data",
    "kalzium-data",
    "libexiv2-27",
    "gnome-commander-data",
    "exfalso",
    "plasma-desktop-data",
    "cairo-dock-plug-in-data",
    "caja-common",
    "calligraplan",
    "gbrainy",
    "filezilla-common",
    "krusader",
    "kmail",
    "calligra-data",
    "kleopatra",
    "ktexteditor-data",
    "kf5-messagelib-data",
    "neomutt",
    "kig",
    "libgladeui-common",
    "gsettings-desktop-schemas",
    "dia-common",
    "ktorrent-data",
    "kalarm",
    "php-horde-kronolith",
    "dpkg",
    "libexif12",
    "konqueror",
    "balsa-data",
    "gnupg1-l10n",
    "kwin-data",
    "kate5-data",
    "burner-common",
    "php-horde-ansel",
    "mypaint-data",
    "kdepim-runtime",
    "motion",
    "kwave",
    "ksirk",
    "pluma-common",
    "bash",
    "libkf5kdelibs4support-data",
    "okular",
    "kgpg",
    "cairo-dock-core",
    "korganizer",
    "orca",
    "wmaker-common",
    "kexi-data",
    "php-horde-nag",
    "libkf5unitconversion-data",
    "dolphin",
    "umbrello-data",
    "gnome-disk-utility",
    "mate-panel-common",
    "mate-terminal-common",
    "geeqie-common",
    "linuxcnc-uspace",
    "libxine2-bin",
    "mc-data",
    "apper-data",
    "kdepim-addons",
    "php-horde-wicked",
    "marco-common",
    "xmoto",
    "mate-control-center-common",
    "php-horde-gollem",
    "coreutils",
    "gutenprint-locales",
    "php-horde-passwd",
    "kgeography-data",
    "konsole",
    "system-config-printer-common",
    "gnome-packagekit-common",
    "nano",
    "libkf5sysguard-data",
    "pacman-package-manager",
    "kdiff3",
    "kipi-plugins-common",
    "xsane-common",
    "gthumb-data",
    "synfigstudio",
    "php-horde",
    "libgammu-i18n",
    "dconf-editor",
    "mate-utils-common",
    "xiphos-data",
    "shutter",
    "parley-data",
    "gnome-software-common",
    "mutt",
    "timeshift",
    "elinks-data",
    "libclutter-1.0-common",
    "gparted-common",
    "epiphany-browser-data",
    "libkf5ksieve-data",
    "gnome-builder",
    "network-manager-gnome",
    "rpm-i18n",
    "davical",
    "ksystemlog",
    "libkf5eventviews-data",
    "gnome-terminal-data",
    "geary",
    "mate-power-manager-common",
    "kget",
    "freeipa-common",
    "libkf5calendarsupport-data",
    "xine-ui",
    "libkpmcore12",
    "gpodder",
    "gnome-applets-data",
    "libkf5mailcommon-data",
    "mtpaint",
    "aisleriot",
    "virtinst",
    "kajongg",
    "cantor",
    "sawfish-data",
    "gnome-panel-data",
    "xfce4-settings",
    "libkf5akonadi-data",
    "pioneers-console-data",
    "gourmand",
    "mate-desktop-common",
    "kmplot",
    "kbibtex-data",
    "gvfs-common",
)



def _Tabulka(meno):
    """The rows of a tab-separated table beside this file, without its comments."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), meno),
              encoding="utf-8") as f:
        return [r.split("\t") for r in f.read().splitlines() if r and not r.startswith("#")]


# The many small catalogues of a later survey, with their licences (katalogy.tsv).
_KATALOGY_TABULKY = dict(_Tabulka("katalogy.tsv"))
KATALOGY_MALE = tuple(sorted(_KATALOGY_TABULKY))

# Stories: the narration and dialogue of games come nearest of all catalogues to
# literature ("pro vás", "lidi", "že"). Czech only: Wesnoth's own Slovak text is held
# out, and its campaigns share the game's names and phrases; FreedroidRPG has no Slovak.
KAMPANE = tuple(
    "wesnoth-1.16-" + k
    for k in ("did", "dm", "dw", "ei", "httt", "l", "low", "nr", "sof", "sota", "sotbe",
              "thot", "trow", "tsg", "ttb", "utbs")
)
PRIBEHY = KAMPANE + ("freedroidrpg-data",)

# Sources of a later survey, after the older ones so that their text stays as it was:
# a translator's manual, Chromium's interface and WordPress's.
PRIDANE = (("omegat", "html"), ("chromium-l10n", "pak"), ("wordpress-l10n", "mo"))

# Running text, one source (one text/NAME.txt) per package: (package, format).
# The order is the order of deduplication; held-out sources come last in it.
TEXTY = {
    "sk": (
        ("libreoffice-l10n-sk", "mo"),
        ("firefox-esr-l10n-sk", "xpi"),
        ("thunderbird-l10n-sk", "xpi"),
        ("fortunes-cs", "fortune"),
    )
    + tuple((b, "mo") for b in KATALOGY + KATALOGY_DALSIE)
    + PRIDANE
    + tuple((b, "mo") for b in KATALOGY_MALE),
    "cs": (
        ("libreoffice-l10n-cs", "mo"),
        ("libreoffice-help-cs", "html"),
        ("firefox-esr-l10n-cs", "xpi"),
        ("thunderbird-l10n-cs", "xpi"),
        ("manpages-cs", "man"),
        ("fortunes-cs", "fortune"),
        ("fortunes-cs-literatura", "fortune"),
        ("gnome-user-docs", "mallard"),
    )
    + tuple((b, "mo") for b in KATALOGY + KATALOGY_DALSIE + PRIBEHY)
    + (("gnome-devel-docs", "mallard"),)
    + PRIDANE
    + tuple((b, "mo") for b in KATALOGY_MALE),
}

# Whole sources held out for the benchmark, of different registers: Slovak game
# narrative and UI strings; Czech literature, desktop help, UI strings.
ODLOZENE = {
    "sk": ("wesnoth-1.16-data", "vlc-l10n"),
    "cs": ("fortunes-cs-literatura", "gnome-user-docs", "vlc-l10n"),
}

# Sources cut out of a package by document: source -> (package, its documents). The
# package's other documents stay the package's own source. Czech literature is held out
# by document: the two literary files of fortunes-cs, its quotations being trainable.
DOKUMENTY = {
    "fortunes-cs-literatura": ("fortunes-cs", ("klasik-cz", "zemeplocha")),
}


def Balik(zdroj):
    """The package that the source ZDROJ comes from."""
    return DOKUMENTY[zdroj][0] if zdroj in DOKUMENTY else zdroj


def Dokument(zdroj):
    """Whether a document (a file's name) of ZDROJ's package belongs to ZDROJ; None when
    the package is not cut by document."""
    if zdroj in DOKUMENTY:
        return lambda meno: meno in DOKUMENTY[zdroj][1]
    vlastne = {m for b, mena in DOKUMENTY.values() if b == zdroj for m in mena}
    return (lambda meno: meno not in vlastne) if vlastne else None

# Short licence names, as each package's copyright file gives the licence of the
# files we read (the translations or word lists), else of its "Files: *"; where it
# offers a choice that includes a GPL (audacity-data: CC-BY-3.0 or GPL-2+), the GPL.
LICENCIE = {
    "hunspell-sk": "GPL-2 or LGPL-2.1 or MPL-1.1",
    "hunspell-cs": "GPL-2",
    "tesseract-ocr-slk": "Apache-2.0",
    "tesseract-ocr-ces": "Apache-2.0",
    "libreoffice-l10n-sk": "MPL-2.0",
    "libreoffice-l10n-cs": "MPL-2.0",
    "libreoffice-help-cs": "MPL-2.0",
    "firefox-esr-l10n-sk": "MPL-2.0",
    "firefox-esr-l10n-cs": "MPL-2.0",
    "thunderbird-l10n-sk": "MPL-2.0",
    "thunderbird-l10n-cs": "MPL-2.0",
    "gnome-user-docs": "CC-BY-SA-3.0",
    "manpages-cs": "GPL-3+",
    "fortunes-cs": "GPL",
    "blender-data": "GPL-2+",
    "wesnoth-1.16-data": "GPL-2+",
    "vlc-l10n": "GPL-2+",
    "inkscape": "GPL",
    "digikam-data": "GPL-2+",
    "evolution-common": "LGPL-2 or LGPL-3",
    "evolution-data-server-common": "LGPL-2+",
    "krita-l10n": "GPL-and-LGPL",
    "gimp-data": "GPL-3+",
    "cinnamon-l10n": "GPL-2+",
    "audacity-data": "GPL-2+",
    "libgtk-3-common": "LGPL-2+",
    "kdevelop-l10n": "GPL-2+",
    "gnucash-common": "GPL-2+",
    "gnome-control-center-data": "GPL-2+",
    "libglib2.0-data": "LGPL-2.1+",
    "nautilus-data": "GPL-3+",
    "shotwell-common": "LGPL-2.1",
    "libc-l10n": "LGPL-2.1+",
    "util-linux-locales": "GPL-2+",
    "gnupg-l10n": "GPL-3+",
    "kdenlive-data": "GPL-2+",
    "iso-codes": "LGPL-2.1+",
    "gedit-common": "GPL-2+",
    "rhythmbox-data": "GPL-2+",
    "gramps": "GPL-2+",
    "lyx-common": "GPL-2+",
    "pidgin-data": "GPL-2+",
    "aptitude-common": "GPL-2+",
    "geany-common": "GPL-2+",
    "synaptic": "GPL-2+",
    "kicad": "GPL-3+",
    "calligrasheets-data": "GPL-2+ and LGPL-2+ and LGPL-2.1 and LGPL-2.1+",
    "kgoldrunner": "GPL-2+",
    "kstars-data": "GPL-2+",
    "claws-mail-i18n": "GPL-3+",
    "k3b-i18n": "GPL-2+",
    "zabbix-frontend-php": "GPL-2+",
    "kmymoney-common": "GPL-2+",
    "phpmyadmin": "GPL-2",
    "kile-l10n": "GPL-2+",
    "plasma-workspace-data": "GPL-2+",
    "libgtk2.0-common": "LGPL-2+",
    "minetest-data": "LGPL-2.1+",
    "php-horde-imp": "GPL-2",
    "hugin-data": "GPL-2+",
    "kio": "LGPL-2+",
    "konversation-data": "GPL-2+",
    "kalzium-data": "GPL-2+",
    "libexiv2-27": "GPL-2+",
    "gnome-commander-data": "GPL-2+",
    "exfalso": "GPL-2+",
    "plasma-desktop-data": "GPL-2+",
    "cairo-dock-plug-in-data": "GPL-3+",
    "caja-common": "GPL-2+",
    "calligraplan": "GPL-2+ and LGPL-2+ and LGPL-2.1 and LGPL-2.1+",
    "gbrainy": "GPL-2+",
    "filezilla-common": "GPL-2+",
    "krusader": "GPL-2+",
    "kmail": "GPL-2+",
    "calligra-data": "GPL-2+ and LGPL-2+ and LGPL-2.1 and LGPL-2.1+",
    "kleopatra": "GPL-2+",
    "ktexteditor-data": "LGPL-2+",
    "kf5-messagelib-data": "LGPL-2+",
    "neomutt": "GPL-2+",
    "kig": "GPL-2+",
    "libgladeui-common": "LGPL-2.1+",
    "gsettings-desktop-schemas": "LGPL-2.1+",
    "dia-common": "GPL-2",
    "ktorrent-data": "GPL-2+",
    "kalarm": "GPL-2+",
    "php-horde-kronolith": "GPL-2",
    "dpkg": "GPL-2+",
    "libexif12": "LGPL-2.1+",
    "konqueror": "GPL-2+",
    "balsa-data": "GPL-2+",
    "gnupg1-l10n": "GPL-3+",
    "kwin-data": "GPL-2+",
    "kate5-data": "LGPL-2+",
    "burner-common": "GPL-2+",
    "php-horde-ansel": "GPL-2",
    "mypaint-data": "GPL-2+",
    "kdepim-runtime": "LGPL-2+",
    "motion": "GPL-2+",
    "kwave": "GPL-2+",
    "ksirk": "GPL-2+",
    "pluma-common": "GPL-2+",
    "bash": "GPL-3+",
    "libkf5kdelibs4support-data": "GPL-2",
    "okular": "GPL-2+",
    "kgpg": "GPL-2+",
    "cairo-dock-core": "GPL-3+",
    "korganizer": "GPL-2+",
    "orca": "LGPL-2.1+",
    "wmaker-common": "GPL-2+",
    "kexi-data": "LGPL-2+",
    "php-horde-nag": "GPL-2",
    "libkf5unitconversion-data": "LGPL-2+",
    "dolphin": "GPL-2+",
    "umbrello-data": "GPL-2+",
    "gnome-disk-utility": "GPL-2+",
    "mate-panel-common": "GPL-2+",
    "mate-terminal-common": "GPL-3+",
    "geeqie-common": "GPL-2+",
    "linuxcnc-uspace": "GPL-2+",
    "libxine2-bin": "GPL-2+",
    "mc-data": "GPL-3+",
    "apper-data": "GPL-2+",
    "kdepim-addons": "GPL-2+",
    "php-horde-wicked": "GPL-2",
    "marco-common": "GPL-2+",
    "xmoto": "GPL-2+",
    "mate-control-center-common": "GPL-2+",
    "php-horde-gollem": "GPL-2",
    "coreutils": "GPL-3+",
    "gutenprint-locales": "GPL-2+",
    "php-horde-passwd": "GPL-2",
    "kgeography-data": "GPL-2+",
    "konsole": "GPL-2+",
    "system-config-printer-common": "GPL-2+",
    "gnome-packagekit-common": "GPL-2+",
    "nano": "GPL-3+",
    "libkf5sysguard-data": "LGPL-2+",
    "pacman-package-manager": "GPL-2+",
    "kdiff3": "GPL-2+",
    "kipi-plugins-common": "GPL-2+",
    "widelands-data": "GPL-2+",
    "xsane-common": "GPL-2+",
    "gthumb-data": "GPL-2+",
    "synfigstudio": "GPL-2+",
    "php-horde": "LGPL-2",
    "libgammu-i18n": "GPL-2",
    "dconf-editor": "GPL-3+",
    "mate-utils-common": "GPL-2+",
    "xiphos-data": "GPL-2+",
    "shutter": "GPL-3+",
    "parley-data": "GPL-2+",
    "gnome-software-common": "GPL-2+",
    "mutt": "GPL-2+",
    "timeshift": "GPL-2+",
    "elinks-data": "GPL-2",
    "libclutter-1.0-common": "LGPL-2.1",
    "gparted-common": "GPL-2+",
    "epiphany-browser-data": "GPL-3+",
    "libkf5ksieve-data": "LGPL-2+",
    "gnome-builder": "GPL-3+",
    "network-manager-gnome": "GPL-2+",
    "rpm-i18n": "GPL-2+",
    "davical": "GPL-2+",
    "ksystemlog": "GPL-2+",
    "libkf5eventviews-data": "GPL-2+",
    "gnome-terminal-data": "GPL-3+",
    "geary": "LGPL-2.1+",
    "mate-power-manager-common": "GPL-2+",
    "kget": "GPL-2+",
    "freeipa-common": "GPL-3+",
    "libkf5calendarsupport-data": "GPL-2+",
    "xine-ui": "GPL-2+",
    "libkpmcore12": "GPL-3+",
    "gpodder": "GPL-3+",
    "gnome-applets-data": "GPL-2+",
    "libkf5mailcommon-data": "GPL-2",
    "mtpaint": "GPL-3+",
    "aisleriot": "GPL-3+",
    "virtinst": "GPL-2+",
    "kajongg": "GPL-2+",
    "cantor": "GPL-2+",
    "sawfish-data": "GPL-2+",
    "gnome-panel-data": "GPL-2+",
    "xfce4-settings": "GPL-2+",
    "libkf5akonadi-data": "LGPL-2+",
    "pioneers-console-data": "GPL-2+",
    "gourmand": "GPL-2+",
    "mate-desktop-common": "GPL-2+",
    "kmplot": "GPL-2+",
    "kbibtex-data": "GPL-2+",
    "gvfs-common": "LGPL-2+",
    "gnome-devel-docs": "CC-BY-SA-3.0 and CC-BY-SA-4.0",
    "omegat": "GPL-3+",
    "chromium-l10n": "BSD-3-clause",
    "wordpress-l10n": "GPL-2+",
} | {k: "GPL-2+" for k in PRIBEHY} | _KATALOGY_TABULKY

# What to take out of each package: shell patterns of paths inside it (a "*" also
# crosses "/"). The package's copyright file always comes along.
_KATALOG_VZORY = (
    "*/sk/LC_MESSAGES/*.mo",
    "*/sk_SK/LC_MESSAGES/*.mo",
    "*/cs/LC_MESSAGES/*.mo",
    "*/cs_CZ/LC_MESSAGES/*.mo",
)
VZORY = {
    "hunspell-sk": ("usr/share/hunspell/sk_SK.*",),
    "hunspell-cs": ("usr/share/hunspell/cs_CZ.*",),
    "tesseract-ocr-slk": ("usr/share/tesseract-ocr/5/tessdata/slk.traineddata",),
    "tesseract-ocr-ces": ("usr/share/tesseract-ocr/5/tessdata/ces.traineddata",),
    "libreoffice-help-cs": ("usr/share/libreoffice/help/cs/text/*.html",),
    "firefox-esr-l10n-sk": ("*.xpi",),
    "firefox-esr-l10n-cs": ("*.xpi",),
    "thunderbird-l10n-sk": ("*.xpi",),
    "thunderbird-l10n-cs": ("*.xpi",),
    "gnome-user-docs": ("usr/share/help/cs/*.page",),
    "manpages-cs": ("usr/share/man/cs/*",),
    "fortunes-cs": ("usr/share/games/fortunes/cs/*", "usr/share/games/fortunes/sk/*"),
    # The guides under CC-BY-SA; the two under the GFDL are left out.
    "gnome-devel-docs": tuple(
        "usr/share/help/cs/%s/*.page" % d
        for d in ("hig", "gnome-devel-demos", "platform-overview", "programming-guidelines")
    ),
    "omegat": ("usr/share/doc/omegat/html/sk/*.html", "usr/share/doc/omegat/html/cs/*.html"),
    "chromium-l10n": ("usr/lib/chromium/locales/sk.pak", "usr/lib/chromium/locales/cs.pak"),
    "wordpress-l10n": (
        "usr/share/wordpress/wp-content/languages/*sk_SK.mo",
        "usr/share/wordpress/wp-content/languages/*cs_CZ.mo",
    ),
} | {k: ("*/cs/LC_MESSAGES/*.mo",) for k in KAMPANE}


def Vzory(balik):
    """The path patterns to extract from the package BALIK."""
    return VZORY.get(balik, _KATALOG_VZORY) + ("usr/share/doc/*/copyright",)


def VsetkyBaliky():
    """Every package used, sorted by name."""
    mena = set(LICENCIE)
    return sorted(mena)
