#include "cli/utf8_bajty.h"

#include <algorithm>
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
            Pomaly(reinterpret_cast<const unsigned char *>(sekvencia.data()), 0, sekvencia.size(),
                   o);
        }
    }
    const std::size_t prvy = i;  // the first byte that starts a character
    // Byte by byte without branches for ASCII and two-byte sequences, so that accented
    // letters cost no mispredicted jump; each byte writes its result and moves on only
    // when it ends a character. Longer sequences, characters that become 0x81 and bytes
    // that start nothing go the slow way.
    const auto dvaBajty = dvaBajty_;
    unsigned predosla = 0;  // the class of the byte before
    unsigned chyba = 0;
    while (i + 4 <= n) {
        const unsigned char c = p[i];
        const unsigned k = kTrieda[c];
        const int b = dvaBajty[(c & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu)];
        // Bitwise, not logical operators: one jump, taken rarely.
        if ((k == 3) | ((k == 2) & (b < 0))) {
            chyba |= predosla == 2;
            i = Pomaly(p, i, n, o);
            predosla = 0;
            continue;
        }
        // A continuation byte follows a lead byte of two, and only there.
        chyba |= (k == 1) ^ (predosla == 2);
        const unsigned ascii = 0u - (k == 0);
        *o = static_cast<char>((c & ascii) | (static_cast<unsigned>(b) & ~ascii));
        o += k != 1;
        predosla = k;
        ++i;
    }
    if (predosla == 2) {
        chyba |= i == n || kTrieda[p[i]] != 1;
        ++i;
    }
    if (chyba) {
        // Find the first invalid sequence the careful way, for its line.
        std::size_t j = prvy;
        std::u16string t;
        while (j < n) {
            const std::size_t d = p[j] < 0x80 ? 1 : DlzkaSekvencie(p[j]);
            if (j + d > n) break;
            t.clear();
            if (!DekodujUtf8(kus.substr(j, d), t)) Chyba(kus, j);
            j += d;
        }
        Chyba(kus, j);
    }
    while (i < n) {
        if (p[i] < 0x80)
            *o++ = static_cast<char>(p[i++]);
        else
            i = Pomaly(p, i, n, o);
    }
    riadkov_ += static_cast<std::size_t>(std::count(kus.begin(), kus.end(), '\r'));
    return {zaciatok, static_cast<std::size_t>(o - zaciatok)};
}

std::size_t TUtf8Bajty::Pomaly(const unsigned char *p, std::size_t i, std::size_t n, char *&o) {
    const std::size_t d = DlzkaSekvencie(p[i]);
    if (i + d > n) {
        zvysok_.assign(reinterpret_cast<const char *>(p + i), n - i);
        return n;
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
    return i + d;
}

void TUtf8Bajty::Chyba(std::string_view kus, std::size_t poz) const {
    const auto predtym = static_cast<std::size_t>(std::count(kus.begin(), kus.begin() + poz, '\r'));
    throw EChybaKodovania{cesta_, riadkov_ + predtym + 1};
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
