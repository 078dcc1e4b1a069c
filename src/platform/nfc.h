#pragma once

#include <array>
#include <string>
#include <string_view>

// Composition to Unicode normalization form C, so that a letter written as base letter and
// combining marks ("c" + U+030C) becomes the one accented letter ("č") that the conversion
// knows. Text made only of characters that form C leaves as they are (below U+0300, and the
// spaces, dashes, quotes and currency signs from U+2002 to U+20BF), such as any Windows-1250
// Slovak or Czech text, is let through without calling the library.

// Composes `text` in place.
void ZlozNfc(std::u16string &text);

// Composes valid UTF-8 text that comes in pieces of whole characters: a letter may end one
// piece and its combining mark start the next, so each piece's last characters, from the
// last one that nothing after it can change, wait for the next piece.
class TZlozenieUtf8 {
public:
    // The composed bytes of the text so far, as views valid until the next call.
    std::array<std::string_view, 2> Zloz(std::string_view kus);
    // The bytes still waiting, composed; the next piece starts a new text.
    std::string_view Dokonci();

private:
    std::string cakajuce_;  // the end of the last piece, waiting
    std::string spoj_;      // the waiting bytes with the start of this piece, composed
    std::string stred_;     // the rest of this piece, composed when it had to be
};
