#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The candidate forms of a line's words as restoring weighs them, with what the learned
// scorer of context needs to learn from them: the features of each candidate and the
// word-pair cost of each step between two words' candidates.
struct TMriezka {
    struct TKandidat {
        std::uint32_t prvySlot = 0, pocetSlotov = 0;  // its features in `sloty`
        int unigram = 0;                              // its unigram cost, in cost steps
        std::uint32_t koncovka = 0;                   // its ending (zakoncenie.h)
        std::u16string forma;                         // the word as it writes it
    };
    struct TPozicia {
        std::uint32_t prvy = 0, pocet = 0;  // its candidates in `kandidati`
        // The ending that a pair with the word before starts from: kZaciatokVety or
        // kPrerusenie (priznaky.h), or kKoncovkaPredch for the candidate chosen before.
        std::uint32_t predch = 0;
        // Its steps in `prechody`: from each candidate a of the position before to each of
        // its own candidates b at a * pocet + b; for the first position, one from the line's
        // start to each.
        std::size_t prvyPrechod = 0;
        std::size_t zaciatok = 0, dlzka = 0;  // the word in the line
    };
    static constexpr std::uint32_t kKoncovkaPredch = 0xFFFFFFFF;

    std::vector<TPozicia> pozicie;
    std::vector<TKandidat> kandidati;
    std::vector<std::uint32_t> sloty;
    std::vector<std::uint8_t> skupiny;  // the group (priznaky::TSkupina) of each slot
    std::vector<int> prechody;          // word-pair costs of the steps, in cost steps
    std::vector<int> konce;             // the cost of the sentence's end after each last candidate
};
