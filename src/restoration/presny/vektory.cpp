/*
 * Computes activations, normalisation, softmax and the conversion between float32 and bytes over
 * plain arrays. Most public functions ask MaAvx2 and then run either an eight-wide version or a
 * scalar loop; the eight-wide versions finish the last n % 8 values one by one. Normuj has a
 * single form that is left to the compiler's vectoriser. One approximation of exp serves Gelu,
 * Softmax and LogSucet, so a change to its constants reaches all three, in both the scalar and the
 * vector form.
 */
#include "restoration/presny/vektory.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// exp by 2^n · p(r), r = x − n·ln 2 in [−ln2/2, ln2/2], p of degree 6 (Cephes' expf).
constexpr float kLog2e = 1.44269504088896341f, kLn2Hi = 0.693359375f, kLn2Lo = -2.12194440e-4f;
// Highest power first: kP[0] ends up on r^7 and kP[5], about 1/2, on r^2. The terms r and 1 are
// added separately.
constexpr float kP[] = {1.9875691500e-4f, 1.3981999507e-3f, 8.3334519073e-3f,
                        4.1665795894e-2f, 1.6666665459e-1f, 5.0000001201e-1f};
// At the lower bound n is -126, which leaves an exponent field of 1, the least of a normal float;
// a smaller x would push the field to 0 and below. Very negative inputs therefore give about
// 1e-38, not 0.
constexpr float kNajmenej = -87.3f, kNajviac = 88.7f;
// erf by Abramowitz and Stegun 7.1.26: 1 − t·(a1 + t·(a2 + …))·exp(−z²), t = 1/(1 + p·z).
constexpr float kErfP = 0.3275911f;
// Stored from a5 down to a1, the order in which Horner's scheme takes them.
constexpr float kErfA[] = {1.061405429f, -1.453152027f, 1.421413741f, -0.284496736f, 0.254829592f};

// For x = 1, n is 1, r is about 0.3069 and the polynomial gives about 1.3591, which doubled is
// 2.718.
float ExpJedno(float x) {
    x = std::min(std::max(x, kNajmenej), kNajviac);
    const float n = std::nearbyint(x * kLog2e);
    // ln 2 is taken off in two parts: the high part has so few bits that n · kLn2Hi is exact, and
    // the low part restores the rest. A single constant would lose digits of r for large n.
    const float r = x - n * kLn2Hi - n * kLn2Lo;
    float p = kP[0];
    for (int i = 1; i < 6; ++i) p = p * r + kP[i];
    p = p * r * r + r + 1.0f;
    // Writing n + 127 into the exponent bits builds the float 2^n without a call to pow; n = 1
    // gives 128 << 23, which is 2.0.
    return p * std::bit_cast<float>((static_cast<std::int32_t>(n) + 127) << 23);
}

// Φ(v) is (1 + erf(v/√2)) / 2. The approximation of erf holds for z ≥ 0 only, so it is taken at
// |v| and the sign put back, erf being odd.
float GeluJedno(float v) {
    const float z = std::fabs(v) * 0.70710678118654752f;
    const float t = 1.0f / (1.0f + kErfP * z);
    float p = kErfA[0];
    for (int i = 1; i < 5; ++i) p = p * t + kErfA[i];
    const float erf = 1.0f - p * t * ExpJedno(-z * z);
    return 0.5f * v * (1.0f + std::copysign(erf, v));
}

#if defined(__x86_64__)
// The same eight at a time, for processors with AVX2 and FMA (nearly all of the last
// decade); the compiler does not vectorise the scalar forms by itself.
#define LEXADRA_AVX2 __attribute__((target("avx2,fma")))

// The steps of ExpJedno in the same order. Fused multiply-adds round once where the scalar form
// may round twice, so the last bits of a value can depend on whether it falls in a block of eight
// or in the tail.
LEXADRA_AVX2 __m256 Exp8(__m256 x) {
    x = _mm256_min_ps(_mm256_max_ps(x, _mm256_set1_ps(kNajmenej)), _mm256_set1_ps(kNajviac));
    const __m256 n = _mm256_round_ps(_mm256_mul_ps(x, _mm256_set1_ps(kLog2e)),
                                     _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m256 r = _mm256_fnmadd_ps(n, _mm256_set1_ps(kLn2Hi), x);
    r = _mm256_fnmadd_ps(n, _mm256_set1_ps(kLn2Lo), r);
    __m256 p = _mm256_set1_ps(kP[0]);
    for (int i = 1; i < 6; ++i) p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(kP[i]));
    p = _mm256_fmadd_ps(_mm256_mul_ps(p, r), r, _mm256_add_ps(r, _mm256_set1_ps(1.0f)));
    const __m256i e =
        _mm256_slli_epi32(_mm256_add_epi32(_mm256_cvtps_epi32(n), _mm256_set1_epi32(127)), 23);
    return _mm256_mul_ps(p, _mm256_castsi256_ps(e));
}

// Folds eight lanes to four, then two, then one; Max8 does the same with the maximum.
LEXADRA_AVX2 float Sucet8(__m256 v) {
    __m128 s = _mm_add_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    s = _mm_add_ps(s, _mm_movehl_ps(s, s));
    s = _mm_add_ss(s, _mm_movehdup_ps(s));
    return _mm_cvtss_f32(s);
}

LEXADRA_AVX2 float Max8(__m256 v) {
    __m128 s = _mm_max_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    s = _mm_max_ps(s, _mm_movehl_ps(s, s));
    s = _mm_max_ss(s, _mm_movehdup_ps(s));
    return _mm_cvtss_f32(s);
}

LEXADRA_AVX2 void GeluAvx2(float *x, std::size_t n) {
    // -0.0f has only the sign bit set, so it serves as a mask both to clear the sign and to copy
    // it.
    const __m256 znamienko = _mm256_set1_ps(-0.0f);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 v = _mm256_loadu_ps(x + i);
        const __m256 z =
            _mm256_mul_ps(_mm256_andnot_ps(znamienko, v), _mm256_set1_ps(0.70710678118654752f));
        const __m256 t = _mm256_div_ps(
            _mm256_set1_ps(1.0f), _mm256_fmadd_ps(_mm256_set1_ps(kErfP), z, _mm256_set1_ps(1.0f)));
        __m256 p = _mm256_set1_ps(kErfA[0]);
        for (int k = 1; k < 5; ++k) p = _mm256_fmadd_ps(p, t, _mm256_set1_ps(kErfA[k]));
        const __m256 e = Exp8(_mm256_mul_ps(_mm256_sub_ps(_mm256_setzero_ps(), z), z));
        __m256 erf = _mm256_fnmadd_ps(_mm256_mul_ps(p, t), e, _mm256_set1_ps(1.0f));
        erf = _mm256_or_ps(erf, _mm256_and_ps(v, znamienko));
        _mm256_storeu_ps(x + i, _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(0.5f), v),
                                              _mm256_add_ps(_mm256_set1_ps(1.0f), erf)));
    }
    for (; i < n; ++i) x[i] = GeluJedno(x[i]);
}

// Needs n ≥ 1. For n = 19 the vector covers values 0 to 15 and the loop after it 16 to 18.
LEXADRA_AVX2 float MaxAvx2(const float *x, int n) {
    float m = x[0];
    int i = 0;
    if (n >= 8) {
        __m256 v = _mm256_loadu_ps(x);
        for (i = 8; i + 8 <= n; i += 8) v = _mm256_max_ps(v, _mm256_loadu_ps(x + i));
        m = Max8(v);
    }
    for (; i < n; ++i) m = std::max(m, x[i]);
    return m;
}

// Σ exp(x − m); with `von`, the terms go there too.
LEXADRA_AVX2 float SucetExpAvx2(const float *x, int n, float m, float *von) {
    const __m256 mm = _mm256_set1_ps(m);
    __m256 s = _mm256_setzero_ps();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 e = Exp8(_mm256_sub_ps(_mm256_loadu_ps(x + i), mm));
        if (von) _mm256_storeu_ps(von + i, e);
        s = _mm256_add_ps(s, e);
    }
    float sucet = Sucet8(s);
    for (; i < n; ++i) {
        const float e = ExpJedno(x[i] - m);
        if (von) von[i] = e;
        sucet += e;
    }
    return sucet;
}

LEXADRA_AVX2 TKvantovanie KvantujAvx2(const float *x, int n, std::uint8_t *q) {
    __m256 lo = _mm256_setzero_ps(), hi = _mm256_setzero_ps();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 v = _mm256_loadu_ps(x + i);
        lo = _mm256_min_ps(lo, v);
        hi = _mm256_max_ps(hi, v);
    }
    // The least value is the negated maximum of the negated lanes, which lets Max8 serve for both
    // ends.
    float l = -Max8(_mm256_sub_ps(_mm256_setzero_ps(), lo)), h = Max8(hi);
    for (int j = i; j < n; ++j) l = std::min(l, x[j]), h = std::max(h, x[j]);
    const TKvantovanie k{l, h > l ? (h - l) / 255.0f : 1.0f};
    const __m256 nula = _mm256_set1_ps(l), k1 = _mm256_set1_ps(1.0f / k.mierka);
    const __m256 strop = _mm256_set1_ps(255.0f);
    for (i = 0; i + 8 <= n; i += 8) {
        __m256 v = _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(x + i), nula), k1);
        v = _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), strop);
        const __m256i c = _mm256_cvtps_epi32(v);  // to nearest, as nearbyint
        // The two halves are packed as 128-bit registers because the 256-bit pack works within
        // each half and would leave the values out of order.
        const __m128i s16 =
            _mm_packus_epi32(_mm256_castsi256_si128(c), _mm256_extracti128_si256(c, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(q + i), _mm_packus_epi16(s16, s16));
    }
    for (; i < n; ++i)
        q[i] = static_cast<std::uint8_t>(
            std::nearbyint(std::min(std::max((x[i] - l) * (1.0f / k.mierka), 0.0f), 255.0f)));
    return k;
}

// With x ≈ nula + mierka · q, a row of weights w = mierky · v gives Σ w·x = mierky · (mierka · Σ
// q·v + nula · Σ v), where Σ q·v is c and Σ v is `sucty`. For nula = -1, mierka = 0.02, q = (50,
// 100), v = (2, 3) and a weight scale of 0.5, c is 400 and the result (8 - 5) · 0.5 = 1.5 before
// b.
LEXADRA_AVX2 void DekvantujAvx2(const std::int32_t *c, int n, TKvantovanie k, const float *sucty,
                                const float *mierky, const float *b, float *y) {
    const __m256 s = _mm256_set1_ps(k.mierka), nula = _mm256_set1_ps(k.nula);
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        const __m256 cf =
            _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(c + j)));
        const __m256 t = _mm256_fmadd_ps(cf, s, _mm256_mul_ps(nula, _mm256_loadu_ps(sucty + j)));
        _mm256_storeu_ps(y + j,
                         _mm256_fmadd_ps(t, _mm256_loadu_ps(mierky + j), _mm256_loadu_ps(b + j)));
    }
    for (; j < n; ++j) y[j] = (float(c[j]) * k.mierka + k.nula * sucty[j]) * mierky[j] + b[j];
}

// There is no offset, so 0 stays 0. With strop = 127 and a largest magnitude of 2.54, s is 0.02, 1
// becomes 50 and -2.54 becomes -127. `strop` must not exceed 127, or the codes outgrow int8.
LEXADRA_AVX2 float KvantujSymetrickyAvx2(const float *x, int n, float strop, std::int8_t *q) {
    const __m256 znamienko = _mm256_set1_ps(-0.0f);
    __m256 m8 = _mm256_setzero_ps();
    int i = 0;
    for (; i + 8 <= n; i += 8)
        m8 = _mm256_max_ps(m8, _mm256_andnot_ps(znamienko, _mm256_loadu_ps(x + i)));
    float m = Max8(m8);
    for (int j = i; j < n; ++j) m = std::max(m, std::fabs(x[j]));
    const float s = m > 0 ? m / strop : 1.0f, k1 = 1.0f / s;
    const __m256 k = _mm256_set1_ps(k1);
    for (i = 0; i + 8 <= n; i += 8) {
        const __m256i c = _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_loadu_ps(x + i), k));
        const __m128i s16 =
            _mm_packs_epi32(_mm256_castsi256_si128(c), _mm256_extracti128_si256(c, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(q + i), _mm_packs_epi16(s16, s16));
    }
    for (; i < n; ++i) q[i] = static_cast<std::int8_t>(std::nearbyint(x[i] * k1));
    return s;
}

// Asked once and kept. Both features are needed, since the functions behind this check are
// compiled for both and would hit an illegal instruction on a processor lacking either.
bool MaAvx2() {
    static const bool ma = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return ma;
}
#else
bool MaAvx2() {
    return false;
}
#endif

float Max(const float *x, int n) {
#if defined(__x86_64__)
    if (MaAvx2()) return MaxAvx2(x, n);
#endif
    return *std::max_element(x, x + n);
}

// With m the maximum of x, the largest term is exactly 1, so the sum is at least 1 and can be
// divided by or put through a logarithm. `von` may be null or x itself, as each value is read
// before its place is written.
float SucetExp(const float *x, int n, float m, float *von) {
#if defined(__x86_64__)
    if (MaAvx2()) return SucetExpAvx2(x, n, m, von);
#endif
    float s = 0;
    for (int i = 0; i < n; ++i) {
        const float e = ExpJedno(x[i] - m);
        if (von) von[i] = e;
        s += e;
    }
    return s;
}

}  // namespace

void Gelu(float *x, std::size_t n) {
#if defined(__x86_64__)
    if (MaAvx2()) return GeluAvx2(x, n);
#endif
    for (std::size_t i = 0; i < n; ++i) x[i] = GeluJedno(x[i]);
}

// The variance is divided by n, not n - 1. For a row of equal values `eps` keeps the root above
// zero, and the result is simply b.
void Normuj(float *x, std::size_t riadkov, int n, const float *g, const float *b, float eps) {
    for (std::size_t r = 0; r < riadkov; ++r, x += n) {
        float s = 0;
#pragma omp simd reduction(+ : s)
        for (int i = 0; i < n; ++i) s += x[i];
        const float priemer = s / float(n);
        float v = 0;
#pragma omp simd reduction(+ : v)
        for (int i = 0; i < n; ++i) v += (x[i] - priemer) * (x[i] - priemer);
        const float k = 1.0f / std::sqrt(v / float(n) + eps);
#pragma omp simd
        for (int i = 0; i < n; ++i) x[i] = (x[i] - priemer) * k * g[i] + b[i];
    }
}

// Subtracting the maximum cancels out in the quotient but keeps exp in range: (1000, 1000) gives
// terms 1 and 1 and so 0.5 each, where exp(1000) would overflow.
void Softmax(float *x, int n) {
    const float s = SucetExp(x, n, Max(x, n), x);
    const float k = 1.0f / s;
    for (int i = 0; i < n; ++i) x[i] *= k;
}

// The maximum taken out of the exponents is added back outside the logarithm: (1000, 1000) gives
// 1000 + ln 2. Needs n ≥ 1.
float LogSucet(const float *x, int n) {
    const float m = Max(x, n);
    return m + std::log(SucetExp(x, n, m, nullptr));
}

TKvantovanie Kvantuj(const float *x, int n, std::uint8_t *q) {
#if defined(__x86_64__)
    if (MaAvx2()) return KvantujAvx2(x, n, q);
#endif
    // Starting both ends at 0 keeps 0 inside the range even for a row of one sign. A range of -1
    // to 4.1 gives a step of 0.02, so -1 becomes 0, 0 becomes 50 and 4.1 becomes 255.
    float lo = 0, hi = 0;
    for (int i = 0; i < n; ++i) lo = std::min(lo, x[i]), hi = std::max(hi, x[i]);
    const TKvantovanie k{lo, hi > lo ? (hi - lo) / 255.0f : 1.0f};
    const float k1 = 1.0f / k.mierka;
    for (int i = 0; i < n; ++i)
        q[i] = static_cast<std::uint8_t>(
            std::nearbyint(std::min(std::max((x[i] - lo) * k1, 0.0f), 255.0f)));
    return k;
}

void Dekvantuj(const std::int32_t *c, int n, TKvantovanie k, const float *sucty,
               const float *mierky, const float *b, float *y) {
#if defined(__x86_64__)
    if (MaAvx2()) return DekvantujAvx2(c, n, k, sucty, mierky, b, y);
#endif
    for (int j = 0; j < n; ++j)
        y[j] = (float(c[j]) * k.mierka + k.nula * sucty[j]) * mierky[j] + b[j];
}

float KvantujSymetricky(const float *x, int n, float strop, std::int8_t *q) {
#if defined(__x86_64__)
    if (MaAvx2()) return KvantujSymetrickyAvx2(x, n, strop, q);
#endif
    float m = 0;
    for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(x[i]));
    const float s = m > 0 ? m / strop : 1.0f, k1 = 1.0f / s;
    for (int i = 0; i < n; ++i) q[i] = static_cast<std::int8_t>(std::nearbyint(x[i] * k1));
    return s;
}
