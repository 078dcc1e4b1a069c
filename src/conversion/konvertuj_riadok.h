#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Transliterates one line (no line end, may be empty) in diacritics mode `rezim`:
// 0 keeps the line; 1 replaces each of the 40 accented letters by its base letter (same
// length); 2 writes each as its base letter followed by its mark (one longer per letter);
// 3 reads every base-letter-and-mark pair of the table back into its accented letter,
// scanning left to right, so that mode 3 undoes mode 2 on any line without such pairs.
// Any other mode value keeps the line. Characters outside the table are copied.
std::u16string KonvertujRiadok(std::u16string_view riadok, std::uint8_t rezim);

// The same, appending the result to `vystup`: lets a caller reuse one buffer for many lines.
void KonvertujRiadok(std::u16string_view riadok, std::uint8_t rezim, std::u16string &vystup);

// How much of `riadok` mode 3 reads as it would within a longer line: all of it, or all but
// the last character, which the scan leaves alone and which might pair with a character
// after it. Lets a line be read back in pieces.
std::size_t CelePary(std::u16string_view riadok);
