#include "platform/poznamky_suboru.h"

namespace {

// "po 1 bajte", "po 7 bajtoch": the place of the Ctrl+Z.
std::string PoBajtoch(std::uint64_t n) {
    if (n == 0) return "hneď na začiatku";
    return "po " + std::to_string(n) + (n == 1 ? " bajte" : " bajtoch");
}

// "1 bajt za ním sa nezobrazuje", "3 bajty za ním sa nezobrazujú", "5 bajtov za ním sa
// nezobrazuje": the verb is plural after 2 to 4 only.
std::string Bajtov(std::uint64_t n, const char *jednotne, const char *mnozne) {
    const bool malo = n >= 2 && n <= 4;
    return std::to_string(n) +
           (n == 1 ? " bajt"
            : malo ? " bajty"
                   : " bajtov") +
           " za ním sa " + (malo ? mnozne : jednotne);
}

}  // namespace

std::string PoznamkaCtrlZ(const TPoznamkySuboru::TCtrlZ &z, const char *jednotne,
                          const char *mnozne) {
    return "text sa končí znakom Ctrl+Z " + PoBajtoch(z.poloha) + "; " +
           Bajtov(z.zaNim, jednotne, mnozne);
}

std::string TextPoznamok(const TPoznamkySuboru &p) {
    std::string text;
    if (p.ctrlZ) {
        text = PoznamkaCtrlZ(*p.ctrlZ, "nezobrazuje", "nezobrazujú") + ".";
        text[0] = 'T';
    }
    if (p.nulove) {
        if (!text.empty()) text += ' ';
        text += "Súbor obsahuje nulové bajty, asi to nie je text.";
    }
    return text;
}
