#include "platform/nfc.h"

#include <gtest/gtest.h>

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

}  // namespace
