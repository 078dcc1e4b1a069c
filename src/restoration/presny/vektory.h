#pragma once

#include <cstddef>
#include <cstdint>

// The encoder's element-wise steps over rows of float32, each compiled for the processor's
// vector instructions (AVX2 and FMA where the processor has them).

// x ← GELU(x) = x · Φ(x), Φ by erf to within 2e-7.
void Gelu(float *x, std::size_t n);
// Each of `riadkov` rows of `n` values ← its layer norm: (x − mean) / √(var + eps) · g + b.
void Normuj(float *x, std::size_t riadkov, int n, const float *g, const float *b, float eps);
// x ← softmax(x).
void Softmax(float *x, int n);
// log Σ exp(x).
float LogSucet(const float *x, int n);

// A row quantised to bytes from its least value: x ≈ nula + mierka · q.
struct TKvantovanie {
    float nula, mierka;
};
// q ← round((x − lo) / s) for the `n` values of x, lo ≤ 0 ≤ hi its range, s = (hi − lo) / 255
// (1 for a row of zeros).
TKvantovanie Kvantuj(const float *x, int n, std::uint8_t *q);
// y[j] ← (c[j] · k.mierka + k.nula · sucty[j]) · mierky[j] + b[j] for j < n: the products of a
// quantised row with rows of weights (their scales `mierky`, the sums of their quantised
// weights `sucty`) back in float32.
void Dekvantuj(const std::int32_t *c, int n, TKvantovanie k, const float *sucty,
               const float *mierky, const float *b, float *y);
// q ← round(x / s) for the `n` values of x, s = max |x| / strop (1 for a row of zeros);
// returns s.
float KvantujSymetricky(const float *x, int n, float strop, std::int8_t *q);
