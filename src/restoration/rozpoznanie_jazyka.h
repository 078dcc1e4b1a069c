#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "restoration/doplnovac.h"

// Tells the language of a paragraph, Slovak or Czech, from what its words cost under each
// model. A word that one language holds and the other does not is the strongest evidence:
// the other pays kCenaNedrzaneho for it, more than any word that it holds costs, so that one
// such word outweighs the small differences between the costs of words that both hold, which
// follow the registers of the texts that each model learned from as much as the language.
// A word that one language holds only as a name or an abbreviation and the other not at
// all says nothing: names cross borders.
class TRozpoznanieJazyka {
public:
    // What a word that a language does not hold costs it: 9 decades of probability,
    // chosen on held-out paragraphs of 4 to 12 words (7 decades, the cost of an unknown word
    // when the words' knowledge is weighed alone, gave a third more errors).
    static constexpr int kCenaNedrzaneho = 180;
    // A paragraph of at least kSlovCudzieho words that cost more than kCenaCudziehoSlova each
    // on average under the model that knows them better (1/20 decade, as a word's unigram
    // cost), fewer than kPercentCastych % of them common words of its language, is in neither
    // language. No paragraph of four lines of Slovak or Czech text outside the models' sources
    // meets that, lists of rare words and names included; about one English paragraph in six
    // does.
    static constexpr std::size_t kSlovCudzieho = 30;
    static constexpr long long kCenaCudziehoSlova = 100;
    static constexpr std::size_t kPercentCastych = 8;

    enum class TVysledok { Slovencina, Cestina, Nerozhodne };

    // Adds the words of `text`, as each model's restorer splits and weighs them.
    void Pridaj(TDoplnovac &slovencina, TDoplnovac &cestina, std::u16string_view text);
    // The language of what was added; Nerozhodne when the words say as much for either.
    TVysledok Vysledok() const;
    // Whether what was added is in neither language.
    bool ZiadnyJazyk() const;

private:
    TDoplnovac::TCenaTextu sk_, cs_;
    long long prevaha_ = 0;  // what the words cost Czech more than Slovak
    std::vector<TDoplnovac::TCenaSlova> slovaSk_, slovaCs_;
};
