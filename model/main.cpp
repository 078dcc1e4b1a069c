// lexadra-model: builds a language model for restoring diacritics from a spelling
// dictionary's word forms and running text, all of it UTF-8 with one item a line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "model/kompilator.h"
#include "platform/atomicky_zapis.h"
#include "platform/io_chyba.h"
#include "platform/utf8.h"

namespace {

constexpr const char *kPouzitie =
    "Použitie: lexadra-model --jazyk=sk|cs --slova=SÚBOR [--caste=SÚBOR] [--text=SÚBOR]... "
    "[--zdroje=SÚBOR] -o MODEL\n";

// Calls `f` with each line of the UTF-8 file; a line that is no valid UTF-8 is skipped.
template <class F>
bool CitajRiadky(const std::string &cesta, F f) {
    std::ifstream in(cesta, std::ios::binary);
    if (!in) return false;
    std::string riadok;
    std::u16string text;
    while (std::getline(in, riadok)) {
        if (!riadok.empty() && riadok.back() == '\r') riadok.pop_back();
        text.clear();
        if (DekodujUtf8(riadok, text)) f(text);
    }
    return true;
}

std::string Hodnota(const std::string &arg, const std::string &meno) {
    return arg.rfind(meno + "=", 0) == 0 ? arg.substr(meno.size() + 1) : std::string();
}

}  // namespace

int main(int argc, char **argv) {
    // A build broken off leaves no temporary model file behind.
    OdstranujDocasneNaSignaly();
    std::string jazyk, slova, caste, zdroje, vystup;
    std::vector<std::string> texty;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-o" && i + 1 < argc)
            vystup = argv[++i];
        else if (!Hodnota(a, "--jazyk").empty())
            jazyk = Hodnota(a, "--jazyk");
        else if (!Hodnota(a, "--slova").empty())
            slova = Hodnota(a, "--slova");
        else if (!Hodnota(a, "--caste").empty())
            caste = Hodnota(a, "--caste");
        else if (!Hodnota(a, "--zdroje").empty())
            zdroje = Hodnota(a, "--zdroje");
        else if (!Hodnota(a, "--text").empty())
            texty.push_back(Hodnota(a, "--text"));
        else {
            std::fputs(kPouzitie, stderr);
            return 2;
        }
    }
    if (jazyk.empty() || slova.empty() || vystup.empty()) {
        std::fputs(kPouzitie, stderr);
        return 2;
    }
    TKompilator k(jazyk);
    auto Chyba = [](const std::string &cesta) {
        std::fprintf(stderr, "lexadra-model: %s: súbor sa nedá čítať.\n", cesta.c_str());
        return 1;
    };
    // A dictionary line is a form, optionally followed by a tab and the comma-separated
    // numbers of the dictionary entries that give it.
    std::vector<std::uint32_t> rodiny;
    const auto Slovo = [&](std::u16string_view s) {
        rodiny.clear();
        const std::size_t tab = s.find(u'\t');
        if (tab != std::u16string_view::npos) {
            std::uint32_t n = 0;
            bool cislo = false;
            for (char16_t c : s.substr(tab + 1)) {
                if (c >= u'0' && c <= u'9') {
                    n = n * 10 + std::uint32_t(c - u'0');
                    cislo = true;
                } else {
                    if (cislo) rodiny.push_back(n);
                    n = 0;
                    cislo = false;
                }
            }
            if (cislo) rodiny.push_back(n);
        }
        k.PridajSlovo(s.substr(0, tab), rodiny);
    };
    if (!CitajRiadky(slova, Slovo)) return Chyba(slova);
    if (!caste.empty() &&
        !CitajRiadky(caste, [&](std::u16string_view s) { k.PridajCasteSlovo(s); }))
        return Chyba(caste);
    for (const std::string &t : texty)
        if (!CitajRiadky(t, [&](std::u16string_view s) { k.PridajSegment(s); })) return Chyba(t);
    if (!zdroje.empty()) {
        std::ifstream in(zdroje, std::ios::binary);
        if (!in) return Chyba(zdroje);
        k.NastavZdroje(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    const std::vector<unsigned char> model = k.Vytvor();
    try {
        TAtomickyZapis z(vystup);
        z.Zapis({reinterpret_cast<const char *>(model.data()), model.size()});
        z.Dokonci();
    } catch (const EInOutError &e) {
        std::fprintf(stderr, "lexadra-model: %s: %s\n", vystup.c_str(), e.what());
        return 1;
    }
    return 0;
}
