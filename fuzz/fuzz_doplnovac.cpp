// Restoring diacritics on any line, with or without a lexicon of the user's forms: the length
// never changes, nothing outside a letter run changes, and every letter stays its letter in
// its case (only its accent may come or go).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "conversion/tabulky.h"
#include "restoration/doplnovac.h"
#include "restoration/fixturne_modely.h"
#include "restoration/lexikon.h"
#include "restoration/pismena.h"

namespace {

// Mostly letters, blanks and the punctuation that decides tokens, so that words and
// sentences form often; now and then any UTF-16 code unit.
char16_t Znak(std::uint8_t a, std::uint8_t b) {
    static const char16_t kCaste[] = u"zltykonupelbytsaZLTYKONBYTSA áž.,;:!?-_/@'\"0 \t";
    if (a < 200) return kCaste[b % (std::size(kCaste) - 1)];
    return static_cast<char16_t>((a << 8) | b);
}

bool JeMale(char16_t c) {
    return MalePismeno(c) == c;
}

// A lexicon of the line's own letter runs, each with accents laid over its letters as the
// bits of `data` choose, so that recorded forms known and unknown to the model meet the line.
std::shared_ptr<const TLexikon> Lexikon(std::u16string_view riadok, const std::uint8_t *data,
                                        std::size_t size) {
    auto lexikon = std::make_shared<TLexikon>();
    std::u16string slovo;
    std::size_t bit = 0;
    for (std::size_t i = 0; i <= riadok.size(); ++i) {
        const char16_t c = i < riadok.size() ? riadok[i] : u' ';
        if (DruhZnaku(c) == TDruhZnaku::Zakladne || DruhZnaku(c) == TDruhZnaku::Diakriticke) {
            const char kluc = KlucovePismeno(c);
            std::uint8_t kod = 0;
            for (std::uint8_t k = 1; k <= 20 && !kod; ++k)
                if (KodSediNaPismeno(k, kluc) && (data[bit++ % size] & 1)) kod = k;
            slovo.push_back(PolozDiakritiku(c, kod));
            continue;
        }
        lexikon->Zapamataj(slovo);
        slovo.clear();
    }
    return lexikon;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static TDoplnovac doplnovac(FixturnyModel("sk"));
    std::u16string riadok;
    for (std::size_t i = 0; i + 1 < size; i += 2) riadok.push_back(Znak(data[i], data[i + 1]));
    if (size % 2) doplnovac.ZacniText();
    std::u16string r = riadok;
    std::vector<TNeisteSlovo> neiste;
    // Every other input with a lexicon of its own.
    if (size > 0 && data[0] & 1) {
        TDoplnovac sLexikonom(FixturnyModel("sk"), TDoplnovac::kPrahNeistoty,
                              Lexikon(riadok, data, size));
        sLexikonom.Dopln(r, &neiste);
    } else {
        doplnovac.Dopln(r, &neiste);
    }
    if (r.size() != riadok.size()) std::abort();
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i] == riadok[i]) continue;
        // Only a bare letter of a word may change, into an accented form of itself.
        if (DruhZnaku(riadok[i]) != TDruhZnaku::Zakladne) std::abort();
        if (KlucovePismeno(r[i]) != KlucovePismeno(riadok[i])) std::abort();
        if (JeMale(r[i]) != JeMale(riadok[i])) std::abort();
    }
    for (const TNeisteSlovo &n : neiste) {
        if (n.zaciatok + n.dlzka > r.size() || n.ine.empty()) std::abort();
        for (const std::u16string &f : n.ine)
            if (f.size() != n.dlzka) std::abort();
    }
    return 0;
}
