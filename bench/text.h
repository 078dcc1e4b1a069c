#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion/konvertuj_text.h"

// A made-up but realistic Slovak and Czech text for the benchmarks: sentences of common
// words (short ones more often, as in real prose), with commas, numbers, quotes and
// dashes, wrapped into lines of up to 78 characters, paragraphs of one language each
// separated by blank lines (now and then two, or one holding spaces). Every character is
// in Windows-1250. The same seed gives the same text.
class TGeneratorTextu {
public:
    // Paragraphs of either language, or of one alone.
    enum class TJazyky { Oba, Slovencina, Cestina };

    explicit TGeneratorTextu(std::uint64_t semienko = 1, TJazyky jazyky = TJazyky::Oba);

    // Puts the next line, without a line end, into `riadok`.
    void Riadok(std::u16string &riadok);

private:
    std::uint64_t Nahodne();
    // A number from 0 to n - 1.
    std::size_t Do(std::size_t n) { return static_cast<std::size_t>(Nahodne() % n); }
    void DalsieSlovo(std::u16string &slovo);
    // The language of a new paragraph; a fixed one draws all the same, so that the rest
    // of the text stays as it is.
    bool DalsiCesky();

    std::uint64_t stav_;
    TJazyky jazyky_;
    bool cesky_ = false;
    std::size_t riadkovOdstavca_ = 0;  // lines left in the paragraph; 0 ends it
    std::size_t slovVety_ = 0;         // words left in the sentence; 0 starts one
    std::size_t pocetPrazdnych_ = 0;   // further blank lines before the next paragraph
    std::u16string cakajuce_;          // a word that did not fit on the last line
};

// Lines of at least `znakov` characters in all, line ends not counted.
TRiadky VytvorText(std::size_t znakov, std::uint64_t semienko = 1);
