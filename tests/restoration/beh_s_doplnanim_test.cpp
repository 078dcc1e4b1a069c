#include "restoration/beh_s_doplnanim.h"

#include <gtest/gtest.h>

#include "conversion/tabulky.h"
#include "restoration/fixturne_modely.h"

namespace {

class TZberNeistych final : public TCielNeistych {
public:
    void Neisty(TNeistyVyraz v) override { vyrazy.push_back(std::move(v)); }
    std::vector<TNeistyVyraz> vyrazy;
};

// The restorer's own doubtful words, placed in their source lines.
class TZberSlov final : public TCielDoplnania {
public:
    void Cast(std::u16string_view t, const std::vector<TNeisteSlovo> &n) override {
        for (TNeisteSlovo s : n) {
            s.zaciatok += dlzka;
            slova.back().push_back(std::move(s));
        }
        dlzka += t.size();
    }
    void KoniecRiadku() override {
        slova.emplace_back();
        dlzka = 0;
    }
    std::vector<std::vector<TNeisteSlovo>> slova{1};
    std::size_t dlzka = 0;
};

std::size_t Znakov(std::u16string_view t) {
    std::size_t n = 0;
    for (char16_t c : t) n += !(c >= 0xDC00 && c <= 0xDFFF);
    return n;
}

// Doubtful words are placed where the result holds them: each counted the slow way from
// its source line (and in the mobile format from the lines before, without their blanks),
// on short lines and on one longer than the restorer's window, with characters beyond
// UTF-16's first plane before them. Lines in pieces give the same result and places.
TEST(BehSDoplnanim, NeistePolohyAkoPomaly) {
    const TModely m{FixturnyModel("sk"), nullptr};
    std::u16string dlhy;
    while (dlhy.size() <= TUseky::kZnakov) dlhy += u"😀 Je to byt. Sa byt. ";
    const std::vector<std::u16string> zdroj{u"Zlty kon.", u"😀 Je to byt", u"",
                                            u"  Sa byt.", dlhy,           u"Je to byt"};
    TZberSlov slova;
    TBehDoplnania doplnanie(m, TJazyk::Slovencina, slova, true);
    for (const std::u16string &r : zdroj) doplnanie.Spracuj(r);
    doplnanie.Dokonci();

    for (const bool mobil : {false, true})
        for (const int velkost : {0, 1}) {
            SCOPED_TRACE(testing::Message() << mobil << " " << velkost);
            TNastavenie v;
            v.Diakritika = 4;
            v.Jazyk = 0;
            v.FormatMobil = mobil;
            v.VelkostPisma = static_cast<std::uint8_t>(velkost);
            TRiadky vysledok, poKusoch;
            TZberNeistych neiste, neisteKusov;
            TZoznamVysledku ciel(vysledok), cielKusov(poKusoch);
            TBehSDoplnanim beh(v, m, ciel, &neiste), kusy(v, m, cielKusov, &neisteKusov);
            for (const std::u16string &r : zdroj) {
                beh.Spracuj(r);
                for (std::size_t i = 0; i < r.size(); i += 3)
                    kusy.Pridaj(std::u16string_view(r).substr(i, 3));
                kusy.UkonciRiadok();
            }
            beh.Dokonci();
            kusy.Dokonci();
            EXPECT_EQ(poKusoch, vysledok);
            EXPECT_EQ(neisteKusov.vyrazy, neiste.vyrazy);

            std::vector<TNeistyVyraz> ocakavane;
            std::size_t predtym = 0;  // the mobile line's characters from the lines before
            for (std::size_t r = 0; r < zdroj.size(); ++r) {
                for (const TNeisteSlovo &s : slova.slova[r]) {
                    std::size_t p = s.zaciatok;
                    if (mobil) {
                        p = predtym;
                        for (std::size_t i = 0; i < s.zaciatok; ++i)
                            p += !JePrazdnyZnak(zdroj[r][i]);
                    }
                    const std::u16string &riadok = vysledok[mobil ? 0 : r];
                    ocakavane.push_back({mobil ? 0 : r,
                                         p,
                                         Znakov(riadok.substr(0, p)),
                                         riadok.substr(p, s.dlzka),
                                         {}});
                }
                for (char16_t c : zdroj[r]) predtym += !JePrazdnyZnak(c);
            }
            ASSERT_EQ(neiste.vyrazy.size(), ocakavane.size());
            EXPECT_GT(ocakavane.size(), 2 * TUseky::kZnakov / 100);
            for (std::size_t i = 0; i < ocakavane.size(); ++i) {
                ocakavane[i].ine = neiste.vyrazy[i].ine;
                ASSERT_EQ(neiste.vyrazy[i], ocakavane[i]) << i;
            }
        }
}

}  // namespace
