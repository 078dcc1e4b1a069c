#include "cli/bajtovy_prevod.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "conversion/konvertuj_text.h"
#include "platform/textovy_subor.h"
#include "platform/win1250.h"

namespace {

TNastavenie Volby(int diakritika, int velkost) {
    TNastavenie n;
    n.VystupKonvertovanehoTextu = 0;
    n.Diakritika = static_cast<std::uint8_t>(diakritika);
    n.VelkostPisma = static_cast<std::uint8_t>(velkost);
    return n;
}

// The general path: the text's lines by the file rules, decoded, converted by the core,
// encoded, each followed by `koniec`.
std::string CezRiadky(std::string_view text, const TNastavenie &volby, std::string_view koniec) {
    TRiadky zdroj, src, dest;
    for (const std::string &r : RozdelNaRiadky(text)) zdroj.push_back(DekodujWin1250(r));
    if (!KonvertujText(std::move(zdroj), {}, volby, src, dest)) return "";
    std::string v;
    for (const std::u16string &r : dest) {
        KodujWin1250(r, v);
        v += koniec;
    }
    return v;
}

// The byte path over the same text in pieces of `kus` bytes, cut at Ctrl+Z as the reader
// cuts it. One converter takes text after text, as in append mode.
std::string CezBajty(TBajtovyPrevod &prevod, std::string_view text, std::size_t kus) {
    text = text.substr(0, text.find('\x1A'));
    std::string v;
    for (std::size_t i = 0; i < text.size(); i += kus) prevod.Preved(text.substr(i, kus), v);
    prevod.Dokonci(v);
    return v;
}

struct Nastavenie {
    int diakritika;
    int velkost;
    const char *koniec;
};

std::vector<Nastavenie> VsetkyNastavenia() {
    std::vector<Nastavenie> v;
    for (int d = 0; d < 4; ++d)
        for (int c = 0; c < 4; ++c)
            for (const char *k : {"\r\n", "\n"}) v.push_back({d, c, k});
    return v;
}

TEST(BajtovyPrevod, EveryByteValueInEveryModeAndCase) {
    for (const Nastavenie &n : VsetkyNastavenia()) {
        const TNastavenie volby = Volby(n.diakritika, n.velkost);
        TBajtovyPrevod prevod(volby, n.koniec);
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << n.diakritika << " case " << n.velkost << " byte " << b);
            const std::string z(1, static_cast<char>(b));
            // Alone, and between letters, where case and pairs see neighbours.
            for (const std::string &text : {z, "a" + z + "~A", "x" + z + z + "\r\n"})
                ASSERT_EQ(CezBajty(prevod, text, text.size()), CezRiadky(text, volby, n.koniec));
        }
    }
}

TEST(BajtovyPrevod, EveryPairReadBackAsTheCoreReadsIt) {
    for (int velkost = 0; velkost < 4; ++velkost) {
        const TNastavenie volby = Volby(3, velkost);
        TBajtovyPrevod prevod(volby, "\r\n");
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) {
                const std::string text = {static_cast<char>(a), static_cast<char>(b)};
                const std::string ocakavane = CezRiadky(text, volby, "\r\n");
                // Whole, and split between the two bytes: a mark may come in the next piece.
                for (std::size_t kus : {2, 1})
                    ASSERT_EQ(CezBajty(prevod, text, kus), ocakavane)
                        << "case " << velkost << " bytes " << a << " " << b << " piece " << kus;
            }
    }
}

TEST(BajtovyPrevod, RandomTextsInPiecesOfAnySize) {
    // Line ends of every kind, marks after letters, blanks, accented letters, Ctrl+Z.
    const std::vector<std::string> kusy = {
        "\r\n", "\r", "\n", "\r\r\n", "\n\r",  " ",    "\t",   "  ",   "a",    "E",    "z",
        "c~",   "C~", "a:", "o^",     "u\xB0", "e'",   "i'",   "\xE8", "\xC8", "\x9A", "\xF4",
        "\xBC", "x",  ".",  "?",      "1",     "\x1A", "\x84", "\xA0", "\xFF", "\x81"};
    std::mt19937 nahoda(1250);
    const std::vector<Nastavenie> nastavenia = VsetkyNastavenia();
    std::vector<TBajtovyPrevod> prevody;
    for (const Nastavenie &n : nastavenia)
        prevody.emplace_back(Volby(n.diakritika, n.velkost), n.koniec);
    for (int t = 0; t < 40; ++t) {
        std::string text;
        const int dlzka = 1 + static_cast<int>(nahoda() % 120);
        for (int i = 0; i < dlzka; ++i) {
            const std::string &k = kusy[nahoda() % kusy.size()];
            // Ctrl+Z rarely, or little would remain after it.
            if (k == "\x1A" && nahoda() % 8 != 0) continue;
            text += k;
        }
        for (std::size_t i = 0; i < prevody.size(); ++i) {
            const Nastavenie &n = nastavenia[i];
            const std::string ocakavane = CezRiadky(text, Volby(n.diakritika, n.velkost), n.koniec);
            for (std::size_t kus : {1, 2, 3, 7, 64, 1000}) {
                ASSERT_EQ(CezBajty(prevody[i], text, kus), ocakavane)
                    << "text " << testing::PrintToString(text) << " mode " << n.diakritika
                    << " case " << n.velkost << " piece " << kus;
            }
        }
    }
}

TEST(BajtovyPrevod, TextsOneAfterAnother) {
    // Append mode converts the previous result as a text of its own before the source.
    const TNastavenie volby = Volby(3, 3);
    TBajtovyPrevod prevod(volby, "\r\n");
    std::string v;
    prevod.Preved("stary c", v);
    prevod.Dokonci(v);
    prevod.Preved("~aj\r", v);
    prevod.Dokonci(v);
    EXPECT_EQ(v, CezRiadky("stary c", volby, "\r\n") + CezRiadky("~aj\r", volby, "\r\n"));
}

TEST(BajtovyPrevod, LeavesLineStructureToTheLinePath) {
    TNastavenie n = Volby(1, 3);
    EXPECT_TRUE(TBajtovyPrevod::Zvladne(n));
    n.NahraditPrazdneRiadky = true;
    EXPECT_FALSE(TBajtovyPrevod::Zvladne(n));
    n.NahraditPrazdneRiadky = false;
    n.FormatMobil = true;
    EXPECT_FALSE(TBajtovyPrevod::Zvladne(n));
}

}  // namespace
