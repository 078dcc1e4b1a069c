#include <oneapi/dnnl/dnnl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "restoration/presny/linearna.h"
#include "restoration/presny/matice.h"

namespace {

// Weights are quantised to seven bits and inputs to eight, unsigned from their row's least
// value: a sum of two products then fits the sixteen bits that the int8 products of AVX2
// (without VNNI) add in, so that nothing saturates.
constexpr float kVah = 63.0f;
constexpr float kVstupu = 255.0f;

class TLinearnaInt8 final : public TLinearna {
public:
    TLinearnaInt8(const float *w, const float *b, int von, int dnu)
        : TLinearna(von, dnu), w_(std::size_t(von) * dnu), mierka_(von), sucty_(von), b_(b) {
        // Each output's weights by their own scale (per row of W), symmetric.
        for (int n = 0; n < von; ++n) {
            const float *riadok = w + std::size_t(n) * dnu;
            float m = 0;
            for (int k = 0; k < dnu; ++k) m = std::max(m, std::fabs(riadok[k]));
            const float s = m > 0 ? m / kVah : 1.0f;
            std::int32_t sucet = 0;
            for (int k = 0; k < dnu; ++k) {
                const auto q = static_cast<std::int8_t>(std::lrint(riadok[k] / s));
                w_[std::size_t(n) * dnu + k] = q;
                sucet += q;
            }
            mierka_[n] = s;
            sucty_[n] = sucet;
        }
    }

    void Pouzi(const float *x, int riadkov, float *y) const override {
        JednoVlaknoNaSucin();
        thread_local std::vector<std::uint8_t> q;
        thread_local std::vector<float> mierkaX, nuly;
        thread_local std::vector<std::int32_t> c;
        const std::size_t dnu = Dnu(), von = Von();
        q.resize(std::size_t(riadkov) * dnu);
        mierkaX.resize(riadkov);
        c.resize(std::size_t(riadkov) * von);
        nuly.resize(riadkov);
        for (int r = 0; r < riadkov; ++r) {
            const float *xr = x + r * dnu;
            float lo = xr[0], hi = xr[0];
            for (std::size_t k = 1; k < dnu; ++k) {
                lo = std::min(lo, xr[k]);
                hi = std::max(hi, xr[k]);
            }
            const float s = hi > lo ? (hi - lo) / kVstupu : 1.0f;
            const float k1 = 1.0f / s;
            for (std::size_t k = 0; k < dnu; ++k)
                q[r * dnu + k] = static_cast<std::uint8_t>(std::lrint((xr[k] - lo) * k1));
            mierkaX[r] = s;
            nuly[r] = lo;
        }
        const std::int32_t nula = 0;
        if (dnnl_gemm_u8s8s32('N', 'T', 'F', riadkov, von, dnu, 1.0f, q.data(), dnu, 0, w_.data(),
                              dnu, 0, 0.0f, c.data(), von, &nula) != dnnl_success)
            throw std::runtime_error("dnnl_gemm_u8s8s32");
        // x = lo + s·q, so x·w = s·(q·w) + lo·Σw.
        for (int r = 0; r < riadkov; ++r)
            for (std::size_t n = 0; n < von; ++n)
                y[r * von + n] =
                    (float(c[r * von + n]) * mierkaX[r] + nuly[r] * float(sucty_[n])) * mierka_[n] +
                    b_[n];
    }

private:
    std::vector<std::int8_t> w_;
    std::vector<float> mierka_;
    std::vector<std::int32_t> sucty_;  // of each row's quantised weights
    const float *b_;
};

}  // namespace

std::unique_ptr<TLinearna> LinearnaInt8(const float *w, const float *b, int von, int dnu) {
    return std::make_unique<TLinearnaInt8>(w, b, von, dnu);
}
