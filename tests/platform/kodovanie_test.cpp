/*
 * Checks how a file's bytes are turned into its format: encoding, byte order mark and line ends.
 * RozpoznajFormat judges a text, or its first block, in one call; TRozpoznavacFormatu takes the
 * bytes block by block through Pridaj, tells through Rozhodnute when the answer is fixed, and
 * gives it through Format. Accented text that is valid UTF-8 counts as UTF-8 and invalid text as
 * Windows-1250, while plain ASCII is settled by its line ends.
 */
#include "platform/kodovanie.h"

#include <gtest/gtest.h>

#include <string>

#include "spolocne/subory.h"

namespace {

constexpr TFormatSuboru kWin1250{};
// The fields are the encoding, a byte order mark at the start, and line ends of LF alone.
constexpr TFormatSuboru kWin1250LF{TKodovanie::Win1250, false, true};
constexpr TFormatSuboru kUtf8{TKodovanie::Utf8, false, false};
constexpr TFormatSuboru kUtf8LF{TKodovanie::Utf8, false, true};
constexpr TFormatSuboru kUtf8Bom{TKodovanie::Utf8, true, false};

std::string Data(const std::string &meno) {
    return Obsah(std::string(LEXADRA_TEST_DATA) + "/" + meno);
}

TEST(RozpoznajFormat, Files) {
    const struct {
        const char *subor;
        TFormatSuboru format;
    } pripady[] = {
        {"utf8_bom.txt", kUtf8Bom},
        {"utf8_lf.txt", kUtf8LF},
        {"utf8_crlf.txt", kUtf8},
        {"crlf_bez_konca.txt", kWin1250},
        {"lf.txt", kUtf8LF},
        {"slovensky.txt", kWin1250},
        {"win1250_ako_utf8.txt", kWin1250},
        {"prazdny.txt", kWin1250},
        {"zmiesane.txt", kWin1250},
        {"win1250_lf.txt", kWin1250LF},
        {"bom_win1250.txt", kWin1250LF},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.subor);
        EXPECT_EQ(RozpoznajFormat(Data(p.subor), true), p.format);
    }
}

TEST(RozpoznajFormat, Bytes) {
    const struct {
        const char *nazov;
        std::string bajty;
        // False means a first block: in "a\xC4\x8D\xC4" the last byte starts a sequence that may
        // go on in the next block, so the text still passes as UTF-8; at the end of a whole text
        // it is cut short and makes the text Windows-1250.
        bool cely;
        TFormatSuboru format;
    } pripady[] = {
        {"invalid late",
         "\xC4\x8D" + std::string(5000, 'a') +
             "\xE8"
             "a",
         true, kWin1250},
        {"first block, invalid later", "\xC4\x8D" + std::string(5000, 'a'), false, kUtf8LF},
        {"cut at the end of the text", "a\xC4\x8D\xC4", true, kWin1250},
        {"cut at the end of a block", "a\xC4\x8D\xC4", false, kUtf8LF},
        // A Ctrl+Z ends only a text known to be Windows-1250: the bytes after it count too.
        {"invalid after Ctrl+Z", "\xC4\x8D\n\x1A\xFF\r", true, kWin1250},
        {"accent after Ctrl+Z", "a\x1A\xC4\x8D", true, kUtf8LF},
        {"ASCII, LF", "Zlty kon\nupel\n", true, kUtf8LF},
        {"ASCII, no line end", "Zlty kon", true, kUtf8LF},
        {"ASCII, CR LF", "Zlty kon\r\nupel\r\n", true, kWin1250},
        {"ASCII, CR LF and a lone LF", "Zlty\nkon\r\n", true, kWin1250},
        {"ASCII, CR LF later", "a\n" + std::string(5000, 'a') + "\r\n", true, kWin1250},
        {"ASCII first block, CR LF later", "a\n" + std::string(5000, 'a'), false, kUtf8LF},
        {"Ctrl+Z first, ASCII",
         "\x1A"
         "abc",
         true, kUtf8LF},
        {"Ctrl+Z first, CR LF",
         "\x1A"
         "abc\r\n",
         true, kWin1250},
        {"Windows-1250, LF", "\x8Elt\xFD\nk\xF4\xF2\n", true, kWin1250LF},
        {"Windows-1250, no line end", "\x8Elt\xFD", true, kWin1250},
        {"overlong", "\xC0\xAF\xC4\x8D", true, kWin1250},
        {"surrogate", "\xED\xA0\x80\xC4\x8D", true, kWin1250},
        {"past U+10FFFF", "\xF4\x90\x80\x80", true, kWin1250},
        {"four bytes", "\xF0\x9F\x98\x80\r\n", true, kUtf8},
        {"mark alone", "\xEF\xBB\xBF", true, TFormatSuboru{TKodovanie::Utf8, true, true}},
        {"mark, then invalid", "\xEF\xBB\xBF\xE8\r\n", true, kWin1250},
        {"cut mark", "\xEF\xBB", true, kWin1250},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazov);
        EXPECT_EQ(RozpoznajFormat(p.bajty, p.cely), p.format);
    }
}

// Blocks of every size give what the whole text gives: sequences and the mark cut anywhere.
TEST(RozpoznavacFormatu, AnyBlockSize) {
    for (const std::string subor :
         {"utf8_bom.txt", "utf8_lf.txt", "utf8_crlf.txt", "win1250_ako_utf8.txt"}) {
        const std::string bajty = Data(subor);
        // Sizes 1 and 2 split the three bytes of the mark; from 4 on it shares its block with what
        // follows it.
        for (std::size_t velkost = 1; velkost <= 5; ++velkost) {
            SCOPED_TRACE(subor + " by " + std::to_string(velkost));
            TRozpoznavacFormatu r;
            for (std::size_t i = 0; i < bajty.size(); i += velkost)
                r.Pridaj(std::string_view(bajty).substr(i, velkost));
            // True says that no more bytes come, so a sequence still open is judged as cut.
            EXPECT_EQ(r.Format(true), RozpoznajFormat(bajty, true));
        }
    }
}

TEST(RozpoznavacFormatu, DecidedEarly) {
    TRozpoznavacFormatu r;
    r.Pridaj("\xC4\x8D");
    EXPECT_FALSE(r.Rozhodnute());
    // \xE8 starts a three-byte sequence, which the letter a breaks. The literal is in two parts
    // because a hex escape would take the a as a further digit.
    r.Pridaj(
        "\xE8"
        "a\n");
    // Invalid: Windows-1250, but its line ends wait for a CR.
    EXPECT_FALSE(r.Rozhodnute());
    r.Pridaj("\r");
    EXPECT_TRUE(r.Rozhodnute());
    // Bytes after the decision change nothing, not even a valid UTF-8 letter.
    r.Pridaj("\xC4\x8D");
    EXPECT_EQ(r.Format(true), kWin1250);
}

}  // namespace
