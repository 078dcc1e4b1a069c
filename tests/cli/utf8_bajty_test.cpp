#include "cli/utf8_bajty.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/bajtovy_prevod.h"
#include "cli/prevod.h"
#include "conversion/konvertuj_text.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"

namespace {

TNastavenie Volby(int diakritika, int velkost) {
    TNastavenie n;
    n.VystupKonvertovanehoTextu = 0;
    n.Diakritika = static_cast<std::uint8_t>(diakritika);
    n.VelkostPisma = static_cast<std::uint8_t>(velkost);
    return n;
}

// The general path: lines decoded from UTF-8 (the number of the first invalid one, from
// 1, goes to `zlyRiadok`), converted by the core, encoded, each followed by CR LF.
std::string CezRiadky(std::string_view text, const TNastavenie &volby, std::size_t &zlyRiadok) {
    TRiadky zdroj, src, dest;
    zlyRiadok = 0;
    for (const std::string &r : RozdelNaRiadky(text)) {
        zdroj.emplace_back();
        if (!DekodujUtf8(r, zdroj.back())) {
            zlyRiadok = zdroj.size();
            return "";
        }
    }
    if (!KonvertujText(std::move(zdroj), {}, volby, src, dest)) return "";
    std::string v;
    for (const std::u16string &r : dest) {
        KodujUtf8(r, v);
        v += "\r\n";
    }
    return v;
}

// Through Windows-1250 bytes and the byte path, in pieces of `kus` bytes.
std::string CezBajty(std::string_view text, TBajtovyPrevod &prevod, std::size_t kus,
                     std::size_t &zlyRiadok) {
    text = text.substr(0, text.find('\x1A'));
    TUtf8Bajty kodek("text.txt");
    std::string v, von;
    zlyRiadok = 0;
    try {
        for (std::size_t i = 0; i < text.size(); i += kus) {
            prevod.Preved(kodek.Dekoduj(text.substr(i, kus)), von);
            v += kodek.Koduj(von);
            von.clear();
        }
        kodek.Dokonci();
    } catch (const EChybaKodovania &e) {
        EXPECT_EQ(e.cesta, "text.txt");
        zlyRiadok = e.riadok;
        prevod.Dokonci(von);  // leaves the converter ready for the next text
        return "";
    }
    prevod.Dokonci(von);
    v += kodek.Koduj(von);
    return v;
}

TEST(Utf8Bajty, RandomTextsMatchTheLinePath) {
    // Letters of the table, other letters of Windows-1250, characters it cannot hold (one,
    // two, three and four bytes long, U+0081 among them), marks, line ends; some texts
    // get a broken sequence.
    const std::vector<std::string> kusy = {
        "a",  "Z",  "č",  "Č",    "ž",  "ô",  "ä", "Ľ",      "ŕ",      "ő",  "ł",      "ß",
        "€",  "„",  "“",  "–",    "…",  "😀",  "Ж", "\u0081", "\u00A0", "°",  "u°",     "c~",
        "a:", "e'", "o^", "\r\n", "\r", "\n", " ", "\t",     ".",      "中", "\uFEFF", "\x1A"};
    const std::vector<std::string> zle = {"\xC3", "\xC3(",    "\xE2\x82", "\xED\xA0\x80",
                                          "\xF8", "\xC0\x80", "\x80",     "\xF4\x90\x80\x80"};
    std::mt19937 nahoda(8);
    std::vector<TBajtovyPrevod> prevody;
    std::vector<TNastavenie> volby;
    for (int d = 0; d < 4; ++d)
        for (int c = 0; c < 4; ++c) {
            volby.push_back(Volby(d, c));
            prevody.emplace_back(volby.back(), "\r\n");
        }
    for (int t = 0; t < 60; ++t) {
        std::string text;
        const int dlzka = 1 + static_cast<int>(nahoda() % 150);
        for (int i = 0; i < dlzka; ++i) {
            const std::string &k = kusy[nahoda() % kusy.size()];
            if (k == "\x1A" && nahoda() % 8 != 0) continue;
            text += k;
        }
        if (t % 3 == 0) text.insert(nahoda() % (text.size() + 1), zle[nahoda() % zle.size()]);
        for (std::size_t i = 0; i < prevody.size(); ++i) {
            std::size_t ocakavanyRiadok = 0;
            const std::string ocakavane = CezRiadky(text, volby[i], ocakavanyRiadok);
            for (std::size_t kus : {1, 2, 3, 5, 8, 1000}) {
                std::size_t riadok = 0;
                const std::string v = CezBajty(text, prevody[i], kus, riadok);
                ASSERT_EQ(riadok, ocakavanyRiadok)
                    << testing::PrintToString(text) << " setting " << i << " piece " << kus;
                if (riadok == 0) {
                    ASSERT_EQ(v, ocakavane)
                        << testing::PrintToString(text) << " setting " << i << " piece " << kus;
                }
            }
        }
    }
}

}  // namespace
