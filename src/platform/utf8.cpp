/*
 * Converts between UTF-8 and UTF-16, appending to what the caller's string already holds. Both
 * directions first enlarge the string to the worst case, write through a raw pointer and then cut
 * it to the length used, so the size bounds must hold for every branch that writes. The strict
 * decoder gives up at the first invalid sequence; the replacing one tries it on the whole text,
 * then falls back to using it on one character at a time.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

// Writes code point z (not a surrogate) at o; returns the byte after it.
char *ZapisZnak(char32_t z, char *o) {
    if (z < 0x80) {
        *o++ = static_cast<char>(z);
    } else if (z < 0x800) {
        *o++ = static_cast<char>(0xC0 | (z >> 6));
        *o++ = static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        *o++ = static_cast<char>(0xE0 | (z >> 12));
        *o++ = static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (z & 0x3F));
    } else {
        *o++ = static_cast<char>(0xF0 | (z >> 18));
        *o++ = static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        *o++ = static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (z & 0x3F));
    }
    return o;
}

}  // namespace

bool DekodujUtf8(std::string_view b, std::u16string &v) {
    const auto *p = reinterpret_cast<const unsigned char *>(b.data());
    const std::size_t n = b.size();
    // On false, v keeps its enlarged length and partial content; a caller that goes on using it
    // must cut it back to the old length.
    const std::size_t zaciatok = v.size();
    // No byte gives more than one UTF-16 unit (four bytes give two).
    v.resize(zaciatok + n);
    char16_t *o = v.data() + zaciatok;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            *o++ = c;
            ++i;
            continue;
        }
        int dlzka;
        char32_t z;
        char32_t minimum;
        if (c >= 0xC2 && c <= 0xDF) {
            dlzka = 2, z = c & 0x1F, minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            dlzka = 3, z = c & 0x0F, minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            dlzka = 4, z = c & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // A sequence cut by the end of the input is refused before any byte past the end is read.
        if (i + dlzka > n) return false;
        for (int k = 1; k < dlzka; ++k) {
            const unsigned char d = p[i + k];
            if ((d & 0xC0) != 0x80) return false;
            z = (z << 6) | (d & 0x3F);
        }
        // `minimum` refuses overlong forms: E0 80 80 passes the bit tests but gives 0, below
        // 0x800. ED A0 80 gives the surrogate 0xD800 and is refused as well.
        if (z < minimum || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return false;
        if (z < 0x10000) {
            *o++ = static_cast<char16_t>(z);
        } else {
            // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
            z -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (z >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (z & 0x3FF));
        }
        i += dlzka;
    }
    v.resize(static_cast<std::size_t>(o - v.data()));
    return true;
}

void DekodujUtf8SNahradou(std::string_view b, std::u16string &v) {
    const std::size_t zaciatok = v.size();
    if (DekodujUtf8(b, v)) return;
    v.resize(zaciatok);
    std::size_t i = 0;
    while (i < b.size()) {
        const auto c = static_cast<unsigned char>(b[i]);
        // The length is only a guess from the lead byte; the strict decoder then checks it, and
        // substr() shortens it at the end of the text.
        const std::size_t dlzka = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::size_t pred = v.size();
        if (DekodujUtf8(b.substr(i, dlzka), v)) {
            i += dlzka;
        } else {
            v.resize(pred);
            v += u'\uFFFD';
            // Only one byte is passed over, so that a valid character right after a broken
            // sequence survives: E2 82 41 gives two U+FFFD and "A".
            ++i;
        }
    }
}

void KodujUtf8(std::u16string_view t, std::string &v) {
    const std::size_t n = t.size();
    const std::size_t zaciatok = v.size();
    // No UTF-16 unit gives more than three bytes (a surrogate pair gives four).
    v.resize(zaciatok + 3 * n);
    char *o = v.data() + zaciatok;
    std::size_t i = 0;
    while (i < n) {
        const char16_t c = t[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && t[i + 1] >= 0xDC00 &&
                   t[i + 1] <= 0xDFFF) {
            o = ZapisZnak(0x10000 + ((c - 0xD800) << 10) + (t[i + 1] - 0xDC00), o);
            i += 2;
        } else {
            // A surrogate without its partner has no UTF-8 form, so U+FFFD takes its place; its
            // three bytes still fit the space reserved for one unit.
            o = ZapisZnak(c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c, o);
            ++i;
        }
    }
    v.resize(static_cast<std::size_t>(o - v.data()));
}
