#pragma once

#include <array>
#include <cstddef>

// Character tables of the conversion, by Unicode code point. Every letter that they know
// (the 40 accented letters, their base letters and all case pairs of Windows-1250) lies
// below kHranicaTabuliek; every character at or above it is "any other character".
inline constexpr char16_t kHranicaTabuliek = 0x180;

// One row of the letter table: the base letter and the mark written after it.
// A character outside the table has both set to 0.
struct TZapisPismena {
    char16_t zaklad = 0;
    char16_t znamienko = 0;
};

extern const std::array<TZapisPismena, kHranicaTabuliek> kTabulkaPismen;

// Windows-1250 case pairs; characters without a pair map to themselves.
extern const std::array<char16_t, kHranicaTabuliek> kNaVelke;
extern const std::array<char16_t, kHranicaTabuliek> kNaMale;

// The marked forms read back: kCitanieZnamienok[mark index][ASCII base] is the accented
// letter, or 0 when the pair is not one of the 40 forms.
inline constexpr std::size_t kPocetZnamienok = 5;
extern const std::array<std::array<char16_t, 128>, kPocetZnamienok> kCitanieZnamienok;

// The index of a mark character in kCitanieZnamienok, or -1 for any other character.
inline int IndexZnamienka(char16_t c) {
    switch (c) {
        case u'~': return 0;
        case u'\'': return 1;
        case u':': return 2;
        case u'^': return 3;
        case u'\u00B0': return 4;
        default: return -1;
    }
}

inline char16_t VelkePismeno(char16_t c) {
    return c < kHranicaTabuliek ? kNaVelke[c] : c;
}
inline char16_t MalePismeno(char16_t c) {
    return c < kHranicaTabuliek ? kNaMale[c] : c;
}

// True when c has a Windows-1250 case pair (it is one half of one).
inline bool MaVelkostPisma(char16_t c) {
    return VelkePismeno(c) != c || MalePismeno(c) != c;
}

// True when the upper-case form of c is in Pismena: the 52 ASCII letters and the 40
// letters of the letter table, nothing else.
bool JePismeno(char16_t c);

// Blank: code 0x20 or less.
inline bool JePrazdnyZnak(char16_t c) {
    return c <= 0x20;
}
