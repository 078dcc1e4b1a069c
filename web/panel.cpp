/*
 * Converts between text in which LF ends each row and a list of rows; with lfVRiadku set, an LF
 * inside a row travels as U+2028, so it isn't taken for a row end.
 */
#include "panel.h"

#include <algorithm>

namespace {

constexpr char16_t kOddelovacRiadkov = u'\u2028';

}  // namespace

TRiadky RiadkyPanela(std::u16string_view text, bool lfVRiadku) {
    TRiadky riadky;
    std::size_t poz = 0;
    while (poz < text.size()) {
        std::size_t lf = text.find(u'\n', poz);
        if (lf == std::u16string_view::npos) lf = text.size();
        std::u16string &r = riadky.emplace_back(text.substr(poz, lf - poz));
        if (lfVRiadku) std::replace(r.begin(), r.end(), kOddelovacRiadkov, u'\n');
        // "a\n\nb" gives "a", "", "b", but a final LF adds no empty row.
        poz = lf + 1;
    }
    return riadky;
}

std::u16string TextPanela(const TRiadky &riadky, bool lfVRiadku) {
    std::size_t dlzka = 0;
    for (const std::u16string &r : riadky) dlzka += r.size() + 1;
    std::u16string text;
    text.reserve(dlzka);
    for (const std::u16string &r : riadky) {
        // Replacing only from this offset spares the LFs that end earlier rows.
        const std::size_t od = text.size();
        text += r;
        if (lfVRiadku)
            std::replace(text.begin() + static_cast<std::ptrdiff_t>(od), text.end(), u'\n',
                         kOddelovacRiadkov);
        text += u'\n';
    }
    return text;
}
