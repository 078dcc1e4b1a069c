// Hostile inputs through lexadra-convert: no crash, and keeping everything gives back every
// byte of a file whose lines end in CR LF.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/textovy_subor.h"

#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;

class NepriatelskeVstupy : public testing::Test {
protected:
    // Converts file `vstup` into file "von" in the folder; returns the exit status.
    int Preved(const std::string &argumenty, const fs::path &vstup) {
        const std::string prikaz = "'" LEXADRA_CONVERT "' " + argumenty + " -o '" +
                                   (dir_ / "von").string() + "' '" + vstup.string() + "'";
        return WEXITSTATUS(std::system(prikaz.c_str()));
    }
    fs::path Subor(const std::string &meno, const std::string &bajty) {
        std::ofstream(dir_ / meno, std::ios::binary) << bajty;
        return dir_ / meno;
    }
    // True when both files hold the same bytes, compared piece by piece.
    static bool RovnakeSubory(const fs::path &a, const fs::path &b) {
        std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
        std::string ka(1 << 20, '\0'), kb(1 << 20, '\0');
        for (;;) {
            fa.read(ka.data(), ka.size());
            fb.read(kb.data(), kb.size());
            if (fa.gcount() != fb.gcount()) return false;
            if (fa.gcount() == 0) return true;
            if (ka.compare(0, fa.gcount(), kb, 0, fb.gcount()) != 0) return false;
        }
    }
    TDocasnyPriecinok priecinok_{"lexadra-zle-"};
    const fs::path &dir_ = priecinok_.Cesta();
};

TEST_F(NepriatelskeVstupy, EveryByteValue) {
    std::string riadky;  // every byte but CR, LF and Ctrl+Z, NUL included, in CR LF lines
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 26) riadky += static_cast<char>(b);
    riadky += "\r\n";
    riadky += std::string("\0\0\0", 3) + "\r\n";
    ASSERT_EQ(Preved("-d keep", Subor("riadky", riadky)), 0);
    EXPECT_EQ(Obsah(dir_ / "von"), riadky);

    std::string vsetko;  // all 256 values: CR, LF and Ctrl+Z act by the line rules
    for (int b = 0; b < 256; ++b) vsetko += static_cast<char>(b);
    ASSERT_EQ(Preved("-d keep", Subor("vsetko", vsetko)), 0);
    EXPECT_EQ(Obsah(dir_ / "von"), SpojRiadky(RozdelNaRiadky(vsetko)));
    for (const char *rezim : {"strip", "marks", "unmarks"})
        EXPECT_EQ(Preved(std::string("-m -c title -d ") + rezim, dir_ / "vsetko"), 0) << rezim;
}

TEST_F(NepriatelskeVstupy, HugeLineAndManyEmptyLines) {
    const std::string dlhy(20 << 20, 'x');
    ASSERT_EQ(Preved("-d marks", Subor("dlhy", dlhy)), 0);
    // ASCII without any CR is a text from Linux: LF line ends.
    EXPECT_EQ(Obsah(dir_ / "von"), dlhy + "\n");

    std::string prazdne;
    for (int i = 0; i < 2'000'000; ++i) prazdne += "\r\n";
    ASSERT_EQ(Preved("-d strip", Subor("prazdne", prazdne)), 0);
    EXPECT_TRUE(RovnakeSubory(dir_ / "von", dir_ / "prazdne"));
    ASSERT_EQ(Preved("-b 1", dir_ / "prazdne"), 0);
    EXPECT_EQ(fs::file_size(dir_ / "von"), 0u);
}

TEST_F(NepriatelskeVstupy, LargeFileKeepsEveryByte) {
    const fs::path velky = dir_ / "velky";
    {
        std::ofstream f(velky, std::ios::binary);
        const std::string riadok = "Príliš žluťoučký kůň úpěl ďábelské ódy; ľúbostný ťah.\r\n";
        std::string kus;
        while (kus.size() < (1 << 20)) kus += riadok;
        for (std::size_t zapisane = 0; zapisane < (200u << 20); zapisane += kus.size()) f << kus;
    }
    ASSERT_EQ(Preved("-d keep", velky), 0);
    EXPECT_TRUE(RovnakeSubory(dir_ / "von", velky));
}

}  // namespace
