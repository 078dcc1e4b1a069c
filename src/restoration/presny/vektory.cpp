#include "restoration/presny/vektory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// Each loop is compiled twice, for the x86-64 baseline and for the processors of the last
// decade (AVX2, FMA), and the loader picks the one that the processor runs.
#if defined(__x86_64__) && !defined(__clang__)
#define LEXADRA_VEKTOROVO __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define LEXADRA_VEKTOROVO
#endif

namespace {

// exp by 2^n · p(r), r = x − n·ln 2 in [−ln2/2, ln2/2], p of degree 6 (Cephes' expf).
inline float ExpVnutri(float x) {
    x = std::clamp(x, -87.3f, 88.7f);
    const float n = std::nearbyint(x * 1.44269504088896341f);
    float r = x - n * 0.693359375f;
    r -= n * -2.12194440e-4f;
    float p = 1.9875691500e-4f;
    p = p * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    p = p * r * r + r + 1.0f;
    const std::int32_t e = (static_cast<std::int32_t>(n) + 127) << 23;
    float s;
    std::memcpy(&s, &e, sizeof s);
    return p * s;
}

}  // namespace

float Exp(float x) {
    return ExpVnutri(x);
}

LEXADRA_VEKTOROVO
void Gelu(float *x, std::size_t n) {
    // erf by Abramowitz and Stegun 7.1.26 on |x|/√2, its sign restored.
    for (std::size_t i = 0; i < n; ++i) {
        const float v = x[i];
        const float z = std::fabs(v) * 0.70710678118654752f;
        const float t = 1.0f / (1.0f + 0.3275911f * z);
        float p = 1.061405429f;
        p = p * t - 1.453152027f;
        p = p * t + 1.421413741f;
        p = p * t - 0.284496736f;
        p = p * t + 0.254829592f;
        const float erf = 1.0f - p * t * ExpVnutri(-z * z);
        x[i] = 0.5f * v * (1.0f + std::copysign(erf, v));
    }
}

LEXADRA_VEKTOROVO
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
        for (int i = 0; i < n; ++i) x[i] = (x[i] - priemer) * k * g[i] + b[i];
    }
}

LEXADRA_VEKTOROVO
void Softmax(float *x, int n) {
    float m = x[0];
#pragma omp simd reduction(max : m)
    for (int i = 1; i < n; ++i) m = std::max(m, x[i]);
    float s = 0;
#pragma omp simd reduction(+ : s)
    for (int i = 0; i < n; ++i) s += (x[i] = ExpVnutri(x[i] - m));
    const float k = 1.0f / s;
    for (int i = 0; i < n; ++i) x[i] *= k;
}

LEXADRA_VEKTOROVO
float LogSucet(const float *x, int n) {
    float m = x[0];
#pragma omp simd reduction(max : m)
    for (int i = 1; i < n; ++i) m = std::max(m, x[i]);
    float s = 0;
#pragma omp simd reduction(+ : s)
    for (int i = 0; i < n; ++i) s += ExpVnutri(x[i] - m);
    return m + std::log(s);
}
