#include "conversion/konvertuj_riadok.h"

#include <array>
#include <cstdint>

#include "conversion/tabulky.h"

namespace {

// Mode 1 as one lookup per character without a branch: what to add to a character to get
// its base letter, indexed by the character clamped to kHranicaTabuliek, whose entry (like
// that of every character outside the table) adds nothing.
const std::array<char16_t, kHranicaTabuliek + 1> &TabulkaOdstranenia() {
    static const auto t = [] {
        std::array<char16_t, kHranicaTabuliek + 1> a{};
        for (std::size_t c = 0; c < kHranicaTabuliek; ++c) {
            const char16_t z = kTabulkaPismen[c].zaklad;
            a[c] = z ? static_cast<char16_t>(z - c) : 0;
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
    for (std::size_t i = 0; i < r.size(); ++i) {
        const char16_t c = r[i];
        o[i] = static_cast<char16_t>(c + t[c < kHranicaTabuliek ? c : kHranicaTabuliek]);
    }
}

// Mode 2 as one lookup per character: the character or its base letter, then its mark,
// and how many of the two to keep. Writing both and advancing by the count avoids a
// branch on every accented letter, which real text would mispredict.
struct TZnamienkovy {
    char16_t znaky[2];
    std::size_t dlzka;
};

const std::array<TZnamienkovy, kHranicaTabuliek> &TabulkaZnamienok() {
    static const auto t = [] {
        std::array<TZnamienkovy, kHranicaTabuliek> a{};
        for (std::size_t c = 0; c < a.size(); ++c) {
            const TZapisPismena &z = kTabulkaPismen[c];
            a[c] = z.zaklad ? TZnamienkovy{{z.zaklad, z.znamienko}, 2}
                            : TZnamienkovy{{static_cast<char16_t>(c), 0}, 1};
        }
        return a;
    }();
    return t;
}

void NahradZnamienkami(std::u16string_view r, std::u16string &v) {
    const auto &t = TabulkaZnamienok();
    const std::size_t zaciatok = v.size();
    // Room for the longest result (every character marked); cut back afterwards.
    v.resize(zaciatok + 2 * r.size());
    char16_t *o = v.data() + zaciatok;
    for (char16_t c : r) {
        if (c < kHranicaTabuliek) {
            o[0] = t[c].znaky[0];
            o[1] = t[c].znaky[1];
            o += t[c].dlzka;
        } else {
            *o++ = c;
        }
    }
    v.resize(static_cast<std::size_t>(o - v.data()));
}

// Mode 3 reads a pair by one lookup: kCitanie[mark][base] is the accented letter, or 0.
// Row 0 stands for "no mark" and column 0 for "no ASCII base", so that every pair of
// characters has an entry that holds 0 unless the pair is one of the 40.
struct TCitanie {
    std::array<std::uint8_t, 256> znamienko{};  // mark index + 1, by character below 256
    std::array<std::array<char16_t, 128>, kPocetZnamienok + 1> pismeno{};
};

const TCitanie &TabulkaCitania() {
    static const auto t = [] {
        TCitanie a;
        for (std::size_t c = 0; c < a.znamienko.size(); ++c)
            a.znamienko[c] =
                static_cast<std::uint8_t>(IndexZnamienka(static_cast<char16_t>(c)) + 1);
        for (std::size_t m = 0; m < kPocetZnamienok; ++m)
            for (std::size_t z = 1; z < 128; ++z) a.pismeno[m + 1][z] = kCitanieZnamienok[m][z];
        return a;
    }();
    return t;
}

void VratZnamienka(std::u16string_view r, std::u16string &v) {
    const TCitanie &t = TabulkaCitania();
    const std::size_t zaciatok = v.size();
    v.resize(zaciatok + r.size());
    char16_t *o = v.data() + zaciatok;
    std::size_t i = 0;
    // Marks are frequent in marked text, so a pair is chosen by selects rather than a
    // branch: write the pair's letter or the character, and move on by two or one.
    while (i + 1 < r.size()) {
        const char16_t z = r[i];
        const char16_t m = r[i + 1];
        const char16_t p = t.pismeno[m < 256 ? t.znamienko[m] : 0][z < 128 ? z : 0];
        *o++ = p ? p : z;
        i += p ? 2 : 1;
    }
    if (i < r.size()) *o++ = r[i];
    v.resize(static_cast<std::size_t>(o - v.data()));
}

}  // namespace

std::size_t CelePary(std::u16string_view r) {
    const TCitanie &t = TabulkaCitania();
    std::size_t i = 0;
    while (i + 1 < r.size()) {
        const char16_t z = r[i];
        const char16_t m = r[i + 1];
        i += t.pismeno[m < 256 ? t.znamienko[m] : 0][z < 128 ? z : 0] ? 2 : 1;
    }
    return i < r.size() ? i : r.size();
}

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
