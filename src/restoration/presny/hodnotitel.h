#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "restoration/presny/maskovany_model.h"
#include "restoration/presny/vlakna.h"

// One word of a line whose forms the masked language model weighs.
struct TOtazka {
    std::u16string_view riadok;  // the line as restored
    std::size_t zaciatok = 0;    // the word, in UTF-16 code units of the line
    std::size_t dlzka = 0;
    std::vector<std::u16string> formy;  // each of the word's length
};

// What the model says of one form in its line.
struct TSkoreFormy {
    float logp = 0;   // the log-probability of its tokens, natural log
    int tokenov = 0;  // how many tokens it is
};

// How the tokens of a form are masked.
enum class TMaskovanie {
    // All of a form's tokens at once: one pass for each count of tokens among the forms of a
    // word, every form of that count read from the same pass.
    Spolocne,
    // Each token in turn, the others as they are: the pseudo-log-likelihood, one pass per
    // token of each form.
    PoJednom,
    // Each token in turn with the form's tokens after it masked too, those before it as they
    // are: one pass per token of each form, a probability of the whole form.
    ZlavaDoprava,
};

// Weighs the forms of words in their lines by a masked language model: each form is put
// into its line, the line is cut to `okno` tokens on each side of the word, and the
// log-probability of the form's tokens is read where they are masked.
class THodnotitel {
public:
    struct TVolby {
        TMaskovanie maskovanie = TMaskovanie::Spolocne;
        int okno = 64;  // tokens of context on each side
        // Several words of a line masked in the same pass (each word's forms of one count of
        // tokens at a time), instead of one pass for each word.
        bool slovaNaraz = false;
    };
    THodnotitel(const TMaskovanyModel &model, TVlakna &vlakna, TVolby volby);

    // For every question and every one of its forms, in order.
    std::vector<std::vector<TSkoreFormy>> Skoruj(std::span<const TOtazka> otazky) const;

    // What the calls so far computed, for the benchmarks.
    struct TStatistika {
        std::size_t priechodov = 0, tokenov = 0, citanych = 0;
    };
    const TStatistika &Statistika() const { return statistika_; }

private:
    struct TRozdelenie;
    struct TVariant;
    struct TPlan;
    // What each pass puts in the word's place for its forms `formy` (split as their line).
    std::vector<TVariant> Varianty(const std::vector<TRozdelenie> &formy) const;
    // The passes that weigh the forms of the questions [od, po) of one line.
    void PriechodyRiadka(std::span<const TOtazka> otazky, std::size_t od, std::size_t po,
                         TPlan &plan) const;
    // The passes of question `q` alone.
    void PriechodySlova(std::size_t q, std::vector<TRozdelenie> formy, TPlan &plan) const;
    // The passes of questions `qs` of one line together, the k-th pass of each word in the
    // k-th pass of all: `t` is the line's tokens and `formy[i]` the forms of qs[i], each
    // split where the line splits.
    void PriechodyNaraz(const std::vector<int> &t, const std::vector<std::size_t> &qs,
                        const std::vector<std::vector<TRozdelenie>> &formy, TPlan &plan) const;

    const TMaskovanyModel &model_;
    TVlakna &vlakna_;
    TVolby volby_;
    mutable TStatistika statistika_;
};
