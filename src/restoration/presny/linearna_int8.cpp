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
    TLinearnaInt8(const float *w, const float *b, int von, int dnu, std::vector<int> mimo)
        : TLinearna(von, dnu),
          w_(std::size_t(von) * dnu),
          mierka_(von),
          sucty_(von),
          b_(b),
          mimo_(std::move(mimo)),
          wMimo_(std::size_t(von) * mimo_.size()) {
        std::vector<bool> jeMimo(dnu, false);
        for (int k : mimo_) jeMimo[k] = true;
        // Each output's weights by their own scale (per row of W), symmetric; the columns of
        // the inputs that reach far beyond the others stay in float32 beside them.
        for (int n = 0; n < von; ++n) {
            const float *riadok = w + std::size_t(n) * dnu;
            for (std::size_t j = 0; j < mimo_.size(); ++j)
                wMimo_[std::size_t(n) * mimo_.size() + j] = riadok[mimo_[j]];
            float m = 0;
            for (int k = 0; k < dnu; ++k)
                if (!jeMimo[k]) m = std::max(m, std::fabs(riadok[k]));
            const float s = m > 0 ? m / kVah : 1.0f;
            std::int32_t sucet = 0;
            for (int k = 0; k < dnu; ++k) {
                const auto q = jeMimo[k] ? std::int8_t(0)
                                         : static_cast<std::int8_t>(std::lrint(riadok[k] / s));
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
        thread_local std::vector<float> mierkaX, nuly, xMimo;
        thread_local std::vector<std::int32_t> c;
        const std::size_t dnu = Dnu(), von = Von(), m = mimo_.size();
        q.resize(std::size_t(riadkov) * dnu);
        mierkaX.resize(riadkov);
        nuly.resize(riadkov);
        xMimo.resize(std::size_t(riadkov) * m);
        c.resize(std::size_t(riadkov) * von);
        for (int r = 0; r < riadkov; ++r) {
            const float *xr = x + r * dnu;
            // The row's range without its far columns, which go to the float32 product (a far
            // column's byte meets a zero weight).
            for (std::size_t j = 0; j < m; ++j) xMimo[r * m + j] = xr[mimo_[j]];
            float lo = 0, hi = 0;
            std::size_t j = 0;
            for (std::size_t k = 0; k < dnu; ++k) {
                if (j < m && std::size_t(mimo_[j]) == k) {
                    ++j;
                    continue;
                }
                lo = std::min(lo, xr[k]);
                hi = std::max(hi, xr[k]);
            }
            const float s = hi > lo ? (hi - lo) / kVstupu : 1.0f;
            const float k1 = 1.0f / s;
            for (std::size_t k = 0; k < dnu; ++k) {
                const float v = std::min(std::max((xr[k] - lo) * k1, 0.0f), kVstupu);
                q[r * dnu + k] = static_cast<std::uint8_t>(std::lrint(v));
            }
            mierkaX[r] = s;
            nuly[r] = lo;
        }
        const std::int32_t nula = 0;
        if (dnnl_gemm_u8s8s32('N', 'T', 'F', riadkov, von, dnu, 1.0f, q.data(), dnu, 0, w_.data(),
                              dnu, 0, 0.0f, c.data(), von, &nula) != dnnl_success)
            throw std::runtime_error("dnnl_gemm_u8s8s32");
        // x = lo + s·q, so x·w = s·(q·w) + lo·Σw; then the far columns in float32.
        for (int r = 0; r < riadkov; ++r)
            for (std::size_t n = 0; n < von; ++n)
                y[r * von + n] =
                    (float(c[r * von + n]) * mierkaX[r] + nuly[r] * float(sucty_[n])) * mierka_[n] +
                    b_[n];
        if (m)
            NasobBT(riadkov, int(von), int(m), 1.0f, xMimo.data(), int(m), wMimo_.data(), int(m), y,
                    int(von), true);
    }

private:
    std::vector<std::int8_t> w_;
    std::vector<float> mierka_;
    std::vector<std::int32_t> sucty_;  // of each row's quantised weights
    const float *b_;
    std::vector<int> mimo_;     // the far columns, ascending
    std::vector<float> wMimo_;  // their weights, von × mimo_.size()
};

}  // namespace

std::unique_ptr<TLinearna> LinearnaInt8(const float *w, const float *b, int von, int dnu,
                                        std::vector<int> mimo) {
    std::sort(mimo.begin(), mimo.end());
    mimo.erase(std::unique(mimo.begin(), mimo.end()), mimo.end());
    return std::make_unique<TLinearnaInt8>(w, b, von, dnu, std::move(mimo));
}
