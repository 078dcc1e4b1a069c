#include "platform/kodovanie.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The length of the sequence that lead byte `c` starts; 0 when it starts none.
std::size_t DlzkaSekvencie(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// Whether `d` may follow lead byte `c` as the second byte: no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool DruhyBajt(unsigned char c, unsigned char d) {
    switch (c) {
        case 0xE0: return d >= 0xA0 && d <= 0xBF;
        case 0xED: return d >= 0x80 && d <= 0x9F;
        case 0xF0: return d >= 0x90 && d <= 0xBF;
        case 0xF4: return d >= 0x80 && d <= 0x8F;
        default: return (d & 0xC0) == 0x80;
    }
}

// How the bytes at p (n of them) start: a whole valid sequence of `dlzka` bytes, a valid
// beginning of one cut at n, or neither (dlzka 0).
struct TSekvencia {
    std::size_t dlzka;
    bool cela;
};

TSekvencia Sekvencia(const unsigned char *p, std::size_t n) {
    const std::size_t dlzka = DlzkaSekvencie(p[0]);
    if (dlzka == 0) return {0, false};
    for (std::size_t k = 1; k < dlzka; ++k) {
        if (k >= n) return {dlzka, false};
        if (k == 1 ? !DruhyBajt(p[0], p[1]) : (p[k] & 0xC0) != 0x80) return {0, false};
    }
    return {dlzka, true};
}

bool LenAscii(const unsigned char *p, std::size_t n) {
    std::uint64_t spolu = 0;
    for (std::size_t i = 0; i < n; ++i) spolu |= p[i];
    return (spolu & 0x80) == 0;
}

}  // namespace

void TRozpoznavacFormatu::Pridaj(std::string_view blok) {
    if (moznyBom_) {
        const std::size_t k = std::min(blok.size(), kBom.size() - zaciatok_);
        moznyBom_ = blok.substr(0, k) == kBom.substr(zaciatok_, k);
        zaciatok_ += k;
        if (moznyBom_ && zaciatok_ == kBom.size()) {
            bom_ = true;
            moznyBom_ = false;
        }
    }
    neprazdny_ = neprazdny_ || !blok.empty();
    if (!cr_ && blok.find('\r') != std::string_view::npos) cr_ = true;
    if (!lf_ && blok.find('\n') != std::string_view::npos) lf_ = true;
    if (platne_) Over(reinterpret_cast<const unsigned char *>(blok.data()), blok.size());
}

void TRozpoznavacFormatu::Over(const unsigned char *p, std::size_t n) {
    std::size_t i = 0;
    // First the sequence that the last block cut.
    while (pocetRozpracovanych_ > 0 && i < n) {
        rozpracovane_[pocetRozpracovanych_++] = p[i++];
        const TSekvencia s = Sekvencia(rozpracovane_, pocetRozpracovanych_);
        if (s.dlzka == 0) {
            platne_ = false;
            return;
        }
        if (s.cela) {
            viacbajtove_ = true;
            pocetRozpracovanych_ = 0;
        }
    }
    constexpr std::size_t kKrok = 16;
    while (i < n) {
        // Runs of ASCII, the bulk of most texts, a stride at a time.
        if (i + kKrok <= n && LenAscii(p + i, kKrok)) {
            i += kKrok;
            continue;
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const TSekvencia s = Sekvencia(p + i, n - i);
        if (s.dlzka == 0) {
            platne_ = false;
            return;
        }
        if (!s.cela) {
            pocetRozpracovanych_ = n - i;
            std::memcpy(rozpracovane_, p + i, pocetRozpracovanych_);
            return;
        }
        viacbajtove_ = true;
        i += s.dlzka;
    }
}

bool TRozpoznavacFormatu::Rozhodnute() const {
    // Once invalid, a text stays Windows-1250; once it holds a CR, its line ends are known.
    return !platne_ && cr_;
}

std::size_t TRozpoznavacFormatu::ChybajuceBajty() const {
    if (!platne_ || pocetRozpracovanych_ == 0) return 0;
    return DlzkaSekvencie(rozpracovane_[0]) - pocetRozpracovanych_;
}

TFormatSuboru TRozpoznavacFormatu::Format(bool cely) const {
    const bool platne = platne_ && !(cely && pocetRozpracovanych_ > 0);
    const TKodovanie k = platne && (bom_ || viacbajtove_ || (Ascii() && neprazdny_ && !cr_))
                             ? TKodovanie::Utf8
                             : TKodovanie::Win1250;
    return {k, bom_ && k == TKodovanie::Utf8, KoniecLF(k)};
}

TFormatSuboru RozpoznajFormat(std::string_view bajty, bool cely) {
    TRozpoznavacFormatu r;
    r.Pridaj(bajty);
    return r.Format(cely);
}
