#include "restoration/presny/vektory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Rows of lengths that leave a tail past the vector width, of zeros, of one sign, of both.
std::vector<std::vector<float>> Riadky() {
    std::vector<float> zmiesany(19), kladny(11), nuly(9, 0.0f);
    for (std::size_t i = 0; i < zmiesany.size(); ++i) zmiesany[i] = std::sin(float(i) * 1.7f) * 3;
    for (std::size_t i = 0; i < kladny.size(); ++i) kladny[i] = 0.25f * float(i * i);
    return {zmiesany, kladny, nuly};
}

// Each byte is the row's value on the scale from its least value, rounded to nearest, also
// in the lanes of the vector loop and in its tail; and the products come back in float32.
TEST(Vektory, KvantovanieRiadkovPoBajtoch) {
    for (const auto &x : Riadky()) {
        SCOPED_TRACE(x.size());
        const int n = int(x.size());
        std::vector<std::uint8_t> q(n);
        const TKvantovanie k = Kvantuj(x.data(), n, q.data());
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(k.nula + k.mierka * q[i], x[i], k.mierka / 2 + 1e-6f) << i;
            EXPECT_EQ(q[i], std::lrint((x[i] - k.nula) * (1.0f / k.mierka))) << i;
        }
        std::vector<std::int8_t> s(n);
        const float m = KvantujSymetricky(x.data(), n, 63.0f, s.data());
        for (int i = 0; i < n; ++i) EXPECT_EQ(s[i], std::lrint(x[i] * (1.0f / m))) << i;

        // One row of bytes against rows of weights: c = q·w, so y = (c·s + lo·Σw)·m + b.
        std::vector<std::int32_t> c(n);
        std::vector<float> sucty(n), mierky(n), b(n), y(n);
        for (int j = 0; j < n; ++j) {
            c[j] = j * 37 - 200;
            sucty[j] = float(j - 4);
            mierky[j] = 0.01f * float(j + 1);
            b[j] = float(j) / 8;
        }
        Dekvantuj(c.data(), n, k, sucty.data(), mierky.data(), b.data(), y.data());
        for (int j = 0; j < n; ++j)
            EXPECT_NEAR(y[j], (float(c[j]) * k.mierka + k.nula * sucty[j]) * mierky[j] + b[j],
                        1e-4f)
                << j;
    }
}

}  // namespace
