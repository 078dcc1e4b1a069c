#include "platform/textovy_subor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/io_chyba.h"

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
    std::string Zapis(const std::string &meno, const std::string &bajty) {
        const std::string cesta = (dir_ / meno).string();
        std::ofstream(cesta, std::ios::binary) << bajty;
        return cesta;
    }
    TDocasnyPriecinok priecinok_{"lexadra-text-"};
    const fs::path &dir_ = priecinok_.Cesta();
};

TEST(CitacRiadkov, ByteRules) {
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
        EXPECT_EQ(RozdelNaRiadky(Obsah(Data(p.subor))), p.riadky);
    }
}

TEST(CitacRiadkov, MissingFileFails) {
    try {
        TCitacRiadkov c(Data("nie-je-tu.txt"));
        FAIL();
    } catch (const EInOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

TEST_F(TextovySubor, LineEndsAcrossTheBuffer) {
    // CR as the buffer's last byte with its LF in the next read; a line longer than the
    // buffer; Ctrl+Z in a later read.
    const std::size_t mb = 1 << 20;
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

TEST_F(TextovySubor, SaveWritesCrLfAfterEveryLine) {
    const std::string cesta = (dir_ / "a.txt").string();
    UlozTextovySubor(cesta, {u"A", u"", u"č\nx"});
    EXPECT_EQ(Obsah(cesta), "A\r\n\r\n\xE8\nx\r\n");
    UlozTextovySubor(cesta, {});
    EXPECT_TRUE(fs::exists(cesta));
    EXPECT_EQ(fs::file_size(cesta), 0u);
}

TEST_F(TextovySubor, CrLfFileSurvivesOpenAndSave) {
    const std::string cesta = (dir_ / "kopia.txt").string();
    UlozTextovySubor(cesta, NacitajTextovySubor(Data("slovensky.txt")));
    EXPECT_EQ(Obsah(cesta), Obsah(Data("slovensky.txt")));
}

TEST(SpojRiadky, JoinsWithLineEnds) {
    EXPECT_EQ(SpojRiadky({"A", ""}), "A\r\n\r\n");
    EXPECT_EQ(SpojRiadky({"A"}, "\n"), "A\n");
    EXPECT_EQ(SpojRiadky({}), "");
}

}  // namespace
