#pragma once

#include <array>
#include <string>
#include <string_view>

// Windows-1250 <-> UTF-16. Qt 6 has no Windows-1250 without ICU, so the table lives here.
// All 256 bytes decode without loss; the five bytes that the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) decode to the control characters of the same number.

extern const std::array<char16_t, 256> kWin1250NaUnicode;

// Appends the decoded bytes to `vystup`.
void DekodujWin1250(std::string_view bajty, std::u16string &vystup);
std::u16string DekodujWin1250(std::string_view bajty);

// The Windows-1250 byte of `c`, or -1 when the code page cannot hold it.
int KodWin1250(char16_t c);

// Appends the encoded text to `vystup`; a character that Windows-1250 cannot hold
// becomes one "?" (a surrogate pair counting as the one character it is), and the result is
// then false. Encoding what was decoded gives the bytes back.
bool KodujWin1250(std::u16string_view text, std::string &vystup);
std::string KodujWin1250(std::u16string_view text);
