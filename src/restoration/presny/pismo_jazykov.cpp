/*
 * Accepts a tokenizer piece by consuming it from the front, one printable ASCII byte or one listed
 * UTF-8 character at a time, and gathers the ids whose pieces pass.
 */
#include "restoration/presny/pismo_jazykov.h"

#include <algorithm>
#include <string>

#include "restoration/presny/tokenizator.h"

namespace {

// Letters beyond ASCII, UTF-8, lower case and upper.
constexpr std::string_view kPismena[] = {
    "á",
    "ä",
    "č",
    "ď",
    "é",
    "ě",
    "í",
    "ĺ",
    "ľ",
    "ň",
    "ó",
    "ô",
    "ŕ",
    "ř",
    "š",
    "ť",
    "ú",
    "ů",
    "ý",
    "ž",
    "Á",
    "Ä",
    "Č",
    "Ď",
    "É",
    "Ě",
    "Í",
    "Ĺ",
    "Ľ",
    "Ň",
    "Ó",
    "Ô",
    "Ŕ",
    "Ř",
    "Š",
    "Ť",
    "Ú",
    "Ů",
    "Ý",
    "Ž",
    // The space mark and the typographic punctuation of both languages.
    "▁",
    "–",
    "—",
    "„",
    "“",
    "”",
    "‚",
    "‘",
    "’",
    "«",
    "»",
    "…",
};

bool Ascii(unsigned char c) {
    // Bytes of multi-byte characters are 0x80 or above, so they fail here and go to the table; a
    // plain space fails both.
    return c > ' ' && c < 0x7f;
}

}  // namespace

bool PismoJazykov(std::string_view kus) {
    while (!kus.empty()) {
        if (Ascii(static_cast<unsigned char>(kus.front()))) {
            kus.remove_prefix(1);
            continue;
        }
        // No UTF-8 character is a prefix of another, so the table's order is free: "▁čo" loses 3
        // bytes, then 2, then 1.
        const auto znak = std::find_if(std::begin(kPismena), std::end(kPismena),
                                       [&](std::string_view p) { return kus.starts_with(p); });
        if (znak == std::end(kPismena)) return false;
        kus.remove_prefix(znak->size());
    }
    // An empty piece also ends here, as accepted.
    return true;
}

std::vector<int> IdckaPismaJazykov(const TTokenizator &tokenizator) {
    std::vector<int> idcka;
    // Both bounds are left out.
    for (int id = TTokenizator::kNeznamy + 1; id < tokenizator.Maska(); ++id)
        if (PismoJazykov(tokenizator.Kus(id))) idcka.push_back(id);
    return idcka;
}
