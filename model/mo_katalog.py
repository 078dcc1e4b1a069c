"""Reads the translations out of a compiled gettext catalogue (.mo)."""

import struct


def NacitajMo(data):
    """Returns the catalogue's (msgid, msgstr) pairs in the file's order.

    The header entry (empty msgid) is left out. Plural forms and message contexts
    come apart: every plural msgstr is paired with the singular msgid, and the
    context before the EOT byte is dropped. Raises ValueError on a damaged file.
    """
    if len(data) < 20:
        raise ValueError("too short for a .mo file")
    magic = struct.unpack_from("<I", data, 0)[0]
    if magic == 0x950412DE:
        endian = "<"
    elif magic == 0xDE120495:
        endian = ">"
    else:
        raise ValueError("not a .mo file")
    _, pocet, povodne, preklady = struct.unpack_from(endian + "4I", data, 4)

    def Retazec(tabulka, i):
        dlzka, posun = struct.unpack_from(endian + "2I", data, tabulka + 8 * i)
        if posun + dlzka > len(data):
            raise ValueError("string outside the file")
        return data[posun : posun + dlzka]

    pary = []
    for i in range(pocet):
        msgid = Retazec(povodne, i)
        if not msgid:
            continue
        msgid = msgid.split(b"\x04", 1)[-1].split(b"\0", 1)[0]
        for msgstr in Retazec(preklady, i).split(b"\0"):
            if msgstr:
                pary.append(
                    (
                        msgid.decode("utf-8", "replace"),
                        msgstr.decode("utf-8", "replace"),
                    )
                )
    return pary
