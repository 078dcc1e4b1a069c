#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A word's ending: its last three letters, lower case with their accents, where a word
// of fewer letters is filled from the front with a mark of the word's start ("a" ends in
// "##a"). Slovak and Czech endings carry much of a word's grammar, so how endings follow
// each other in text tells the context of forms that no word pair shows ("v boji" with a
// locative ending, not "bojí").
//
// A letter is a symbol: 0 the word's start, 1-26 the ASCII letters a-z, 27-46 the
// accented letters in the order of their accent codes.
inline constexpr std::size_t kSymbolovZakoncenia = 47;
inline constexpr std::size_t kZakonceni =
    kSymbolovZakoncenia * kSymbolovZakoncenia * kSymbolovZakoncenia;

// The ending of a word of ASCII and accented letters, in either case, as a number below
// kZakonceni.
std::uint32_t Zakoncenie(std::u16string_view slovo);

// The ending of the form that lays `pocetZmien` pairs {position, accent code} over the key
// (letters a-z); positions count from the key's end when `odKonca`.
std::uint32_t ZakoncenieTvaru(std::string_view kluc, const std::uint8_t *zmeny,
                              std::size_t pocetZmien, bool odKonca);
