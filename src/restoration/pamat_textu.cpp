#include "restoration/pamat_textu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "restoration/format_modelu.h"

namespace {

// 10^(-cena / 20): a cost back as a probability, from a table, since restoring asks for
// several at every word.
double Podiel(int cena) {
    static const auto tabulka = [] {
        std::array<double, 1024> t{};
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = std::pow(10.0, -double(c) / format_modelu::kKrokNaDekadu);
        return t;
    }();
    return tabulka[static_cast<std::size_t>(std::clamp(cena, 0, 1023))];
}

}  // namespace

void TPamatTextu::Zapamataj(const std::uint8_t *forma) {
    if (pocty_.size() >= kNajviacForiem) pocty_.clear();
    ++pocty_[forma];
}

void TPamatTextu::Ceny(std::span<const std::uint8_t *const> formy, std::span<const int> ceny,
                       std::span<int> vysledok) const {
    std::fill(vysledok.begin(), vysledok.end(), 0);
    double pocty[64], spolu = 0;
    const std::size_t n = std::min<std::size_t>(formy.size(), 64);
    for (std::size_t i = 0; i < n; ++i) {
        const auto f = formy[i] ? pocty_.find(formy[i]) : pocty_.end();
        spolu += pocty[i] = f == pocty_.end() ? 0.0 : f->second;
    }
    if (spolu == 0) return;
    // Each form's share in the model, toward which the text's counts are smoothed:
    // (count + w * share) / (total + w). A form that the text has not used keeps the same
    // fraction w / (total + w) of its share, whatever its share.
    constexpr double kKrok = format_modelu::kKrokNaDekadu;
    double podiely = 0;
    for (std::size_t i = 0; i < n; ++i) podiely += Podiel(ceny[i]);
    const int nepouzita =
        static_cast<int>(std::lround(-std::log10(kVahaModelu / (spolu + kVahaModelu)) * kKrok));
    for (std::size_t i = 0; i < n; ++i) {
        if (pocty[i] == 0) {
            vysledok[i] = std::min(nepouzita, kNajviacPosunu);
            continue;
        }
        const double podiel = Podiel(ceny[i]) / podiely;
        const double p = (pocty[i] + kVahaModelu * podiel) / (spolu + kVahaModelu);
        vysledok[i] = std::clamp(static_cast<int>(std::lround(-std::log10(p / podiel) * kKrok)),
                                 -kNajviacPosunu, kNajviacPosunu);
    }
}
