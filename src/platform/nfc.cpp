#include "platform/nfc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace {

// Characters that form C leaves as they are and that compose with nothing before them.
bool Nemenny(char32_t c) {
    return c < 0x0300 || (c >= 0x2002 && c <= 0x20BF);
}

const icu::Normalizer2 &Nfc() {
    static const icu::Normalizer2 *n = [] {
        UErrorCode chyba = U_ZERO_ERROR;
        const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(chyba);
        // ICU's own data: missing only in a broken installation.
        if (U_FAILURE(chyba)) std::abort();
        return nfc;
    }();
    return *n;
}

// Whether UTF-8 bytes hold a character that is not Nemenny: a lead byte from 0xCC up, other
// than the E2 of U+2002..U+20BF (E2 80 82..E2 82 BF). One pass without branches, which the
// compiler turns into vector code; the last two bytes, which start no E2 sequence, count as
// they are.
bool MozeSaZmenit(std::string_view t) {
    const auto *p = reinterpret_cast<const unsigned char *>(t.data());
    const std::size_t n = t.size();
    if (n < 3) return std::any_of(p, p + n, [](unsigned char b) { return b >= 0xCC; });
    unsigned char ine = 0;
    for (std::size_t i = 0; i + 2 < n; ++i) {
        const unsigned char x = p[i], y = p[i + 1], z = p[i + 2];
        const unsigned char nemenny = ((y == 0x80) & (z >= 0x82)) | (y == 0x81) | (y == 0x82);
        ine |= static_cast<unsigned char>((x >= 0xCC) & ((x != 0xE2) | (nemenny ^ 1)));
    }
    return ine || p[n - 2] >= 0xCC || p[n - 1] >= 0xCC;
}

std::string ZlozUtf8(std::string_view t) {
    std::string v;
    icu::StringByteSink<std::string> ciel(&v, static_cast<int32_t>(t.size()));
    UErrorCode chyba = U_ZERO_ERROR;
    Nfc().normalizeUTF8(0, icu::StringPiece(t.data(), static_cast<int32_t>(t.size())), ciel,
                        nullptr, chyba);
    return U_SUCCESS(chyba) ? v : std::string(t);
}

// Where the first character at or after `i` starts that nothing before it composes with;
// t.size() when there is none.
std::size_t PrvaHranica(std::string_view t, std::size_t i) {
    const auto *p = reinterpret_cast<const uint8_t *>(t.data());
    const auto n = static_cast<int32_t>(t.size());
    auto j = static_cast<int32_t>(i);
    while (j < n) {
        const int32_t zaciatok = j;
        UChar32 c;
        U8_NEXT(p, j, n, c);
        if (c < 0 || Nemenny(static_cast<char32_t>(c)) || Nfc().hasBoundaryBefore(c))
            return static_cast<std::size_t>(zaciatok);
    }
    return t.size();
}

// The same, searched back from the end: the start of the last such character, or t.size().
std::size_t PoslednaHranica(std::string_view t) {
    const auto *p = reinterpret_cast<const uint8_t *>(t.data());
    auto j = static_cast<int32_t>(t.size());
    while (j > 0) {
        UChar32 c;
        U8_PREV(p, 0, j, c);
        if (c < 0 || Nemenny(static_cast<char32_t>(c)) || Nfc().hasBoundaryBefore(c))
            return static_cast<std::size_t>(j);
    }
    return t.size();
}

}  // namespace

void ZlozNfc(std::u16string &text) {
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return Nemenny(c); })) return;
    const icu::UnicodeString povodny(false, text.data(), static_cast<int32_t>(text.size()));
    UErrorCode chyba = U_ZERO_ERROR;
    const icu::Normalizer2 &nfc = Nfc();
    if (nfc.spanQuickCheckYes(povodny, chyba) == povodny.length() || U_FAILURE(chyba)) return;
    const icu::UnicodeString zlozeny = nfc.normalize(povodny, chyba);
    if (U_FAILURE(chyba)) return;
    text.assign(reinterpret_cast<const char16_t *>(zlozeny.getBuffer()),
                static_cast<std::size_t>(zlozeny.length()));
}

std::array<std::string_view, 2> TZlozenieUtf8::Zloz(std::string_view kus) {
    // The waiting bytes go on up to the piece's first boundary, the piece's own part up to
    // its last one.
    const std::size_t prva = PrvaHranica(kus, 0);
    if (prva == kus.size()) {
        cakajuce_.append(kus);
        return {};
    }
    const std::size_t posledna = std::max(prva, PoslednaHranica(kus));
    cakajuce_.append(kus.substr(0, prva));
    spoj_ = MozeSaZmenit(cakajuce_) ? ZlozUtf8(cakajuce_) : cakajuce_;
    std::string_view stred = kus.substr(prva, posledna - prva);
    if (MozeSaZmenit(stred)) {
        stred_ = ZlozUtf8(stred);
        stred = stred_;
    }
    cakajuce_.assign(kus.substr(posledna));
    return {spoj_, stred};
}

std::string_view TZlozenieUtf8::Dokonci() {
    spoj_ = MozeSaZmenit(cakajuce_) ? ZlozUtf8(cakajuce_) : cakajuce_;
    cakajuce_.clear();
    return spoj_;
}
