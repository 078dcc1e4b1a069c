/*
 * Checks how a command line becomes options and how a settings file then completes them. The tests
 * pass their arguments through one helper, which returns an error text, empty on success, together
 * with the parsed options. The settings file tests hand those options on to PouziKonfiguraciu,
 * which changes them in place, so parsing has to come first.
 */
#include "cli/moznosti.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/io_chyba.h"
#include "settings/konfiguracia.h"

#include "spolocne/subory.h"

namespace {

// Takes the arguments by value because argv needs writable strings. These strings die on return,
// so the result must own whatever text it keeps.
TVysledokMoznosti Spracuj(std::vector<std::string> args) {
    args.insert(args.begin(), "lexadra-convert");
    std::vector<char *> argv;
    // Pointers are collected only after the program name is inserted: the insertion moves the
    // strings, and earlier pointers could dangle.
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The count leaves out the closing null pointer: for an empty list it is 1, while argv holds
    // two entries.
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
    EXPECT_TRUE(m.rozpoznat);
    // Tells a default line end from a requested one: CR LF is already set here although no --eol
    // was given.
    EXPECT_FALSE(m.koniecZadany);
}

TEST(SpracujMoznosti, Encodings) {
    const struct {
        const char *e;
        bool rozpoznat;
        TKodovanie kodovanie;
    } pripady[] = {
        {"auto", true, TKodovanie::Win1250},
        {"cp1250", false, TKodovanie::Win1250},
        {"utf-8", false, TKodovanie::Utf8},
    };
    for (const auto &p : pripady) {
        // The leading utf8 switches recognition off, so "auto" has to switch it back on; alone,
        // that case would pass on the default. It also shows that the last -e wins.
        const TMoznosti m = Spracuj({"-e", "utf8", "-e", p.e}).moznosti;
        EXPECT_EQ(m.rozpoznat, p.rozpoznat) << p.e;
        // With "auto" the encoding in the table is only a filler and is not compared.
        if (!p.rozpoznat) {
            EXPECT_EQ(m.kodovanie, p.kodovanie) << p.e;
        }
    }
    EXPECT_EQ(Spracuj({"-e", "latin2"}).chyba, "neplatná hodnota 'latin2' pre --encoding");
}

TEST(SpracujMoznosti, EveryOption) {
    // Mixes values given as the next argument with values after "=". The -7 must be taken as the
    // value of -b, not as an unknown option.
    const TVysledokMoznosti v =
        Spracuj({"-d", "unmarks", "--case=title", "-b", "-7", "-m", "--append=stary.txt", "-e",
                 "utf-8", "--eol=lf", "-o", "von.txt", "vstup.txt"});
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
    EXPECT_FALSE(m.rozpoznat);
    EXPECT_EQ(m.koniecRiadku, "\n");
    EXPECT_TRUE(m.koniecZadany);
    EXPECT_EQ(m.vystup, "von.txt");
    EXPECT_EQ(m.vstup, "vstup.txt");
    // A short option also accepts its value attached, and a mode may be given by number: -d2
    // yields 2.
    EXPECT_EQ(Spracuj({"-d2", "-c", "1"}).moznosti.volby.Diakritika, 2);
}

TEST(SpracujMoznosti, RefusedOptionsAreNamed) {
    // An unambiguous beginning is reported under its full name, so --mob becomes --mobile. --e
    // fits both --encoding and --eol, and the value lf does not settle which.
    const struct {
        std::vector<std::string> args;
        const char *chyba;
    } pripady[] = {
        {{"--help=x"}, "voľba '--help' nepripúšťa hodnotu"},
        {{"--mob=1"}, "voľba '--mobile' nepripúšťa hodnotu"},
        {{"--e=lf"}, "nejednoznačná voľba '--e'"},
        {{"--nic"}, "neznáma voľba '--nic'"},
        {{"-x"}, "neznáma voľba '-x'"},
        {{"-o"}, "voľba '-o' vyžaduje hodnotu"},
    };
    for (const auto &p : pripady) EXPECT_EQ(Spracuj(p.args).chyba, p.chyba) << p.args[0];
}

TEST(SpracujMoznosti, UsageErrors) {
    // Several values lie just outside what is accepted: 4 is one past title, which is 3, and
    // 2147483648 is one past the largest 32-bit integer.
    for (const auto &args : std::vector<std::vector<std::string>>{{"-d", "odstran"},
                                                                  {"-c", "4"},
                                                                  {"-b", "2147483648"},
                                                                  {"-b", "1.5"},
                                                                  {"-e", "latin2"},
                                                                  {"--eol=cr"},
                                                                  {"--nic"},
                                                                  {"-x"},
                                                                  {"a.txt", "b.txt"},
                                                                  {"-o"}}) {
        EXPECT_NE(Spracuj(args).chyba, "") << args[0];
    }
    // The lowest 32-bit value is still valid, so the range check must not refuse it along with the
    // overflow above.
    EXPECT_EQ(Spracuj({"-b", "-2147483648"}).moznosti.volby.PocetPrazdnychRiadkov, INT32_MIN);
}

// The file fills in what the command line leaves open; explicit options win even when they
// ask for the start value, and only --append turns the output mode to append.
TEST(SpracujMoznosti, ConfigFile) {
    const std::string prevod = LEXADRA_TEST_DATA "/config/prevod.cfg";
    const std::string mobil = LEXADRA_TEST_DATA "/config/mobil.cfg";
    const struct {
        std::vector<std::string> args;
        // Compared as a whole, so a field changed by mistake fails too; fields not named keep the
        // defaults of TNastavenie. In the second case -c lower gives 2 and -b gives -2, where the
        // file alone gives 1 for both.
        TNastavenie ocakavane;
    } pripady[] = {
        {{"--config=" + prevod},
         {.Diakritika = 1,
          .VelkostPisma = 1,
          .VystupKonvertovanehoTextu = 0,
          .NahraditPrazdneRiadky = true,
          .PocetPrazdnychRiadkov = 1}},
        {{"-d", "keep", "-c", "lower", "-b", "-2", "--config", prevod},
         {.VelkostPisma = 2,
          .VystupKonvertovanehoTextu = 0,
          .NahraditPrazdneRiadky = true,
          .PocetPrazdnychRiadkov = -2}},
        {{"-m", "--config=" + prevod},
         {.Diakritika = 1,
          .VelkostPisma = 1,
          .VystupKonvertovanehoTextu = 0,
          .NahraditPrazdneRiadky = true,
          .PocetPrazdnychRiadkov = 1,
          .FormatMobil = true}},
        {{"--config=" + mobil, "-a", "stary.txt"},
         {.VystupKonvertovanehoTextu = 1, .FormatMobil = true}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.args[0]);
        TVysledokMoznosti v = Spracuj(p.args);
        ASSERT_EQ(v.chyba, "");
        PouziKonfiguraciu(v.moznosti);
        EXPECT_EQ(v.moznosti.volby, p.ocakavane);
    }

    // A missing settings file shows up as an exception from PouziKonfiguraciu, not in chyba, so a
    // caller has to handle both.
    TVysledokMoznosti v = Spracuj({"--config=nie-je.cfg"});
    EXPECT_THROW(PouziKonfiguraciu(v.moznosti), EInOutError);
}

// The window's precise mode and its folder count only when restoring is chosen.
TEST(SpracujMoznosti, ConfigFileOfPreciseMode) {
    TDocasnyPriecinok priecinok("lexadra-moznosti-");
    const std::string cfg = (priecinok.Cesta() / "config.cfg").string();
    TNastavenie ulozene;
    // 4 is the restoring mode, without which the stored precise mode is ignored.
    ulozene.Diakritika = 4;
    ulozene.Presne = true;
    ulozene.PresnyModel = "/opt/presny";
    UlozKonfiguraciu(ulozene, cfg);
    const struct {
        std::vector<std::string> args;
        bool presny;
        // Empty means that no folder was chosen, as when -d strip overrides the stored 4.
        std::optional<std::string> priecinok;
    } pripady[] = {
        {{"--config=" + cfg}, true, "/opt/presny"},
        {{"--config=" + cfg, "--precise-model=ine"}, true, "ine"},
        {{"--config=" + cfg, "-d", "strip"}, false, std::nullopt},
    };
    for (const auto &p : pripady) {
        // The last argument labels the case, since the first is the same in all three.
        SCOPED_TRACE(p.args.back());
        TVysledokMoznosti v = Spracuj(p.args);
        ASSERT_EQ(v.chyba, "");
        PouziKonfiguraciu(v.moznosti);
        EXPECT_EQ(v.moznosti.presny, p.presny);
        EXPECT_EQ(v.moznosti.presnyModel, p.priecinok);
        EXPECT_EQ(SkontrolujMoznosti(v.moznosti), "");
    }
    // Stored but off, the folder still serves --precise.
    ulozene.Presne = false;
    // Rewrites the same file with Diakritika still 4, so --precise needs no -d restore beside it.
    UlozKonfiguraciu(ulozene, cfg);
    for (bool presny : {false, true}) {
        TVysledokMoznosti v =
            Spracuj(presny ? std::vector<std::string>{"--config=" + cfg, "--precise"}
                           : std::vector<std::string>{"--config=" + cfg});
        PouziKonfiguraciu(v.moznosti);
        EXPECT_EQ(v.moznosti.presny, presny);
        EXPECT_EQ(v.moznosti.presnyModel.has_value(), presny);
    }
}

}  // namespace
