#include "cli/moznosti.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TVysledokMoznosti Spracuj(std::vector<std::string> args) {
    args.insert(args.begin(), "lexadra-convert");
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return SpracujMoznosti(static_cast<int>(args.size()), argv.data());
}

TEST(SpracujMoznosti, Defaults) {
    const TVysledokMoznosti v = Spracuj({});
    ASSERT_EQ(v.chyba, "");
    const TMoznosti &m = v.moznosti;
    EXPECT_EQ(m.volby.Diakritika, 0);
    EXPECT_EQ(m.volby.VystupKonvertovanehoTextu, 0);
    EXPECT_FALSE(m.volby.NahraditPrazdneRiadky);
    EXPECT_EQ(m.vstup, "-");
    EXPECT_EQ(m.koniecRiadku, "\r\n");
    EXPECT_EQ(m.kodovanie, TKodovanie::Win1250);
}

TEST(SpracujMoznosti, EveryOption) {
    const TVysledokMoznosti v = Spracuj({"-d", "unmarks", "--case=title", "-b", "-7", "-m",
                                         "--append=stary.txt", "-e", "utf-8", "--eol=lf",
                                         "-o", "von.txt", "vstup.txt"});
    ASSERT_EQ(v.chyba, "");
    const TMoznosti &m = v.moznosti;
    EXPECT_EQ(m.volby.Diakritika, 3);
    EXPECT_EQ(m.volby.VelkostPisma, 3);
    EXPECT_TRUE(m.volby.NahraditPrazdneRiadky);
    EXPECT_EQ(m.volby.PocetPrazdnychRiadkov, -7);
    EXPECT_TRUE(m.volby.FormatMobil);
    EXPECT_EQ(m.volby.VystupKonvertovanehoTextu, 1);
    EXPECT_EQ(m.pripojit, "stary.txt");
    EXPECT_EQ(m.kodovanie, TKodovanie::Utf8);
    EXPECT_EQ(m.koniecRiadku, "\n");
    EXPECT_EQ(m.vystup, "von.txt");
    EXPECT_EQ(m.vstup, "vstup.txt");
    EXPECT_EQ(Spracuj({"-d2", "-c", "1"}).moznosti.volby.Diakritika, 2);
}

TEST(SpracujMoznosti, UsageErrors) {
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"-d", "odstran"}, {"-c", "4"}, {"-b", "2147483648"}, {"-b", "1.5"}, {"-e", "latin2"},
             {"--eol=cr"}, {"--nic"}, {"-x"}, {"a.txt", "b.txt"}, {"-o"}}) {
        EXPECT_NE(Spracuj(args).chyba, "") << args[0];
    }
    EXPECT_EQ(Spracuj({"-b", "-2147483648"}).moznosti.volby.PocetPrazdnychRiadkov, INT32_MIN);
}

}  // namespace
