/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, with characters of one to
 * four bytes, and what happens to input that is not valid.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, RoundTrip) {
    const std::string bajty = "väčší – € 😀 \x01";
    std::u16string text;
    ASSERT_TRUE(DekodujUtf8(bajty, text));
    EXPECT_EQ(text, u"väčší – € 😀 \x01");
    std::string spat;
    KodujUtf8(text, spat);
    EXPECT_EQ(spat, bajty);
}

TEST(Utf8, RejectsInvalidSequences) {
    for (const char *zle : {"\x80", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xE2\x82", "\xFF", "\xC3\x28"}) {
        std::u16string text;
        EXPECT_FALSE(DekodujUtf8(zle, text)) << zle;
    }
}

// Half a surrogate pair has no UTF-8 form, so U+FFFD, the bytes EF BF BD, takes its place and the
// letters around it stay.
TEST(Utf8, LoneSurrogateBecomesReplacement) {
    std::string v;
    KodujUtf8(
        u"a\xD800"
        u"b",
        v);
    EXPECT_EQ(v,
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
