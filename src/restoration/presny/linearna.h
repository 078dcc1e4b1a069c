#pragma once

#include <memory>
#include <vector>

// A linear layer y = x · Wᵀ + b of the encoder, W of `von` rows of `dnu` weights, over
// `riadkov` rows of x at once. Behind it the weights may be float32 as the model hub gives
// them, or a prepared copy in fewer bits.
class TLinearna {
public:
    TLinearna(int von, int dnu) : von_(von), dnu_(dnu) {}
    virtual ~TLinearna() = default;
    // x: riadkov × dnu, y: riadkov × von, both row-major and dense.
    virtual void Pouzi(const float *x, int riadkov, float *y) const = 0;
    // The `dnu` weights of output `n` as the layer multiplies by them, into `w`.
    virtual void Vahy(int n, float *w) const = 0;
    int Von() const { return von_; }
    int Dnu() const { return dnu_; }

private:
    int von_, dnu_;
};

// Over the float32 weights `w` (von × dnu) and `b` (von), which must outlive it.
std::unique_ptr<TLinearna> LinearnaFloat32(const float *w, const float *b, int von, int dnu);
// Over a copy of `w` quantised to int8, each row by its own scale; the inputs are quantised
// as they come, each row by its own scale, but for the input columns `mimo` (those whose
// values reach far beyond the others'), which are multiplied in float32. `b` must outlive it.
std::unique_ptr<TLinearna> LinearnaInt8(const float *w, const float *b, int von, int dnu,
                                        std::vector<int> mimo = {});
