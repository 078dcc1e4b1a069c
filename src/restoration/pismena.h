#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Letters as restoring diacritics sees them. A word is looked up by its key: its letters
// in lower case with the diacritics taken off, which leaves the 26 ASCII letters. A form
// of a key is written as the accented lower-case letters laid over it, by position.

// The 20 accented lower-case letters of Slovak and Czech, in the order that the model
// file's accent codes (1 to 20) follow; code 0 is the bare letter.
inline constexpr std::u16string_view kDiakritickePismena = u"áäčďéěíĺľňóôŕřšťúůýž";

// What kind of character c is inside a word.
enum class TDruhZnaku : std::uint8_t {
    Iny,          // not part of a word: blank, punctuation, digit, symbol
    Zakladne,     // one of the 52 ASCII letters
    Diakriticke,  // one of the 40 accented letters of the tables
    Cudzie,       // any other letter (ö, ß, Cyrillic, ...): the word is not restored
};
TDruhZnaku DruhZnaku(char16_t c);

// The key letter (a-z) of an ASCII or accented letter c of the tables; 0 for any other.
char KlucovePismeno(char16_t c);

// The accent code (1-20) of the accented letter c in either case, 0 for any other.
std::uint8_t KodDiakritiky(char16_t c);

// The accented lower-case letter of code `kod` (1-20), 0 when kod is out of range.
char16_t PismenoKodu(std::uint8_t kod);

// True when the accent code `kod` may stand on the key letter `kluc` (č on c, not on d).
bool KodSediNaPismeno(std::uint8_t kod, char kluc);

// Writes the letter of accent code `kod` over `povodne` (0 leaves it), in povodne's case.
char16_t PolozDiakritiku(char16_t povodne, std::uint8_t kod);

// The key of a word of ASCII and accented letters: its key letters; empty when the word
// holds any other character.
std::string KlucSlova(std::u16string_view slovo);
