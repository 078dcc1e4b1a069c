#include "cli/utf8_bajty.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "cli/prevod.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

namespace {

constexpr unsigned char kZastupca = 0x81;

// The length of the sequence that a lead byte starts; 1 for a byte that starts none, which
// DekodujUtf8 then rejects.
std::size_t DlzkaSekvencie(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 1;
}

// 0 ASCII, 1 continuation byte, 2 lead byte of two, 3 any other byte.
constexpr std::array<std::uint8_t, 256> kTrieda = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = c < 0x80 ? 0 : c < 0xC0 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : 3;
    return t;
}();

// The number of CRs, each of which ends a line. Counted in byte lanes, which the compiler
// turns into vector code, a block of at most 255 bytes at a time so that no lane overflows.
std::size_t PocetCR(std::string_view t) {
    std::size_t spolu = 0;
    while (!t.empty()) {
        const std::size_t k = std::min<std::size_t>(t.size(), 255);
        unsigned char blok = 0;
        for (std::size_t i = 0; i < k; ++i) blok += t[i] == '\r';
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

TUtf8Bajty::TUtf8Bajty(std::string cesta) : cesta_(std::move(cesta)) {
    // Both tables come from the codecs: the fast way is taken only where they agree.
    for (std::size_t z = 0; z < dvaBajty_.size(); ++z) {
        const int b = z >= 0x80 ? KodWin1250(static_cast<char16_t>(z)) : -1;
        dvaBajty_[z] = static_cast<std::int16_t>(b == kZastupca ? -1 : b);
    }
    for (int b = 0; b < 256; ++b) {
        std::string u;
        KodujUtf8(std::u16string(1, kWin1250NaUnicode[b]), u);
        std::copy(u.begin(), u.end(), utf8_[b].begin());
        dlzka_[b] = static_cast<std::uint8_t>(u.size());
    }
}

std::string_view TUtf8Bajty::Dekoduj(std::string_view kus) {
    const auto *p = reinterpret_cast<const unsigned char *>(kus.data());
    const std::size_t n = kus.size();
    // Every byte gives at most one; a cut sequence completed here gives one more.
    char *const zaciatok = bajty_.Miesto(n + 1);
    char *o = zaciatok;
    std::size_t i = 0;
    if (!zvysok_.empty()) {
        const std::size_t treba = DlzkaSekvencie(static_cast<unsigned char>(zvysok_[0]));
        i = std::min(treba - zvysok_.size(), n);
        zvysok_.append(kus.substr(0, i));
        if (zvysok_.size() == treba) {
            const std::string sekvencia = std::move(zvysok_);
            zvysok_.clear();
            o = Pomaly(reinterpret_cast<const unsigned char *>(sekvencia.data()), 0,
                       sekvencia.size(), o)
                    .o;
        }
    }
    // A run of ASCII, up to eight bytes, then one character: ASCII or two bytes without a
    // branch, so that accented letters cost no mispredicted jump. Longer sequences,
    // characters that become 0x81 and anything invalid go the slow way, which reports
    // the error.
    const auto dvaBajty = dvaBajty_;
    while (i + 16 <= n) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        const std::uint64_t vysoke = w & 0x8080808080808080u;
        // All eight bytes are written; as many are kept as lead the word in ASCII.
        const unsigned ascii =
            (std::endian::native == std::endian::little ? std::countr_zero(vysoke)
                                                        : std::countl_zero(vysoke)) >>
            3;
        std::memcpy(o, &w, 8);
        o += ascii;
        i += ascii;
        const unsigned char c = p[i];
        const unsigned k = kTrieda[c];
        const int b = dvaBajty[(c & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu)];
        // Bitwise, not logical operators: one jump, rarely taken.
        if ((k == 1) | (k == 3) | ((k == 2) & ((b < 0) | (kTrieda[p[i + 1]] != 1)))) {
            const TPoloha d = Pomaly(p, i, n, o);
            i = d.i;
            o = d.o;
            continue;
        }
        const unsigned jeAscii = 0u - (k == 0);
        *o++ = static_cast<char>((c & jeAscii) | (static_cast<unsigned>(b) & ~jeAscii));
        i += 1 + (k == 2);
    }
    while (i < n) {
        if (p[i] < 0x80)
            *o++ = static_cast<char>(p[i++]);
        else {
            const TPoloha d = Pomaly(p, i, n, o);
            i = d.i;
            o = d.o;
        }
    }
    riadkov_ += PocetCR(kus);
    return {zaciatok, static_cast<std::size_t>(o - zaciatok)};
}

TUtf8Bajty::TPoloha TUtf8Bajty::Pomaly(const unsigned char *p, std::size_t i, std::size_t n,
                                       char *o) {
    const std::size_t d = DlzkaSekvencie(p[i]);
    if (i + d > n) {
        zvysok_.assign(reinterpret_cast<const char *>(p + i), n - i);
        return {n, o};
    }
    const std::string_view sekvencia(reinterpret_cast<const char *>(p + i), d);
    std::u16string t;
    if (!DekodujUtf8(sekvencia, t))
        Chyba(std::string_view(reinterpret_cast<const char *>(p), n), i);
    const int b = t.size() == 1 ? KodWin1250(t[0]) : -1;
    if (b >= 0 && b != kZastupca) {
        *o++ = static_cast<char>(b);
    } else {
        *o++ = static_cast<char>(kZastupca);
        fronta_.append(sekvencia);
    }
    return {i + d, o};
}

void TUtf8Bajty::Chyba(std::string_view kus, std::size_t poz) const {
    throw EChybaKodovania{cesta_, riadkov_ + PocetCR(kus.substr(0, poz)) + 1};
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
    const auto utf8 = utf8_;
    const auto dlzka = dlzka_;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c == kZastupca) {
            const std::size_t d = DlzkaSekvencie(static_cast<unsigned char>(fronta_[precitane_]));
            std::memcpy(o, fronta_.data() + precitane_, d);
            o += d;
            precitane_ += d;
            continue;
        }
        std::memcpy(o, utf8[c].data(), 4);
        o += dlzka[c];
    }
    if (precitane_ == fronta_.size()) {
        fronta_.clear();
        precitane_ = 0;
    }
    return {zaciatok, static_cast<std::size_t>(o - zaciatok)};
}
