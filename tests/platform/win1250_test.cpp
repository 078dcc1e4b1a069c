#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/tabulky.h"

namespace {

std::string VsetkyBajty() {
    std::string b;
    for (int i = 0; i < 256; ++i) b += static_cast<char>(i);
    return b;
}

TEST(Win1250, EveryByteSurvivesDecodeAndEncode) {
    const std::string bajty = VsetkyBajty();
    const std::u16string text = DekodujWin1250(bajty);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(KodujWin1250(text), bajty);
}

TEST(Win1250, KnownCharacters) {
    EXPECT_EQ(DekodujWin1250("\x8A\x9E\xBC\xC8\xD9\xF4\x80\x99\xA0"), u"ŠžĽČŮô€™\u00A0");
    // The undefined bytes decode to the control characters of the same number.
    EXPECT_EQ(DekodujWin1250("\x81\x83\x88\x90\x98"), u"\u0081\u0083\u0088\u0090\u0098");
}

TEST(Win1250, CharactersOutsideBecomeQuestionMarks) {
    EXPECT_EQ(KodujWin1250(u"aö\u0151\u263Aß\u00FF"), "a\xF6\xF5?\xDF?");
    // A character beyond 16 bits is one "?"; a surrogate without its pair is one as well.
    EXPECT_EQ(KodujWin1250(u"Emoji \U0001F600!"), "Emoji ?!");
    EXPECT_EQ(KodujWin1250(u"\U0001F600\U0001F600"), "??");
    EXPECT_EQ(KodujWin1250(std::u16string{u'a', 0xD83D}), "a?");
    EXPECT_EQ(KodujWin1250(std::u16string{0xDE00, u'a', 0xD83D, u'b'}), "?a?b");
    EXPECT_EQ(KodWin1250(u'\u263A'), -1);
    EXPECT_EQ(KodWin1250(u'€'), 0x80);
}

// The conversion's tables are written in Unicode; they must agree with the Windows-1250
// rules: a-z, the ten pairs of 0x8A-0xBF, and 0xE0-0xFE (without 0xF7) minus 0x20.
TEST(Win1250, CasePairsMatchTheCodePage) {
    auto velke = [](int b) {
        if (b >= 'a' && b <= 'z') return b - 0x20;
        switch (b) {
            case 0x9A: return 0x8A;
            case 0x9C: return 0x8C;
            case 0x9D: return 0x8D;
            case 0x9E: return 0x8E;
            case 0x9F: return 0x8F;
            case 0xB3: return 0xA3;
            case 0xB9: return 0xA5;
            case 0xBA: return 0xAA;
            case 0xBE: return 0xBC;
            case 0xBF: return 0xAF;
        }
        return b >= 0xE0 && b <= 0xFE && b != 0xF7 ? b - 0x20 : b;
    };
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char16_t c = kWin1250NaUnicode[b];
        const int v = velke(b);
        EXPECT_EQ(VelkePismeno(c), kWin1250NaUnicode[v]);
        if (v != b) {
            EXPECT_EQ(MalePismeno(kWin1250NaUnicode[v]), c);
        }
    }
}

TEST(Win1250, PismenaAreAsciiAndTableLetters) {
    const std::string pismena =
        "\x8A\x8D\x8E\xBC\xC0\xC1\xC4\xC5\xC8\xC9\xCC\xCD\xCF\xD2\xD3\xD4\xD8\xD9\xDA\xDD";
    int pocet = 0;
    for (int b = 0; b < 256; ++b) {
        const char16_t c = kWin1250NaUnicode[b];
        if (!JePismeno(c)) continue;
        ++pocet;
        const int v = KodWin1250(VelkePismeno(c));
        EXPECT_TRUE((v >= 'A' && v <= 'Z') ||
                    pismena.find(static_cast<char>(v)) != std::string::npos)
            << b;
    }
    EXPECT_EQ(pocet, 52 + 40);
}

}  // namespace
