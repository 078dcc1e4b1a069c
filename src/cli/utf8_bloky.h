#pragma once

#include <cstddef>
#include <optional>

#include "cli/blok.h"

// Valid UTF-8 read fast. Every character of Windows-1250 is ASCII, two bytes long, or three
// bytes from E2 (U+2013 to U+2122). Where all characters are of these kinds, a table by
// each byte and the one before it (DvojicaBajtov) tells the character that ends at each
// byte: none at a lead byte, two bytes at a continuation byte after a lead byte, E2 x y
// at one after another continuation byte. A block of such text then goes through a
// lookup per byte, without a branch.

// The length of the sequence that a lead byte starts; 1 for any other byte.
inline std::size_t DlzkaSekvencie(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 1;
}

inline bool JePokracovanie(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The index of the table for byte `c` after byte `pred`.
inline unsigned DvojicaBajtov(unsigned char pred, unsigned char c) {
    return pred | static_cast<unsigned>(c) << 8;
}

// The code point of the character that ends at `c` after `pred`, if one does.
inline std::optional<char16_t> KoniecZnaku(unsigned char pred, unsigned char c) {
    if (c < 0x80) return c;
    if (c >= 0xC0) return std::nullopt;  // a lead byte
    if (pred >= 0xC2 && pred <= 0xDF) return static_cast<char16_t>((pred & 0x1F) << 6 | (c & 0x3F));
    if (pred >= 0x80 && pred <= 0xBF)
        return static_cast<char16_t>(0x2000 | (pred & 0x3F) << 6 | (c & 0x3F));
    return std::nullopt;  // the second byte of E2 x y
}

// Whether every character of valid UTF-8 in the block is of the three kinds: besides
// ASCII, only continuation bytes, lead bytes of two and E2.
inline bool LenJednoducheZnaky(const TBlok &b) {
    return (b.Vysoke() & ~(b.VRozsahu(0x80, 0xDF) | b.Rovne(0xE2))) == 0;
}

// How many bytes just before p start a character that goes on at p, when the bytes before
// p (two of them at least) are valid UTF-8 of the three kinds.
inline std::size_t Rozrobene(const unsigned char *p) {
    return p[-1] >= 0xC0 ? 1 : p[-2] >= 0xE0 ? 2 : 0;
}

// The character of valid UTF-8 that starts at p, when it is of the three kinds: the table
// index of its last byte and its length.
struct TZnakDvojicou {
    unsigned dvojica;
    std::size_t dlzka;
};
inline std::optional<TZnakDvojicou> ZnakDvojicou(const unsigned char *p) {
    if (p[0] < 0x80) return TZnakDvojicou{DvojicaBajtov(0, p[0]), 1};
    if (p[0] <= 0xDF) return TZnakDvojicou{DvojicaBajtov(p[0], p[1]), 2};
    if (p[0] == 0xE2) return TZnakDvojicou{DvojicaBajtov(p[1], p[2]), 3};
    return std::nullopt;
}
