#pragma once

#include <string>

// Composes `text` to Unicode normalization form C in place, so that a letter written as base
// letter and combining marks ("c" + U+030C) becomes the one accented letter ("č") that the
// conversion knows. A text with no character from U+0300 up, such as any Windows-1250 Slovak
// or Czech text, is left as it is without calling the library.
void ZlozNfc(std::u16string &text);
