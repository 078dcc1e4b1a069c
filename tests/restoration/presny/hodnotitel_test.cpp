#include "restoration/presny/hodnotitel.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace {

const TMaskovanyModel &Model() {
    static const TMaskovanyModel m(LEXADRA_TEST_DATA "/xlmr");
    return m;
}

std::string Utf8(std::u16string_view s) {
    std::string u;
    KodujUtf8(s, u);
    return u;
}

// The ids of `pred` + `slovo` + `za`, and where the word's tokens stand among them.
struct TVeta {
    std::vector<int> idcka;
    std::size_t od = 0, po = 0;
};
TVeta Veta(const std::u16string &pred, const std::u16string &slovo, const std::u16string &za) {
    const std::string a = Utf8(pred), b = Utf8(slovo), text = a + b + Utf8(za);
    TVeta v{{TTokenizator::kZaciatok}, 0, 0};
    for (const TToken &t : Model().Tokenizator().Tokeny(text)) {
        const bool jeho = t.zaciatok < a.size() + b.size() && t.koniec > a.size();
        if (jeho && v.od == 0) v.od = v.idcka.size();
        v.idcka.push_back(t.id);
        if (jeho) v.po = v.idcka.size();
    }
    v.idcka.push_back(TTokenizator::kKoniec);
    return v;
}

// What each way of masking should give, computed pass by pass from the whole distribution.
double Ocakavane(TMaskovanie m, const TVeta &v) {
    double sucet = 0;
    const int maska = Model().Tokenizator().Maska();
    for (std::size_t i = v.od; i < v.po; ++i) {
        std::vector<int> idcka = v.idcka;
        const std::size_t od = m == TMaskovanie::Spolocne ? v.od : i;
        const std::size_t po = m == TMaskovanie::PoJednom ? i + 1 : v.po;
        for (std::size_t j = od; j < po; ++j) idcka[j] = maska;
        sucet += Model().Rozdelenie(idcka, {int(i)})[0][v.idcka[i]];
    }
    return sucet;
}

TEST(Hodnotitel, KazdeMaskovanieAkoPriechodPoPriechode) {
    TVlakna vlakna(2);
    const std::u16string pred = u"Zlty ", za = u" upel pri ceste.";
    // ▁ko n, ▁k ô ň, ▁ko ň: a pass that masks where "kon" and "koň" differ serves both.
    const std::vector<std::u16string> formy{u"kon", u"kôň", u"koň"};
    const std::pair<TMaskovanie, std::size_t> priechodov[] = {
        {TMaskovanie::Spolocne, 2}, {TMaskovanie::PoJednom, 6}, {TMaskovanie::ZlavaDoprava, 5}};
    for (const auto &[m, kolko] : priechodov)
        for (bool naraz : {false, true}) {
            SCOPED_TRACE(int(m) * 2 + naraz);
            const THodnotitel h(Model(), vlakna, {m, 64, naraz});
            const std::u16string riadok = pred + formy[0] + za;
            const auto skore = h.Skoruj(std::vector<TOtazka>{{riadok, pred.size(), 3, formy}});
            ASSERT_EQ(skore.size(), 1u);
            for (std::size_t f = 0; f < formy.size(); ++f) {
                const TVeta v = Veta(pred, formy[f], za);
                EXPECT_EQ(skore[0][f].tokenov, int(v.po - v.od));
                EXPECT_NEAR(skore[0][f].logp, Ocakavane(m, v), 1e-3) << f;
            }
            EXPECT_EQ(h.Statistika().priechodov, kolko);
        }
}

// Two words of a line weighed in the same passes see each other masked in turn, each
// word's first form in place of the other's otherwise; a word far enough away goes alone.
TEST(Hodnotitel, DveSlovaVJednomPriechode) {
    TVlakna vlakna(2);
    const std::u16string riadok = u"Zlty kon upel pri ceste.";
    const std::vector<TOtazka> otazky{{riadok, 5, 3, {u"kon", u"kôň"}},
                                      {riadok, 14, 3, {u"pri", u"prí"}}};
    const THodnotitel naraz(Model(), vlakna, {TMaskovanie::PoJednom, 64, true});
    const THodnotitel zvlast(Model(), vlakna, {TMaskovanie::PoJednom, 64, false});
    const auto a = naraz.Skoruj(otazky), b = zvlast.Skoruj(otazky);
    EXPECT_LT(naraz.Statistika().priechodov, zvlast.Statistika().priechodov);
    // Alone, each is as if the other were not weighed.
    for (std::size_t q = 0; q < 2; ++q) {
        const auto sam = zvlast.Skoruj(std::vector<TOtazka>{otazky[q]});
        for (std::size_t f = 0; f < 2; ++f) EXPECT_NEAR(sam[0][f].logp, b[q][f].logp, 1e-4);
        for (std::size_t f = 0; f < 2; ++f) EXPECT_EQ(a[q][f].tokenov, b[q][f].tokenov);
    }
}

}  // namespace
