#pragma once

// The windows were designed at 120 dots per inch; Qt's logical pixel is 1/96 inch.
constexpr int Mierka(int px) {
    return (px * 4 + 2) / 5;
}
