/*
 * Computes the layer straight from the caller's float32 arrays, holding only pointers to them.
 */
#include "restoration/presny/linearna.h"

#include <cstring>

#include "restoration/presny/matice.h"

namespace {

class TLinearnaFloat32 final : public TLinearna {
public:
    TLinearnaFloat32(const float *w, const float *b, int von, int dnu)
        : TLinearna(von, dnu), w_(w), b_(b) {}

    void Pouzi(const float *x, int riadkov, float *y) const override {
        // The biases go into y first because the product then adds to what y holds; after it, they
        // would overwrite the result.
        for (int r = 0; r < riadkov; ++r)
            std::memcpy(y + std::size_t(r) * Von(), b_, sizeof(float) * Von());
        NasobBT(riadkov, Von(), Dnu(), 1.0f, x, Dnu(), w_, Dnu(), y, Von(), true);
    }

    // Nothing is rescaled, so the row is the source's own.
    void Vahy(int n, float *w) const override {
        std::memcpy(w, w_ + std::size_t(n) * Dnu(), sizeof(float) * Dnu());
    }

private:
    const float *w_, *b_;
};

}  // namespace

std::unique_ptr<TLinearna> LinearnaFloat32(const float *w, const float *b, int von, int dnu) {
    return std::make_unique<TLinearnaFloat32>(w, b, von, dnu);
}
