#include "restoration/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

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

// A bare word of one form is no key that restoring looks up, but the model still tells that
// its language holds it. A model of the version before, which kept no such words, reads as
// it did: the same keys and forms, no bare words.
TEST(Model, HoleKluceAStarsiFormat) {
    const std::vector<unsigned char> novy = BajtyFixturnehoModelu("sk");
    std::vector<unsigned char> stary = novy;
    const std::uint32_t verzia = fm::kVerziaBezHolych, sekcii = fm::kPocetSekcii - 1;
    std::memcpy(stary.data() + 8, &verzia, 4);
    std::memcpy(stary.data() + 12, &sekcii, 4);
    const std::uint64_t sucet = fm::KontrolnySucet(stary.data(), stary.size());
    std::memcpy(stary.data() + fm::kPoziciaSuctu, &sucet, 8);
    const auto n = TModel::ZBajtov(novy, "novy"), s = TModel::ZBajtov(stary, "stary");
    std::vector<TTvar> tvary;
    EXPECT_FALSE(n->Najdi("ten", tvary));
    EXPECT_GE(n->CenaHoleho("ten"), 0);
    EXPECT_EQ(n->CenaHoleho("xyzzy"), -1);
    EXPECT_EQ(n->CenaHoleho("zlty"), -1);  // a key of accented forms is no bare word
    EXPECT_EQ(s->CenaHoleho("ten"), -1);
    std::vector<TTvar> a, b;
    for (const char *k : {"zlty", "kon", "byt", "doma"}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(n->Najdi(k, a));
        ASSERT_TRUE(s->Najdi(k, b));
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].cena, b[i].cena);
    }
    // A section whose count of blocks runs past it is refused.
    std::vector<unsigned char> zly = novy;
    std::uint64_t od = 0;
    std::memcpy(
        &od,
        zly.data() + fm::kVelkostHlavicky + 16 * static_cast<std::size_t>(fm::Sekcia::HoleKluce),
        8);
    const std::uint32_t blokov = 1u << 30;
    std::memcpy(zly.data() + od, &blokov, 4);
    const std::uint64_t zlySucet = fm::KontrolnySucet(zly.data(), zly.size());
    std::memcpy(zly.data() + fm::kPoziciaSuctu, &zlySucet, 8);
    try {
        TModel::ZBajtov(std::move(zly), "zly.model");
        ADD_FAILURE() << "loaded";
    } catch (const EChybaModelu &e) {
        EXPECT_NE(std::string(e.what()).find("veľkosť sekcie"), std::string::npos) << e.what();
    }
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

// The section of the scorer of context is checked on its own: a model whose checksum is
// right but whose section says what no scorer can be is refused.
TEST(Model, ChybySekcieKontextu) {
    const std::vector<unsigned char> dobry = BajtyFixturnehoModelu("sk", true);
    const std::size_t zaznam =
        fm::kVelkostHlavicky + 16 * static_cast<std::size_t>(fm::Sekcia::Kontext);
    std::uint64_t od = 0, dlzka = 0;
    std::memcpy(&od, dobry.data() + zaznam, 8);
    std::memcpy(&dlzka, dobry.data() + zaznam + 8, 8);
    ASSERT_EQ(dlzka, fm::kHlavickaKontextu + (2u << fm::kNajmenejBitov));
    const auto U32 = [](std::vector<unsigned char> &b, std::size_t kde, std::uint32_t v) {
        std::memcpy(b.data() + kde, &v, 4);
    };
    struct Pripad {
        const char *nazov;
        std::function<void(std::vector<unsigned char> &)> poskod;
        const char *pricina;
    };
    const Pripad pripady[] = {
        {"verzia", [&](auto &b) { U32(b, od, 99); }, "v inom formáte"},
        {"malo_bitov", [&](auto &b) { U32(b, od + 4, fm::kNajmenejBitov - 1); }, "veľkosť sekcie"},
        {"vela_bitov", [&](auto &b) { U32(b, od + 4, 40); }, "veľkosť sekcie"},
        {"chyba_vaha",
         [&](auto &b) {
             const std::uint64_t kratsia = dlzka - 2;
             std::memcpy(b.data() + zaznam + 8, &kratsia, 8);
         },
         "veľkosť sekcie"},
        {"rezervovane", [&](auto &b) { U32(b, od + 20, 1); }, "veľkosť sekcie"},
        {"vaha_ceny", [&](auto &b) { U32(b, od + 12, 1u << 20); }, "neplatné váhy"},
        {"vaha_unigramu", [&](auto &b) { U32(b, od + 16, std::uint32_t(-(1 << 20))); },
         "neplatné váhy"},
    };
    for (const Pripad &c : pripady) {
        SCOPED_TRACE(c.nazov);
        std::vector<unsigned char> b = dobry;
        c.poskod(b);
        const std::uint64_t sucet = fm::KontrolnySucet(b.data(), b.size());
        std::memcpy(b.data() + fm::kPoziciaSuctu, &sucet, 8);
        try {
            TModel::ZBajtov(std::move(b), "kontext.model");
            ADD_FAILURE() << "loaded";
        } catch (const EChybaModelu &e) {
            EXPECT_NE(std::string(e.what()).find("kontext.model"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.pricina), std::string::npos) << e.what();
        }
    }
    const auto m = TModel::ZBajtov(dobry, "kontext.model");
    ASSERT_EQ(m->Kontext().bitov, fm::kNajmenejBitov);
    // The fixture's text taught it something.
    int naucenych = 0;
    for (std::uint32_t i = 0; i < (1u << fm::kNajmenejBitov); ++i)
        naucenych += m->Kontext().Vaha(i) != 0;
    EXPECT_GT(naucenych, 0);
    EXPECT_EQ(TModel::ZBajtov(BajtyFixturnehoModelu("sk"), "sk")->Kontext().bitov, 0u);
}

// What programs are called ("stat()", "--help", "stat-u") is no evidence of a form: only
// words written as words make one.
TEST(Model, SlovaProgramovNieSuTvarmi) {
    const auto Tvary = [](const std::vector<std::u16string> &segmenty) {
        TKompilator k("sk");
        for (const char16_t *t : {u"štát", u"stať"}) k.PridajSlovo(t);
        for (const std::u16string &s : segmenty) k.PridajSegment(s);
        const auto m = TModel::ZBajtov(k.Vytvor(), "sk");
        std::vector<TTvar> tvary;
        m->Najdi("stat", tvary);
        return std::count_if(tvary.begin(), tvary.end(),
                             [](const TTvar &t) { return t.pocetZmien == 0; });
    };
    EXPECT_EQ(Tvary({u"nie je možné stat()", u"zlyhalo stat() súboru", u"pomoc: stat --help",
                     u"počas stat-u súboru", u"voľba -stat"}),
              0);
    EXPECT_EQ(Tvary({u"nie je možné stat", u"zlyhalo stat súboru"}), 1);
}

// The same inputs give the same bytes, the scorer's weights learned in several threads
// among them.
TEST(Model, KompilatorJeDeterministicky) {
    EXPECT_EQ(BajtyFixturnehoModelu("cs"), BajtyFixturnehoModelu("cs"));
    EXPECT_EQ(BajtyFixturnehoModelu("sk", true), BajtyFixturnehoModelu("sk", true));
}

}  // namespace
