/*
 * Checks how the settings become the text of config.cfg and how that text is read back, down to
 * the byte. The fixture gives each test a temporary folder with no config file in it yet; Zapis
 * puts raw bytes there, and Nacitaj reads them over default settings, so a missing section leaves
 * its default. The tests compare TextKonfiguracie with expected text, save with UlozKonfiguraciu
 * and load again, and feed the reader odd files. NacitajKonfiguraciu tolerates a file it cannot
 * read, while CitajKonfiguraciu throws.
 */
#include "settings/konfiguracia.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/io_chyba.h"

#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;

class Konfiguracia : public testing::Test {
protected:
    void SetUp() override { cfg_ = (dir_ / "config.cfg").string(); }

    void Zapis(const std::string &bajty) { std::ofstream(cfg_, std::ios::binary) << bajty; }
    TNastavenie Nacitaj(const std::string &bajty) {
        Zapis(bajty);
        TNastavenie v;
        NacitajKonfiguraciu(v, cfg_);
        return v;
    }

    // dir_ is initialised from priecinok_, and members are initialised in the order of
    // declaration, so priecinok_ must stay above it.
    TDocasnyPriecinok priecinok_{"lexadra-config-"};
    const fs::path &dir_ = priecinok_.Cesta();
    std::string cfg_;
};

TEST_F(Konfiguracia, StartValuesAreExactly223Bytes) {
    const std::string ocakavane = Obsah(LEXADRA_TEST_DATA "/config/start.cfg");
    ASSERT_EQ(ocakavane.size(), 223u);
    // The dialog's position is not stored.
    UlozKonfiguraciu(StartoveNastavenie(1920, 1080, 505, 401), cfg_);
    EXPECT_EQ(Obsah(cfg_), ocakavane);
    EXPECT_EQ(TextKonfiguracie(TNastavenie{}), ocakavane);
}

TEST_F(Konfiguracia, RoundTripOfEveryValue) {
    const TNastavenie start = StartoveNastavenie(800, 600, 805, 300);
    const struct {
        std::uint8_t diakritika, velkost, vystup;
        bool nahradit;
        std::int32_t pocet;
        bool lamanie, mobil;
        std::uint8_t jazyk;
    } pripady[] = {
        {0, 0, 1, false, 0, true, false, 2},       {1, 1, 0, true, 3, false, true, 2},
        {2, 2, 1, true, -7, true, false, 0},       {3, 3, 0, false, INT32_MIN, false, false, 1},
        {1, 3, 0, true, INT32_MAX, true, true, 2}, {4, 0, 1, false, 0, true, false, 0},
        {4, 1, 0, true, 1, false, true, 1},
    };
    for (const auto &p : pripady) {
        TNastavenie v = start;
        v.Diakritika = p.diakritika;
        v.VelkostPisma = p.velkost;
        v.VystupKonvertovanehoTextu = p.vystup;
        v.NahraditPrazdneRiadky = p.nahradit;
        v.PocetPrazdnychRiadkov = p.pocet;
        v.LamanieTextu = p.lamanie;
        v.FormatMobil = p.mobil;
        v.Jazyk = p.jazyk;
        SCOPED_TRACE(TextKonfiguracie(v));
        UlozKonfiguraciu(v, cfg_);
        // Reading starts from the same base as v, because the dialog's position is not in the
        // file: from another base the comparison could fail though the stored values agree.
        TNastavenie nacitane = start;
        NacitajKonfiguraciu(nacitane, cfg_);
        EXPECT_EQ(nacitane, v);
    }
}

TEST_F(Konfiguracia, FirstLettersCaseIsWrittenAsPrve) {
    TNastavenie v;
    v.VelkostPisma = 3;
    const std::string text = TextKonfiguracie(v);
    EXPECT_NE(text.find("\r\n[Velkost Pisma]\r\nPrve\r\n\r\n[Vystup"), std::string::npos);
    EXPECT_EQ(text.size(), 223u - 8 + 4);
    EXPECT_EQ(Nacitaj(text).VelkostPisma, 3);
}

// Restoring is "Doplnit"; the language gets a section of its own, written after the others
// only when it is not automatic, so that files of other settings keep their bytes.
TEST_F(Konfiguracia, RestoringAndItsLanguage) {
    TNastavenie v;
    v.Diakritika = 4;
    const std::string doplnit = TextKonfiguracie(v);
    EXPECT_EQ(doplnit.find("[Diakritika]\r\nDoplnit\r\n\r\n[Velkost Pisma]"), 0u);
    // Doplnit has seven letters where the start value's word has eight: 223 - 8 + 7 = 222.
    EXPECT_EQ(doplnit.size(), 223u - 8 + 7);
    EXPECT_EQ(doplnit.find("[Jazyk]"), std::string::npos);
    const char *const slova[] = {"Slovensky", "Cesky"};
    for (std::uint8_t jazyk : {0, 1}) {
        v.Jazyk = jazyk;
        EXPECT_EQ(TextKonfiguracie(v), doplnit + "[Jazyk]\r\n" + slova[jazyk] + "\r\n\r\n");
    }
}

// The precise mode follows restoring's own section and its folder comes last, each only when
// it differs from the start value; both read back, the folder as written.
TEST_F(Konfiguracia, PreciseModeAndItsFolder) {
    TNastavenie v;
    v.Diakritika = 4;
    const std::string doplnit = TextKonfiguracie(v);
    v.Presne = true;
    const std::string presne = TextKonfiguracie(v);
    const std::string hlava = "[Diakritika]\r\nDoplnit\r\n\r\n";
    ASSERT_EQ(presne.find(hlava), 0u);
    // The new section is cut in right after [Diakritika]: the expected text is that head, then
    // [Presne], then the remainder of doplnit unchanged.
    EXPECT_EQ(presne, hlava + "[Presne]\r\nAno\r\n\r\n" + doplnit.substr(hlava.size()));
    EXPECT_EQ(Nacitaj(presne), v);

    const std::string priecinok = "/home/Ján/Modely Lexadry/xlm-r";
    v.PresnyModel = priecinok;
    const std::string sPriecinkom = TextKonfiguracie(v);
    EXPECT_EQ(sPriecinkom, presne + "[Priecinok Presneho Modelu]\r\n" + priecinok + "\r\n\r\n");
    EXPECT_EQ(Nacitaj(sPriecinkom), v);

    // Folders that would not read back the same are left out.
    for (const char *zly : {"modely/xlm-r", "/a\nb", "/a\rb", "/a\x1A", "/a ", "[Presne]"}) {
        // Read back, a relative path is not taken, a line end or Ctrl+Z would cut the path short,
        // and outer blanks are trimmed. The other settings must still be written, so the text
        // equals the one without a folder.
        SCOPED_TRACE(zly);
        v.PresnyModel = zly;
        EXPECT_EQ(TextKonfiguracie(v), presne);
    }
}

// Files of earlier versions read with the precise mode off and are written back byte for
// byte.
TEST_F(Konfiguracia, EarlierFilesKeepTheirBytes) {
    for (const char *subor : {"start.cfg", "prevod.cfg"}) {
        SCOPED_TRACE(subor);
        const std::string bajty = Obsah(std::string(LEXADRA_TEST_DATA "/config/") + subor);
        ASSERT_FALSE(bajty.empty());
        const TNastavenie v = Nacitaj(bajty);
        EXPECT_FALSE(v.Presne);
        EXPECT_EQ(v.PresnyModel, "");
        EXPECT_EQ(TextKonfiguracie(v), bajty);
    }
}

// Each file is read over the start values; the expectation names what differs from them.
TEST_F(Konfiguracia, ReaderCases) {
    // A count that cannot be read does more than keep its default: it also switches the replacing
    // off again. So Ano followed by the count 12x ends with replacing off, while the count zle
    // followed by a later Ano ends with it on.
    const std::string kPocet = "[Pocet Vlozenych Prazdnych Riadkov]\r\n";
    const std::string kAno = "[Nahradit Prazdne Riadky]\r\nAno\r\n";
    // Apart from case and outer blanks, a header must match exactly. One that does not is an
    // ordinary line and leaves the section before it open: [Velkost  Pisma] with two spaces stays
    // inside [Diakritika], so Vratit sets 3 there. A recognised word closes the section: after
    // Odstranit, Vratit is ignored and the value stays 1. An unknown word keeps it open: after
    // nieco, Vratit still sets 3.
    const struct {
        const char *nazov;
        // Without a CR the text splits at LF, but in the case that ends with a lone CR the LF
        // lines run together into one unknown line. Ctrl+Z hides what follows it. A byte-order
        // mark sticks to the first header, which is then not recognised, while the later section
        // is read as usual.
        std::string bajty;
        // Some words do not undo an earlier one: a later Zachovat leaves Velke in force and a
        // later Ano leaves word wrap off, whereas Nie turns the precise mode off again and
        // Automaticky clears the language.
        TNastavenie ocakavane;
    } pripady[] = {
        {"empty file", "", {}},
        {"case and outer blanks", "  [diakritika]\r\nodstranit\t\r\n", {.Diakritika = 1}},
        {"two inner spaces", "[Diakritika]\r\n[Velkost  Pisma]\r\nVratit\r\n", {.Diakritika = 3}},
        {"blanks inside brackets", "[ Diakritika ]\r\nOdstranit\r\n", {}},
        {"text after header", "[Diakritika] x\r\nOdstranit\r\n", {}},
        {"first match ends section", "[Diakritika]\r\nOdstranit\r\nVratit\r\n", {.Diakritika = 1}},
        {"unrecognised keeps section",
         "[Diakritika]\r\nnieco\r\n\r\nVratit\r\n",
         {.Diakritika = 3}},
        {"word before any header", "Odstranit\r\n", {}},
        {"word under wrong header", "[Lamanie Textu]\r\nOdstranit\r\n[Diakritika]\r\nMale\r\n", {}},
        {"Zachovat not read for case",
         "[Velkost Pisma]\r\nVelke\r\n[Velkost Pisma]\r\nZachovat\r\n",
         {.VelkostPisma = 1}},
        {"Prve read as 3", "[Velkost Pisma]\r\nprve\r\n", {.VelkostPisma = 3}},
        {"output words",
         "[Vystup Konvertovaneho Textu]\r\nPrepisat\r\n",
         {.VystupKonvertovanehoTextu = 0}},
        {"negative count",
         kAno + kPocet + "-7\r\n",
         {.NahraditPrazdneRiadky = true, .PocetPrazdnychRiadkov = -7}},
        {"plus sign",
         kAno + kPocet + "+12\r\n",
         {.NahraditPrazdneRiadky = true, .PocetPrazdnychRiadkov = 12}},
        {"hex pattern",
         kAno + kPocet + " $ffffffff\r\n",
         {.NahraditPrazdneRiadky = true, .PocetPrazdnychRiadkov = -1}},
        {"number and letters", kAno + kPocet + "12x\r\n", {}},
        {"decimal point", kAno + kPocet + "1.5\r\n", {}},
        {"beyond 32 bits", kAno + kPocet + "2147483648\r\n", {}},
        // The empty line closes the section, so the 7 is no value.
        {"empty line after count header", kAno + kPocet + "\r\n7\r\n", {}},
        {"later section wins", kPocet + "zle\r\n" + kAno, {.NahraditPrazdneRiadky = true}},
        {"two word-wrap sections",
         "[Lamanie Textu]\r\nNie\r\n[Lamanie Textu]\r\nAno\r\n",
         {.LamanieTextu = false}},
        // A file without CR is read by LF, as an editor on Linux writes it.
        {"LF line ends",
         "[Diakritika]\nVratit\n[Format \"mobil\"]\nAno\n",
         {.Diakritika = 3, .FormatMobil = true}},
        {"LF with a CR is one line", "[Diakritika]\nVratit\n[Format \"mobil\"]\nAno\r", {}},
        {"lone CR ends lines", "[Diakritika]\rNahradit\r", {.Diakritika = 2}},
        {"Ctrl+Z ends the text",
         "[Diakritika]\r\nVratit\r\n\x1A[Format \"mobil\"]\r\nAno\r\n",
         {.Diakritika = 3}},
        {"restoring", "[Diakritika]\r\ndoplnit\r\n", {.Diakritika = 4}},
        {"languages", "[Jazyk]\r\nCesky\r\n", {.Jazyk = 1}},
        {"automatic language", "[Jazyk]\r\nSlovensky\r\n[Jazyk]\r\nAutomaticky\r\n", {}},
        {"unknown language", "[Jazyk]\r\nMadarsky\r\n", {}},
        {"precise mode", "[presne]\r\nano\r\n", {.Presne = true}},
        {"precise mode off again", "[Presne]\r\nAno\r\n[Presne]\r\nNie\r\n", {}},
        {"precise mode's unknown word", "[Presne]\r\nMozno\r\n", {}},
        {"folder after a blank line",
         "[Priecinok Presneho Modelu]\r\n\r\n  /opt/Model X \r\n",
         {.PresnyModel = "/opt/Model X"}},
        {"relative folder not read",
         "[Priecinok Presneho Modelu]\r\nmodel\r\n[Jazyk]\r\nCesky\r\n",
         {.Jazyk = 1}},
        {"byte-order mark",
         "\xEF\xBB\xBF[Diakritika]\r\nVratit\r\n[format \"MOBIL\"]\r\nano",
         {.FormatMobil = true}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazov);
        EXPECT_EQ(Nacitaj(p.bajty), p.ocakavane);
    }
}

TEST(CisloKonfiguracie, Numbers) {
    // Decimal numbers may carry a sign and must fit in 32 signed bits. After $, X or 0X come hex
    // digits, without a sign, read as a bit pattern: $FFFFFFFF is -1, X80000000 is INT32_MIN and
    // 0X1F is 16 + 15 = 31. The nine digits of $123456789 are too wide. nullopt keeps a refused
    // text apart from a real 0.
    const struct {
        const char *text;
        std::optional<std::int32_t> cislo;
    } pripady[] = {
        {"0", 0},
        {"007", 7},
        {"-0", 0},
        {"+5", 5},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$FFFFFFFF", -1},
        {"X80000000", INT32_MIN},
        {"0X1F", 31},
        {"$7fffffff", INT32_MAX},
        {"$", std::nullopt},
        {"0X", std::nullopt},
        {"$123456789", std::nullopt},
        {"-$1", std::nullopt},
        {"+X1", std::nullopt},
        {"0X1G", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto &p : pripady) EXPECT_EQ(CisloKonfiguracie(p.text), p.cislo) << p.text;
}

TEST_F(Konfiguracia, UnreadableFileKeepsStartValues) {
    const TNastavenie start = StartoveNastavenie(800, 600, 400, 300);
    TNastavenie v = start;
    NacitajKonfiguraciu(v, cfg_);
    EXPECT_EQ(v, start);
    EXPECT_THROW(CitajKonfiguraciu(v, cfg_), EInOutError);

    // A folder, or a pipe nobody writes to, must not stop the start either.
    fs::create_directory(cfg_);
    NacitajKonfiguraciu(v, cfg_);
    // The folder must go first, because mkfifo fails on a name that exists. Opening a pipe for
    // reading normally waits for a writer, so a reader that did so would hang here.
    fs::remove(cfg_);
    ASSERT_EQ(::mkfifo(cfg_.c_str(), 0600), 0);
    NacitajKonfiguraciu(v, cfg_);
    EXPECT_EQ(v, start);
}

TEST_F(Konfiguracia, ReadOnlyFileIsReadButNotReplaced) {
    const std::string stary = "[Diakritika]\r\nVratit\r\n";
    Zapis(stary);
    // The bytes are written before the write permission goes. The folder itself stays writable, so
    // renaming a new file over this one would still be possible; the save has to heed the file's
    // own mode.
    fs::permissions(cfg_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TNastavenie v;
    NacitajKonfiguraciu(v, cfg_);
    EXPECT_EQ(v.Diakritika, 3);

    try {
        UlozKonfiguraciu(v, cfg_);
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const EInOutError &e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
    EXPECT_EQ(Obsah(cfg_), stary);
    // One entry in the folder means that the refused save left no temporary file beside
    // config.cfg.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Konfiguracia, PathIsTakenOnce) {
    const fs::path povodny = fs::current_path();
    fs::create_directory(dir_ / "iny");
    fs::current_path(dir_);
    const std::string cesta = CestaKonfiguracie();
    fs::current_path(dir_ / "iny");
    UlozKonfiguraciu(TNastavenie{}, cesta);
    // The working directory belongs to the whole process, so it is put back before the checks and
    // before later tests.
    fs::current_path(povodny);
    EXPECT_EQ(cesta, cfg_);
    EXPECT_TRUE(fs::exists(cfg_));
    EXPECT_FALSE(fs::exists(dir_ / "iny" / "config.cfg"));
}

}  // namespace
