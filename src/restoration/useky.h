#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "restoration/slova.h"

// Cuts a piece of text too long to restore at once into parts that are restored one after
// another, each as if it were a line of its own, so that the restorer holds one part at a
// time however long the piece. A part ends after what ends a sentence (priznaky::KoniecVety:
// the rest of the marks and blanks go with the next sentence's first word), before
// a word once it holds kSlov words (a sentence that runs on), and at the first token that
// starts kZnakov characters into it (or there, among blanks). A token longer than
// TDelenieSlov::kNajdlhsiToken is left alone whole: its first kNajdlhsiToken + 1
// characters end a part (which tells the restorer that the context breaks there), and the
// rest of it passes through unrestored. No cut falls inside a surrogate pair or between a
// character and the combining mark after it. Where the parts that are restored end depends
// on the text only, never on how it comes in.
class TUseky {
public:
    static constexpr std::size_t kSlov = 4096;
    static constexpr std::size_t kZnakov = 1 << 15;

    // Begins a piece whose words follow those that `delenie` has split so far.
    void Zacni(const TDelenieSlov &delenie);
    // The piece's next characters; Dalsi takes the parts that they complete.
    void Pridaj(std::u16string_view text);
    // The next part into `usek`, its words (placed in it) into `slova`, and how the split
    // stands after it into `delenie`; `doplnit` false for the rest of an overlong token,
    // which stays as it is. With `koniec` the piece has ended and its rest forms the last
    // part. False when no part is complete yet.
    bool Dalsi(bool koniec, std::u16string &usek, std::vector<TSlovo> &slova, TDelenieSlov &delenie,
               bool &doplnit);

private:
    // Moves text_[od_, n) into `usek`, and the words before `slov` into `slova`.
    void Odrez(std::size_t n, std::size_t slov, std::u16string &usek, std::vector<TSlovo> &slova);

    TDelenieSlov delenie_;
    // The part being gathered, from the last cut, is text_[od_, ...): cuts move od_ and
    // Pridaj drops what lies before it, so that no cut moves the text after it.
    std::u16string text_;
    std::size_t od_ = 0;
    std::size_t prejdene_ = 0;   // text_[od_, prejdene_) is split into whole tokens
    bool priechod_ = false;      // text_ starts within an overlong token
    std::vector<TSlovo> slova_;  // the words in text_[od_, prejdene_), placed in text_
    std::vector<TSlovo> token_;
};
