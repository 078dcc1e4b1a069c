#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// How a word stands to the word before it, for the word-pair scores.
enum class TNadvaznost : std::uint8_t {
    Pokracuje,  // follows the previous word of the same sentence
    Veta,       // begins a sentence: the previous one ended with . ! ? or …
    Prerusena,  // a token left alone (a number, an address, an identifier) stands between
};

enum class TDruhSlova : std::uint8_t {
    Hole,    // ASCII letters only: diacritics may be restored
    Hotove,  // carries a diacritic already: kept as it is, serves as context
    Cudzie,  // holds a letter of no Slovak or Czech word: kept, breaks the context
};

struct TSlovo {
    std::size_t zaciatok = 0;
    std::size_t dlzka = 0;
    TDruhSlova druh = TDruhSlova::Hole;
    TNadvaznost nadvaznost = TNadvaznost::Pokracuje;
};

// Splits text into words, line after line: the context runs on from one line into the
// next until a sentence ends. Training and restoring split text with the same rules, so
// that the word pairs that a model learns are the pairs that it is asked about.
//
// A word is a run of letters: any other character ends it, an emoji as well as a comma.
// Blanks cut a line into tokens; a token that holds a digit, one of
// @ / \ _ = < > { } | # $ ^ ` ~, a letter followed by . : or ' and another letter (a web or
// file name, marks written after letters, an elision), or a small letter followed by a
// capital (an identifier: "zltyKon", "konA"; not "zLTY", typed with Caps Lock the wrong
// way round) is left alone as a whole: its words are not returned, and the context breaks
// there. Two words joined by a slash ("áno/nie") and a word after a number and "=" or "-"
// ("1=vľavo", "32-znakový") are words all the same; after the number the context breaks. So is a token longer than kNajdlhsiToken, which no text writes as words, so that
// restoring need not hold a token of any length.
class TDelenieSlov {
public:
    static constexpr std::size_t kNajdlhsiToken = 1024;

    // The words of `riadok` into `slova` (cleared first).
    void Rozdel(std::u16string_view riadok, std::vector<TSlovo> &slova);
    // The next line begins a text of its own (a new paragraph or file).
    void ZacniText() { dalsia_ = TNadvaznost::Veta; }
    // How the next word stands to the last word returned.
    TNadvaznost Dalsia() const { return dalsia_; }

private:
    void Token(std::u16string_view riadok, std::size_t od, std::size_t po,
               std::vector<TSlovo> &slova);
    TNadvaznost dalsia_ = TNadvaznost::Veta;
};

// Calls `f(od, po)` for each piece [od, po) of `riadok` between LFs, in order, while it
// returns true. A line read from a file with Unix line ends holds the whole file, and its
// pieces are its lines: walking them keeps the work on one piece at a time.
template <class F>
void PreKazdyKus(std::u16string_view riadok, F &&f) {
    for (std::size_t od = 0; od < riadok.size();) {
        const std::size_t po = std::min(riadok.find(u'\n', od), riadok.size());
        if (!f(od, po)) return;
        od = po + 1;
    }
}
