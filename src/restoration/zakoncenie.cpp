/*
 * Turns the last three letters of a word into one number, either from the written word or from a
 * key with accent changes laid over it. Both ways fill three symbols from the right and pack them
 * with Zloz.
 */
#include "restoration/zakoncenie.h"

#include <array>

#include "restoration/pismena.h"

namespace {

constexpr std::uint8_t kPrvyDiakriticky = 27;

// Reads the symbols as digits in base 47, the last letter lowest: {1, 2, 1} for "aba" gives (1 *
// 47 + 2) * 47 + 1 = 2304.
std::uint32_t Zloz(const std::array<std::uint8_t, 3> &s) {
    return (s[0] * kSymbolovZakoncenia + s[1]) * kSymbolovZakoncenia + s[2];
}

}  // namespace

std::uint32_t Zakoncenie(std::u16string_view slovo) {
    std::array<std::uint8_t, 3> s{};
    const std::size_t n = slovo.size() < 3 ? slovo.size() : 3;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = slovo[slovo.size() - n + i];
        const std::uint8_t kod = KodDiakritiky(c);
        const char kluc = KlucovePismeno(c);
        // The accent code is asked first; a character with neither code nor key letter becomes 0,
        // like the word's start.
        s[3 - n + i] = kod    ? static_cast<std::uint8_t>(kPrvyDiakriticky - 1 + kod)
                       : kluc ? static_cast<std::uint8_t>(kluc - 'a' + 1)
                              : 0;
    }
    return Zloz(s);
}

std::uint32_t ZakoncenieTvaru(std::string_view kluc, const std::uint8_t *zmeny,
                              std::size_t pocetZmien, bool odKonca) {
    std::array<std::uint8_t, 3> s{};
    const std::size_t n = kluc.size() < 3 ? kluc.size() : 3;
    for (std::size_t i = 0; i < n; ++i)
        s[3 - n + i] = static_cast<std::uint8_t>(kluc[kluc.size() - n + i] - 'a' + 1);
    for (std::size_t i = 0; i < pocetZmien; ++i) {
        const std::size_t z = zmeny[2 * i];
        // Also keeps the subtraction below from wrapping around.
        if (z >= kluc.size()) continue;
        // Distance from the last letter: in a key of four letters, position 3 from the front is 0
        // and lands in s[2].
        const std::size_t odzadu = odKonca ? z : kluc.size() - 1 - z;
        if (odzadu < n && zmeny[2 * i + 1] >= 1 && zmeny[2 * i + 1] <= 20)
            s[2 - odzadu] = static_cast<std::uint8_t>(kPrvyDiakriticky - 1 + zmeny[2 * i + 1]);
    }
    return Zloz(s);
}
