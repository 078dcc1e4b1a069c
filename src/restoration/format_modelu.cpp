/*
 * Hashes a buffer in one pass, then folds the lanes and the length into one number.
 */
#include "restoration/format_modelu.h"

#include <cstring>

namespace format_modelu {

std::uint64_t KontrolnySucet(const unsigned char *data, std::size_t velkost) {
    constexpr std::uint64_t kPrvocislo = 0x100000001b3ULL;
    std::uint64_t h[4] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL, 0x9ce484222325cbf2ULL,
                          0x2325cbf29ce48422ULL};
    auto Slovo = [&](std::size_t i) {
        std::uint64_t w = 0;
        // A short last word keeps zeros in its unread bytes.
        const std::size_t n = velkost - i < 8 ? velkost - i : 8;
        std::memcpy(&w, data + i, n);
        // The checksum field itself counts as zero.
        if (i == kPoziciaSuctu) w = 0;
        return w;
    };
    std::size_t i = 0;
    for (; i + 32 <= velkost; i += 32)
        for (int l = 0; l < 4; ++l) h[l] = (h[l] ^ Slovo(i + 8 * l)) * kPrvocislo;
    // At most four words remain, so l stays below 4: of 44 bytes, offset 32 goes to lane 0, the
    // last 4 bytes to lane 1.
    for (int l = 0; i < velkost; i += 8, ++l) h[l] = (h[l] ^ Slovo(i)) * kPrvocislo;
    // Starting from the size makes trailing zero bytes count despite the padding.
    std::uint64_t v = velkost;
    for (std::uint64_t x : h) v = (v ^ x ^ (x >> 29)) * kPrvocislo;
    return v;
}

}  // namespace format_modelu
