// KonvertujRiadok: mode 1 keeps the length, mode 2 adds one per table letter, and mode 3
// over mode 2 gives the line back whenever the line holds none of the 40 pairs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "conversion/konvertuj_riadok.h"
#include "conversion/tabulky.h"

namespace {

bool JeZnakTabulky(char16_t c) {
    return c < kHranicaTabuliek && kTabulkaPismen[c].zaklad != 0;
}

bool ObsahujePar(const std::u16string &r) {
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        const int m = IndexZnamienka(r[i + 1]);
        if (m >= 0 && r[i] < 128 && kCitanieZnamienok[m][r[i]] != 0) return true;
    }
    return false;
}

// Mostly characters around the tables, so that letters and marks meet often.
char16_t Znak(std::uint8_t a, std::uint8_t b) {
    static const char16_t kCaste[] = u"aAcCeEnNoOrRsSuUzZ~':^°čČšŠáÁäÄôÔůŮ ";
    if (a < 128) return kCaste[b % (std::size(kCaste) - 1)];
    if (a < 224) return static_cast<char16_t>(b | ((a & 1) << 8));
    return static_cast<char16_t>((a << 8) | b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::u16string riadok;
    for (std::size_t i = 0; i + 1 < size; i += 2) riadok += Znak(data[i], data[i + 1]);

    std::size_t pismen = 0;
    for (char16_t c : riadok) pismen += JeZnakTabulky(c);

    if (KonvertujRiadok(riadok, 0) != riadok) std::abort();
    if (KonvertujRiadok(riadok, 1).size() != riadok.size()) std::abort();
    const std::u16string znacky = KonvertujRiadok(riadok, 2);
    if (znacky.size() != riadok.size() + pismen) std::abort();
    if (!ObsahujePar(riadok) && KonvertujRiadok(znacky, 3) != riadok) std::abort();
    if (KonvertujRiadok(riadok, 3).size() > riadok.size()) std::abort();
    return 0;
}
