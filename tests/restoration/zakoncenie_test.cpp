#include "restoration/zakoncenie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "restoration/pismena.h"

namespace {

// The accents of a lower-case form over its key, as the model stores them.
std::vector<std::uint8_t> Zmeny(std::u16string_view tvar, bool odKonca) {
    std::vector<std::uint8_t> z;
    for (std::size_t i = 0; i < tvar.size(); ++i)
        if (const std::uint8_t kod = KodDiakritiky(tvar[i])) {
            z.push_back(static_cast<std::uint8_t>(odKonca ? tvar.size() - 1 - i : i));
            z.push_back(kod);
        }
    return z;
}

// A form's ending is the same whether read from its letters or from its key and accents,
// counted from either end, and it tells apart what the grammar does.
TEST(Zakoncenie, ZPismenAjZoZmienRovnako) {
    for (const std::u16string tvar : {u"a", u"že", u"ze", u"boji", u"bojí", u"pekného", u"peknej",
                                      u"věcí", u"může", u"muže", u"ďaleko", u"ťažký"}) {
        const std::string kluc = KlucSlova(tvar);
        for (const bool odKonca : {false, true}) {
            const auto z = Zmeny(tvar, odKonca);
            EXPECT_EQ(ZakoncenieTvaru(kluc, z.data(), z.size() / 2, odKonca), Zakoncenie(tvar))
                << std::string(kluc) << (odKonca ? " from the end" : "");
        }
        EXPECT_LT(Zakoncenie(tvar), kZakonceni);
    }
    EXPECT_EQ(Zakoncenie(u"ŽLTÝ"), Zakoncenie(u"žltý"));
    EXPECT_EQ(Zakoncenie(u"peknej"), Zakoncenie(u"jemnej"));
    EXPECT_NE(Zakoncenie(u"boji"), Zakoncenie(u"bojí"));
    EXPECT_NE(Zakoncenie(u"muže"), Zakoncenie(u"může"));
    EXPECT_NE(Zakoncenie(u"a"), Zakoncenie(u"ba"));  // a word's start counts
}

}  // namespace
