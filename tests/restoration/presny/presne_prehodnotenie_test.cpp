#include "restoration/presny/presne_prehodnotenie.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TMaskovanyModel &Model() {
    static const TMaskovanyModel m(LEXADRA_TEST_DATA "/xlmr");
    return m;
}

// Where the restorer could not tell two forms apart, the masked model decides, and the
// marks follow its margin; a word the restorer was sure of is not weighed.
TEST(PresnePrehodnotenie, RozhodneTamKdeDoplnovacNevedel) {
    TVlakna vlakna(2);
    // The model's log-probability and the restorer's margin alone, one to one.
    TKombinacia k = KombinaciaJazyka("sk");
    std::fill(std::begin(k.vahy), std::end(k.vahy), 0.0);
    k.vahy[0] = k.vahy[3] = 1.0;
    k.prahKaskady = 0;
    TPresnePrehodnotenie p(Model(), vlakna, k, k);
    const std::u16string text = u"Zlty kon upel pri ceste.";
    const std::vector<std::u16string> formy{u"kon", u"koň", u"kôň"};
    THodnotitel h(Model(), vlakna, k.hodnotenie);
    const auto skore = h.Skoruj(std::vector<TOtazka>{{text, 5, 3, formy}});
    std::size_t najlepsia = 0;
    for (std::size_t f = 1; f < formy.size(); ++f)
        if (skore[0][f].logp > skore[0][najlepsia].logp) najlepsia = f;

    std::vector<TKusNaPrehodnotenie> kusy{
        {text, {{5, 3, {formy[1], formy[2]}, 0}, {14, 3, {u"prí"}, 300}}, "sk"},
        {u"Pri ceste.", {}, "cs"}};
    p.Prehodnot(kusy);
    std::u16string ocakavany = text;
    ocakavany.replace(5, 3, formy[najlepsia]);
    EXPECT_EQ(kusy[0].text, ocakavany);
    EXPECT_EQ(kusy[1].text, u"Pri ceste.");
    std::vector<double> ine;
    for (std::size_t f = 0; f < formy.size(); ++f)
        if (f != najlepsia) ine.push_back(skore[0][najlepsia].logp - skore[0][f].logp);
    const double rozdiel = *std::min_element(ine.begin(), ine.end());
    ASSERT_LE(kusy[0].neiste.size(), 1u);
    EXPECT_EQ(kusy[0].neiste.size() == 1, rozdiel < k.prahNeistoty);
    for (const TNeisteSlovo &n : kusy[0].neiste) {
        EXPECT_EQ(n.zaciatok, 5u);
        EXPECT_EQ(n.ine.size(), 2u);
        EXPECT_EQ(std::count(n.ine.begin(), n.ine.end(), formy[najlepsia]), 0);
    }
}

// A close call of the first way is weighed again the second way, which decides it; without
// the cascade the first way's call stands.
TEST(PresnePrehodnotenie, KaskadaRozhodujeBliznePripadyDruhymSposobom) {
    TVlakna vlakna(2);
    const std::u16string text = u"Zlty kon upel pri ceste.";
    const std::vector<std::u16string> formy{u"kon", u"koň", u"kôň"};
    TKombinacia k = KombinaciaJazyka("sk");
    // The first way sees no difference between the forms: the restored one stands, by no lead.
    std::fill(std::begin(k.vahy), std::end(k.vahy), 0.0);
    // The second way takes the form that the model finds least likely, so as to differ.
    std::fill(std::begin(k.vahy2), std::end(k.vahy2), 0.0);
    k.vahy2[0] = -1.0;
    k.hodnotenie2 = {TMaskovanie::PoJednom, 64, true};
    THodnotitel h(Model(), vlakna, k.hodnotenie2);
    const auto skore = h.Skoruj(std::vector<TOtazka>{{text, 5, 3, formy}});
    std::size_t najlepsia = 0;
    for (std::size_t f = 1; f < formy.size(); ++f)
        if (skore[0][f].logp < skore[0][najlepsia].logp) najlepsia = f;
    ASSERT_NE(najlepsia, 0u);
    for (const double prah : {0.0, 0.5}) {
        SCOPED_TRACE(prah);
        k.prahKaskady = prah;
        TPresnePrehodnotenie p(Model(), vlakna, k, k);
        std::vector<TKusNaPrehodnotenie> kusy{{text, {{5, 3, {formy[1], formy[2]}, 0}}, "sk"}};
        p.Prehodnot(kusy);
        std::u16string ocakavany = text;
        ocakavany.replace(5, 3, formy[prah > 0 ? najlepsia : 0]);
        EXPECT_EQ(kusy[0].text, ocakavany);
    }
}

}  // namespace
