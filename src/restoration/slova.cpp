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

// True when the token is a number, an address, a path, an identifier or marks notation.
// camelCase is a capital between two lower-case letters ("zltyKon", "iPhone"); a word typed
// with Caps Lock the wrong way round ("zLTY") is still a word.
bool NechatTak(std::u16string_view t) {
    if (t.size() > TDelenieSlov::kNajdlhsiToken) return true;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (JeZnakKodu(c)) return true;
        if (i == 0 || i + 1 >= t.size()) continue;
        const bool medziPismenami = JePismenoSlova(t[i - 1]) && JePismenoSlova(t[i + 1]);
        if (medziPismenami && (c == u'.' || c == u':' || c == u'\'')) return true;
        if (JeMale(t[i - 1]) && JeVelke(c) && JeMale(t[i + 1])) return true;
    }
    return false;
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
    if (NechatTak(token)) {
        dalsia_ = TNadvaznost::Prerusena;
        return;
    }
    std::size_t i = 0;
    while (i < token.size()) {
        const char16_t c = token[i];
        if (!JePismenoSlova(c)) {
            if (JeKoniecVety(c)) dalsia_ = TNadvaznost::Veta;
            ++i;
            continue;
        }
        TSlovo s;
        s.zaciatok = od + i;
        s.nadvaznost = dalsia_;
        bool diakritika = false, cudzie = false;
        for (; i < token.size() && JePismenoSlova(token[i]); ++i) {
            const TDruhZnaku d = DruhZnaku(token[i]);
            diakritika |= d == TDruhZnaku::Diakriticke;
            cudzie |= d == TDruhZnaku::Cudzie;
        }
        s.dlzka = od + i - s.zaciatok;
        s.druh = cudzie ? TDruhSlova::Cudzie : diakritika ? TDruhSlova::Hotove : TDruhSlova::Hole;
        slova.push_back(s);
        dalsia_ = cudzie ? TNadvaznost::Prerusena : TNadvaznost::Pokracuje;
    }
}
