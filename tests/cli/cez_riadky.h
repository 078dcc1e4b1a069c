#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/moznosti.h"
#include "conversion/konvertuj_text.h"
#include "platform/nfc.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

// lexadra-convert's reference for the tests and the fuzz target that hold its ways of
// converting to the plain line path.

// The line path: the text's lines decoded, converted by the core, encoded, each followed by
// the line end; or the number of the first invalid UTF-8 line.
struct TVysledok {
    std::string bajty;
    std::size_t zlyRiadok = 0;  // the first invalid UTF-8 line, from 1; 0 when none
    bool operator==(const TVysledok &) const = default;
};

// The lines of a text with LF line ends, where a CR is an ordinary character; a Ctrl+Z ends
// a Windows-1250 text.
inline std::vector<std::string> RiadkyLF(std::string_view text, bool ctrlZ) {
    if (ctrlZ) text = text.substr(0, text.find('\x1A'));
    std::vector<std::string> riadky;
    while (!text.empty()) {
        const std::size_t lf = std::min(text.find('\n'), text.size());
        riadky.emplace_back(text.substr(0, lf));
        text.remove_prefix(std::min(lf + 1, text.size()));
    }
    return riadky;
}

// The lines of a text whose lines end at CR or CR LF, where a lone LF is an ordinary
// character; a Ctrl+Z ends a Windows-1250 text.
inline std::vector<std::string> RiadkyCR(std::string_view text, bool ctrlZ) {
    if (ctrlZ) text = text.substr(0, text.find('\x1A'));
    std::vector<std::string> riadky;
    std::size_t poz = 0;
    while (poz < text.size()) {
        const std::size_t cr = std::min(text.find('\r', poz), text.size());
        riadky.emplace_back(text.substr(poz, cr - poz));
        poz = cr + 1;
        if (poz < text.size() && text[poz] == '\n') ++poz;
    }
    return riadky;
}

inline TVysledok CezRiadky(std::string_view text, const TMoznosti &m) {
    const bool utf8 = m.kodovanie == TKodovanie::Utf8;
    TVysledok v;
    TRiadky zdroj, src, dest;
    for (const std::string &r : m.vstupLF ? RiadkyLF(text, !utf8) : RiadkyCR(text, !utf8)) {
        zdroj.emplace_back();
        if (!utf8) {
            DekodujWin1250(r, zdroj.back());
        } else if (!DekodujUtf8(r, zdroj.back())) {
            v.zlyRiadok = zdroj.size();
            return v;
        } else {
            ZlozNfc(zdroj.back());
        }
    }
    if (!KonvertujText(std::move(zdroj), {}, m.volby, src, dest)) return v;
    for (const std::u16string &r : dest) {
        if (utf8)
            KodujUtf8(r, v.bajty);
        else
            KodujWin1250(r, v.bajty);
        v.bajty += m.koniecRiadku;
    }
    return v;
}
