#pragma once

#include <cstddef>
#include <string_view>

// Qt's word wrap looks for the end of the word on every screen line it fills, so a run of
// characters without a break costs time in the square of its length; such a line is wrapped
// anywhere instead, which breaks a run this long at the same places.

// The longest run that is still wrapped at word boundaries.
inline constexpr std::size_t kNajdlhsiUsekBezZlomu = 500;

// Whether `riadok` has more than kNajdlhsiUsekBezZlomu characters in a row without a space,
// tab or U+2028 (the only places where this program counts on a break).
bool MaDlhyUsekBezZlomu(std::u16string_view riadok);
