#include "cli/prevod.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "conversion/konvertuj_text.h"
#include "platform/nfc.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

#include "cli/cez_riadky.h"
#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;

class Prevod : public testing::Test {
protected:
    // The text through `prevod` as the program reads it, from a file in pieces of `kus`.
    TVysledok CezProgram(TPrevod &prevod, const std::string &text, std::size_t kus) {
        const fs::path cesta = dir_ / "text.txt";
        std::ofstream(cesta, std::ios::binary) << text;
        const int fd = ::open(cesta.c_str(), O_RDONLY | O_CLOEXEC);
        TCitacRiadkov citac(fd, "text.txt", kus);
        TVysledok v;
        try {
            prevod.Preved(citac, [&v](std::string_view z) { v.bajty += z; });
        } catch (const EChybaKodovania &e) {
            v = {{}, e.riadok};
        }
        ::close(fd);
        return v;
    }
    TDocasnyPriecinok priecinok_{"lexadra-prevod-"};
    const fs::path &dir_ = priecinok_.Cesta();
};

TMoznosti Moznosti(TKodovanie kodovanie, int diakritika, int velkost, const char *koniec,
                   int riadky) {
    TMoznosti m;
    m.vstup = "text.txt";
    m.kodovanie = kodovanie;
    m.koniecRiadku = koniec;
    m.volby.VystupKonvertovanehoTextu = 0;
    m.volby.Diakritika = static_cast<std::uint8_t>(diakritika);
    m.volby.VelkostPisma = static_cast<std::uint8_t>(velkost);
    m.volby.NahraditPrazdneRiadky = riadky == 1;
    m.volby.PocetPrazdnychRiadkov = 1;
    m.volby.FormatMobil = riadky == 2;
    return m;
}

// Whatever way the program chooses for a setting and an encoding, the bytes are the line
// path's: every diacritics mode, letter case (first letters capital in UTF-8 among them),
// line end, with lines joined or dropped, LF line ends in either encoding, and UTF-8 letters
// written with combining marks, which the pieces may cut apart.
TEST_F(Prevod, EveryWayItChoosesGivesTheLinePathsBytes) {
    const std::string win1250 = Obsah(LEXADRA_TEST_DATA "/slovensky.txt") +
                                Obsah(LEXADRA_TEST_DATA "/zmiesane.txt") +
                                "\r\nc~aj u\xB0 A: o^ e'\r\n\x81 \x8A";
    std::u16string text;
    DekodujWin1250(win1250, text);
    std::string utf8;
    KodujUtf8(text, utf8);
    // In UTF-8 a Ctrl+Z is a character of its line.
    utf8 += "\r\n😀 Ж a\u0081b 中 šťava\x1A\r\nc\u030Caj C\u030C u\u030A\u0301 e\u0301\n\n„ok“\r\n";
    for (const bool lf : {false, true})
        for (const TKodovanie kodovanie : {TKodovanie::Win1250, TKodovanie::Utf8})
            for (int d = 0; d < 4; ++d)
                for (int c = 0; c < 4; ++c)
                    for (const char *koniec : {"\r\n", "\n"})
                        for (int riadky = 0; riadky < 3; ++riadky) {
                            TMoznosti m = Moznosti(kodovanie, d, c, koniec, riadky);
                            m.vstupLF = lf;
                            const std::string &vstup =
                                kodovanie == TKodovanie::Utf8 ? utf8 : win1250;
                            const TVysledok ocakavane = CezRiadky(vstup, m);
                            ASSERT_EQ(ocakavane.zlyRiadok, 0u);
                            TPrevod prevod(m);
                            for (const std::size_t kus : {1, 7, 1 << 16})
                                ASSERT_EQ(CezProgram(prevod, vstup, kus), ocakavane)
                                    << (kodovanie == TKodovanie::Utf8 ? "utf-8" : "cp1250")
                                    << " -d " << d << " -c " << c << (koniec[1] ? " crlf" : " lf")
                                    << " lines " << riadky << " piece " << kus
                                    << (lf ? " LF input" : "");
                        }
}

// A text cut short by invalid UTF-8 leaves nothing behind: the next one starts afresh, its
// first word capital.
TEST_F(Prevod, NextTextStartsAfreshAfterAFailure) {
    for (int d = 0; d < 4; ++d) {
        const TMoznosti m = Moznosti(TKodovanie::Utf8, d, 3, "\r\n", 0);
        TPrevod prevod(m);
        EXPECT_EQ(CezProgram(prevod, "ab\r\nc d c\xC3(", 2).zlyRiadok, 2u) << d;
        EXPECT_EQ(CezProgram(prevod, "~ej", 2), CezRiadky("~ej", m)) << d;
        EXPECT_EQ(CezProgram(prevod, "", 2), TVysledok{}) << d;
    }
}

}  // namespace
