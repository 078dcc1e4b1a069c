#include "cli/utf8_bajty.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/prevod.h"
#include "cli/utf8_bloky.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

namespace {

constexpr unsigned char kZastupca = 0x81;
constexpr std::size_t kBlok = TBlok::kDlzka;

// The table for decoding (see utf8_bloky.h): the Windows-1250 byte of the character that
// ends at a byte in the low half, kKonci when one ends there, and kCaka when it waits in
// the queue, which the fast way leaves to the careful one.
constexpr std::uint16_t kKonci = 0x100;
constexpr std::uint16_t kCaka = 0x200;

const std::array<std::uint16_t, 1 << 16> &TabulkaDvojic() {
    static const auto t = [] {
        std::array<std::uint16_t, 1 << 16> a{};
        for (unsigned pred = 0; pred < 256; ++pred)
            for (unsigned c = 0; c < 256; ++c) {
                const auto kod =
                    KoniecZnaku(static_cast<unsigned char>(pred), static_cast<unsigned char>(c));
                if (!kod) continue;
                const int b = KodWin1250(*kod);
                a[DvojicaBajtov(static_cast<unsigned char>(pred), static_cast<unsigned char>(c))] =
                    static_cast<std::uint16_t>(b < 0 || b == kZastupca ? kKonci | kCaka
                                                                       : kKonci | b);
            }
        return a;
    }();
    return t;
}

// The UTF-8 form of a Windows-1250 byte for storing four bytes at once: up to three bytes
// in memory order, then their count.
using TUtf8Znak = std::uint32_t;

unsigned Dlzka(TUtf8Znak z) {
    return std::endian::native == std::endian::little ? z >> 24 : z & 0xFFu;
}

const std::array<TUtf8Znak, 256> &TabulkaUtf8() {
    static const auto t = [] {
        std::array<TUtf8Znak, 256> a{};
        for (int b = 0; b < 256; ++b) {
            std::string u;
            KodujUtf8(std::u16string(1, kWin1250NaUnicode[b]), u);
            const auto dlzka = static_cast<char>(u.size());
            u.resize(3);
            u += dlzka;
            std::memcpy(&a[b], u.data(), sizeof(TUtf8Znak));
        }
        return a;
    }();
    return t;
}

// The number of line ends `z`. Counted in byte lanes, which the compiler turns into vector
// code, a block of at most 255 bytes at a time so that no lane overflows.
std::size_t PocetKoncov(std::string_view t, char z) {
    std::size_t spolu = 0;
    while (!t.empty()) {
        const std::size_t k = std::min<std::size_t>(t.size(), 255);
        unsigned char blok = 0;
        for (std::size_t i = 0; i < k; ++i) blok += t[i] == z;
        spolu += blok;
        t.remove_prefix(k);
    }
    return spolu;
}

}  // namespace

char *TUtf8Bajty::TBuffer::Miesto(std::size_t n) {
    if (n > velkost) {
        data = std::make_unique_for_overwrite<char[]>(n);
        velkost = n;
    }
    return data.get();
}

TUtf8Bajty::TUtf8Bajty(std::string cesta, char koniecRiadku)
    : cesta_(std::move(cesta)), koniecRiadku_(koniecRiadku) {}

std::array<std::string_view, 2> TUtf8Bajty::CeleZnaky(std::string_view kus) {
    const auto *p = reinterpret_cast<const unsigned char *>(kus.data());
    const std::size_t n = kus.size();
    std::size_t i = 0;
    doplneny_.clear();
    if (!zvysok_.empty()) {
        const std::size_t treba = DlzkaSekvencie(static_cast<unsigned char>(zvysok_[0]));
        i = std::min(treba - zvysok_.size(), n);
        // The sequence belongs to the line where it started: a byte that cannot go on it
        // (a CR perhaps) is an error in that line.
        if (!std::all_of(p, p + i, JePokracovanie)) Chyba({}, 0);
        zvysok_.append(kus.substr(0, i));
        if (zvysok_.size() == treba) {
            std::u16string znak;
            if (!DekodujUtf8(zvysok_, znak)) Chyba({}, 0);
            doplneny_.swap(zvysok_);
            zvysok_.clear();
        }
    }
    const std::size_t koniec = Skontroluj(p, i, n);
    if (koniec < n) zvysok_.assign(kus.substr(koniec));
    riadkov_ += PocetKoncov(kus, koniecRiadku_);
    return {doplneny_, kus.substr(i, koniec - i)};
}

std::size_t TUtf8Bajty::Skontroluj(const unsigned char *p, std::size_t i, std::size_t n) {
    const std::string_view kus(reinterpret_cast<const char *>(p), n);
    std::u16string znak;
    while (i < n) {
        i = RychloSkontroluj(p, i, n);
        // The careful way for a block, character by character.
        for (const std::size_t po = std::min(i + kBlok, n); i < po;) {
            const std::size_t d = DlzkaSekvencie(p[i]);
            if (i + d > n) {
                // Cut by the piece's end; bytes that cannot go on it make it invalid now,
                // in this line.
                if (!std::all_of(p + i + 1, p + n, JePokracovanie)) Chyba(kus, i);
                return i;
            }
            znak.clear();
            if (p[i] >= 0x80 && !DekodujUtf8(kus.substr(i, d), znak)) Chyba(kus, i);
            i += d;
        }
    }
    return n;
}

std::size_t TUtf8Bajty::RychloSkontroluj(const unsigned char *p, std::size_t i, std::size_t n) {
    // Valid when each lead byte of two, and E2, has a continuation byte after it, E2 a
    // second one, and no other byte beyond ASCII comes. A sequence may run on into the
    // next block, which then expects its continuation bytes (`prenos`).
    const std::size_t od = i;
    std::uint32_t prenos = 0;
    for (; i + kBlok <= n; i += kBlok) {
        const TBlok b(p + i);
        const std::uint32_t pokracovania = b.VRozsahu(0x80, 0xBF);
        const std::uint32_t dva = b.VRozsahu(0xC2, 0xDF);
        const std::uint32_t tri = b.Rovne(0xE2);
        const std::uint32_t cakane = (dva | tri) << 1 | tri << 2 | prenos;
        if ((cakane & 0xFFFFu) != pokracovania || (b.Vysoke() & ~(pokracovania | dva | tri)) != 0)
            break;
        prenos = cakane >> 16;
    }
    return i > od ? i - Rozrobene(p + i) : i;
}

std::string_view TUtf8Bajty::Dekoduj(std::string_view kus) {
    const auto casti = CeleZnaky(kus);
    // Every byte gives at most one.
    char *const zaciatok = bajty_.Miesto(casti[0].size() + casti[1].size());
    char *o = zaciatok;
    for (const std::string_view cast : casti) o = DekodujCele(cast, o);
    return {zaciatok, static_cast<std::size_t>(o - zaciatok)};
}

std::string_view TUtf8Bajty::NaBajty(std::string_view znaky) {
    char *const zaciatok = bajty_.Miesto(znaky.size());
    return {zaciatok, static_cast<std::size_t>(DekodujCele(znaky, zaciatok) - zaciatok)};
}

char *TUtf8Bajty::DekodujCele(std::string_view utf8, char *o) {
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    // The fast way as far as it goes, then the careful way for a block; and again.
    while (i < n) {
        const TPoloha r = RychloDekoduj(p, i, n, o);
        i = r.i;
        o = r.o;
        for (const std::size_t po = std::min(i + kBlok, n); i < po;) i += DekodujZnak(p + i, o);
    }
    return o;
}

TUtf8Bajty::TPoloha TUtf8Bajty::RychloDekoduj(const unsigned char *p, std::size_t i, std::size_t n,
                                              char *o) {
    // The table looks at the byte before each.
    if (i == 0) return {i, o};
    const auto &dvojice = TabulkaDvojic();
    const std::size_t od = i;
    for (; i + kBlok <= n && LenJednoducheZnaky(TBlok(p + i)); i += kBlok) {
        // A copy that the stores through `o` cannot touch, so that each byte is read once.
        unsigned char blok[kBlok + 1];
        std::memcpy(blok, p + i - 1, kBlok + 1);
        char *const zaciatok = o;
        unsigned vsetky = 0;
        for (std::size_t j = 1; j <= kBlok; ++j) {
            const std::uint16_t z = dvojice[DvojicaBajtov(blok[j - 1], blok[j])];
            *o = static_cast<char>(z);
            o += (z & kKonci) >> 8;
            vsetky |= z;
        }
        if (vsetky & kCaka) {
            o = zaciatok;
            break;
        }
    }
    return {i > od ? i - Rozrobene(p + i) : i, o};
}

std::size_t TUtf8Bajty::DekodujZnak(const unsigned char *p, char *&o) {
    // Characters of other kinds are not in Windows-1250.
    const auto z = ZnakDvojicou(p);
    const std::uint16_t v = z ? TabulkaDvojic()[z->dvojica] : kCaka;
    const std::size_t d = z ? z->dlzka : DlzkaSekvencie(*p);
    if (v & kCaka) {
        *o++ = static_cast<char>(kZastupca);
        fronta_.append(reinterpret_cast<const char *>(p), d);
    } else {
        *o++ = static_cast<char>(v);
    }
    return d;
}

void TUtf8Bajty::Chyba(std::string_view kus, std::size_t poz) const {
    throw EChybaKodovania{cesta_, riadkov_ + PocetKoncov(kus.substr(0, poz), koniecRiadku_) + 1};
}

void TUtf8Bajty::Dokonci() {
    if (!zvysok_.empty()) Chyba({}, 0);
}

std::string_view TUtf8Bajty::Koduj(std::string_view bajty) {
    const auto *p = reinterpret_cast<const unsigned char *>(bajty.data());
    const std::size_t n = bajty.size();
    // Three bytes at most for each, a queued original in place of 0x81, and room for
    // writing four bytes at a time.
    char *const zaciatok = utf8Buffer_.Miesto(3 * n + (fronta_.size() - precitane_) + 4);
    char *o = zaciatok;
    // A local copy: stores through char pointers would otherwise make the compiler reload
    // the table at every byte.
    const auto utf8 = TabulkaUtf8();
    std::size_t i = 0;
    for (; i + kBlok <= n; i += kBlok) {
        const TBlok b(p + i);
        if (b.Vysoke() == 0) {
            // ASCII, as text without diacritics mostly is, stays as it is.
            std::memcpy(o, p + i, kBlok);
            o += kBlok;
        } else if (b.Rovne(kZastupca) == 0) {
            for (std::size_t j = i; j < i + kBlok; ++j) {
                const TUtf8Znak z = utf8[p[j]];
                std::memcpy(o, &z, sizeof z);
                o += Dlzka(z);
            }
        } else {
            o = KodujOpatrne(p + i, kBlok, o);
        }
    }
    o = KodujOpatrne(p + i, n - i, o);
    if (precitane_ == fronta_.size()) {
        fronta_.clear();
        precitane_ = 0;
    }
    return {zaciatok, static_cast<std::size_t>(o - zaciatok)};
}

char *TUtf8Bajty::KodujOpatrne(const unsigned char *p, std::size_t n, char *o) {
    const auto &utf8 = TabulkaUtf8();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c == kZastupca) {
            const std::size_t d = DlzkaSekvencie(static_cast<unsigned char>(fronta_[precitane_]));
            std::memcpy(o, fronta_.data() + precitane_, d);
            o += d;
            precitane_ += d;
            continue;
        }
        std::memcpy(o, &utf8[c], sizeof(TUtf8Znak));
        o += Dlzka(utf8[c]);
    }
    return o;
}
