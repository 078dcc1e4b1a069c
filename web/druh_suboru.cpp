#include "druh_suboru.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kZaciatok = 64 * 1024;

// Control characters that text holds: tab, LF, vertical tab, form feed, CR, Ctrl+Z (the end
// of an old DOS text) and Esc (terminal colours).
bool TextovyRiadiaci(unsigned char c) {
    return c == 9 || c == 10 || c == 11 || c == 12 || c == 13 || c == 26 || c == 27;
}

// The length of the valid UTF-8 sequence of two to four bytes at `i`, or 0.
std::size_t DlzkaSekvencie(std::string_view b, std::size_t i) {
    const auto c = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char p = c(i);
    std::size_t n;
    unsigned char od = 0x80, po = 0xBF;  // the second byte's range
    if (p >= 0xC2 && p <= 0xDF) {
        n = 2;
    } else if (p >= 0xE0 && p <= 0xEF) {
        n = 3;
        if (p == 0xE0) od = 0xA0;  // no overlong forms
        if (p == 0xED) po = 0x9F;  // no surrogates
    } else if (p >= 0xF0 && p <= 0xF4) {
        n = 4;
        if (p == 0xF0) od = 0x90;
        if (p == 0xF4) po = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + n > b.size() || c(i + 1) < od || c(i + 1) > po) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (c(i + k) < 0x80 || c(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

bool VyzeraBinarne(std::string_view bajty) {
    const std::string_view z = bajty.substr(0, std::min(bajty.size(), kZaciatok));
    std::size_t riadiacich = 0;
    for (const char ch : z) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) return true;
        if ((c < 0x20 && !TextovyRiadiaci(c)) || c == 0x7F) ++riadiacich;
    }
    return riadiacich * 32 > z.size();
}

bool VyzeraAkoPoskodeneUtf8(std::string_view bajty) {
    if (bajty.starts_with("\xEF\xBB\xBF")) return true;
    std::size_t sekvencii = 0, zlych = 0;
    for (std::size_t i = 0; i < bajty.size();) {
        if (static_cast<unsigned char>(bajty[i]) < 0x80) {
            ++i;
        } else if (const std::size_t n = DlzkaSekvencie(bajty, i)) {
            ++sekvencii;
            i += n;
        } else {
            ++zlych;
            ++i;
        }
    }
    return sekvencii > 0 && sekvencii >= 2 * zlych;
}
