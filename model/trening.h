#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "restoration/doplnovac.h"
#include "restoration/priznaky.h"

// The start values were measured on held-out text (bench/run restore): the neighbouring
// words and the pairs of endings gave nothing there that the other groups did not, and cost
// time at every word.
struct TNastavenieTreningu {
    // The table holds 2^bitov weights: 2^18 (512 KB) stays in the cache of one core, where 2^20
    // made restoring a third slower for 0.05 points.
    unsigned bitov = 18;
    int epoch = 5;
    std::uint32_t skupiny = priznaky::kVsetky & ~(priznaky::kSlova | priznaky::kPar);
    // What one update moves a feature's weight by, in cost steps, and the weights of the
    // costs per step of cost.
    double krok = 2.0;
    double krokCeny = 0.0005;
    // A feature learns only when it occurs among the candidates this many times (at most
    // 255): one seen less would learn its few sentences by heart.
    int najmenej = 10;
    // The margin, in cost steps, by which the text's own form must win not to be learned from.
    double okraj = 5;
};

// Learns the scorer of context: an averaged structured perceptron (Collins 2002) over the
// candidate lattices that restoring weighs. Each segment of text is stripped of its
// diacritics, weighed by a restorer whose model did not see it, and decoded with the
// weights learned so far; where the best path is not the text's own, the weights move
// toward the text's path and away from the other. The same segments in the same order give
// the same bytes.
class TTrening {
public:
    explicit TTrening(unsigned bitov) : bitov_(bitov) {}

    // Learns from the text `povodny` (with its diacritics), weighed by `d`.
    void Pridaj(TDoplnovac &d, std::u16string_view povodny);
    // The section Kontext of a model: the averaged weights after `n.epoch` passes over
    // every segment added, of the feature groups `n.skupiny` only.
    std::vector<unsigned char> Vytvor(const TNastavenieTreningu &n) const;

    std::size_t PocetViet() const { return vety_.size(); }

private:
    struct TVeta {
        std::uint32_t prvaPozicia, pocetPozicii;
        std::size_t prvyKoniec;  // its ends' costs in prechody_, one per last candidate
    };
    struct TPozicia {
        std::uint32_t prvy;    // in kandidati_
        std::uint8_t pocet;    // candidates
        std::int8_t zlaty;     // the text's own candidate, -1 when none is
        std::uint32_t predch;  // as in TMriezka::TPozicia
        std::size_t prvyPrechod;
    };
    struct TKandidat {
        std::uint32_t prvySlot;
        std::uint16_t pocetSlotov;
        std::int16_t unigram;
        std::uint32_t koncovka;
    };
    class TUcenie;

    unsigned bitov_;
    std::vector<TVeta> vety_;
    std::vector<TPozicia> pozicie_;
    std::vector<TKandidat> kandidati_;
    std::vector<std::uint32_t> sloty_;
    std::vector<std::uint8_t> skupiny_;
    std::vector<std::int16_t> prechody_;
    TMriezka mriezka_;
    std::unordered_set<std::uint64_t> videne_;
    std::vector<std::int8_t> zlate_;
};

// The model `model` (made with no section Kontext) with `kontext` as that section.
std::vector<unsigned char> SKontextom(std::vector<unsigned char> model,
                                      const std::vector<unsigned char> &kontext);
