/*
 * Checks the conversion of a single line by mode number: 0 keeps the text, 1 strips diacritics, 2
 * writes a letter as its base and a mark, and 3 joins such pairs again. Named examples cover whole
 * words and edge cases, while sweeps over the letter table prove that each of its letters works
 * and that no other pair is read.
 */
#include "conversion/konvertuj_riadok.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The 40 letters with their stripped and marked forms, in one string each.
const std::u16string kPismena = u"ŠŤŽšťžĽľŔÁÄĹČÉĚÍĎŇÓÔŘŮÚÝŕáäĺčéěíďňóôřůúý";
// Runs parallel to kPismena: one index means one letter in all three strings, so they must keep
// the same order and length. Index 10 gives Ä, A and a colon.
const std::u16string kZaklady = u"STZstzLlRAALCEEIDNOORUUYraalceeidnooruuy";
const std::u16string kZnamienka =
    u"~~~~~~~~'':'~'~'~~'^~°''"
    u"'':'~'~'~~'^~°''";

// GoogleTest builds the test name from nazov, so it must be unique and hold only letters and
// digits.
struct Pripad {
    const char *nazov;
    std::u16string vstup;
    int rezim;
    std::u16string ocakavane;
};

// GoogleTest shows a case by its name, not by the bytes of the record.
void PrintTo(const Pripad &p, std::ostream *os) {
    *os << p.nazov;
}

class KonvertujRiadokPripady : public testing::TestWithParam<Pripad> {};

TEST_P(KonvertujRiadokPripady, Converts) {
    const Pripad &p = GetParam();
    EXPECT_EQ(KonvertujRiadok(p.vstup, p.rezim), p.ocakavane);
}

// Mode 3 joins a mark only with the base right before it, and a joined letter takes no second
// mark: c~~ becomes č~. It can't tell a mark from punctuation, so the colon in "Poznamka: text"
// turns the a into ä.
INSTANTIATE_TEST_SUITE_P(
    KonvertujRiadok, KonvertujRiadokPripady,
    testing::Values(Pripad{"EmptyKeep", u"", 0, u""}, Pripad{"EmptyStrip", u"", 1, u""},
                    Pripad{"EmptyMarks", u"", 2, u""}, Pripad{"EmptyUnmarks", u"", 3, u""},
                    Pripad{"KeepUnchanged", u"Žltý kôň", 0, u"Žltý kôň"},
                    Pripad{"StripSentence", u"Žltý kôň úpel", 1, u"Zlty kon upel"},
                    Pripad{"StripLeavesOtherLetters", u"Köln ő ł ß", 1, u"Köln ő ł ß"},
                    Pripad{"MarksSentence", u"Žltý kôň úpel", 2, u"Z~lty' ko^n~ u'pel"},
                    Pripad{"MarksVacsi", u"väčší", 2, u"va:c~s~i'"},
                    Pripad{"MarksRing", u"Ůň", 2, u"U°n~"},
                    Pripad{"UnmarksSentence", u"Z~lty' ko^n~ u'pel", 3, u"Žltý kôň úpel"},
                    Pripad{"UnmarksCapitals", u"VA:C~S~I'", 3, u"VÄČŠÍ"},
                    Pripad{"UnmarksAnyText", u"Poznamka: text", 3, u"Poznamkä text"},
                    Pripad{"UnmarksAtEnd", u"Pozri'", 3, u"Pozrí"},
                    Pripad{"UnmarksDoubledMark", u"c~~", 3, u"č~"},
                    Pripad{"UnmarksLeadingMark", u"~c", 3, u"~c"},
                    Pripad{"UnmarksNoSuchPair", u"x' c'", 3, u"x' c'"},
                    Pripad{"UnmarksSingleChar", u"'", 3, u"'"},
                    Pripad{"UnmarksKeepsAccents", u"väčší", 3, u"väčší"},
                    Pripad{"UnmarksOutsideRepertoire", u"a\u263A' 😀'", 3, u"a\u263A' 😀'"},
                    Pripad{"OutOfRangeModeKeeps", u"väčší", 7, u"väčší"}),
    [](const testing::TestParamInfo<Pripad> &i) { return i.param.nazov; });

TEST(KonvertujRiadok, EveryTableLetterInEveryMode) {
    ASSERT_EQ(kPismena.size(), 40u);
    for (std::size_t i = 0; i < kPismena.size(); ++i) {
        SCOPED_TRACE(i);
        const std::u16string p(1, kPismena[i]);
        // The braces make a string of these two characters, base first, as mode 2 writes them.
        const std::u16string znacka = {kZaklady[i], kZnamienka[i]};
        EXPECT_EQ(KonvertujRiadok(p, 1), std::u16string(1, kZaklady[i]));
        EXPECT_EQ(KonvertujRiadok(p, 2), znacka);
        EXPECT_EQ(KonvertujRiadok(znacka, 3), p);
    }
}

// Tries 384 characters before 5 marks, 1920 pairs. Since EveryTableLetterInEveryMode shows that
// the 40 table pairs do change, a count of exactly 40 leaves room for no others.
TEST(KonvertujRiadok, NoOtherPairIsRead) {
    // Every base letter before every mark: only the 40 table pairs may change.
    const std::u16string znamienka = u"~':^°";
    int precitane = 0;
    for (char16_t z = 0; z < 0x180; ++z)
        for (char16_t m : znamienka) {
            const std::u16string par = {z, m};
            if (KonvertujRiadok(par, 3) != par) ++precitane;
        }
    EXPECT_EQ(precitane, 40);
}

TEST(KonvertujRiadok, UnmarksInvertsMarks) {
    const std::u16string text =
        u"Príliš žluťoučký kůň úpěl ďábelské ódy. Ľúbostný ťah, väčší Ŕ ĺ Ô – „€“ 😀\t";
    const std::u16string s = KonvertujRiadok(text, 2);
    // Each of the 25 accented letters from the table grows by one character; the dash, quotes,
    // euro sign and emoji stay as they are.
    EXPECT_EQ(s.size(), text.size() + 25);
    // Holds because the text has no base letter followed by a mark character of its own; "a:"
    // would come back as ä.
    EXPECT_EQ(KonvertujRiadok(s, 3), text);
    EXPECT_EQ(KonvertujRiadok(text, 1).size(), text.size());
}

// The form with a buffer adds to what is there instead of clearing it: x, then xc~, then xc~c.
TEST(KonvertujRiadok, AppendsToBuffer) {
    std::u16string v = u"x";
    KonvertujRiadok(u"č", 2, v);
    KonvertujRiadok(u"č", 1, v);
    EXPECT_EQ(v, u"xc~c");
}

}  // namespace
