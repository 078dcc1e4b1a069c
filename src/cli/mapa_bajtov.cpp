#include "cli/mapa_bajtov.h"

#include <algorithm>
#include <cstdint>

#include "cli/blok.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define LEXADRA_AVX2 1
#include <immintrin.h>
#endif

namespace {

using TZastav = TMapaBajtov::TZastav;

// Which bytes of a block at p stop the mapping; a lone CR needs the byte after the block.
std::uint32_t Zastavenia16(const unsigned char *p, TZastav zastav) {
    if (zastav == TZastav::Nikde) return 0;
    const std::uint32_t cr = TBlok(p).Rovne('\r');
    return zastav == TZastav::PriCR ? cr : cr & ~TBlok(p + 1).Rovne('\n');
}

#if LEXADRA_AVX2

using TZmeny = std::array<std::array<unsigned char, 16>, 16>;

// Each byte of x xored with the rows of its half's changes up to its own, which gives its
// image. A half's bytes are taken as 0-0x7F (those of the other half as negative), and each
// step takes 16 off them: pshufb reads row k at the low four bits of a byte while it is not
// negative, which for a byte 16j + l of the half holds for k = 0 to j, and gives 0 after.
template <bool Ascii>
[[gnu::target("avx2")]] __m256i Obraz(__m256i x, const __m256i (&riadky)[16]) {
    const __m256i krok = _mm256_set1_epi8(16);
    __m256i r = x;
    __m256i v = _mm256_xor_si256(x, _mm256_set1_epi8(static_cast<char>(0x80)));
    for (int k = 0; k < 8; ++k) {
        r = _mm256_xor_si256(r, _mm256_shuffle_epi8(riadky[8 + k], v));
        v = _mm256_subs_epi8(v, krok);
    }
    if constexpr (Ascii) {
        v = x;
        for (int k = 0; k < 8; ++k) {
            r = _mm256_xor_si256(r, _mm256_shuffle_epi8(riadky[k], v));
            v = _mm256_subs_epi8(v, krok);
        }
    }
    return r;
}

// Whole blocks of 32 from p[0] for as long as none holds a CR that stops the mapping; the
// byte after each block is looked at for an LF, so the last byte is left to the caller.
// Returns where the blocks ended. `Meni`: whether the map changes any byte; `Ascii`: whether
// it changes bytes below 0x80 too.
template <bool Meni, bool Ascii>
[[gnu::target("avx2")]] std::size_t Bloky32(const TZmeny &zmeny, unsigned char *p, std::size_t n,
                                            TZastav zastav) {
    __m256i riadky[16];
    for (std::size_t k = 0; k < 16; ++k)
        riadky[k] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(zmeny[k].data())));
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    std::size_t i = 0;
    for (; i + 33 <= n; i += 32) {
        auto *blok = reinterpret_cast<__m256i *>(p + i);
        const __m256i x = _mm256_loadu_si256(blok);
        if (zastav != TZastav::Nikde) {
            __m256i stop = _mm256_cmpeq_epi8(x, cr);
            if (zastav == TZastav::PriOsamelomCR)
                stop = _mm256_andnot_si256(
                    _mm256_cmpeq_epi8(
                        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 1)), lf),
                    stop);
            if (!_mm256_testz_si256(stop, stop)) break;
        }
        if constexpr (Meni) _mm256_storeu_si256(blok, Obraz<Ascii>(x, riadky));
    }
    return i;
}

#endif

}  // namespace

TMapaBajtov::TMapaBajtov(const std::array<unsigned char, 256> &mapa, [[maybe_unused]] bool avx2)
    : mapa_(mapa), druh_(TDruh::Totozna), avx2_(false) {
    for (int b = 0; b < 256; ++b) {
        const auto zmena = static_cast<unsigned char>(b ^ mapa[b]);
        if (zmena != 0) druh_ = b < 0x80 ? TDruh::Cela : std::max(druh_, TDruh::LenVysoke);
        zmeny_[b / 16][b % 16] = zmena;
    }
    // From the last row down, so that each is xored with the row before it as it was.
    for (int k = 15; k > 0; --k)
        if (k != 8)
            for (int l = 0; l < 16; ++l) zmeny_[k][l] ^= zmeny_[k - 1][l];
#if LEXADRA_AVX2
    __builtin_cpu_init();
    avx2_ = avx2 && __builtin_cpu_supports("avx2");
#endif
}

std::size_t TMapaBajtov::Mapuj(char *znaky, std::size_t n, TZastav zastav) const {
    auto *p = reinterpret_cast<unsigned char *>(znaky);
    std::size_t i = Bloky(p, n, zastav);
    for (; i < n; ++i) {
        const unsigned char c = p[i];
        if (c == '\r' && zastav != TZastav::Nikde &&
            (zastav == TZastav::PriCR || i + 1 == n || p[i + 1] != '\n'))
            return i;
        p[i] = mapa_[c];
    }
    return n;
}

std::size_t TMapaBajtov::Bloky(unsigned char *p, std::size_t n, TZastav zastav) const {
#if LEXADRA_AVX2
    if (avx2_) {
        switch (druh_) {
            case TDruh::Totozna: return Bloky32<false, false>(zmeny_, p, n, zastav);
            case TDruh::LenVysoke: return Bloky32<true, false>(zmeny_, p, n, zastav);
            case TDruh::Cela: return Bloky32<true, true>(zmeny_, p, n, zastav);
        }
    }
#endif
    return Bloky16(p, n, zastav);
}

std::size_t TMapaBajtov::Bloky16(unsigned char *p, std::size_t n, TZastav zastav) const {
    constexpr std::size_t kBlok = TBlok::kDlzka;
    std::size_t i = 0;
    for (; i + kBlok + 1 <= n && Zastavenia16(p + i, zastav) == 0; i += kBlok)
        if (druh_ != TDruh::Totozna)
            for (std::size_t j = i; j < i + kBlok; ++j) p[j] = mapa_[p[j]];
    return i;
}
