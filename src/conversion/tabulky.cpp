#include "conversion/tabulky.h"

#include <string_view>

namespace {

struct TRiadok {
    char16_t pismeno;
    char16_t zaklad;
    char16_t znamienko;
};

// The 40 accented letters of Slovak and Czech, with their Windows-1250 codes.
constexpr TRiadok kPismena[] = {
    {u'Š', u'S', u'~'},  /* 0x8A */ {u'Ť', u'T', u'~'},  /* 0x8D */ {u'Ž', u'Z', u'~'},  /* 0x8E */
    {u'š', u's', u'~'},  /* 0x9A */ {u'ť', u't', u'~'},  /* 0x9D */ {u'ž', u'z', u'~'},  /* 0x9E */
    {u'Ľ', u'L', u'~'},  /* 0xBC */ {u'ľ', u'l', u'~'},  /* 0xBE */ {u'Ŕ', u'R', u'\''}, /* 0xC0 */
    {u'Á', u'A', u'\''}, /* 0xC1 */ {u'Ä', u'A', u':'},  /* 0xC4 */ {u'Ĺ', u'L', u'\''}, /* 0xC5 */
    {u'Č', u'C', u'~'},  /* 0xC8 */ {u'É', u'E', u'\''}, /* 0xC9 */ {u'Ě', u'E', u'~'},  /* 0xCC */
    {u'Í', u'I', u'\''}, /* 0xCD */ {u'Ď', u'D', u'~'},  /* 0xCF */ {u'Ň', u'N', u'~'},  /* 0xD2 */
    {u'Ó', u'O', u'\''}, /* 0xD3 */ {u'Ô', u'O', u'^'},  /* 0xD4 */ {u'Ř', u'R', u'~'},  /* 0xD8 */
    {u'Ů', u'U', u'°'},  /* 0xD9 */ {u'Ú', u'U', u'\''}, /* 0xDA */ {u'Ý', u'Y', u'\''}, /* 0xDD */
    {u'ŕ', u'r', u'\''}, /* 0xE0 */ {u'á', u'a', u'\''}, /* 0xE1 */ {u'ä', u'a', u':'},  /* 0xE4 */
    {u'ĺ', u'l', u'\''}, /* 0xE5 */ {u'č', u'c', u'~'},  /* 0xE8 */ {u'é', u'e', u'\''}, /* 0xE9 */
    {u'ě', u'e', u'~'},  /* 0xEC */ {u'í', u'i', u'\''}, /* 0xED */ {u'ď', u'd', u'~'},  /* 0xEF */
    {u'ň', u'n', u'~'},  /* 0xF2 */ {u'ó', u'o', u'\''}, /* 0xF3 */ {u'ô', u'o', u'^'},  /* 0xF4 */
    {u'ř', u'r', u'~'},  /* 0xF8 */ {u'ů', u'u', u'°'},  /* 0xF9 */ {u'ú', u'u', u'\''}, /* 0xFA */
    {u'ý', u'y', u'\''},                                                                 /* 0xFD */
};
static_assert(std::size(kPismena) == 40);

// Windows-1250 case pairs: a-z, the ten pairs of 0x8A-0xBF, and 0xC0-0xDE with 0xE0-0xFE
// (0xD7 and 0xF7, the multiplication and division signs, excepted).
constexpr std::u16string_view kMale =
    u"abcdefghijklmnopqrstuvwxyz"
    u"šśťžźłąşľż"
    u"ŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ";
constexpr std::u16string_view kVelke =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    u"ŠŚŤŽŹŁĄŞĽŻ"
    u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢ";
static_assert(kMale.size() == kVelke.size() && kMale.size() == 66);

constexpr auto VytvorTabulkuPismen() {
    std::array<TZapisPismena, kHranicaTabuliek> t{};
    for (const TRiadok &r : kPismena) t[r.pismeno] = {r.zaklad, r.znamienko};
    return t;
}

constexpr auto VytvorPrevodVelkosti(std::u16string_view z, std::u16string_view na) {
    std::array<char16_t, kHranicaTabuliek> t{};
    for (std::size_t c = 0; c < t.size(); ++c) t[c] = static_cast<char16_t>(c);
    for (std::size_t i = 0; i < z.size(); ++i) t[z[i]] = na[i];
    return t;
}

constexpr auto VytvorCitanieZnamienok() {
    std::array<std::array<char16_t, 128>, kPocetZnamienok> t{};
    for (const TRiadok &r : kPismena) {
        const int m = r.znamienko == u'~'    ? 0
                      : r.znamienko == u'\'' ? 1
                      : r.znamienko == u':'  ? 2
                      : r.znamienko == u'^'  ? 3
                                             : 4;
        t[m][r.zaklad] = r.pismeno;
    }
    return t;
}

constexpr auto VytvorPismena() {
    std::array<bool, kHranicaTabuliek> t{};
    for (char16_t c = u'A'; c <= u'Z'; ++c) t[c] = true;
    for (const TRiadok &r : kPismena)
        if (r.zaklad >= u'A' && r.zaklad <= u'Z') t[r.pismeno] = true;  // the 20 capitals
    return t;
}

// Pismena, indexed by the upper-case form of a character.
constexpr auto kPismenaVelke = VytvorPismena();

}  // namespace

const std::array<TZapisPismena, kHranicaTabuliek> kTabulkaPismen = VytvorTabulkuPismen();
const std::array<char16_t, kHranicaTabuliek> kNaVelke = VytvorPrevodVelkosti(kMale, kVelke);
const std::array<char16_t, kHranicaTabuliek> kNaMale = VytvorPrevodVelkosti(kVelke, kMale);
const std::array<std::array<char16_t, 128>, kPocetZnamienok> kCitanieZnamienok =
    VytvorCitanieZnamienok();

bool JePismeno(char16_t c) {
    const char16_t v = VelkePismeno(c);
    return v < kHranicaTabuliek && kPismenaVelke[v];
}
