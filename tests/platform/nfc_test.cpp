/*
 * Checks that letters followed by combining marks are joined into single characters where such a
 * character exists. ZlozNfc does this on a whole UTF-16 text and supplies the expected result for
 * TZlozenieUtf8, which does it on UTF-8 given in pieces.
 */
#include "platform/nfc.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace {

TEST(ZlozNfc, ComposesWhatItCan) {
    const struct {
        const char *nazov;
        std::u16string vstup;
        std::u16string vysledok;
    } pripady[] = {
        {"c with caron", u"c\u030Caj", u"čaj"},
        {"capital, two letters", u"C\u030Cierny Z\u030C", u"Čierny Ž"},
        {"ring and acute", u"u\u030A o\u0301", u"ů ó"},
        {"composed already", u"väčší „kôň“", u"väčší „kôň“"},
        {"no composed form", u"q\u030C", u"q\u030C"},
        {"mark first", u"\u030Ca", u"\u030Ca"},
        {"Windows-1250 alone", u"Príliš žltý kôň", u"Príliš žltý kôň"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazov);
        std::u16string text = p.vstup;
        ZlozNfc(text);
        EXPECT_EQ(text, p.vysledok);
    }
}

// Cut into two pieces anywhere between characters, a text composes as it does whole.
TEST(ZlozenieUtf8, PiecesComposeAsTheWhole) {
    for (const std::u16string text :
         {u"c\u030Caj C\u030C", u"u\u030A\u0301 e\u0301\u030C\r\nq\u030C",
          u"\u030C na začiatku „ok“ – 😀\u0301", u"\u1100\u1161 \u212B x"}) {
        std::u16string zlozeny = text;
        ZlozNfc(zlozeny);
        std::string ocakavane, utf8;
        KodujUtf8(zlozeny, ocakavane);
        KodujUtf8(text, utf8);
        // The cuts at 0 and at the full size make one piece empty, which must change nothing.
        for (std::size_t rez = 0; rez <= utf8.size(); ++rez) {
            // Bytes 0x80 to 0xBF continue a character, so a cut before one would split it; the
            // pieces here hold whole characters.
            if (rez < utf8.size() && (static_cast<unsigned char>(utf8[rez]) & 0xC0) == 0x80)
                continue;
            TZlozenieUtf8 z;
            std::string v;
            for (const std::string_view kus :
                 {std::string_view(utf8).substr(0, rez), std::string_view(utf8).substr(rez)})
                for (const std::string_view cast : z.Zloz(kus)) v += cast;
            // A letter at the end of a piece may still get a mark from the next one, as c does
            // before U+030C, so the last part comes out only here.
            v += z.Dokonci();
            EXPECT_EQ(v, ocakavane) << "cut at " << rez;
        }
    }
}

}  // namespace
