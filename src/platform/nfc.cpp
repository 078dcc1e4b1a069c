#include "platform/nfc.h"

#include <algorithm>
#include <cstdlib>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace {

// Every character below U+0300 is in form C and composes with nothing before it.
constexpr char16_t kPrvyMozny = 0x0300;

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

}  // namespace

void ZlozNfc(std::u16string &text) {
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < kPrvyMozny; })) return;
    const icu::UnicodeString povodny(false, text.data(), static_cast<int32_t>(text.size()));
    UErrorCode chyba = U_ZERO_ERROR;
    const icu::Normalizer2 &nfc = Nfc();
    if (nfc.spanQuickCheckYes(povodny, chyba) == povodny.length() || U_FAILURE(chyba)) return;
    const icu::UnicodeString zlozeny = nfc.normalize(povodny, chyba);
    if (U_FAILURE(chyba)) return;
    text.assign(reinterpret_cast<const char16_t *>(zlozeny.getBuffer()),
                static_cast<std::size_t>(zlozeny.length()));
}
