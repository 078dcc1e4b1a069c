#include <oneapi/dnnl/dnnl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "restoration/presny/linearna.h"
#include "restoration/presny/matice.h"
#include "restoration/presny/vektory.h"

namespace {

// Weights are quantised to seven bits and inputs to eight, unsigned from their row's least
// value: a sum of two products then fits the sixteen bits that the int8 products of AVX2
// (without VNNI) add in, so that nothing saturates.
constexpr float kVah = 63.0f;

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
        // Each output's weights by their own scale (per row of W), symmetric; the columns of
        // the inputs that reach far beyond the others stay in float32 beside them (zeros among
        // the bytes).
        std::vector<float> riadok;
        for (int n = 0; n < von; ++n) {
            const float *r = BezVzdialenych(w + std::size_t(n) * dnu, riadok,
                                            wMimo_.data() + std::size_t(n) * mimo_.size());
            std::int8_t *q = &w_[std::size_t(n) * dnu];
            mierka_[n] = KvantujSymetricky(r, dnu, kVah, q);
            sucty_[n] = float(std::accumulate(q, q + dnu, 0));
        }
    }

    void Pouzi(const float *x, int riadkov, float *y) const override {
        JednoVlaknoNaSucin();
        thread_local std::vector<std::uint8_t> q;
        thread_local std::vector<float> riadok, xMimo;
        thread_local std::vector<TKvantovanie> k;
        thread_local std::vector<std::int32_t> c;
        const std::size_t dnu = Dnu(), von = Von(), m = mimo_.size();
        q.resize(std::size_t(riadkov) * dnu);
        k.resize(riadkov);
        xMimo.resize(std::size_t(riadkov) * m);
        c.resize(std::size_t(riadkov) * von);
        // The far columns go to the float32 product; in the bytes they count as zeros (which
        // meet zero weights), out of the row's range.
        for (int r = 0; r < riadkov; ++r)
            k[r] = Kvantuj(BezVzdialenych(x + r * dnu, riadok, xMimo.data() + r * m), int(dnu),
                           &q[r * dnu]);
        const std::int32_t nula = 0;
        if (dnnl_gemm_u8s8s32('N', 'T', 'F', riadkov, von, dnu, 1.0f, q.data(), dnu, 0, w_.data(),
                              dnu, 0, 0.0f, c.data(), von, &nula) != dnnl_success)
            throw std::runtime_error("dnnl_gemm_u8s8s32");
        // x = lo + s·q, so x·w = s·(q·w) + lo·Σw; then the far columns in float32.
        for (int r = 0; r < riadkov; ++r)
            Dekvantuj(&c[r * von], int(von), k[r], sucty_.data(), mierka_.data(), b_, &y[r * von]);
        if (m)
            NasobBT(riadkov, int(von), int(m), 1.0f, xMimo.data(), int(m), wMimo_.data(), int(m), y,
                    int(von), true);
    }

    void Vahy(int n, float *w) const override {
        const std::size_t dnu = Dnu(), m = mimo_.size();
        const std::int8_t *q = &w_[n * dnu];
        for (std::size_t k = 0; k < dnu; ++k) w[k] = float(q[k]) * mierka_[n];
        for (std::size_t j = 0; j < m; ++j) w[mimo_[j]] = wMimo_[n * m + j];
    }

private:
    // Row `r` with its far columns as zeros (a copy in `kopia`, when there are any), their
    // values into `vzdialene`.
    const float *BezVzdialenych(const float *r, std::vector<float> &kopia, float *vzdialene) const {
        if (mimo_.empty()) return r;
        kopia.assign(r, r + Dnu());
        for (std::size_t j = 0; j < mimo_.size(); ++j) {
            vzdialene[j] = r[mimo_[j]];
            kopia[mimo_[j]] = 0;
        }
        return kopia.data();
    }

    std::vector<std::int8_t> w_;
    std::vector<float> mierka_;
    std::vector<float> sucty_;  // of each row's quantised weights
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
