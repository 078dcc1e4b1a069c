#include "restoration/lexikon.h"

#include <gtest/gtest.h>

#include "restoration/beh_doplnania.h"
#include "restoration/doplnovac.h"
#include "restoration/fixturne_modely.h"

namespace {

struct Pripad {
    const char *nazov;
    std::u16string riadok;
    std::vector<std::u16string> zapamatane;
    std::u16string ocakavane;
    // The doubtful words of the result, each with the form it was weighed against most.
    std::vector<std::pair<std::u16string, std::u16string>> neiste;
};

void PrintTo(const Pripad &p, std::ostream *os) {
    *os << p.nazov;
}

class Zapamatane : public testing::TestWithParam<Pripad> {};

// A line restored with the user's lexicon; none recorded is an empty lexicon, as a window that
// has recorded nothing passes it.
TEST_P(Zapamatane, Doplnanie) {
    const Pripad &p = GetParam();
    auto lexikon = std::make_shared<TLexikon>();
    for (const std::u16string &t : p.zapamatane) ASSERT_TRUE(lexikon->Zapamataj(t));
    TDoplnovac d(FixturnyModel("sk"), TDoplnovac::kPrahNeistoty, lexikon);
    std::u16string r = p.riadok;
    std::vector<TNeisteSlovo> n;
    d.Dopln(r, &n);
    EXPECT_EQ(r, p.ocakavane);
    std::vector<std::pair<std::u16string, std::u16string>> neiste;
    for (const TNeisteSlovo &s : n) neiste.emplace_back(r.substr(s.zaciatok, s.dlzka), s.ine.at(0));
    EXPECT_EQ(neiste, p.neiste);
}

INSTANTIATE_TEST_SUITE_P(
    Lexikon, Zapamatane,
    testing::Values(
        Pripad{"Predtym", u"Je to byt", {}, u"Je to byť", {{u"byť", u"byt"}}},
        Pripad{"Potom", u"Je to byt", {u"byt"}, u"Je to byt", {}},
        Pripad{"VoVelkych", u"JE TO BYT", {u"Byt"}, u"JE TO BYT", {}},
        // A close call of the model is no longer doubtful once the user chose its form.
        Pripad{"BlizkaVolba", u"Sa byt.", {u"ša"}, u"Ša byt.", {{u"byt", u"byť"}}},
        // A form of a known key that the model does not weigh stands where the model's next
        // form would: it wins where the model was unsure, and where the model is sure it
        // loses and is offered; a key that the model does not know takes it.
        Pripad{"NevazenyPriNeistote", u"Je to byt", {u"být"}, u"Je to být", {}},
        Pripad{"NevazenyPriIstote",
               u"Zlty kon upel.",
               {u"koň"},
               u"Žltý kôň úpel.",
               {{u"kôň", u"koň"}}},
        Pripad{"NeznamyKluc", u"Xyzzy je doma.", {u"xýzzy"}, u"Xýzzy je doma.", {}},
        // Where the model is sure of another form, that form wins, and offers the recorded one.
        Pripad{
            "KontextVyhrava", u"Chcem byt doma.", {u"byt"}, u"Chcem byť doma.", {{u"byť", u"byt"}}},
        Pripad{"KontextVyhravaTesne",
               u"Stary byt je pekny.",
               {u"byť"},
               u"Starý byt je pekný.",
               {{u"byt", u"byť"}}},
        // The recorded form wins, but the context prefers another by more than a decade: marked.
        Pripad{"KontextSilnoProti",
               u"Ďura je doma a dura tiez",
               {u"ďura"},
               u"Ďura je doma a ďura tiez",
               {{u"ďura", u"dura"}}}),
    [](const testing::TestParamInfo<Pripad> &i) { return std::string(i.param.nazov); });

// Gathers the lines that a run restores.
class TRiadky final : public TCielDoplnania {
public:
    void Cast(std::u16string_view t, const std::vector<TNeisteSlovo> &) override { riadok += t; }
    void KoniecRiadku() override {
        riadky.push_back(std::move(riadok));
        riadok.clear();
    }
    std::vector<std::u16string> riadky;
    std::u16string riadok;
};

// One lexicon serves both languages' models, each paragraph restored by its language's.
TEST(Lexikon, ObaJazyky) {
    auto lexikon = std::make_shared<TLexikon>();
    ASSERT_TRUE(lexikon->Zapamataj(u"Xýzzy"));
    TRiadky ciel;
    TBehDoplnania beh({FixturnyModel("sk"), FixturnyModel("cs"), lexikon}, TJazyk::Automaticky,
                      ciel, false);
    for (const char16_t *r : {u"Chci byt doma, xyzzy.", u"", u"Chcem byt doma, xyzzy."})
        beh.Spracuj(r);
    beh.Dokonci();
    EXPECT_EQ(ciel.riadky, (std::vector<std::u16string>{u"Chci být doma, xýzzy.", u"",
                                                        u"Chcem byť doma, xýzzy."}));
}

// Only a word that restoring would restore can be recorded.
TEST(Lexikon, ZapamatajLenSlovo) {
    TLexikon l;
    for (const char16_t *t : {u"", u"byt doma", u"müller", u"x2",
                              u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})
        EXPECT_FALSE(l.Zapamataj(t));
    EXPECT_TRUE(l.Prazdny());
    EXPECT_TRUE(l.Zapamataj(u"Ján"));
    EXPECT_TRUE(l.Zapamataj(u"JAN"));
    ASSERT_EQ(l.Pocet(), 1u);
    EXPECT_EQ(l.Najdi("jan")->tvar, u"JAN");
    EXPECT_TRUE(l.Najdi("jan")->zmeny.empty());
}

// Recording a form in the user's file keeps every other line as it was, the lines that the
// reader skips among them; forgetting keeps only those.
TEST(Lexikon, TextSTvarom) {
    const struct {
        const char *nazov;
        std::string text;
        std::u16string tvar;
        std::string novy;
    } pripady[] = {
        {"prazdny", "", u"Ján", "jan\tJán\n"},
        {"nahradi", "byt\tbyt\njan\tJan\n", u"Ján", "byt\tbyt\njan\tJán\n"},
        {"podlaKluca", "byt\tbyt\nsa\tSa\n", u"Ján", "byt\tbyt\njan\tJán\nsa\tSa\n"},
        {"zleRiadkyZostanu", "# moje\njan\tJan\nzly\triadok\tdva\nsa sa\n", u"Ján",
         "# moje\njan\tJán\nzly\triadok\tdva\nsa sa\n"},
        {"skorsiKlucOdide", "jan\tJan\nx\ty\nJAN\tJAN\n", u"Ján", "x\ty\njan\tJán\n"},
        {"crlfABom", "\xEF\xBB\xBFsa\tSa\r\n\r\n", u"Ján",
         "\xEF\xBB\xBFjan\tJán\r\nsa\tSa\r\n\r\n"},
        {"bezKoncaRiadku", "# pozn", u"Ján", "# pozn\njan\tJán\n"},
        {"koniecBezLf", "jan\tJan", u"Ján", "jan\tJán"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazov);
        EXPECT_EQ(TextSTvarom(p.text, p.tvar), p.novy);
        // What the reader takes of it is the form recorded over the old lexicon.
        TNacitanyLexikon stary = CitajLexikon(p.text);
        stary.lexikon.Zapamataj(p.tvar);
        EXPECT_EQ(TextLexikonu(CitajLexikon(p.novy).lexikon), TextLexikonu(stary.lexikon));
        EXPECT_EQ(CitajLexikon(p.novy).zleRiadky.size(), stary.zleRiadky.size());
    }
    EXPECT_EQ(TextSTvarom("jan\tJan\n", u"x1"), std::nullopt);
    EXPECT_EQ(TextBezTvarov("\xEF\xBB\xBF# moje\r\njan\tJán\r\nzly\n\nsa\tSa"),
              "\xEF\xBB\xBF# moje\r\nzly\n\n");
    EXPECT_EQ(TextBezTvarov("jan\tJán\n"), "");
}

}  // namespace
