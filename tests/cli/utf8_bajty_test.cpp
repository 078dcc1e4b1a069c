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
#include "platform/win1250.h"

namespace {

TNastavenie Volby(int diakritika, int velkost) {
    TNastavenie n;
    n.VystupKonvertovanehoTextu = 0;
    n.Diakritika = static_cast<std::uint8_t>(diakritika);
    n.VelkostPisma = static_cast<std::uint8_t>(velkost);
    return n;
}

// The general path: lines decoded from UTF-8 (the number of the first invalid one, from
// 1, goes to `zlyRiadok`), converted by the core, encoded, each followed by `koniec`.
std::string CezRiadky(std::string_view text, const TNastavenie &volby, std::string_view koniec,
                      std::size_t &zlyRiadok) {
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
        v += koniec;
    }
    return v;
}

// Through the byte path in pieces of `kus` bytes: as Windows-1250 bytes and back, or, for a
// converter that takes UTF-8 (`priamo`), as it is.
std::string CezBajty(std::string_view text, TBajtovyPrevod &prevod, bool priamo, std::size_t kus,
                     std::size_t &zlyRiadok) {
    text = text.substr(0, text.find('\x1A'));
    TUtf8Bajty kodek("text.txt");
    std::string v, von;
    zlyRiadok = 0;
    const auto odovzdaj = [&] {
        v += priamo ? std::string_view(von) : kodek.Koduj(von);
        von.clear();
    };
    try {
        for (std::size_t i = 0; i < text.size(); i += kus) {
            if (priamo)
                for (std::string_view cast : kodek.CeleZnaky(text.substr(i, kus)))
                    prevod.Preved(cast, von);
            else
                prevod.Preved(kodek.Dekoduj(text.substr(i, kus)), von);
            odovzdaj();
        }
        kodek.Dokonci();
    } catch (const EChybaKodovania &e) {
        EXPECT_EQ(e.cesta, "text.txt");
        zlyRiadok = e.riadok;
        prevod.Dokonci(von);  // leaves the converter ready for the next text
        return "";
    }
    prevod.Dokonci(von);
    odovzdaj();
    return v;
}

// Both ways through the byte path under every setting that takes them, with either line
// end, each converter reused from text to text.
struct TCesty {
    struct TCesta {
        TNastavenie volby;
        std::string koniec;
        TBajtovyPrevod prevod;
        bool priamo;
    };
    std::vector<TCesta> cesty;

    TCesty() {
        for (int d = 0; d < 4; ++d)
            for (int c = 0; c < 4; ++c)
                for (const char *k : {"\r\n", "\n"}) {
                    const TNastavenie n = Volby(d, c);
                    cesty.push_back({n, k, TBajtovyPrevod(n, k), false});
                    TBajtovyPrevod utf8(n, k, TKodovanie::Utf8);
                    if (utf8.Cesta() == TBajtovyPrevod::TCesta::Utf8)
                        cesty.push_back({n, k, std::move(utf8), true});
                }
    }

    // Checks `text` in pieces of each size against the line path.
    void Over(const std::string &text, std::initializer_list<std::size_t> kusy) {
        for (TCesta &c : cesty) {
            std::size_t ocakavanyRiadok = 0;
            const std::string ocakavane = CezRiadky(text, c.volby, c.koniec, ocakavanyRiadok);
            for (std::size_t kus : kusy) {
                std::size_t riadok = 0;
                const std::string v = CezBajty(text, c.prevod, c.priamo, kus, riadok);
                const auto kde = [&] {
                    return testing::PrintToString(text) + " mode " +
                           std::to_string(c.volby.Diakritika) + " case " +
                           std::to_string(c.volby.VelkostPisma) +
                           (c.koniec == "\n" ? " LF" : " CR LF") +
                           (c.priamo ? " as UTF-8" : " as bytes") + " piece " + std::to_string(kus);
                };
                ASSERT_EQ(riadok, ocakavanyRiadok) << kde();
                if (riadok == 0) {
                    ASSERT_EQ(v, ocakavane) << kde();
                }
            }
        }
    }
};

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
    TCesty cesty;
    for (int t = 0; t < 60; ++t) {
        std::string text;
        const int dlzka = 1 + static_cast<int>(nahoda() % 150);
        for (int i = 0; i < dlzka; ++i) {
            const std::string &k = kusy[nahoda() % kusy.size()];
            if (k == "\x1A" && nahoda() % 8 != 0) continue;
            text += k;
        }
        if (t % 3 == 0) text.insert(nahoda() % (text.size() + 1), zle[nahoda() % zle.size()]);
        cesty.Over(text, {1, 2, 3, 5, 8, 1000});
        if (HasFatalFailure()) return;
    }
}

// Usual text goes sixteen bytes at a time, the rest character by character. These texts
// put what ends that (a character outside Windows-1250, U+0081, invalid UTF-8, a line end)
// where a block, a sequence running on into the next block, or a piece ends.
TEST(Utf8Bajty, BlockAndPieceEdgesMatchTheLinePath) {
    const std::string a15(15, 'a');
    const std::vector<std::string> texty = {
        a15 + "č" + a15 + "ab",                 // a sequence across a block's end
        a15.substr(1) + "„x“" + a15,            // E2 at 14, its last byte in the next block
        a15 + "„" + a15 + "–…€™",               // E2 at 15
        a15.substr(1) + "Ж" + a15 + "ž",        // outside Windows-1250, a block's last
        a15 + "Ж" + a15,                        // the same, across the end
        a15 + "\u0081" + a15 + "\u0081\u0081",  // U+0081, which 0x81 stands for
        a15.substr(2) + "😀" + a15 + "ľ",        // four bytes across the end
        a15.substr(1) + "中" + a15 + "„",       // three bytes, not E2
        a15.substr(1) + "\u2190\u02D8" + a15,   // E2 outside Windows-1250; two bytes in it
        a15 + "ô\r\n" + a15 + "ä\r" + a15 + "ú\n" + a15,
        "ab\r\ncd\r\n" + a15 + "\xC3(" + a15,     // invalid in line 3, at a block's end
        "ab\r\n" + a15 + "\xE2\x80" + "a" + a15,  // E2 cut short in the next block
        "ab\r\n" + a15 + "\xED\xA0\x80" + a15,    // a surrogate
        "ab\r\n" + a15.substr(4) + "\xF8" + a15,  // bytes that start nothing
        "ab\r\n" + a15.substr(4) + "\xC1" + a15,
        "ab\r\n" + a15.substr(4) + "\xE3." + a15,
        "a\xE2\r\nb",  // a cut sequence takes no line end
        "a\xF0\x9F\rb",
        "ab\r\ncd\xC3",                                   // cut by the text's end
        a15 + "u°a:" + a15 + "e'o^c~" + a15 + "u\u00B0",  // marks read back across pieces
    };
    TCesty cesty;
    for (const std::string &text : texty) {
        cesty.Over(text, {1, 2, 3, 4, 5, 7, 16, 17, 1000});
        if (HasFatalFailure()) return;
    }
}

// Every character of Windows-1250 alone, after a letter and before marks, and the long
// texts of usual words with now and then a character that ends a block's fast way.
TEST(Utf8Bajty, EveryCharacterAndLongTextsMatchTheLinePath) {
    std::string vsetky;
    for (int b = 1; b < 256; ++b) {
        if (b == '\r' || b == '\n' || b == 0x1A) continue;
        std::string z;
        KodujUtf8(std::u16string(1, kWin1250NaUnicode[b]), z);
        vsetky += z + "a" + z + ":" + z + "~ ";
    }
    TCesty cesty;
    cesty.Over(vsetky, {3, 16, 1000});
    if (HasFatalFailure()) return;

    const std::vector<std::string> slova = {"a ",     "veľmi ", "Žilina ", "„čas“ ",  "pät… ", "– ",
                                            "ťava, ", "ÚĽAVA ", "\r\n",    "mesto. ", "dôvod "};
    const std::vector<std::string> zriedka = {"😀", "Ж", "\u0081", "中", "\r", "\n", "\xC3"};
    std::mt19937 nahoda(16);
    for (int t = 0; t < 20; ++t) {
        std::string text;
        while (text.size() < 3000)
            text += nahoda() % 60 == 0 ? zriedka[nahoda() % zriedka.size()]
                                       : slova[nahoda() % slova.size()];
        cesty.Over(text, {16, 100, 1000, 4096});
        if (HasFatalFailure()) return;
    }
}

}  // namespace
