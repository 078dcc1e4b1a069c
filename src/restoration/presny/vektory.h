#pragma once

#include <cstddef>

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
