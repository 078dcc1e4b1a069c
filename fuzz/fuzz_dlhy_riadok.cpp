// Restoring a line longer than the restorer's window, as the real pieces cut it: the fuzz
// input, repeated past TUseky::kZnakov characters, goes in whole and in pieces of sizes that
// the input gives. Both give the same text and doubtful words; the text keeps its length
// and every character outside a letter; no piece handed on ends inside a surrogate pair or
// parts a character from its combining mark.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "restoration/beh_doplnania.h"
#include "restoration/fixturne_modely.h"
#include "restoration/useky.h"

namespace {

// Letters, blanks and sentence ends, so that words and sentences form; surrogate pairs
// (whole or cut), combining marks and long runs without a blank now and then.
void PridajZnak(std::u16string &r, std::uint8_t a, std::uint8_t b) {
    static const char16_t kCaste[] = u"zltykonupelbytsaZLTYKON áž., \t";
    if (a < 150) {
        r += kCaste[b % (std::size(kCaste) - 1)];
    } else if (a < 190) {
        r += u"\U0001F600";
    } else if (a < 215) {
        r += static_cast<char16_t>(0x0300 + b % 0x70);
    } else if (a < 230) {
        r.append(std::size_t(b) * 8, u'a');
    } else {
        r += static_cast<char16_t>((a << 8) | b);
    }
}

bool JeVysoky(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool JeNizky(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool JeZnamienko(char16_t c) {
    return c >= 0x0300 && c <= 0x036F;
}

class TZber final : public TCielDoplnania {
public:
    void Cast(std::u16string_view t, const std::vector<TNeisteSlovo> &n) override {
        if (!t.empty()) {
            // A cut inside a pair, or between a character (not a blank, after which a token
            // starts) and the mark after it.
            const char16_t pred = text.empty() ? u' ' : text.back();
            if ((JeVysoky(pred) && JeNizky(t.front())) ||
                (JeZnamienko(t.front()) && !JeZnamienko(pred) && pred > 0x20 && pred != 0xA0))
                std::abort();
        }
        for (TNeisteSlovo s : n) {
            s.zaciatok += text.size();
            neiste.push_back(std::move(s));
        }
        text += t;
    }
    void KoniecRiadku() override { ++riadkov; }
    std::u16string text;
    std::vector<TNeisteSlovo> neiste;
    int riadkov = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const TModely modely{FixturnyModel("sk"), nullptr};
    if (size < 4) return 0;
    std::u16string vzor;
    for (std::size_t i = 2; i + 1 < size; i += 2) PridajZnak(vzor, data[i], data[i + 1]);
    if (vzor.empty()) return 0;
    std::u16string riadok;
    while (riadok.size() <= TUseky::kZnakov + 100) riadok += vzor;

    TZber cely;
    TBehDoplnania a(modely, TJazyk::Slovencina, cely, true);
    a.Spracuj(riadok);
    a.Dokonci();

    TZber poKusoch;
    TBehDoplnania b(modely, TJazyk::Slovencina, poKusoch, true);
    const std::size_t kusy[] = {std::size_t(data[0]) + 1, std::size_t(data[1]) * 257 + 1};
    std::u16string_view zvysok = riadok;
    for (std::size_t i = 0; !zvysok.empty(); ++i) {
        const std::size_t n = std::min(zvysok.size(), kusy[i % 2]);
        b.Pridaj(zvysok.substr(0, n));
        zvysok.remove_prefix(n);
    }
    b.UkonciRiadok();
    b.Dokonci();

    if (cely.riadkov != 1 || poKusoch.riadkov != 1) std::abort();
    if (cely.text != poKusoch.text || cely.neiste != poKusoch.neiste) std::abort();
    if (cely.text.size() != riadok.size()) std::abort();
    for (std::size_t i = 0; i < riadok.size(); ++i)
        if (cely.text[i] != riadok[i] && (riadok[i] < u'a' || riadok[i] > u'z') &&
            (riadok[i] < u'A' || riadok[i] > u'Z'))
            std::abort();
    for (const TNeisteSlovo &n : cely.neiste)
        if (n.zaciatok + n.dlzka > cely.text.size()) std::abort();
    return 0;
}
