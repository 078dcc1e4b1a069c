#include "restoration/slova.h"

#include "conversion/tabulky.h"
#include "restoration/pismena.h"

namespace {

bool JeOddelovac(char16_t c) {
    return c <= 0x20 || c == 0xA0;
}

bool JePismenoSlova(char16_t c) {
    return DruhZnaku(c) != TDruhZnaku::Iny;
}

// A code point past the first plane that is a letter: the historic scripts, the
// mathematical letters and the rarer Chinese characters; emoji and other symbols are not.
bool JePismenoZaRovinou(char32_t c) {
    return (c >= 0x10000 && c <= 0x1CFFF) || (c >= 0x1D400 && c <= 0x1D7FF) ||
           (c >= 0x1E000 && c <= 0x1EFFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The length in UTF-16 units of the letter that starts at t[i] (0 when none does), and
// its kind into `druh`. A letter past the first plane is a foreign one.
std::size_t Pismeno(std::u16string_view t, std::size_t i, TDruhZnaku &druh) {
    const char16_t c = t[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 &&
        t[i + 1] <= 0xDFFF) {
        const char32_t kod = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (t[i + 1] - 0xDC00);
        druh = TDruhZnaku::Cudzie;
        return JePismenoZaRovinou(kod) ? 2 : 0;
    }
    druh = DruhZnaku(c);
    return druh == TDruhZnaku::Iny ? 0 : 1;
}

bool JeKoniecVety(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

bool JeZnakKodu(char16_t c) {
    switch (c) {
        case u'@':
        case u'/':
        case u'\\':
        case u'_':
        case u'=':
        case u'<':
        case u'>':
        case u'{':
        case u'}':
        case u'|':
        case u'#':
        case u'$':
        case u'^':
        case u'`':
        case u'~': return true;
        default: return c >= u'0' && c <= u'9';
    }
}

bool JeMale(char16_t c) {
    return MaVelkostPisma(c) && MalePismeno(c) == c;
}
bool JeVelke(char16_t c) {
    return MaVelkostPisma(c) && VelkePismeno(c) == c;
}

// True when a small letter at t[i] followed by a capital marks an identifier ("zltyKon",
// "iPhone", "konA"). A word typed with Caps Lock the wrong way round ("zLTY") is still a
// word: its first letter is the only small one.
bool JeIdentifikator(std::u16string_view t, std::size_t i) {
    if (!JeMale(t[i]) || i + 1 >= t.size() || !JeVelke(t[i + 1])) return false;
    if (i > 0 && JePismenoSlova(t[i - 1])) return true;
    for (std::size_t j = i + 1; j < t.size() && JePismenoSlova(t[j]); ++j)
        if (JeMale(t[j])) return true;
    return false;
}

// True when the token is a number, an address, a path, an identifier or marks notation.
bool NechatTak(std::u16string_view t) {
    if (t.size() > TDelenieSlov::kNajdlhsiToken) return true;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (JeZnakKodu(c) || JeIdentifikator(t, i)) return true;
        if (i == 0 || i + 1 >= t.size()) continue;
        const bool medziPismenami = JePismenoSlova(t[i - 1]) && JePismenoSlova(t[i + 1]);
        if (medziPismenami && (c == u'.' || c == u':' || c == u'\'')) return true;
    }
    return false;
}

// The end of a run of letters joined by single hyphens that starts at t[i] ("e-mail"),
// i when none starts there.
std::size_t KoniecSlovSpojovnikmi(std::u16string_view t, std::size_t i) {
    std::size_t koniec = i;
    for (std::size_t j = i; j < t.size() && JePismenoSlova(t[j]);) {
        while (j < t.size() && JePismenoSlova(t[j])) ++j;
        koniec = j;
        if (j + 1 < t.size() && t[j] == u'-' && JePismenoSlova(t[j + 1])) ++j;
        else break;
    }
    return koniec;
}

bool JeZnakJadra(char16_t c) {
    return JePismenoSlova(c) || JeZnakKodu(c) || c == u'-' || c == u'+';
}

// A token that holds a character of code but is words all the same: two words joined by
// a slash ("áno/nie", "Zobraziť/skryť"; a path has more parts or begins with a slash),
// or a word after a number and "=" or "-" ("1=vľavo", "32-znakový"; a setting's
// name before "=" leaves it alone). Brackets and punctuation around it do not count.
// Returns where its words begin, npos when the token stays alone.
std::size_t ZaciatokSlovVKode(std::u16string_view t) {
    std::size_t od = 0, po = t.size();
    while (od < po && !JeZnakJadra(t[od])) ++od;
    while (po > od && !JeZnakJadra(t[po - 1])) --po;
    const std::u16string_view jadro = t.substr(od, po - od);
    if (jadro.empty() || t.size() > TDelenieSlov::kNajdlhsiToken) {
        return std::u16string_view::npos;
    }
    const std::size_t lomka = KoniecSlovSpojovnikmi(jadro, 0);
    if (lomka > 0 && lomka + 1 < jadro.size() && jadro[lomka] == u'/' &&
        KoniecSlovSpojovnikmi(jadro, lomka + 1) == jadro.size() &&
        !NechatTak(jadro.substr(0, lomka)) && !NechatTak(jadro.substr(lomka + 1))) {
        return 0;
    }
    std::size_t i = jadro[0] == u'-' || jadro[0] == u'+' ? 1 : 0;
    const std::size_t cislo = i;
    while (i < jadro.size() && jadro[i] >= u'0' && jadro[i] <= u'9') ++i;
    if (i == cislo || i + 1 >= jadro.size() || (jadro[i] != u'=' && jadro[i] != u'-')) {
        return std::u16string_view::npos;
    }
    const std::size_t slovo = i + 1;
    const std::size_t k = KoniecSlovSpojovnikmi(jadro, slovo);
    if (k != jadro.size() || NechatTak(jadro.substr(slovo))) return std::u16string_view::npos;
    return od + slovo;
}

}  // namespace

void TDelenieSlov::Rozdel(std::u16string_view riadok, std::vector<TSlovo> &slova) {
    slova.clear();
    std::size_t i = 0;
    while (i < riadok.size()) {
        if (JeOddelovac(riadok[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < riadok.size() && !JeOddelovac(riadok[j])) ++j;
        Token(riadok, i, j, slova);
        i = j;
    }
}

void TDelenieSlov::Token(std::u16string_view riadok, std::size_t od, std::size_t po,
                         std::vector<TSlovo> &slova) {
    const std::u16string_view token = riadok.substr(od, po - od);
    std::size_t i = 0;
    if (NechatTak(token)) {
        i = ZaciatokSlovVKode(token);
        if (i == std::u16string_view::npos) {
            dalsia_ = TNadvaznost::Prerusena;
            return;
        }
        // After a number the context breaks, as it does at a number standing alone.
        if (i > 0) dalsia_ = TNadvaznost::Prerusena;
    }
    TDruhZnaku d{};
    while (i < token.size()) {
        std::size_t n = Pismeno(token, i, d);
        if (n == 0) {
            if (JeKoniecVety(token[i])) dalsia_ = TNadvaznost::Veta;
            ++i;
            continue;
        }
        TSlovo s;
        s.zaciatok = od + i;
        s.nadvaznost = dalsia_;
        bool diakritika = false, cudzie = false;
        // Any character that is no letter ends the word, an emoji as well as a comma.
        for (; n > 0; i += n, n = i < token.size() ? Pismeno(token, i, d) : 0) {
            diakritika |= d == TDruhZnaku::Diakriticke;
            cudzie |= d == TDruhZnaku::Cudzie;
        }
        s.dlzka = od + i - s.zaciatok;
        s.druh = cudzie ? TDruhSlova::Cudzie : diakritika ? TDruhSlova::Hotove : TDruhSlova::Hole;
        slova.push_back(s);
        dalsia_ = cudzie ? TNadvaznost::Prerusena : TNadvaznost::Pokracuje;
    }
}
