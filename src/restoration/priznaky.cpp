#include "restoration/priznaky.h"

#include <algorithm>

#include "conversion/tabulky.h"
#include "restoration/pismena.h"

namespace priznaky {

namespace {

// Neighbours that are no word of the line.
constexpr std::uint64_t kOkrajRiadku = 1;
constexpr std::uint64_t kCudzieSlovo = 2;

// What stands between two words: bits that may combine.
enum : std::uint8_t {
    kCiarka = 1,
    kKoniecVety = 2,
    kDvojbodka = 4,
    kCislo = 8,
    kZatvorka = 16,
    kPomlcka = 32,
    kInyToken = 64,  // letters of a token left alone: an address, an identifier
    kOkraj = 128,    // the line's start or end
};

enum : std::uint8_t { kMale, kVelkeNaZaciatku, kVelkeVoVete, kVoVelkych };

std::uint64_t Zmiesaj(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// One mix of the three: the keys and forms are mixed already, and odd multipliers keep the
// small numbers (endings, kinds of punctuation) apart.
std::uint32_t Slot(std::uint32_t sablona, std::uint64_t a, std::uint64_t b, unsigned bitov) {
    const std::uint64_t h = Zmiesaj((a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^
                                    (std::uint64_t(sablona) << 56));
    return static_cast<std::uint32_t>(h >> (64 - bitov));
}

bool JeMedzera(char16_t c) {
    return c <= 0x20 || c == 0xA0;
}

std::uint8_t Medzera(std::u16string_view t) {
    std::uint8_t m = 0;
    for (char16_t c : t) {
        switch (c) {
            case u',': m |= kCiarka; break;
            case u'.':
            case u'!':
            case u'?':
            case u'\u2026': m |= kKoniecVety; break;
            case u':':
            case u';': m |= kDvojbodka; break;
            case u'(':
            case u')':
            case u'[':
            case u']':
            case u'"':
            case u'\u201E':
            case u'\u201C':
            case u'\u201D':
            case u'\u00AB':
            case u'\u00BB': m |= kZatvorka; break;
            case u'-':
            case u'\u2013':
            case u'\u2014': m |= kPomlcka; break;
            default:
                if (c >= u'0' && c <= u'9')
                    m |= kCislo;
                else if (DruhZnaku(c) != TDruhZnaku::Iny)
                    m |= kInyToken;
        }
    }
    return m;
}

std::uint8_t Velkost(std::u16string_view slovo, TNadvaznost n, bool akoBezne) {
    const auto Velke = [](char16_t c) { return MaVelkostPisma(c) && VelkePismeno(c) == c; };
    if (!Velke(slovo[0])) return kMale;
    bool vsetky = slovo.size() >= 2;
    for (char16_t c : slovo) vsetky &= Velke(c);
    // Restoring: a word in capitals that reaches the scorer is no abbreviation (those are
    // left alone before), but a line of capitals or a word that stands out ("Pozor, ZLTY
    // KON!"); its capitals say nothing of its form, so it counts as the word written as usual.
    // Training keeps such words in a class of their own, so that what the training text
    // writes bare in capitals (abbreviations, code) teaches nothing of words written as usual.
    if (vsetky && !akoBezne) return kVoVelkych;
    return n == TNadvaznost::Veta ? kVelkeNaZaciatku : vsetky ? kMale : kVelkeVoVete;
}

}  // namespace

std::uint64_t HashKluca(std::string_view kluc) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : kluc) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return Zmiesaj(h) | 4;  // never one of the markers
}

namespace {

// HashKluca of the word's key, or kCudzieSlovo when a letter has none.
std::uint64_t HashSlova(std::u16string_view slovo) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char16_t c : slovo) {
        const char k = KlucovePismeno(c);
        if (k == 0) return kCudzieSlovo;
        h = (h ^ static_cast<unsigned char>(k)) * 0x100000001b3ULL;
    }
    return Zmiesaj(h) | 4;
}

}  // namespace

std::uint64_t HashTvaru(std::uint64_t kluc, const std::uint8_t *zmeny, std::size_t pocetZmien,
                        bool odKonca) {
    std::uint64_t v = odKonca ? 1 : 0;
    for (std::size_t i = 0; i < 2 * pocetZmien; ++i) v = v * 0x100000001b3ULL + zmeny[i] + 1;
    return Zmiesaj(kluc ^ (v * 0xFF51AFD7ED558CCDULL));
}

std::size_t KoniecVety(std::u16string_view medzera) {
    std::size_t koniec = 0;
    for (std::size_t j = 0; j < medzera.size(); ++j)
        if (Medzera(medzera.substr(j, 1)) & kKoniecVety) koniec = j + 1;
    return koniec;
}

void Okolia(std::u16string_view riadok, const std::vector<TSlovo> &slova,
            std::vector<TOkolie> &okolia, bool kapitalkyAkoBezne) {
    const std::size_t n = slova.size();
    okolia.resize(n);
    // A sentence's start and a token left alone are edges as the line's are, so that the
    // words weigh the same whether a line holds them alone or among others, and however a
    // long line is cut into parts.
    const auto Okraj = [&](std::size_t i) {
        return i == 0 || i >= n || slova[i].nadvaznost != TNadvaznost::Pokracuje;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const TSlovo &s = slova[i];
        const std::u16string_view slovo = riadok.substr(s.zaciatok, s.dlzka);
        TOkolie &o = okolia[i];
        o.kluc = s.druh == TDruhSlova::Cudzie ? kCudzieSlovo : HashSlova(slovo);
        o.velkost = Velkost(slovo, s.nadvaznost, kapitalkyAkoBezne);
        o.koncovka = Zakoncenie(slovo);
        const std::size_t od = i == 0 ? 0 : slova[i - 1].zaciatok + slova[i - 1].dlzka;
        const std::u16string_view medzera = riadok.substr(od, s.zaciatok - od);
        if (!Okraj(i)) {
            o.pred = Medzera(medzera);
            okolia[i - 1].za = o.pred;
            continue;
        }
        std::size_t koniec = 0, zaciatok = 0;
        if (s.nadvaznost == TNadvaznost::Prerusena) {
            // The word before sees the first character of what was left alone (a digit, a
            // letter of an address), this one only what its own token holds before it.
            while (koniec < medzera.size() && !JeMedzera(medzera[koniec])) ++koniec;
            while (koniec < medzera.size() && JeMedzera(medzera[koniec])) ++koniec;
            koniec = std::min(koniec + 1, medzera.size());
            zaciatok = medzera.size();
            while (zaciatok > 0 && !JeMedzera(medzera[zaciatok - 1])) --zaciatok;
        } else {
            koniec = zaciatok = KoniecVety(medzera);
        }
        if (i > 0) okolia[i - 1].za = Medzera(medzera.substr(0, koniec)) | kOkraj;
        o.pred = Medzera(medzera.substr(zaciatok)) | kOkraj;
    }
    if (n > 0) {
        const std::size_t od = slova.back().zaciatok + slova.back().dlzka;
        okolia[n - 1].za = Medzera(riadok.substr(od)) | kOkraj;
    }
    for (std::size_t i = 0; i < n; ++i) {
        TOkolie &o = okolia[i];
        const bool pred1 = !Okraj(i), pred2 = pred1 && !Okraj(i - 1);
        const bool za1 = !Okraj(i + 1), za2 = za1 && !Okraj(i + 2);
        o.slova[0] = pred2 ? okolia[i - 2].kluc : kOkrajRiadku;
        o.slova[1] = pred1 ? okolia[i - 1].kluc : kOkrajRiadku;
        o.slova[2] = za1 ? okolia[i + 1].kluc : kOkrajRiadku;
        o.slova[3] = za2 ? okolia[i + 2].kluc : kOkrajRiadku;
        o.koncovky[0] = pred1 ? okolia[i - 1].koncovka : kZaciatokVety;
        o.koncovky[1] = za1 ? okolia[i + 1].koncovka : kZaciatokVety;
    }
}

std::size_t Sloty(const TOkolie &o, std::uint64_t tvar, std::uint32_t koncovka,
                  std::uint32_t skupiny, unsigned bitov, std::uint32_t *sloty) {
    const std::uint32_t k2 = koncovka % (kSymbolovZakoncenia * kSymbolovZakoncenia);
    const std::uint32_t k1 = koncovka % kSymbolovZakoncenia;
    std::size_t n = 0;
    const auto Pridaj = [&](std::uint32_t sablona, std::uint64_t a, std::uint64_t b) {
        sloty[n++] = Slot(sablona, a, b, bitov);
    };
    if (skupiny & kTvar) {
        Pridaj(1, tvar, 0);
        Pridaj(2, koncovka, 0);
        Pridaj(3, k2, 0);
        Pridaj(4, k1, 0);
    }
    if (skupiny & kSlova)
        for (std::uint32_t j = 0; j < 4; ++j) Pridaj(5 + j, tvar, o.slova[j]);
    if (skupiny & kKoncovky) {
        Pridaj(9, koncovka, o.koncovky[0]);
        Pridaj(10, koncovka, o.koncovky[1]);
        Pridaj(11, k2, o.slova[1]);
        Pridaj(12, k2, o.slova[0]);
        Pridaj(13, k2, o.slova[2]);
    }
    if (skupiny & kInterpunkcia) {
        Pridaj(14, tvar, o.pred);
        Pridaj(15, tvar, o.za);
        Pridaj(16, k2, o.pred);
        Pridaj(17, k2, o.za);
    }
    if (skupiny & kVelkost) {
        Pridaj(18, tvar, o.velkost);
        Pridaj(19, k2, o.velkost);
    }
    return n;
}

std::uint32_t SlotParu(std::uint32_t predch, std::uint32_t koncovka, unsigned bitov) {
    return Slot(20, predch, koncovka, bitov);
}

}  // namespace priznaky
