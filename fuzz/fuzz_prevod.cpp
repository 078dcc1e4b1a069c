// lexadra-convert's byte path against the line path: a random text under random settings,
// Windows-1250 or UTF-8, cut into pieces of a random size, gives the same bytes as decoding
// its lines, converting them and encoding them, or the same invalid UTF-8 line; converted
// in place where the settings allow, too.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/bajtovy_prevod.h"
#include "cli/prevod.h"
#include "cli/utf8_bajty.h"
#include "conversion/konvertuj_text.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

namespace {

struct TVysledok {
    std::string bajty;
    std::size_t zlyRiadok = 0;  // the first invalid UTF-8 line, from 1; 0 when none

    bool operator==(const TVysledok &) const = default;
};

TVysledok CezRiadky(std::string_view text, const TNastavenie &volby, std::string_view koniec,
                    bool utf8) {
    TVysledok v;
    TRiadky zdroj, src, dest;
    for (const std::string &r : RozdelNaRiadky(text)) {
        zdroj.emplace_back();
        if (!utf8) {
            DekodujWin1250(r, zdroj.back());
        } else if (!DekodujUtf8(r, zdroj.back())) {
            v.zlyRiadok = zdroj.size();
            return v;
        }
    }
    if (!KonvertujText(std::move(zdroj), {}, volby, src, dest)) return v;
    for (const std::u16string &r : dest) {
        if (utf8)
            KodujUtf8(r, v.bajty);
        else
            KodujWin1250(r, v.bajty);
        v.bajty += koniec;
    }
    return v;
}

TVysledok CezBajty(std::string_view text, const TNastavenie &volby, std::string_view koniec,
                   bool utf8, bool naMieste, std::size_t kus) {
    text = text.substr(0, text.find('\x1A'));
    const bool priamo = utf8 && TBajtovyPrevod::ZvladneUtf8(volby);
    // Building a converter's tables costs far more than a run; each setting keeps its own,
    // and Dokonci() readies it for the next text.
    static std::map<std::tuple<int, int, std::string_view, bool>, TBajtovyPrevod> prevody;
    const auto kluc =
        std::make_tuple(int(volby.Diakritika), int(volby.VelkostPisma), koniec, priamo);
    auto it = prevody.find(kluc);
    if (it == prevody.end())
        it = prevody
                 .emplace(kluc, priamo ? TBajtovyPrevod(volby, koniec, TKodovanie::Utf8)
                                       : TBajtovyPrevod(volby, koniec))
                 .first;
    TBajtovyPrevod &prevod = it->second;
    TUtf8Bajty kodek("text.txt");
    TVysledok v;
    std::string von;
    const auto odovzdaj = [&] {
        v.bajty += utf8 && !priamo ? kodek.Koduj(von) : std::string_view(von);
        von.clear();
    };
    try {
        for (std::size_t i = 0; i < text.size(); i += kus) {
            const std::string_view cast = text.substr(i, kus);
            if (naMieste && !utf8 && prevod.NaMieste()) {
                // A buffer of the piece's exact size, so that ASan sees any read beyond it.
                std::vector<char> buffer(cast.begin(), cast.end());
                prevod.PrevedNaMieste(buffer, [&](std::string_view z) { v.bajty += z; });
            } else if (priamo)
                for (std::string_view z : kodek.CeleZnaky(cast)) prevod.Preved(z, von);
            else
                prevod.Preved(utf8 ? kodek.Dekoduj(cast) : cast, von);
            odovzdaj();
        }
        if (utf8) kodek.Dokonci();
    } catch (const EChybaKodovania &e) {
        prevod.Dokonci(von);
        return {{}, e.riadok};
    }
    prevod.Dokonci(von);
    odovzdaj();
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    TNastavenie volby;
    volby.VystupKonvertovanehoTextu = 0;
    volby.Diakritika = data[0] & 3;
    volby.VelkostPisma = (data[0] >> 2) & 3;
    const std::string_view koniec = data[0] & 16 ? "\n" : "\r\n";
    const bool utf8 = data[0] & 32;
    const bool naMieste = data[0] & 64;
    const std::size_t kus = 1 + data[1] % 64;
    if (!TBajtovyPrevod::Zvladne(volby)) return 0;
    const std::string_view text(reinterpret_cast<const char *>(data + 2), size - 2);
    if (CezBajty(text, volby, koniec, utf8, naMieste, kus) != CezRiadky(text, volby, koniec, utf8))
        std::abort();
    return 0;
}
