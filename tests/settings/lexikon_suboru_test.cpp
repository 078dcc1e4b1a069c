/*
 * Reads lexicon files, writes them back and checks the text and the numbers of the refused lines,
 * then the message made from such numbers. Each table case goes through NacitajSuborLexikonu,
 * UlozSuborLexikonu and a second reading, which must find no bad line and give the same text.
 */
#include "settings/lexikon_suboru.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "platform/io_chyba.h"
#include "spolocne/subory.h"

namespace {

struct Pripad {
    const char *nazov;
    std::optional<std::string> subor;  // none: there is no file
    std::string zapisany;              // the file written back from what was read
    // Line numbers from 1; empty lines are counted but not refused. In ZleRiadky the refused lines
    // have no tab (2), a third field (4), a form that does not match its key (5), no form (6), a
    // broken UTF-8 byte (7), two words (9), the letter ü (10) and 65 letters (11).
    std::vector<std::size_t> zle;
};

// What is read from a file, and what is written back of it; writing and reading again keeps
// every form.
TEST(SuborLexikonu, CitanieAZapis) {
    const Pripad pripady[] = {
        {"ChybajuciSubor", std::nullopt, "", {}},
        {"PrazdnySubor", "", "", {}},
        {"ZoradenePodlaKluca", "sa\tSa\nbyt\tbyt\n", "byt\tbyt\nsa\tSa\n", {}},
        {"CrLfABom", "\xEF\xBB\xBFjan\tJán\r\nbyt\tbyť\r\n", "byt\tbyť\njan\tJán\n", {}},
        {"BezKoncaRiadku", "jan\tJán", "jan\tJán\n", {}},
        {"KlucVoVelkychSDiakritikou", "JÁN\tJán\n", "jan\tJán\n", {}},
        {"NeskorsiRiadokVyhrava", "byt\tbyt\nbyt\tbyť\n", "byt\tbyť\n", {}},
        {"ZleRiadky",
         "jan\tJán\n"
         "bez tabulatora\n"
         "\n"
         "kon\tkôň\tnavyse\n"
         "kon\tkone\n"
         "x\t\n"
         "\xFF\tx\n"
         "kon\tkôň\n"
         "zlty kon\tžltý kôň\n"
         "muller\tmüller\n" +
             std::string(65, 'a') + "\t" + std::string(65, 'a') + "\n",
         "jan\tJán\nkon\tkôň\n",
         {2, 4, 5, 6, 7, 9, 10, 11}},
    };
    TDocasnyPriecinok priecinok("lexadra-lexikon-");
    const std::string cesta = (priecinok.Cesta() / "lexadra-lexikon.txt").string();
    const std::string znova = (priecinok.Cesta() / "znova.txt").string();
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazov);
        // Without this, a case with no file could read the one left by the case before it.
        std::filesystem::remove(cesta);
        if (p.subor) std::ofstream(cesta, std::ios::binary) << *p.subor;
        const TNacitanyLexikon n = NacitajSuborLexikonu(cesta, true);
        EXPECT_EQ(n.zleRiadky, p.zle);
        UlozSuborLexikonu(n.lexikon, znova);
        EXPECT_EQ(Obsah(znova), p.zapisany);
        const TNacitanyLexikon z = NacitajSuborLexikonu(znova, true);
        EXPECT_TRUE(z.zleRiadky.empty());
        EXPECT_EQ(TextLexikonu(z.lexikon), p.zapisany);
    }
}

// A pipe under the window's name does not hold up its start; a folder is no lexicon.
TEST(SuborLexikonu, NieObycajnySubor) {
    TDocasnyPriecinok priecinok("lexadra-lexikon-");
    const std::string fifo = (priecinok.Cesta() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // No writer opens the pipe, so a reader that waited for one would hang the test.
    EXPECT_TRUE(NacitajSuborLexikonu(fifo, true).lexikon.Prazdny());
    EXPECT_THROW(NacitajSuborLexikonu(priecinok.Cesta().string(), true), EInOutError);
}

TEST(SuborLexikonu, SpravaOZlychRiadkoch) {
    EXPECT_EQ(SpravaOZlychRiadkoch({}), "");
    EXPECT_EQ(SpravaOZlychRiadkoch({3}),
              "riadok 3 nie je v tvare kľúč, tabulátor, tvar slova; vynecháva sa");
    EXPECT_EQ(SpravaOZlychRiadkoch({3, 5, 8}),
              "riadky 3, 5 a 8 nie sú v tvare kľúč, tabulátor, tvar slova; vynechávajú sa");
    // Thirteen numbers are too many to list: the first ten are named and the total covers the
    // rest.
    std::vector<std::size_t> vela;
    for (std::size_t i = 1; i <= 13; ++i) vela.push_back(i);
    EXPECT_EQ(SpravaOZlychRiadkoch(vela),
              "riadky 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 a ďalšie, spolu 13, nie sú v tvare kľúč, "
              "tabulátor, tvar slova; vynechávajú sa");
}

}  // namespace
