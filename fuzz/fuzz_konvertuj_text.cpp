// KonvertujText on random lines and settings: the mobile format gives exactly one line;
// without replacement every line of SrcList gives one line; with replacement every run of
// blank result lines is exactly the set number of empty lines and is followed by a
// non-blank line; and the pass never runs on no source lines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "conversion/konvertuj_text.h"
#include "conversion/tabulky.h"
#include "platform/textovy_subor.h"
#include "platform/win1250.h"

namespace {

bool JePrazdny(const std::u16string &r) {
    return std::all_of(r.begin(), r.end(), JePrazdnyZnak);
}

TRiadky Riadky(std::string_view bajty) {
    TRiadky v;
    for (const std::string &r : RozdelNaRiadky(bajty)) v.push_back(DekodujWin1250(r));
    return v;
}

void SkontrolujNahradzanie(const TRiadky &dest, std::int32_t pocet) {
    std::size_t i = 0;
    while (i < dest.size()) {
        if (!JePrazdny(dest[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < dest.size() && JePrazdny(dest[j])) {
            if (!dest[j].empty()) std::abort();
            ++j;
        }
        if (static_cast<std::int32_t>(j - i) != pocet || j == dest.size()) std::abort();
        i = j;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 4) return 0;
    TNastavenie volby;
    volby.Diakritika = data[0] % 4;
    volby.VelkostPisma = (data[0] >> 2) % 4;
    volby.VystupKonvertovanehoTextu = (data[0] >> 4) & 1;
    volby.NahraditPrazdneRiadky = (data[0] >> 5) & 1;
    volby.FormatMobil = (data[0] >> 6) & 1;
    volby.PocetPrazdnychRiadkov = static_cast<std::int8_t>(data[1]) % 6;
    const std::size_t delenie = 3 + data[2] % (size - 3 + 1);
    const std::string_view vsetko(reinterpret_cast<const char *>(data), size);
    const TRiadky predosle = Riadky(vsetko.substr(3, delenie - 3));
    const TRiadky zdroj = Riadky(vsetko.substr(delenie));

    TRiadky src = {u"x"}, dest = {u"y"};
    const bool bezal = KonvertujText(zdroj, predosle, volby, src, dest);
    if (bezal != !zdroj.empty()) std::abort();
    if (!bezal) {
        if (src != TRiadky{u"x"} || dest != TRiadky{u"y"}) std::abort();
        return 0;
    }
    const std::size_t ocakavanyZdroj =
        zdroj.size() + (volby.VystupKonvertovanehoTextu == 1 ? predosle.size() : 0);
    if (src.size() != ocakavanyZdroj) std::abort();
    if (volby.FormatMobil) {
        if (dest.size() != 1) std::abort();
        if (std::any_of(dest[0].begin(), dest[0].end(), JePrazdnyZnak)) std::abort();
    } else if (!volby.NahraditPrazdneRiadky) {
        if (dest.size() != src.size()) std::abort();
    } else {
        SkontrolujNahradzanie(dest, std::max(volby.PocetPrazdnychRiadkov, 0));
    }
    return 0;
}
