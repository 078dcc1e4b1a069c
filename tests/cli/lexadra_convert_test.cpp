#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;

struct Vysledok {
    int kod;
    std::string von;
    std::string chyba;
};

class LexadraConvert : public testing::Test {
protected:
    fs::path Subor(const std::string &meno, const std::string &bajty) {
        std::ofstream(dir_ / meno, std::ios::binary) << bajty;
        return dir_ / meno;
    }
    // Runs the converter in the test folder with `vstup` on standard input.
    Vysledok Spusti(const std::string &argumenty, const std::string &vstup = "") {
        Subor("stdin", vstup);
        const std::string prikaz = "cd '" + dir_.string() + "' && '" LEXADRA_CONVERT "' " +
                                   argumenty + " <stdin >stdout 2>stderr";
        const int stav = std::system(prikaz.c_str());
        return {WEXITSTATUS(stav), Obsah(dir_ / "stdout"), Obsah(dir_ / "stderr")};
    }
    TDocasnyPriecinok priecinok_{"lexadra-cli-"};
    const fs::path &dir_ = priecinok_.Cesta();
};

TEST_F(LexadraConvert, ConvertsWindows1250) {
    const struct {
        const char *argumenty;
        const char *vstup;
        const char *von;
    } pripady[] = {
        {"-d strip", "\x8Elt\xFD k\xF4\xF2\r\n", "Zlty kon\r\n"},
        {"-d marks -c upper", "v\xE4\xE8\x9A\xED", "VA:C~S~I'\r\n"},
        {"--diacritics=unmarks", "va:c~s~i'\r\n", "v\xE4\xE8\x9A\xED\r\n"},
        {"-c title", "ve\xBEk\xFD PES", "Ve\xBEk\xFD Pes\r\n"},
        {"-b 1 --eol=lf", "\r\nA\r\n\r\n  \r\nB\r\n\r\n", "\nA\n\nB\n"},
        {"-m -d strip", "Ahoj. Ako sa m\xE1\x9A?\r\nno", "Ahoj.AkoSaMas?No\r\n"},
        {"-m", "   \r\n", "\r\n"},
        {"-d strip", "", ""},
        {"-",
         "A\nB\x1A"
         "C",
         "A\nB\r\n"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v = Spusti(p.argumenty, p.vstup);
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, p.von);
    }
}

TEST_F(LexadraConvert, Utf8AndAppend) {
    Subor("stary.txt", "Stará veta\r\n");
    const Vysledok v = Spusti("-e utf-8 -d strip -a stary.txt --eol=lf", "Nová veta");
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_EQ(v.von, "Stara veta\nNova veta\n");
    // Append mode does not run on an empty source either.
    EXPECT_EQ(Spusti("-a stary.txt", "").von, "");
}

TEST_F(LexadraConvert, InvalidUtf8NamesTheLine) {
    const Vysledok v = Spusti("-e utf-8 -", "dobre\r\nzl\xC3\r\n");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba, "lexadra-convert: -: riadok 2: neplatné UTF-8.\n");
}

TEST_F(LexadraConvert, OutputFileAndFailures) {
    Subor("vstup.txt",
          "\xE8"
          "aj\r\n");
    Vysledok v = Spusti("-d marks -o von.txt vstup.txt");
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_EQ(Obsah(dir_ / "von.txt"), "c~aj\r\n");

    v = Spusti("chyba.txt");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba, "lexadra-convert: chyba.txt: File not found.\n");

    v = Spusti("-o nie/je/tu.txt vstup.txt");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba, "lexadra-convert: nie/je/tu.txt: Invalid filename.\n");
}

TEST_F(LexadraConvert, ConfigFile) {
    const std::string cfg = "'" LEXADRA_TEST_DATA "/config/";
    const char *vstup = "\x8Elt\xFD k\xF4\xF2\r\n\r\n\r\nide\r\n";
    Vysledok v = Spusti("--config=" + cfg + "prevod.cfg'", vstup);
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_EQ(v.von, "ZLTY KON\r\n\r\nIDE\r\n");
    v = Spusti("-c keep -b 0 --config " + cfg + "prevod.cfg'", vstup);
    EXPECT_EQ(v.von, "Zlty kon\r\nide\r\n");
    EXPECT_EQ(Spusti("--config=" + cfg + "mobil.cfg' -d strip", vstup).von, "ZltyKonide\r\n");

    v = Spusti("--config=chyba.cfg", vstup);
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba, "lexadra-convert: chyba.cfg: File not found.\n");
    EXPECT_EQ(v.von, "");
}

// A conversion that fails half-way leaves the old output file whole and no temporary file.
TEST_F(LexadraConvert, OutputReplacedAtomically) {
    Subor("von.txt", "stary\r\n");
    const Vysledok v = Spusti("-e utf-8 -o von.txt", "dobre\r\nzl\xC3\r\n");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(Obsah(dir_ / "von.txt"), "stary\r\n");
    for (const auto &f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().filename().string().find(".von.txt"), std::string::npos);
}

TEST_F(LexadraConvert, UsageErrorsExitTwo) {
    for (const char *a : {"-d nic", "--bla", "-b", "a b"}) {
        const Vysledok v = Spusti(a);
        EXPECT_EQ(v.kod, 2) << a;
        EXPECT_NE(v.chyba.find("lexadra-convert --help"), std::string::npos) << a;
        EXPECT_EQ(v.von, "");
    }
    const Vysledok pomoc = Spusti("--help");
    EXPECT_EQ(pomoc.kod, 0);
    EXPECT_NE(pomoc.von.find("--diacritics"), std::string::npos);
    EXPECT_NE(pomoc.von.find("--config=SÚBOR"), std::string::npos);
    EXPECT_EQ(Spusti("--version").kod, 0);
}

}  // namespace
