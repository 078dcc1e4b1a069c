#include "restoration/doplnovac.h"

#include <gtest/gtest.h>

#include "restoration/beh_doplnania.h"
#include "restoration/fixturne_modely.h"
#include "restoration/pismena.h"
#include "restoration/priznaky.h"

namespace {

using namespace std::string_literals;

std::u16string Dopln(const std::string &jazyk, std::u16string riadok, bool kontext = false) {
    TDoplnovac d(kontext ? FixturnyModelSKontextom(jazyk) : FixturnyModel(jazyk));
    d.Dopln(riadok);
    return riadok;
}

struct Pripad {
    const char *nazov;
    const char *jazyk;
    std::u16string vstup;
    std::u16string ocakavane;
};

void PrintTo(const Pripad &p, std::ostream *os) {
    *os << p.nazov;
}

class Doplnanie : public testing::TestWithParam<Pripad> {};

TEST_P(Doplnanie, Riadok) {
    const Pripad &p = GetParam();
    EXPECT_EQ(Dopln(p.jazyk, p.vstup), p.ocakavane);
}

// The rules hold whatever a scorer of context learned.
TEST_P(Doplnanie, RiadokSKontextom) {
    const Pripad &p = GetParam();
    EXPECT_EQ(Dopln(p.jazyk, p.vstup, true), p.ocakavane);
}

INSTANTIATE_TEST_SUITE_P(
    Pravidla, Doplnanie,
    testing::Values(
        Pripad{"Veta", "sk", u"Zlty kon upel.", u"Žltý kôň úpel."},
        Pripad{"Velke", "sk", u"ZLTY KON UPEL", u"ŽLTÝ KÔŇ ÚPEL"},
        Pripad{"ZmiesanaVelkost", "sk", u"zLTY Kon", u"žLTÝ Kôň"},
        Pripad{"MedzeryAInterpunkcia", "sk", u"  zlty,\t\"kon\"!!  (upel)… ",
               u"  žltý,\t\"kôň\"!!  (úpel)… "},
        Pripad{"DiakritikaOstava", "sk", u"žlty kon", u"žlty kôň"},
        Pripad{"CislaAdresyIdentifikatory", "sk",
               u"kon2 www.kon.sk kon@kon.sk /tmp/kon C:\\kon zlty_kon zltyKon kon.txt",
               u"kon2 www.kon.sk kon@kon.sk /tmp/kon C:\\kon zlty_kon zltyKon kon.txt"},
        // Words joined by a slash, or after a number, are words; paths and settings not.
        Pripad{"SlovaVKode", "sk",
               u"(zlty/kon, 1=kon; -2=zlty-kon 32-zlty) kon/tmp/x a/b/c kon/ zlty=kon 3-4",
               u"(žltý/kôň, 1=kôň; -2=žltý-kôň 32-žltý) kon/tmp/x a/b/c kon/ zlty=kon 3-4"},
        Pripad{"ZnackyZaPismenami", "sk", u"va:c~s~i' zlty", u"va:c~s~i' žltý"},
        Pripad{"NeznameSlovo", "sk", u"xyzzy qwrt", u"xyzzy qwrt"},
        // Where the text is silent, the list of common words tells the forms apart, and
        // gives the forms of a key that the dictionary lacks.
        Pripad{"CasteSlova", "sk", u"rada elfsky", u"rada elfský"},
        // Each unknown word takes its own suffix rule, however many share the line.
        Pripad{"PriponyNeznamych", "sk", u"xyzovat xyzbny, Xyzbny XYZOVAT",
               u"xyzovať xyzbný, Xyzbný XYZOVAŤ"},
        Pripad{"Skratka", "sk", u"Zlty SAP kon", u"Žltý SAP kôň"},
        Pripad{"SkratkaVoVelkych", "sk", u"ZLTY SAP", u"ŽLTÝ ŠAP"},
        Pripad{"ZnamaSkratka", "sk", u"Zlty kon EU", u"Žltý kôň EU"},
        Pripad{"NeznamaSkratka", "sk", u"Zlty USB kon", u"Žltý USB kôň"},
        Pripad{"SkratkaAkoMeno", "sk", u"Zlty VLC kon", u"Žltý VLC kôň"},
        // The text writes "MAM" only in capitals among small letters: an abbreviation.
        Pripad{"SkratkaZTextu", "sk", u"Zlty MAM kon. Mam to.", u"Žltý MAM kôň. Mám to."},
        // Capitals among small letters: a word that the model knows is restored.
        Pripad{"VelkeSlovaMedziMalymi", "sk", u"Pozor, ZLTY KON! ZLTY kon upel",
               u"Pozor, ŽLTÝ KÔŇ! ŽLTÝ kôň úpel"},
        Pripad{"SamostatneA", "sk", u"a kon a", u"a kôň a"},
        // A form that is only ever written capitalised is a name: not for a small word.
        Pripad{"Meno", "sk", u"Dura je doma a dura tiez", u"Ďura je doma a dura tiez"},
        Pripad{"KontextByt", "sk", u"Chcem byt doma. Mam velky byt.",
               u"Chcem byť doma. Mám veľký byt."},
        Pripad{"CudziePismena", "sk", u"Müller zlty Москва kon", u"Müller žltý Москва kôň"},
        // Any character that is no letter ends a word; a letter past the first
        // plane belongs to it.
        Pripad{"Emoji", "sk", u"Dakujem zlty kon\U0001F600 kon\U00020001",
               u"Dakujem žltý kôň\U0001F600 kon\U00020001"},
        // A small letter followed by a capital marks an identifier.
        Pripad{"Identifikator", "sk", u"konA zlTY macKA zLTY kon", u"konA zlTY macKA žLTÝ kôň"},
        Pripad{"NulaAMimoWin1250", "sk", u"kon\0zlty \u20AC\U0001F600 kon"s,
               u"kôň\0žltý \u20AC\U0001F600 kôň"s},
        Pripad{"Cestina", "cs", u"Prilis zlutoucky kun upel dabelske ody.",
               u"Příliš žluťoučký kůň úpěl ďábelské ódy."},
        Pripad{"CestinaKontext", "cs", u"Chci byt doma. Koupil jsem novy byt.",
               u"Chci být doma. Koupil jsem nový byt."}),
    [](const testing::TestParamInfo<Pripad> &i) { return std::string(i.param.nazov); });

// The scorer of context sees a word in capitals as the word written as usual, so that what
// it learned of bare capitals (abbreviations, code) cannot keep a line of capitals, or a word
// that stands out among small letters, from being restored.
TEST(Doplnovac, KapitalkyAkoBezneSlova) {
    const std::pair<std::u16string, std::u16string> pripady[] = {
        {u"ZLTY KON UPEL", u"Zlty kon upel"},
        {u"VELKY KON BEZAL. KON", u"Velky kon bezal. Kon"},
        {u"Pozor, ZLTY KON!", u"Pozor, zlty kon!"},
    };
    for (const auto &[velke, bezne] : pripady) {
        std::vector<TSlovo> a, b;
        TDelenieSlov().Rozdel(velke, a);
        TDelenieSlov().Rozdel(bezne, b);
        std::vector<priznaky::TOkolie> oa, ob;
        priznaky::Okolia(velke, a, oa, true);
        priznaky::Okolia(bezne, b, ob, true);
        ASSERT_EQ(oa.size(), ob.size());
        for (std::size_t i = 0; i < oa.size(); ++i)
            EXPECT_EQ(int(oa[i].velkost), int(ob[i].velkost)) << i;
    }
}

// Whatever the text, restoring keeps its length and everything outside letter runs.
TEST(Doplnovac, ZachovavaDlzkuAZnakyMimoSlov) {
    TDoplnovac d(FixturnyModel("sk"));
    const std::u16string vstup = u"12 kon-kon; \"zlty\"\u00A0kon\ttam... zlty? x";
    std::u16string r = vstup;
    d.Dopln(r);
    ASSERT_EQ(r.size(), vstup.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (DruhZnaku(vstup[i]) == TDruhZnaku::Iny) {
            EXPECT_EQ(r[i], vstup[i]) << i;
        }
    }
    EXPECT_EQ(r, u"12 kôň-kôň; \"žltý\"\u00A0kôň\ttam... žltý? x");
}

// Gathers the restored lines, and the doubtful words placed in their lines and in the
// lines joined.
class TZberRiadkov final : public TCielDoplnania {
public:
    void Cast(std::u16string_view t, const std::vector<TNeisteSlovo> &n) override {
        for (TNeisteSlovo s : n) {
            s.zaciatok += riadok.size();
            neiste.push_back(s);
            s.zaciatok += predtym;
            vSpojenych.push_back(std::move(s));
        }
        riadok += t;
    }
    void KoniecRiadku() override {
        predtym += riadok.size();
        riadky.push_back(std::move(riadok));
        riadok.clear();
    }
    std::vector<std::u16string> riadky;
    std::vector<TNeisteSlovo> neiste, vSpojenych;

private:
    std::u16string riadok;
    std::size_t predtym = 0;
};

// Each paragraph goes to the model that knows it better; a blank line starts a new one.
TEST(BehDoplnania, RozpoznavaJazykPoOdsekoch) {
    const TModely m{FixturnyModel("sk"), FixturnyModel("cs")};
    TZberRiadkov ciel;
    TBehDoplnania beh(m, TJazyk::Automaticky, ciel, false);
    for (const char16_t *r :
         {u"Chci byt doma.", u"Kun je doma.", u"", u"Chcem byt doma.", u"Kon je doma."})
        beh.Spracuj(r);
    beh.Dokonci();
    const std::vector<std::u16string> ocakavane{u"Chci být doma.", u"Kůň je doma.", u"",
                                                u"Chcem byť doma.", u"Kôň je doma."};
    EXPECT_EQ(ciel.riadky, ocakavane);
}

// A file with Unix line ends comes as one line: its pieces between LFs are restored as
// the lines of a file with CR LF would be, a blank piece ends a paragraph, and doubtful
// words are placed in the whole line.
TEST(BehDoplnania, KusyMedziLF) {
    const TModely m{FixturnyModel("sk"), nullptr};
    const std::vector<std::u16string> kusy{u"Zlty kon upel.", u"Je to byt", u"", u"zlty kon"};
    TZberRiadkov poRiadkoch, vJednom;
    TBehDoplnania a(m, TJazyk::Slovencina, poRiadkoch, true);
    std::u16string spolu;
    for (const std::u16string &k : kusy) {
        a.Spracuj(k);
        spolu += (spolu.empty() ? u"" : u"\n") + k;
    }
    a.Dokonci();
    TBehDoplnania b(m, TJazyk::Slovencina, vJednom, true);
    b.Spracuj(spolu);
    b.Dokonci();

    std::u16string ocakavane;
    for (const std::u16string &r : poRiadkoch.riadky)
        ocakavane += (ocakavane.empty() ? u"" : u"\n") + r;
    EXPECT_EQ(vJednom.riadky, std::vector<std::u16string>{ocakavane});
    ASSERT_EQ(poRiadkoch.neiste.size(), 1u);
    TNeisteSlovo byt = poRiadkoch.neiste.front();
    byt.zaciatok += kusy[0].size() + 1;
    EXPECT_EQ(vJednom.neiste, std::vector<TNeisteSlovo>{byt});
}

// A short paragraph alone gets its own language: words that one language holds and the
// other does not decide, bare words of one form among them (which the restorer never looks
// up), and names, which cross borders, do not.
TEST(BehDoplnania, JazykKratkehoOdseku) {
    // The fixture's words and a few more of the sentences below (tests/data/jazyk).
    const TModely m{TModel::ZBajtov(BajtyFixturnehoModelu("sk", false, "jazyk"), "sk"),
                    TModel::ZBajtov(BajtyFixturnehoModelu("cs", false, "jazyk"), "cs")};
    const struct {
        const char16_t *text;
        TJazyk jazyk;
    } pripady[] = {
        {u"Zlty kon upel pri ceste a mama mala v kosiku jablka.", TJazyk::Slovencina},
        {u"Kon Novaka a Dvoraka je doma.", TJazyk::Slovencina},
        {u"Chcem byt doma.", TJazyk::Slovencina},
        {u"Prilis zlutoucky kun upel dabelske ody.", TJazyk::Cestina},
        {u"Jablka a hrusky jsme meli doma.", TJazyk::Cestina},
        {u"Mama mela v kosiku jablka.", TJazyk::Cestina},
    };
    for (const auto &p : pripady) {
        std::string utf8;
        KodujUtf8(p.text, utf8);
        SCOPED_TRACE(utf8);
        TZberRiadkov ciel;
        TBehDoplnania beh(m, TJazyk::Automaticky, ciel, false);
        beh.Spracuj(p.text);
        beh.Dokonci();
        EXPECT_EQ(beh.JazykOdseku(), p.jazyk);
    }
    // The program's own example, as the user sees it.
    TZberRiadkov ciel;
    TBehDoplnania beh(m, TJazyk::Automaticky, ciel, false);
    beh.Spracuj(u"Zlty kon upel pri ceste a mama mala v kosiku jablka.");
    beh.Dokonci();
    EXPECT_EQ(ciel.riadky,
              std::vector<std::u16string>{u"Žltý kôň úpel pri ceste a mama mala v košíku jablká."});
}

TEST(BehDoplnania, RozpoznavaJazykOdsekovMedziLF) {
    const TModely m{FixturnyModel("sk"), FixturnyModel("cs")};
    TZberRiadkov ciel;
    TBehDoplnania beh(m, TJazyk::Automaticky, ciel, false);
    beh.Spracuj(u"Chci byt doma.\nKun je doma.\n\nChcem byt doma.\nKon je doma.\n");
    beh.Dokonci();
    EXPECT_EQ(ciel.riadky, std::vector<std::u16string>{
                               u"Chci být doma.\nKůň je doma.\n\nChcem byť doma.\nKôň je doma.\n"});
}

// Feeds `text` as one line in pieces of the given sizes, in turn; none: whole.
TZberRiadkov DoplnRiadok(const TModely &m, TJazyk jazyk, std::u16string_view text,
                         std::vector<std::size_t> kusy = {}) {
    TZberRiadkov ciel;
    TBehDoplnania beh(m, jazyk, ciel, true);
    if (kusy.empty()) {
        beh.Spracuj(text);
    } else {
        for (std::size_t i = 0; !text.empty(); ++i) {
            const std::size_t n = std::min(text.size(), kusy[i % kusy.size()]);
            beh.Pridaj(text.substr(0, n));
            text.remove_prefix(n);
        }
        beh.UkonciRiadok();
    }
    beh.Dokonci();
    return ciel;
}

// The parts of one line restored one after another, as the line's parts are: each split on
// from where the last left off, the memory of the text joining after the last; their texts
// joined, and their doubtful words placed in the whole.
TZberRiadkov DoplnCasti(std::shared_ptr<const TModel> model, std::vector<std::u16string> casti) {
    TDoplnovac d(std::move(model));
    TDelenieSlov delenie;
    TZberRiadkov ciel;
    std::u16string spolu;
    std::vector<TSlovo> slova;
    std::vector<TNeisteSlovo> neiste;
    for (std::u16string &c : casti) {
        delenie.Rozdel(c, slova);
        d.Dopln(c, slova, delenie, &neiste);
        for (TNeisteSlovo &n : neiste) {
            n.zaciatok += spolu.size();
            ciel.neiste.push_back(n);
        }
        spolu += c;
    }
    d.PotvrdPamat();
    ciel.riadky.push_back(spolu);
    return ciel;
}

// A line longer than the restorer's window is restored as its parts would be one after
// another within one line: its sentences, a sentence that runs on cut after TUseky::kSlov
// words, a token too long for a word left alone; the memory of the text as the line found it
// for all of them; and the same whether it comes whole or in pieces.
TEST(BehDoplnania, DlhyRiadokAkoJehoVety) {
    // The scorer of context weighs the words beside each word: the cuts must not change them.
    for (const TModely &m :
         {TModely{FixturnyModel("sk"), FixturnyModel("cs")},
          TModely{FixturnyModelSKontextom("sk"), FixturnyModelSKontextom("cs")}}) {
        const std::u16string token(TDelenieSlov::kNajdlhsiToken + 500, u'a');
        const std::u16string slova = u"zlty kon je byt ";
        const struct {
            const char *nazov;
            std::vector<std::u16string> vzor;  // repeated into parts until the window is full
            TJazyk jazyk;
            std::shared_ptr<const TModel> model;  // the model that restores it
        } pripady[] = {
            {"Vety",
             {u"Je to byt. ", u"Zlty kon upel! ", u"Sa byt. ", u"Mam velky byt. "},
             TJazyk::Slovencina,
             m.slovencina},
            {"BezKoncaVety",
             {[&] {
                 std::u16string r;
                 while (r.size() < TUseky::kSlov / 4 * slova.size()) r += slova;
                 return r;
             }()},
             TJazyk::Slovencina,
             m.slovencina},
            {"DlhyToken",
             {u"Je to byt. " + token + u",", token + u" zlty kon upel. "},
             TJazyk::Cestina,
             m.cestina},
            {"Automaticky",
             {u"Chcem byt doma. ", u"Kon je doma. ", u"Je to byt. "},
             TJazyk::Automaticky,
             m.slovencina},
        };
        for (const auto &p : pripady) {
            SCOPED_TRACE(p.nazov);
            std::vector<std::u16string> casti;
            std::u16string spolu;
            while (spolu.size() <= TUseky::kZnakov + 2 * p.vzor.front().size())
                for (const std::u16string &r : p.vzor) {
                    casti.push_back(r);
                    spolu += r;
                }
            const TZberRiadkov poCastiach = DoplnCasti(p.model, casti);
            ASSERT_NE(poCastiach.riadky.front(), spolu);
            EXPECT_FALSE(poCastiach.neiste.empty());
            for (const std::vector<std::size_t> &kusy :
                 {std::vector<std::size_t>{}, {1, 7, 1000}, {40000}}) {
                const TZberRiadkov vJednom = DoplnRiadok(m, p.jazyk, spolu, kusy);
                EXPECT_EQ(vJednom.riadky, poCastiach.riadky) << kusy.size();
                EXPECT_EQ(vJednom.neiste, poCastiach.neiste) << kusy.size();
            }
        }
    }
}

// A line of sentences longer than the window gives, word for word and doubtful word for
// doubtful word, what the restorer gives it whole: what stands between two sentences (a
// quotation mark, a bracket) reads as in the whole line on both sides of the cut.
TEST(BehDoplnania, DlhyRiadokAkoCely) {
    for (const TModely &m :
         {TModely{FixturnyModel("sk"), nullptr}, TModely{FixturnyModelSKontextom("sk"), nullptr}}) {
        const std::vector<std::u16string> vzor{u"Je to byt . \u201C ", u"zlty kon upel!\u201D (",
                                               u"Sa byt.) ", u"\u201EMam velky byt.\u201C ",
                                               u"Kon je doma. "};
        std::u16string riadok;
        for (std::size_t i = 0; riadok.size() <= TUseky::kZnakov + 200; ++i)
            riadok += vzor[i % vzor.size()];
        std::u16string cely = riadok;
        std::vector<TNeisteSlovo> neiste;
        TDoplnovac(m.slovencina).Dopln(cely, &neiste);
        const TZberRiadkov poCastiach = DoplnRiadok(m, TJazyk::Slovencina, riadok, {1000});
        ASSERT_EQ(poCastiach.riadky.size(), 1u);
        EXPECT_TRUE(poCastiach.riadky[0] == cely);
        EXPECT_TRUE(poCastiach.neiste == neiste);
        EXPECT_FALSE(neiste.empty());
    }
}

// Where a line is cut never changes a word: a line one character longer than the window,
// restored in parts, gives every word as the line without that character, restored whole.
// The memory of the text then counts what came before the line alone, in both.
TEST(BehDoplnania, DlhsiORiadokNemeniSlova) {
    const TModely m{FixturnyModel("sk"), nullptr};
    const std::vector<std::u16string> vety{u"Je to byt. ", u"Mam velky byt. ", u"Musi byt. ",
                                           u"Kupil som novy byt. ", u"Zlty kon upel! "};
    std::u16string riadok;
    for (std::size_t i = 0; riadok.size() + vety[i % vety.size()].size() <= TUseky::kZnakov; ++i)
        riadok += vety[i % vety.size()];
    riadok.resize(TUseky::kZnakov, u' ');
    for (const std::u16string_view navyse : {u" ", u"x"}) {
        SCOPED_TRACE(std::string(navyse.begin(), navyse.end()));
        // The text before the line has used "byť", which the memory remembers.
        const std::vector<std::u16string> predtym{u"Musí byť, musí byť.", u"Chcem byť."};
        const auto dopln = [&](std::u16string r) {
            TZberRiadkov ciel;
            TBehDoplnania beh(m, TJazyk::Slovencina, ciel, true);
            for (const std::u16string &p : predtym) beh.Spracuj(p);
            beh.Spracuj(r);
            beh.Spracuj(u"Je to byt.");
            beh.Dokonci();
            return ciel;
        };
        const TZberRiadkov cely = dopln(riadok);
        const TZberRiadkov dlhsi = dopln(riadok + std::u16string(navyse));
        ASSERT_EQ(cely.riadky.size(), dlhsi.riadky.size());
        EXPECT_EQ(dlhsi.riadky[2], cely.riadky[2] + std::u16string(navyse));
        EXPECT_EQ(dlhsi.riadky[3], cely.riadky[3]);
        EXPECT_EQ(dlhsi.neiste, cely.neiste);
    }
}

// A line so long that it goes in parts is cut between whole characters only: never inside a
// surrogate pair, never between a letter and its combining mark, at whatever offset the
// window's and a long token's limits fall, whole or in pieces of any size.
TEST(BehDoplnania, DlhyRiadokNedeliZnaky) {
    const TModely m{FixturnyModel("sk"), nullptr};
    // Hands on the text and counts the places where a piece ends inside a character.
    class TRezy final : public TCielDoplnania {
    public:
        void Cast(std::u16string_view t, const std::vector<TNeisteSlovo> &) override {
            if (!t.empty() && !text.empty()) {
                const char16_t a = text.back(), b = t.front();
                zle += (a >= 0xD800 && a <= 0xDBFF && b >= 0xDC00 && b <= 0xDFFF) ||
                       (b == 0x0301 && a != 0x0301);
            }
            text += t;
        }
        void KoniecRiadku() override {}
        std::u16string text;
        int zle = 0;
    };
    std::u16string emoji, znamienka;
    for (int i = 0; i < 16385; ++i) emoji += u"\U0001F600";
    for (int i = 0; i < 20000; ++i) znamienka += u"e\u0301";
    for (const std::u16string &riadok : {emoji, u"a" + emoji, znamienka, u"x" + znamienka,
                                         u"Zlty kon. " + znamienka + u" " + emoji}) {
        SCOPED_TRACE(riadok.size());
        for (const std::vector<std::size_t> &kusy :
             {std::vector<std::size_t>{}, {1, 7, 1000}, {40000}, {1025}}) {
            TRezy ciel;
            TBehDoplnania beh(m, TJazyk::Slovencina, ciel, true);
            if (kusy.empty()) {
                beh.Spracuj(riadok);
            } else {
                std::u16string_view zvysok = riadok;
                for (std::size_t i = 0; !zvysok.empty(); ++i) {
                    const std::size_t n = std::min(zvysok.size(), kusy[i % kusy.size()]);
                    beh.Pridaj(zvysok.substr(0, n));
                    zvysok.remove_prefix(n);
                }
                beh.UkonciRiadok();
            }
            beh.Dokonci();
            EXPECT_EQ(ciel.zle, 0) << kusy.size();
            EXPECT_EQ(ciel.text.substr(10), riadok.substr(10)) << kusy.size();
        }
    }
}

// A paragraph of 30 words and more that neither model knows stays as it is, when the
// language is recognised; a shorter one says too little to tell.
TEST(BehDoplnania, OdsekVZiadnomJazyku) {
    const TModely m{FixturnyModel("sk"), FixturnyModel("cs")};
    const std::u16string en1 = u"The later kon is more than the rest of the words in this line,";
    const std::u16string en2 =
        u"which is written in English and should be left just as it was typed by the user.";
    const std::vector<std::u16string> riadky{u"Kon je doma.",  u"", en1, en2, u"", u"The kon.", u"",
                                             u"Zlty kon upel."};
    std::u16string en1Sk = en1;
    en1Sk.replace(en1.find(u"kon"), 3, u"kôň");
    for (const auto &[jazyk, ocakavane] :
         {std::pair{TJazyk::Automaticky,
                    std::vector<std::u16string>{u"Kôň je doma.", u"", en1, en2, u"", u"The kôň.",
                                                u"", u"Žltý kôň úpel."}},
          std::pair{TJazyk::Slovencina,
                    std::vector<std::u16string>{u"Kôň je doma.", u"", en1Sk, en2, u"", u"The kôň.",
                                                u"", u"Žltý kôň úpel."}}}) {
        TZberRiadkov ciel;
        TBehDoplnania beh(m, jazyk, ciel, false);
        for (const std::u16string &r : riadky) beh.Spracuj(r);
        beh.Dokonci();
        EXPECT_EQ(ciel.riadky, ocakavane);
        // The same paragraphs in one line with LFs.
        TZberRiadkov lf;
        TBehDoplnania behLF(m, jazyk, lf, false);
        std::u16string spolu, spoluOcakavane;
        for (const std::u16string &r : riadky) spolu += r + u"\n";
        for (const std::u16string &r : ocakavane) spoluOcakavane += r + u"\n";
        behLF.Spracuj(spolu);
        behLF.Dokonci();
        EXPECT_EQ(lf.riadky, std::vector<std::u16string>{spoluOcakavane});
    }
}

// Rare words among a fair share of common ones are the language's own: a paragraph of
// names or terms is restored.
TEST(BehDoplnania, VzacneSlovaMedziCastymi) {
    const TModely m{FixturnyModel("sk"), FixturnyModel("cs")};
    const std::u16string riadok = u"Kon je doma, xq xq xq xq xq xq xq xq xq.";
    TZberRiadkov ciel;
    TBehDoplnania beh(m, TJazyk::Automaticky, ciel, false);
    for (int i = 0; i < 3; ++i) beh.Spracuj(riadok);
    beh.Dokonci();
    const std::u16string ocakavany = u"Kôň je doma, xq xq xq xq xq xq xq xq xq.";
    EXPECT_EQ(ciel.riadky, std::vector<std::u16string>(3, ocakavany));
}

TEST(BehDoplnania, PevnyJazyk) {
    const TModely m{nullptr, FixturnyModel("cs")};
    TZberRiadkov ciel;
    TBehDoplnania beh(m, TJazyk::Cestina, ciel, false);
    beh.Spracuj(u"Zluty kun");
    beh.Dokonci();
    EXPECT_EQ(ciel.riadky, std::vector<std::u16string>{u"Žlutý kůň"});
}

}  // namespace

namespace {

std::vector<TNeisteSlovo> Neiste(std::u16string riadok) {
    TDoplnovac d(FixturnyModel("sk"));
    std::vector<TNeisteSlovo> n;
    d.Dopln(riadok, &n);
    return n;
}

// A close call reports its word's place, its other forms in the word's case, most likely
// first, and the margin; a clear choice reports nothing.
TEST(Doplnovac, NeisteSlova) {
    EXPECT_EQ(Neiste(u"Je to byt"), (std::vector<TNeisteSlovo>{{6, 3, {u"byt"}, 1}}));
    EXPECT_EQ(Neiste(u"BYT"), (std::vector<TNeisteSlovo>{{0, 3, {u"BYT"}, 1}}));
    const auto n = Neiste(u"Sa byt.");
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].ine, std::vector<std::u16string>{u"Ša"});
    EXPECT_EQ(n[1].ine, std::vector<std::u16string>{u"byť"});
    EXPECT_LT(n[0].rozdiel, TDoplnovac::kPrahNeistoty);
    EXPECT_GT(n[1].rozdiel, 0);
    EXPECT_TRUE(Neiste(u"Zlty kon upel.").empty());
}

// An unknown word whose suffix takes accents in some words and not in others ("ruská",
// "miska") weighs both patterns: it stays bare unless the context speaks for the accents,
// and is doubtful with the other pattern offered. A confident suffix rule gives one form.
TEST(Doplnovac, VzoryPriponyNeznamehoSlova) {
    TDoplnovac d(FixturnyModel("sk"), 1000);
    std::u16string riadok = u"xyzska Xyzska xyzovat";
    std::vector<TNeisteSlovo> n;
    d.Dopln(riadok, &n);
    EXPECT_EQ(riadok, u"xyzska Xyzska xyzovať");
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].ine, std::vector<std::u16string>{u"xyzská"});
    EXPECT_EQ(n[1].ine, std::vector<std::u16string>{u"Xyzská"});
}

}  // namespace

namespace {

std::u16string PoTexte(std::vector<std::u16string> predtym, std::u16string riadok) {
    TDoplnovac d(FixturnyModel("sk"));
    for (std::u16string &r : predtym) d.Dopln(r);
    d.Dopln(riadok);
    return riadok;
}

// A close call leans toward the forms that the text used before: those restored clearly
// and those that it wrote with their accents. The forms of other keys do not count.
TEST(Doplnovac, PamataSiFormyTextu) {
    const std::vector<std::u16string> byt{u"Mam velky byt.", u"Kupil som novy byt."};
    std::vector<std::u16string> byt_byt = byt;
    byt_byt.insert(byt_byt.end(), {u"Musí byť, musí byť.", u"Chcem byť."});
    EXPECT_EQ(PoTexte({}, u"Je to byt"), u"Je to byť");
    EXPECT_EQ(PoTexte(byt, u"Je to byt"), u"Je to byt");
    EXPECT_EQ(PoTexte(byt_byt, u"Je to byt"), u"Je to byť");
    EXPECT_EQ(PoTexte({u"Zlty kon upel.", u"Zlty kon upel."}, u"Je to byt"), u"Je to byť");
}

}  // namespace
