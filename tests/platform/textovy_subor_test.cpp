/*
 * Checks how text files become lines and go back to bytes: where a line ends, what Ctrl+Z cuts
 * off, how encoding and line ends are recognised, and what a save writes. Expected lines come from
 * prepared data files, or from bytes that a test writes into the fixture's temporary directory.
 * The low-level reader yields raw byte strings, while loading yields UTF-16 lines and the format
 * found. Handing that format back to the save is what lets the round-trip tests demand identical
 * bytes.
 */
#include "platform/textovy_subor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/io_chyba.h"
#include "platform/zapisovac_riadkov.h"

#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;
using Riadky = std::vector<std::string>;

std::string Data(const std::string &meno) {
    return std::string(LEXADRA_TEST_DATA) + "/" + meno;
}

Riadky CitajVsetko(const std::string &cesta) {
    TCitacRiadkov c(cesta);
    Riadky r;
    std::string riadok;
    while (c.CitajRiadok(riadok)) r.push_back(riadok);
    return r;
}

class TextovySubor : public testing::Test {
protected:
    // Binary mode keeps CR, LF and 0x1A exactly as given. The stream is a temporary destroyed at
    // the end of its statement, so the bytes are flushed and the file closed before the path is
    // returned to a reader.
    std::string Zapis(const std::string &meno, const std::string &bajty) {
        const std::string cesta = (dir_ / meno).string();
        std::ofstream(cesta, std::ios::binary) << bajty;
        return cesta;
    }
    TDocasnyPriecinok priecinok_{"lexadra-text-"};
    // A reference into priecinok_, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path &dir_ = priecinok_.Cesta();
};

TEST(CitacRiadkov, ByteRules) {
    // A lone LF does not end a line here: lf.txt is the single line "A\nB\n". A file that is empty
    // or starts with Ctrl+Z has no lines at all, not one empty line.
    const struct {
        const char *subor;
        Riadky riadky;
    } pripady[] = {
        {"crlf_bez_konca.txt", {"A", "B"}},
        {"cr.txt", {"A", "B", ""}},
        {"lf.txt", {"A\nB\n"}},
        {"ctrlz_za_riadkom.txt", {"A"}},
        {"ctrlz_v_riadku.txt", {"A"}},
        {"ctrlz_na_zaciatku.txt", {}},
        {"prazdny.txt", {}},
        {"zmiesane.txt", {"prvy", "", "treti", "stvrty\n\n", "piaty"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.subor);
        EXPECT_EQ(CitajVsetko(Data(p.subor)), p.riadky);
        // Splitting the whole content at once must agree with the buffered reader on every case.
        EXPECT_EQ(RozdelNaRiadky(Obsah(Data(p.subor))), p.riadky);
    }
}

TEST(CitacRiadkov, MissingFileFails) {
    try {
        TCitacRiadkov c(Data("nie-je-tu.txt"));
        // Without this, a constructor that opened nothing and threw nothing would let the test
        // pass.
        FAIL();
    } catch (const EInOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

TEST_F(TextovySubor, LineEndsAcrossTheBuffer) {
    // CR as the buffer's last byte with its LF in the next read; a line longer than the
    // buffer; Ctrl+Z in a later read.
    const std::size_t mb = 1 << 20;
    // The x's fill offsets 0 to 1048574, so the CR lands on 1048575, the last byte of the first
    // MiB, and its LF opens the next.
    std::string b(mb - 1, 'x');
    b += "\r\nY";
    b += std::string(3 * mb, 'z');
    b += "\r\nkoniec\x1azahodene";
    const Riadky r = CitajVsetko(Zapis("velky.txt", b));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], std::string(mb - 1, 'x'));
    EXPECT_EQ(r[1], "Y" + std::string(3 * mb, 'z'));
    EXPECT_EQ(r[2], "koniec");
}

// The bytes after a Ctrl+Z that ended a text are counted to the file's end, across reads of
// every size; a UTF-8 text keeps its Ctrl+Z and has nothing after its end.
TEST_F(TextovySubor, WhatACtrlZLeavesOut) {
    // The literal is split after \x1A because "e" and "f" are hex digits and would be taken into
    // the escape.
    const std::string text =
        "abc\r\nd\x1A"
        "ef\x1Ag";
    const std::string cesta = Zapis("ctrlz.txt", text);
    // The text has 11 bytes: size 1 separates every CR from its LF, and 64 takes the file in one
    // read.
    for (const std::size_t buffer : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE(buffer);
        const int fd = ::open(cesta.c_str(), O_RDONLY);
        TCitacRiadkov c(fd, cesta, buffer);
        // Peeking must consume nothing: the lines read afterwards still begin with "abc".
        c.Nahliadni();
        std::string riadok;
        Riadky r;
        while (c.CitajRiadok(riadok)) r.push_back(riadok);
        EXPECT_EQ(r, (Riadky{"abc", "d"}));
        const auto z = c.ZaCtrlZ();
        ASSERT_TRUE(z.has_value());
        // "abc", CR, LF and "d" are 6 bytes, so the Ctrl+Z is at offset 6. After it come "e", "f",
        // a second Ctrl+Z and "g": 4 bytes, and not Ctrl+Z alone.
        EXPECT_EQ(z->poloha, 6u);
        EXPECT_EQ(z->bajtov, 4u);
        EXPECT_FALSE(z->lenCtrlZ);
        ::close(fd);

        const int fd2 = ::open(cesta.c_str(), O_RDONLY);
        TCitacRiadkov utf8(fd2, cesta, buffer);
        // Set before the first line is read, since it decides where the text ends.
        utf8.NastavKoniecCtrlZ(false);
        r.clear();
        while (utf8.CitajRiadok(riadok)) r.push_back(riadok);
        EXPECT_EQ(r, (Riadky{"abc",
                             "d\x1A"
                             "ef\x1Ag"}));
        EXPECT_FALSE(utf8.ZaCtrlZ().has_value());
        ::close(fd2);
    }
    // Ctrl+Z alone after it, as where a file was filled up to a record: nothing to say.
    TPoznamkySuboru p;
    std::vector<std::u16string> riadky;
    NacitajTextovySubor(
        Zapis("len.txt", "abc\r\n\x1A\x1A"), riadky, [](std::uint64_t) {}, &p);
    EXPECT_EQ(riadky, std::vector<std::u16string>{u"abc"});
    EXPECT_TRUE(p.Prazdne());
}

TEST_F(TextovySubor, SaveWritesCrLfAfterEveryLine) {
    const std::string cesta = (dir_ / "a.txt").string();
    // Without a format the save writes Windows-1250, so "č" is the one byte E8. The LF inside the
    // third line is kept as it is, not widened to CR LF.
    UlozTextovySubor(cesta, {u"A", u"", u"č\nx"});
    EXPECT_EQ(Obsah(cesta), "A\r\n\r\n\xE8\nx\r\n");
    // Saving no lines over the earlier content must empty the file, not remove it or leave it
    // alone.
    UlozTextovySubor(cesta, {});
    EXPECT_TRUE(fs::exists(cesta));
    EXPECT_EQ(fs::file_size(cesta), 0u);
}

TEST_F(TextovySubor, CrLfFileSurvivesOpenAndSave) {
    const std::string cesta = (dir_ / "kopia.txt").string();
    UlozTextovySubor(cesta, NacitajTextovySubor(Data("slovensky.txt")));
    EXPECT_EQ(Obsah(cesta), Obsah(Data("slovensky.txt")));
}

TEST_F(TextovySubor, FilesReadInTheirFormatAndWrittenBack) {
    using R = std::vector<std::u16string>;
    const struct {
        const char *subor;
        // The values are the encoding, a leading byte-order mark, and LF line ends; {} is
        // Windows-1250 with CR LF and no mark. Where CR LF is the line end, a lone LF stays in its
        // line, as in "kôň\nkôň".
        TFormatSuboru format;
        R riadky;
    } pripady[] = {
        {"utf8_bom.txt", {TKodovanie::Utf8, true, false}, {u"Kde je čaj?", u"Žiadny."}},
        {"utf8_lf.txt",
         {TKodovanie::Utf8, false, true},
         {u"Príliš žltý kôň", u"", u"úpel ďabelské ódy"}},
        {"utf8_crlf.txt", {TKodovanie::Utf8, false, false}, {u"väčší", u"kôň\nkôň"}},
        {"win1250_ako_utf8.txt", {}, {u"Ă„a Ĺžlep", u"čaj a káva"}},
        {"lf.txt", {TKodovanie::Utf8, false, true}, {u"A", u"B"}},
        {"win1250_lf.txt", {TKodovanie::Win1250, false, true}, {u"Žltý kôň", u"úpel"}},
        {"bom_win1250.txt", {TKodovanie::Win1250, false, true}, {u"ď»żŽltý kôň", u"ÄŤaj"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.subor);
        R riadky;
        EXPECT_EQ(NacitajTextovySubor(Data(p.subor), riadky, [](std::uint64_t) {}), p.format);
        EXPECT_EQ(riadky, p.riadky);
        const std::string kopia = (dir_ / "kopia.txt").string();
        UlozTextovySubor(kopia, riadky, p.format);
        EXPECT_EQ(Obsah(kopia), Obsah(Data(p.subor)));
    }
}

TEST_F(TextovySubor, DecomposedLettersComposed) {
    EXPECT_EQ(NacitajTextovySubor(Data("utf8_rozlozeny.txt")),
              std::vector<std::u16string>{u"čaj a Čierny"});
}

// What decides lies past the reader's first buffer.
TEST_F(TextovySubor, RecognisedOverTheWholeFile) {
    // Plain ASCII reads the same in both encodings and holds no line end, so only the bytes around
    // it can decide.
    const std::string dlhy(3 << 20, 'a');
    std::vector<std::u16string> riadky;
    const auto nacitaj = [&](const std::string &bajty) {
        return NacitajTextovySubor(Zapis("dlhy.txt", bajty), riadky, [](std::uint64_t) {});
    };
    // C4 8D is a valid UTF-8 "č", but E8 before CR is not valid UTF-8, so the whole file falls
    // back to Windows-1250 and the first two bytes become "Ä" and "Ť".
    EXPECT_EQ(nacitaj("\xC4\x8D" + dlhy + "\xE8\r\n"), TFormatSuboru{});
    ASSERT_EQ(riadky.size(), 1u);
    EXPECT_EQ(riadky[0].substr(0, 3), u"ÄŤa");

    // One CR LF at the far end outweighs the earlier LF, which then stays inside the text: one
    // line, not two. The size also shows that a load replaces what the vector held.
    EXPECT_EQ(nacitaj("\xC4\x8D\n" + dlhy + "\r\n"),
              (TFormatSuboru{TKodovanie::Utf8, false, false}));
    EXPECT_EQ(riadky.size(), 1u);

    EXPECT_EQ(nacitaj(dlhy + "\n\xC4\x8D\n"), (TFormatSuboru{TKodovanie::Utf8, false, true}));
    EXPECT_EQ(riadky, (std::vector<std::u16string>{std::u16string(dlhy.size(), u'a'), u"č"}));

    // A byte-order mark before what is no UTF-8 is read as the Windows-1250 it then is, so
    // that a save gives back every byte.
    const std::string zmiesany = "\xEF\xBB\xBF\xC4\x8D\n" + dlhy + "\xE8\n";
    const TFormatSuboru format = nacitaj(zmiesany);
    EXPECT_EQ(format, (TFormatSuboru{TKodovanie::Win1250, false, true}));
    ASSERT_EQ(riadky.size(), 2u);
    EXPECT_EQ(riadky[0], u"ď»żÄŤ");
    UlozTextovySubor((dir_ / "kopia.txt").string(), riadky, format);
    EXPECT_EQ(Obsah((dir_ / "kopia.txt").string()), zmiesany);
}

TEST_F(TextovySubor, WriterReportsCharactersOutsideTheEncoding) {
    const std::string cesta = (dir_ / "a.txt").string();
    TZapisovacRiadkov win(cesta);
    // A real "?" in the text is no loss, so the result is true; the next line also writes "?", but
    // as a substitute, and returns false.
    EXPECT_TRUE(win.Zapis(u"?ä"));
    EXPECT_FALSE(win.Zapis(u"ė"));
    win.Dokonci();
    EXPECT_EQ(Obsah(cesta), "?\xE4\r\n?\r\n");

    TZapisovacRiadkov utf8(cesta, {TKodovanie::Utf8, true, true});
    // The emoji is a surrogate pair in UTF-16 and must come out as one four-byte sequence, F0 9F
    // 98 80. The byte-order mark stands once, before the first line.
    EXPECT_TRUE(utf8.Zapis(u"ė😀"));
    utf8.Dokonci();
    EXPECT_EQ(Obsah(cesta), "\xEF\xBB\xBF\xC4\x97\xF0\x9F\x98\x80\n");
}

TEST(SpojRiadky, JoinsWithLineEnds) {
    // The line end follows each line, the last and the empty one included, so "A" and "" give two
    // CR LF pairs, while an empty list gives no bytes.
    EXPECT_EQ(SpojRiadky({"A", ""}), "A\r\n\r\n");
    EXPECT_EQ(SpojRiadky({"A"}, "\n"), "A\n");
    EXPECT_EQ(SpojRiadky({}), "");
}

}  // namespace
