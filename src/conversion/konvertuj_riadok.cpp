#include "conversion/konvertuj_riadok.h"

#include <array>

#include "conversion/tabulky.h"

namespace {

// Mode 1 as one lookup per character.
const std::array<char16_t, kHranicaTabuliek> &TabulkaOdstranenia() {
    static const auto t = [] {
        std::array<char16_t, kHranicaTabuliek> a{};
        for (std::size_t c = 0; c < a.size(); ++c) {
            const char16_t z = kTabulkaPismen[c].zaklad;
            a[c] = z ? z : static_cast<char16_t>(c);
        }
        return a;
    }();
    return t;
}

void Odstran(std::u16string_view r, std::u16string &v) {
    const auto &t = TabulkaOdstranenia();
    const std::size_t zaciatok = v.size();
    v.resize(zaciatok + r.size());
    char16_t *o = v.data() + zaciatok;
    for (char16_t c : r) *o++ = c < kHranicaTabuliek ? t[c] : c;
}

void NahradZnamienkami(std::u16string_view r, std::u16string &v) {
    std::size_t pridat = 0;
    for (char16_t c : r) pridat += c < kHranicaTabuliek && kTabulkaPismen[c].zaklad != 0;
    const std::size_t zaciatok = v.size();
    v.resize(zaciatok + r.size() + pridat);
    char16_t *o = v.data() + zaciatok;
    for (char16_t c : r) {
        if (c < kHranicaTabuliek && kTabulkaPismen[c].zaklad != 0) {
            *o++ = kTabulkaPismen[c].zaklad;
            *o++ = kTabulkaPismen[c].znamienko;
        } else {
            *o++ = c;
        }
    }
}

// The accented letter for base `z` followed by mark `m`, or 0 when that is no pair.
char16_t Par(char16_t z, char16_t m) {
    if (z >= 128) return 0;
    const int i = IndexZnamienka(m);
    return i < 0 ? 0 : kCitanieZnamienok[i][z];
}

void VratZnamienka(std::u16string_view r, std::u16string &v) {
    const std::size_t zaciatok = v.size();
    v.resize(zaciatok + r.size());
    char16_t *o = v.data() + zaciatok;
    std::size_t i = 0;
    while (i + 1 < r.size()) {
        if (const char16_t p = Par(r[i], r[i + 1])) {
            *o++ = p;
            i += 2;
        } else {
            *o++ = r[i++];
        }
    }
    if (i < r.size()) *o++ = r[i];
    v.resize(o - v.data());
}

}  // namespace

void KonvertujRiadok(std::u16string_view riadok, std::uint8_t rezim, std::u16string &vystup) {
    switch (rezim) {
        case 1: Odstran(riadok, vystup); break;
        case 2: NahradZnamienkami(riadok, vystup); break;
        case 3: VratZnamienka(riadok, vystup); break;
        default: vystup.append(riadok); break;
    }
}

std::u16string KonvertujRiadok(std::u16string_view riadok, std::uint8_t rezim) {
    std::u16string vystup;
    KonvertujRiadok(riadok, rezim, vystup);
    return vystup;
}
