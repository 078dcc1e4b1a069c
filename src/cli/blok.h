#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Sixteen bytes looked at together: which of them equal a value or fall in a range, as one
// bit per byte (bit j for byte j). The byte loops then take a whole block of usual text in
// one decision instead of a branch per byte. SSE2 where the compiler has it (all of
// x86-64), a plain loop elsewhere.
class TBlok {
public:
    static constexpr std::size_t kDlzka = 16;

    explicit TBlok(const unsigned char *p) {
#if defined(__SSE2__)
        v_ = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
#else
        std::memcpy(b_, p, kDlzka);
#endif
    }

    std::uint32_t Rovne(unsigned char x) const {
#if defined(__SSE2__)
        return Maska(_mm_cmpeq_epi8(v_, _mm_set1_epi8(static_cast<char>(x))));
#else
        return Vyber([x](unsigned char c) { return c == x; });
#endif
    }

    // Bytes equal to any of `hodnoty`.
    template <std::size_t N>
    std::uint32_t RovneNiektorej(const std::array<unsigned char, N> &hodnoty) const {
#if defined(__SSE2__)
        __m128i m = _mm_setzero_si128();
        for (const unsigned char x : hodnoty)
            m = _mm_or_si128(m, _mm_cmpeq_epi8(v_, _mm_set1_epi8(static_cast<char>(x))));
        return Maska(m);
#else
        return Vyber([&hodnoty](unsigned char c) {
            return std::find(hodnoty.begin(), hodnoty.end(), c) != hodnoty.end();
        });
#endif
    }

    // Bytes from `od` to `po`, both included.
    std::uint32_t VRozsahu(unsigned char od, unsigned char po) const {
#if defined(__SSE2__)
        // c - od (wrapping) is at most po - od just for the bytes in the range.
        const __m128i d = _mm_sub_epi8(v_, _mm_set1_epi8(static_cast<char>(od)));
        const __m128i h = _mm_set1_epi8(static_cast<char>(po - od));
        return Maska(_mm_cmpeq_epi8(_mm_min_epu8(d, h), d));
#else
        return Vyber([od, po](unsigned char c) { return c >= od && c <= po; });
#endif
    }

    // Bytes 0x80 and above: all but ASCII.
    std::uint32_t Vysoke() const {
#if defined(__SSE2__)
        return Maska(v_);
#else
        return Vyber([](unsigned char c) { return c >= 0x80; });
#endif
    }

private:
#if defined(__SSE2__)
    static std::uint32_t Maska(__m128i m) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(m));
    }
    __m128i v_;
#else
    template <class F>
    std::uint32_t Vyber(F f) const {
        std::uint32_t m = 0;
        for (std::size_t j = 0; j < kDlzka; ++j) m |= static_cast<std::uint32_t>(f(b_[j])) << j;
        return m;
    }
    unsigned char b_[kDlzka];
#endif
};

// Where the first byte equal to one of `hladane` is in t from t[i] on, or t.size(). The
// values come as a copy, which the compiler then prepares once for all blocks.
template <std::size_t N>
std::size_t NajdiNiektory(std::string_view t, std::size_t i,
                          const std::array<unsigned char, N> hladane) {
    const auto *p = reinterpret_cast<const unsigned char *>(t.data());
    for (; i + TBlok::kDlzka <= t.size(); i += TBlok::kDlzka)
        if (const std::uint32_t m = TBlok(p + i).RovneNiektorej(hladane))
            return i + static_cast<std::size_t>(std::countr_zero(m));
    for (; i < t.size(); ++i)
        if (std::find(hladane.begin(), hladane.end(), p[i]) != hladane.end()) return i;
    return t.size();
}
