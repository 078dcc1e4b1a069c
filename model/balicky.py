"""The Debian packages that the language models are built from, and what each gives.

Every package here has its licence read from its own /usr/share/doc/NAME/copyright
and recorded in data/debian/copyright; keep the two lists in step.
"""

JAZYKY = ("sk", "cs")

# The spelling dictionaries, expanded into every word form.
SLOVNIKY = {
    "sk": ("hunspell-sk", "usr/share/hunspell/sk_SK"),
    "cs": ("hunspell-cs", "usr/share/hunspell/cs_CZ"),
}

# Desktop packages whose sk and cs gettext catalogues are large: chosen by the words
# of translated text they carry, Slovak first, since Slovak running text is scarce.
# Blender, Wesnoth, VLC and Gramps give a third of the Slovak text.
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

# Running text, one source (one text/NAME.txt) per package: (package, format).
# The order is the order of deduplication; held-out sources come last in it.
TEXTY = {
    "sk": (
        ("libreoffice-l10n-sk", "mo"),
        ("firefox-esr-l10n-sk", "xpi"),
        ("thunderbird-l10n-sk", "xpi"),
        ("fortunes-cs", "fortune"),
    )
    + tuple((b, "mo") for b in KATALOGY),
    "cs": (
        ("libreoffice-l10n-cs", "mo"),
        ("libreoffice-help-cs", "html"),
        ("firefox-esr-l10n-cs", "xpi"),
        ("thunderbird-l10n-cs", "xpi"),
        ("manpages-cs", "man"),
        ("fortunes-cs", "fortune"),
        ("gnome-user-docs", "mallard"),
    )
    + tuple((b, "mo") for b in KATALOGY),
}

# Whole sources held out for the benchmark, of different registers: Slovak game
# narrative and UI strings; Czech literature and quotations, desktop help, UI strings.
ODLOZENE = {
    "sk": ("wesnoth-1.16-data", "vlc-l10n"),
    "cs": ("fortunes-cs", "gnome-user-docs", "vlc-l10n"),
}

# Short licence names, as each package's copyright file gives the licence of the
# files we read (the translations or word lists), else of its "Files: *"; where it
# offers a choice that includes a GPL (audacity-data: CC-BY-3.0 or GPL-2+), the GPL.
LICENCIE = {
    "hunspell-sk": "GPL-2 or LGPL-2.1 or MPL-1.1",
    "hunspell-cs": "GPL-2",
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
}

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
    "libreoffice-help-cs": ("usr/share/libreoffice/help/cs/text/*.html",),
    "firefox-esr-l10n-sk": ("*.xpi",),
    "firefox-esr-l10n-cs": ("*.xpi",),
    "thunderbird-l10n-sk": ("*.xpi",),
    "thunderbird-l10n-cs": ("*.xpi",),
    "gnome-user-docs": ("usr/share/help/cs/*.page",),
    "manpages-cs": ("usr/share/man/cs/*",),
    "fortunes-cs": ("usr/share/games/fortunes/cs/*", "usr/share/games/fortunes/sk/*"),
}


def Vzory(balik):
    """The path patterns to extract from the package BALIK."""
    return VZORY.get(balik, _KATALOG_VZORY) + ("usr/share/doc/*/copyright",)


def VsetkyBaliky():
    """Every package used, sorted by name."""
    mena = set(LICENCIE)
    return sorted(mena)
