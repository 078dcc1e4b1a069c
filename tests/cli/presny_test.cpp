// lexadra-convert's precise mode on the tiny masked model of the fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/s_modelmi.h"
#include "cli/spustenie.h"
#include "conversion/konvertuj_riadok.h"
#include "platform/utf8.h"
#include "settings/konfiguracia.h"

namespace {

namespace fs = std::filesystem;

const std::string kPresny = LEXADRA_TEST_DATA "/xlmr";

using Presny = TKonvertorSModelmi;

std::u16string Bez(const std::string &utf8) {
    std::u16string u;
    DekodujUtf8(utf8, u);
    return KonvertujRiadok(u, 1);
}

// Whatever the masked model says, the result is a restoring of the input: only accents
// change, and each doubtful word is listed where the result holds it.
TEST_F(Presny, DoplniLenDiakritiku) {
    const std::string vstup = "Zlty kon upel pri ceste.\nChci byt doma a byt tam rad.\n";
    const Vysledok v = Spusti(
        "-e utf-8 --eol=lf -d restore --models=modely --doubtful=neiste "
        "--precise-model='" +
            kPresny + "'",
        vstup);
    ASSERT_EQ(v.kod, 0) << v.chyba;
    EXPECT_EQ(Bez(v.von), Bez(vstup));
    EXPECT_NE(v.von, vstup);
    std::istringstream neiste(Obsah(dir_ / "neiste"));
    std::vector<std::string> riadky;
    std::istringstream von(v.von);
    for (std::string r; std::getline(von, r);) riadky.push_back(r);
    for (std::string r; std::getline(neiste, r);) {
        SCOPED_TRACE(r);
        std::istringstream p(r);
        std::size_t riadok = 0, stlpec = 0;
        std::string slovo;
        p >> riadok >> stlpec >> slovo;
        ASSERT_GE(riadok, 1u);
        ASSERT_LE(riadok, riadky.size());
        std::u16string u;
        DekodujUtf8(riadky[riadok - 1], u);
        std::u16string s;
        DekodujUtf8(slovo, s);
        EXPECT_EQ(u.substr(stlpec - 1, s.size()), s);
    }
}

// The window's settings file chooses the precise mode and names its folder: the same result
// as the options give.
TEST_F(Presny, ZKonfiguracie) {
    TNastavenie v;
    v.Diakritika = 4;
    v.Presne = true;
    v.PresnyModel = kPresny;
    UlozKonfiguraciu(v, (dir_ / "config.cfg").string());
    const std::string vstup = "Zlty kon upel pri ceste.\nChci byt doma a byt tam rad.\n";
    const Vysledok volby =
        Spusti("-e utf-8 --eol=lf -d restore --models=modely --doubtful=n1 --precise-model='" +
                   kPresny + "'",
               vstup);
    const Vysledok subor =
        Spusti("-e utf-8 --eol=lf --models=modely --doubtful=n2 --config=config.cfg", vstup);
    ASSERT_EQ(subor.kod, 0) << subor.chyba;
    EXPECT_EQ(subor.von, volby.von);
    EXPECT_EQ(Obsah(dir_ / "n2"), Obsah(dir_ / "n1"));
    // Without the folder the default one is asked for, so the file did turn the mode on.
    v.PresnyModel.clear();
    UlozKonfiguraciu(v, (dir_ / "config.cfg").string());
    const Vysledok bez = Spusti("--models=modely --config=config.cfg", vstup,
                                "export XDG_DATA_HOME=\"$PWD/data\" && ");
    EXPECT_EQ(bez.kod, 1);
    EXPECT_NE(bez.chyba.find("lexadra-precise-model"), std::string::npos) << bez.chyba;
}

TEST_F(Presny, ChybajuciAleboPoskodenyModel) {
    fs::create_directory(dir_ / "zly");
    for (const char *f : {"config.json", "sentencepiece.bpe.model"})
        fs::copy_file(kPresny + "/" + f, dir_ / "zly" / f);
    Subor("zly/model.safetensors", Obsah(kPresny + "/model.safetensors").substr(0, 5000));
    fs::copy(kPresny, dir_ / "kopia");
    const struct {
        const char *argumenty;
        int kod;
        const char *sprava;
    } pripady[] = {
        {"-d restore --models=modely --precise-model=nic", 1,
         "presný model v nic nie je; stiahne ho príkaz lexadra-precise-model nic."},
        {"-d restore --models=modely --precise-model=zly", 1, "zly/model.safetensors"},
        {"--precise", 2, "voľba '--precise' platí len s -d restore"},
        {"-d restore --models=modely --precise-model=kopia -o kopia/config.json", 2,
         "ten istý súbor ako presný model"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v = Spusti(p.argumenty, "Zlty kon\n");
        EXPECT_EQ(v.kod, p.kod);
        EXPECT_NE(v.chyba.find(p.sprava), std::string::npos) << v.chyba;
        EXPECT_EQ(v.von, "");
    }
    EXPECT_EQ(Obsah(dir_ / "kopia/config.json"), Obsah(kPresny + "/config.json"));
    // Without a folder named, the one where the downloader puts the model.
    const Vysledok v = Spusti("-d restore --models=modely --precise", "Zlty kon\n",
                              "export XDG_DATA_HOME=\"$PWD/data\" && ");
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyba.find((dir_ / "data/lexadra/presny").string() +
                           " nie je; stiahne ho príkaz lexadra-precise-model."),
              std::string::npos)
        << v.chyba;
}

}  // namespace
