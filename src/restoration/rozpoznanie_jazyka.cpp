/*
 * Prices the same text under a Slovak and a Czech model and accumulates over calls: a signed
 * word-by-word balance picks the language, while each model's totals show whether the text fits
 * neither.
 */
#include "restoration/rozpoznanie_jazyka.h"

#include <algorithm>

namespace {

void Pripocitaj(TDoplnovac::TCenaTextu &spolu, const TDoplnovac::TCenaTextu &c) {
    spolu.cena += c.cena;
    spolu.slov += c.slov;
    spolu.castych += c.castych;
}

// Caps known costs too, so that no word a model holds costs more than one it lacks.
int Cena(const TDoplnovac::TCenaSlova &s) {
    return s.cena == TDoplnovac::TCenaSlova::kNeznama
               ? TRozpoznanieJazyka::kCenaNedrzaneho
               : std::min(s.cena, TRozpoznanieJazyka::kCenaNedrzaneho);
}

}  // namespace

void TRozpoznanieJazyka::Pridaj(TDoplnovac &slovencina, TDoplnovac &cestina,
                                std::u16string_view text) {
    slovaSk_.clear();
    slovaCs_.clear();
    Pripocitaj(sk_, slovencina.CenaTextu(text, &slovaSk_));
    Pripocitaj(cs_, cestina.CenaTextu(text, &slovaCs_));
    const std::size_t n = std::min(slovaSk_.size(), slovaCs_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto &a = slovaSk_[i], &b = slovaCs_[i];
        constexpr int kNeznama = TDoplnovac::TCenaSlova::kNeznama;
        if ((a.meno && b.cena == kNeznama) || (b.meno && a.cena == kNeznama)) continue;
        // Positive favours Slovak: a word that costs 60 there and is unknown to Czech adds 180 -
        // 60 = 120.
        prevaha_ += Cena(b) - Cena(a);
    }
}

TRozpoznanieJazyka::TVysledok TRozpoznanieJazyka::Vysledok() const {
    if (prevaha_ == 0) return TVysledok::Nerozhodne;
    return prevaha_ > 0 ? TVysledok::Slovencina : TVysledok::Cestina;
}

bool TRozpoznanieJazyka::ZiadnyJazyk() const {
    // Whether the words are a language's at all is weighed as the restorer knows them.
    const TDoplnovac::TCenaTextu &lepsi = sk_.cena <= cs_.cena ? sk_ : cs_;
    // For 30 words the total must exceed 3000 and at most 2 may be common: 100 * 2 is below 8 *
    // 30, 100 * 3 is not.
    return lepsi.slov >= kSlovCudzieho &&
           lepsi.cena > kCenaCudziehoSlova * static_cast<long long>(lepsi.slov) &&
           100 * lepsi.castych < kPercentCastych * lepsi.slov;
}
