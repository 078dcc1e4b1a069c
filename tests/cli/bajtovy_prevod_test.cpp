#include "cli/bajtovy_prevod.h"

#include <gtest/gtest.h>

#include <array>

#include <random>
#include <string>
#include <vector>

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
// cuts it. One converter takes text after text, as in append mode. `naMieste`: each piece
// converted in place, where the settings allow it, in a buffer of just its size.
std::string CezBajty(TBajtovyPrevod &prevod, std::string_view text, std::size_t kus,
                     bool naMieste = false) {
    text = text.substr(0, text.find('\x1A'));
    std::string v;
    for (std::size_t i = 0; i < text.size(); i += kus) {
        const std::string_view cast = text.substr(i, kus);
        if (naMieste && prevod.Cesta() == TBajtovyPrevod::TCesta::NaMieste) {
            std::vector<char> buffer(cast.begin(), cast.end());
            prevod.PrevedNaMieste(buffer, [&v](std::string_view vysledok) { v += vysledok; });
        } else {
            prevod.Preved(cast, v);
        }
    }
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
                for (const bool naMieste : {false, true})
                    ASSERT_EQ(CezBajty(prevod, text, text.size(), naMieste),
                              CezRiadky(text, volby, n.koniec));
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
            for (std::size_t kus : {1, 2, 3, 7, 64, 1000})
                for (const bool naMieste : {false, true})
                    ASSERT_EQ(CezBajty(prevody[i], text, kus, naMieste), ocakavane)
                        << "text " << testing::PrintToString(text) << " mode " << n.diakritika
                        << " case " << n.velkost << " piece " << kus << " in place " << naMieste;
        }
    }
}

TEST(BajtovyPrevod, LongLinesAcrossBlocksAndPieces) {
    // Bytes go through the map in blocks: every byte value in long lines, and line ends at
    // every place in a block and a piece, a CR that ends a piece with its LF in the next.
    std::string vsetky;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x1A) vsetky += static_cast<char>(b);
    vsetky += vsetky;
    std::string slova;
    while (slova.size() < 80) slova += "\x8Elt\xFD k\xF4\xF2 PES ve\xBEk\xFD c~ ";
    std::string riadky;
    for (std::size_t d = 28; d <= 70; ++d) riadky += slova.substr(0, d) + "\r\n";
    const std::string texty[] = {
        vsetky + "\r\n" + vsetky + "\r\n",
        vsetky + "\r" + vsetky,  // a lone CR; the last line without a line end
        riadky,
        riadky + slova,
        vsetky + "\n" + vsetky + "\r\r\n" + vsetky + "\n\r",
        riadky + "\x1A" + vsetky,  // the text ends at Ctrl+Z
        slova + "\x1A\r\n",
    };
    for (const Nastavenie &n : VsetkyNastavenia()) {
        const TNastavenie volby = Volby(n.diakritika, n.velkost);
        TBajtovyPrevod prevod(volby, n.koniec);
        for (const std::string &text : texty) {
            const std::string ocakavane = CezRiadky(text, volby, n.koniec);
            // Pieces of one byte end at every CR, with its LF in the next; the others cut
            // blocks and lines at many places.
            const std::size_t kusy[] = {1, 2, 31, 32, 33, 65, 1000, text.size()};
            for (const std::size_t kus : kusy)
                for (const bool naMieste : {false, true})
                    ASSERT_EQ(CezBajty(prevod, text, kus, naMieste), ocakavane)
                        << "text " << testing::PrintToString(text.substr(0, 40)) << "... mode "
                        << n.diakritika << " case " << n.velkost << " eol "
                        << (n.koniec[1] ? "crlf" : "lf") << " piece " << kus << " in place "
                        << naMieste;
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

// What TMapaBajtov::Mapuj does, one byte at a time.
std::size_t PoBajtoch(std::vector<char> &t, const std::array<unsigned char, 256> &mapa,
                      TMapaBajtov::TZastav zastav) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool cr = t[i] == '\r';
        const bool osamely = cr && (i + 1 == t.size() || t[i + 1] != '\n');
        if ((zastav == TMapaBajtov::TZastav::PriCR && cr) ||
            (zastav == TMapaBajtov::TZastav::PriOsamelomCR && osamely))
            return i;
        t[i] = static_cast<char>(mapa[static_cast<unsigned char>(t[i])]);
    }
    return t.size();
}

TEST(MapaBajtov, BlocksMapAndStopAsBytesDo) {
    // Maps that keep every byte, change only those from 0x80 on, change any; with AVX2 where
    // the processor has it and without.
    std::array<unsigned char, 256> totozna, vysoke, cela;
    for (int b = 0; b < 256; ++b) {
        totozna[b] = static_cast<unsigned char>(b);
        vysoke[b] = static_cast<unsigned char>(b < 0x80 ? b : b * 7);
        cela[b] = static_cast<unsigned char>(b * 167 + 13);
    }
    std::mt19937 nahoda(32);
    // Texts of every length around a block or two and longer, with no CR, few or many, each
    // alone or before LF, and the same ending in CR; the rest random bytes.
    std::vector<std::vector<char>> texty;
    for (std::size_t dlzka = 0; dlzka <= 1100; dlzka += dlzka < 100 ? 1 : 250)
        for (const unsigned hustota : {0u, 40u, 6u}) {
            std::vector<char> t;
            while (t.size() < dlzka) {
                if (hustota != 0 && nahoda() % hustota == 0) {
                    t.push_back('\r');
                    if (nahoda() % 2 != 0) t.push_back('\n');
                } else {
                    t.push_back(static_cast<char>('\r' + 1 + nahoda() % 255));
                }
            }
            t.resize(dlzka);
            texty.push_back(t);
            // A lone CR at the end, after blocks that may all have gone the fast way.
            if (dlzka > 0) t.back() = '\r';
            texty.push_back(t);
        }
    for (const auto *mapa : {&totozna, &vysoke, &cela})
        for (const bool avx2 : {true, false}) {
            const TMapaBajtov mapovac(*mapa, avx2);
            for (const auto zastav : {TMapaBajtov::TZastav::Nikde, TMapaBajtov::TZastav::PriCR,
                                      TMapaBajtov::TZastav::PriOsamelomCR})
                for (const std::vector<char> &text : texty) {
                    std::vector<char> ocakavane = text, vysledok = text;
                    const std::size_t koniec = PoBajtoch(ocakavane, *mapa, zastav);
                    // An LF after the text must not end a lone CR at its end.
                    vysledok.push_back('\n');
                    ASSERT_EQ(mapovac.Mapuj(vysledok.data(), text.size(), zastav), koniec)
                        << "length " << text.size() << " avx2 " << avx2;
                    vysledok.pop_back();
                    ASSERT_EQ(vysledok, ocakavane) << "length " << text.size() << " avx2 " << avx2;
                }
        }
}

}  // namespace
