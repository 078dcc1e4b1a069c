/*
 * Converts between bytes and UTF-16 code units through one fixed table indexed by byte. Decoding
 * reads it directly; encoding uses reverse tables derived from it on first use, so a change to the
 * fixed table reaches both directions. KodujWin1250 encodes whole text and turns to the
 * single-character KodWin1250 just from kHranica up.
 */
#include "platform/win1250.h"

#include <algorithm>
#include <cstdint>

// No value occurs twice, which is what lets encoding give each decoded byte back; of two bytes
// sharing a value, one could not be produced again.
const std::array<char16_t, 256> kWin1250NaUnicode = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,  // 0x00
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,  // 0x08
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,  // 0x10
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,  // 0x18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 0x28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 0x48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 0x58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 0x68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,  // 0x78
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

namespace {

// Every character below this code point that the code page holds is found by one lookup;
// the few above it (typographic marks, the euro) by a search of a short sorted list.
constexpr char16_t kHranica = 0x180;

struct TVysoky {
    char16_t znak;
    std::uint8_t bajt;
};

struct TSpatneTabulky {
    // Wider than a byte because -1 must stay distinct from the results 0 to 255.
    std::array<std::int16_t, kHranica> nizke{};
    // The same as bytes, with "?" for the characters that the code page cannot hold, so
    // that encoding needs neither a test nor a branch below kHranica.
    std::array<char, kHranica> nizkeBajty{};
    // Sized for all 256 bytes mapping high, so filling needs no bounds check; entries from
    // pocetVysokych on are unused.
    std::array<TVysoky, 256> vysoke{};
    std::size_t pocetVysokych = 0;
};

// Built by the first call and then shared; C++ makes the initialisation of a local static
// thread-safe, so callers need no lock.
const TSpatneTabulky &Spatne() {
    static const TSpatneTabulky t = [] {
        TSpatneTabulky s;
        s.nizke.fill(-1);
        s.nizkeBajty.fill('?');
        for (int b = 0; b < 256; ++b) {
            const char16_t c = kWin1250NaUnicode[b];
            if (c < kHranica) {
                s.nizke[c] = static_cast<std::int16_t>(b);
                s.nizkeBajty[c] = static_cast<char>(b);
            } else {
                s.vysoke[s.pocetVysokych++] = {c, static_cast<std::uint8_t>(b)};
            }
        }
        // Byte order is not character order (0x80 gives U+20AC, 0x82 gives U+201A), and the binary
        // search in KodWin1250 needs the latter. Only the filled part is sorted, or the zero
        // entries behind it would move to the front.
        std::sort(s.vysoke.begin(), s.vysoke.begin() + s.pocetVysokych,
                  [](TVysoky a, TVysoky b) { return a.znak < b.znak; });
        return s;
    }();
    return t;
}

}  // namespace

void DekodujWin1250(std::string_view bajty, std::u16string &vystup) {
    const std::size_t zaciatok = vystup.size();
    vystup.resize(zaciatok + bajty.size());
    char16_t *o = vystup.data() + zaciatok;
    // Plain char may be signed, and a byte such as 0xE1 would then be a negative index.
    const auto *b = reinterpret_cast<const unsigned char *>(bajty.data());
    for (std::size_t i = 0; i < bajty.size(); ++i) o[i] = kWin1250NaUnicode[b[i]];
}

std::u16string DekodujWin1250(std::string_view bajty) {
    std::u16string v;
    DekodujWin1250(bajty, v);
    return v;
}

// U+0158 is below kHranica and comes straight from nizke as 0xD8; U+20AC is searched for and gives
// 0x80.
int KodWin1250(char16_t c) {
    const TSpatneTabulky &t = Spatne();
    if (c < kHranica) return t.nizke[c];
    const auto koniec = t.vysoke.begin() + t.pocetVysokych;
    const auto it = std::lower_bound(t.vysoke.begin(), koniec, c,
                                     [](TVysoky v, char16_t z) { return v.znak < z; });
    // The search stops at the first entry not below `c`, which may be the end or a larger
    // character.
    return it != koniec && it->znak == c ? it->bajt : -1;
}

bool KodujWin1250(std::u16string_view text, std::string &vystup) {
    const TSpatneTabulky &t = Spatne();
    const std::size_t zaciatok = vystup.size();
    // A code unit yields at most one byte, so this is room enough; the final resize cuts off what
    // surrogate pairs leave over.
    vystup.resize(zaciatok + text.size());
    char *o = vystup.data() + zaciatok;
    bool nahradene = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < kHranica) {
            *o = t.nizkeBajty[c];
            // A "?" in the output is a loss just when the input was something else.
            nahradene |= *o == '?' && c != u'?';
        } else {
            // No surrogate is in the table, so one gives -1 here: the four units "a", U+D83D,
            // U+DE00, "b" become the three bytes "a?b".
            const int b = KodWin1250(c);
            *o = static_cast<char>(b < 0 ? '?' : b);
            nahradene |= b < 0;
            // A character beyond 16 bits (an emoji) is one character, so one "?".
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] < 0xE000)
                ++i;
        }
        ++o;
    }
    vystup.resize(static_cast<std::size_t>(o - vystup.data()));
    return !nahradene;
}

// Drops the result that tells of replaced characters; a caller that needs it must use the other
// overload.
std::string KodujWin1250(std::u16string_view text) {
    std::string v;
    KodujWin1250(text, v);
    return v;
}
