/*
 * Puts the compiled Slovak fixture model on disk in a temporary folder and loads it back through
 * TModel::Otvor. An intact file must give the language, sources and words that were compiled in,
 * while an empty, cut, altered or absent one must raise EChybaModelu. The last test needs no file:
 * it compares two builds byte for byte.
 */
#include "restoration/model.h"

#include <gtest/gtest.h>

#include <fstream>

#include "restoration/fixturne_modely.h"
#include "restoration/format_modelu.h"
#include "restoration/umiestnenie.h"
#include "spolocne/subory.h"

namespace {

namespace fm = format_modelu;

// An empty string means the load succeeded, so the searches for path and cause then fail the test.
// Another exception type is not caught here and fails it too.
std::string ChybaNacitania(const std::string &cesta) {
    try {
        TModel::Otvor(cesta);
    } catch (const EChybaModelu &e) {
        return e.what();
    }
    return "";
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on disk before a
// test opens the file.
void Zapis(const std::filesystem::path &cesta, const std::vector<unsigned char> &b) {
    std::ofstream(cesta, std::ios::binary)
        .write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
}

TEST(Model, NacitaSaZoSuboru) {
    TDocasnyPriecinok p("lexadra-model-");
    Zapis(p.Cesta() / "sk.model", BajtyFixturnehoModelu("sk"));
    const auto m = TModel::Otvor((p.Cesta() / "sk.model").string());
    EXPECT_EQ(m->Jazyk(), "sk");
    EXPECT_EQ(m->Zdroje(), "fixture sk\n");
    std::vector<TTvar> tvary;
    ASSERT_TRUE(m->Najdi("zlty", tvary));
    EXPECT_EQ(tvary.size(), 1u);
    EXPECT_FALSE(m->Najdi("xyzzy", tvary));
    // The same file loaded twice by one process is one model.
    EXPECT_EQ(NacitajModely(TJazyk::Slovencina, p.Cesta().string()).slovencina,
              NacitajModely(TJazyk::Slovencina, p.Cesta().string()).slovencina);
}

// Every way that a model file can be wrong gives an error that names the file and the cause.
TEST(Model, ChybySuboru) {
    TDocasnyPriecinok p("lexadra-model-");
    const std::vector<unsigned char> dobry = BajtyFixturnehoModelu("sk");
    struct Pripad {
        const char *nazov;
        std::vector<unsigned char> bajty;
        const char *pricina;
    };
    std::vector<Pripad> pripady{
        {"prazdny", {}, "nie je to jazykový model Lexadry"},
        {"ina_magia", dobry, "nie je to jazykový model Lexadry"},
        {"ina_verzia", dobry, "v inom formáte"},
        {"skrateny", {dobry.begin(), dobry.end() - 100}, "neúplný alebo poškodený"},
        {"poskodeny_bajt", dobry, "nesedí kontrolný súčet"},
    };
    // The indices follow the order of pripady, so a case inserted among these must shift them.
    pripady[1].bajty[0] = 'X';
    pripady[2].bajty[8] = 99;
    // One flipped bit keeps the length and the opening bytes, leaving the checksum to notice it.
    pripady[4].bajty[dobry.size() / 2] ^= 0x40;
    for (const Pripad &c : pripady) {
        SCOPED_TRACE(c.nazov);
        const std::string cesta = (p.Cesta() / c.nazov).string();
        Zapis(cesta, c.bajty);
        const std::string chyba = ChybaNacitania(cesta);
        EXPECT_NE(chyba.find(cesta), std::string::npos) << chyba;
        EXPECT_NE(chyba.find(c.pricina), std::string::npos) << chyba;
    }
    const std::string chyba = ChybaNacitania((p.Cesta() / "chyba.model").string());
    EXPECT_NE(chyba.find("chyba.model"), std::string::npos);
    EXPECT_NE(chyba.find("No such file"), std::string::npos) << chyba;
}

// The same inputs give the same bytes.
TEST(Model, KompilatorJeDeterministicky) {
    // BajtyFixturnehoModelu compiles anew at each call, unlike FixturnyModel, which keeps its
    // models.
    EXPECT_EQ(BajtyFixturnehoModelu("cs"), BajtyFixturnehoModelu("cs"));
}

}  // namespace
