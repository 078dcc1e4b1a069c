// lexadra-model: builds a language model for restoring diacritics from a spelling
// dictionary's word forms and running text, all of it UTF-8 with one item a line.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "model/kompilator.h"
#include "model/stavba.h"
#include "platform/atomicky_zapis.h"
#include "platform/io_chyba.h"
#include "platform/utf8.h"

namespace {

constexpr const char *kPouzitie =
    "Použitie: lexadra-model --jazyk=sk|cs --slova=SÚBOR [--caste=SÚBOR] [--frekvencie=SÚBOR] "
    "[--vaha-frekvencii=X] [--text=SÚBOR]... "
    "[--zdroje=SÚBOR] [--foldov=N] [--epoch=N] [--bitov=N] [--krok=X] [--krok-ceny=X] "
    "[--najmenej=N] [--okraj=X] [--skupiny=SKUPINA,...] [--ablacie=PREDPONA] -o MODEL\n";

// The feature groups of the scorer of context, by the names that --ablacie gives them.
constexpr std::pair<const char *, std::uint32_t> kSkupiny[] = {
    {"tvar", priznaky::kTvar},         {"slova", priznaky::kSlova},
    {"koncovky", priznaky::kKoncovky}, {"interpunkcia", priznaky::kInterpunkcia},
    {"velkost", priznaky::kVelkost},   {"par", priznaky::kPar},
    {"ceny", priznaky::kCeny},
};

bool Zapis(const std::string &cesta, const std::vector<unsigned char> &model) {
    try {
        TAtomickyZapis z(cesta);
        z.Zapis({reinterpret_cast<const char *>(model.data()), model.size()});
        z.Dokonci();
    } catch (const EInOutError &e) {
        std::fprintf(stderr, "lexadra-model: %s: %s\n", cesta.c_str(), e.what());
        return false;
    }
    return true;
}

// A list of group names, comma-separated, into their bits.
bool Skupiny(const std::string &text, std::uint32_t &skupiny) {
    if (text.empty()) return false;
    std::uint32_t s = 0;
    for (std::size_t od = 0; od <= text.size();) {
        const std::size_t po = std::min(text.find(',', od), text.size());
        const std::string meno = text.substr(od, po - od);
        const auto it = std::find_if(std::begin(kSkupiny), std::end(kSkupiny),
                                     [&](const auto &g) { return meno == g.first; });
        if (it == std::end(kSkupiny)) return false;
        s |= it->second;
        od = po + 1;
    }
    skupiny = s;
    return true;
}

// A number that is the whole text and not negative, into `x`; false, `x` as it was, for any
// other text.
template <class T>
bool Cislo(const std::string &text, T &x) {
    T v{};
    const char *koniec = text.data() + text.size();
    const auto [po, chyba] = std::from_chars(text.data(), koniec, v);
    if (text.empty() || chyba != std::errc() || po != koniec || v < 0) return false;
    x = v;
    return true;
}

// Calls `f` with each line of the UTF-8 file; a line that is no valid UTF-8 is skipped.
template <class F>
bool CitajRiadky(const std::string &cesta, F f) {
    std::ifstream in(cesta, std::ios::binary);
    if (!in) return false;
    std::string riadok;
    std::u16string text;
    while (std::getline(in, riadok)) {
        // Lines ending in CR LF would otherwise carry the CR into the last word.
        if (!riadok.empty() && riadok.back() == '\r') riadok.pop_back();
        text.clear();
        if (DekodujUtf8(riadok, text)) f(text);
    }
    return true;
}

// The value of `--name=value`, or "" both for another argument and for an empty value. That is why
// main treats "--text=" as unknown and prints the usage.
std::string Hodnota(const std::string &arg, const std::string &meno) {
    return arg.rfind(meno + "=", 0) == 0 ? arg.substr(meno.size() + 1) : std::string();
}

}  // namespace

int main(int argc, char **argv) {
    // A build broken off leaves no temporary model file behind.
    OdstranujDocasneNaSignaly();
    std::string jazyk, slova, caste, frekvencie, zdroje, vystup, ablacie;
    // Measured on held-out text: the list weighs as 0.3 times the running text.
    double vahaFrekvencii = 0.3;
    std::vector<std::string> texty;
    TNastavenieStavby stavba;
    int bitov = static_cast<int>(stavba.trening.bitov);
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
        else if (!Hodnota(a, "--frekvencie").empty())
            frekvencie = Hodnota(a, "--frekvencie");
        else if (!Hodnota(a, "--zdroje").empty())
            zdroje = Hodnota(a, "--zdroje");
        else if (!Hodnota(a, "--text").empty())
            texty.push_back(Hodnota(a, "--text"));
        else if (!Hodnota(a, "--ablacie").empty())
            ablacie = Hodnota(a, "--ablacie");
        else if (Cislo(Hodnota(a, "--foldov"), stavba.foldov) ||
                 Cislo(Hodnota(a, "--epoch"), stavba.trening.epoch) ||
                 Cislo(Hodnota(a, "--najmenej"), stavba.trening.najmenej) ||
                 (Cislo(Hodnota(a, "--bitov"), bitov) &&
                  bitov >= int(format_modelu::kNajmenejBitov) &&
                  bitov <= int(format_modelu::kNajviacBitov)) ||
                 Cislo(Hodnota(a, "--krok"), stavba.trening.krok) ||
                 Cislo(Hodnota(a, "--okraj"), stavba.trening.okraj) ||
                 Cislo(Hodnota(a, "--vaha-frekvencii"), vahaFrekvencii) ||
                 Cislo(Hodnota(a, "--krok-ceny"), stavba.trening.krokCeny) ||
                 Skupiny(Hodnota(a, "--skupiny"), stavba.trening.skupiny))
            continue;
        else {
            std::fputs(kPouzitie, stderr);
            return 2;
        }
    }
    if (jazyk.empty() || slova.empty() || vystup.empty()) {
        std::fputs(kPouzitie, stderr);
        return 2;
    }
    stavba.trening.bitov = static_cast<unsigned>(bitov);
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
    // A frequency line is a form, a tab and its share of all words.
    if (!frekvencie.empty() && !CitajRiadky(frekvencie, [&](std::u16string_view s) {
            const std::size_t tab = s.find(u'\t');
            if (tab == std::u16string_view::npos) return;
            std::string cislo;
            for (char16_t c : s.substr(tab + 1)) cislo.push_back(c < 0x80 ? char(c) : '?');
            double podiel = 0;
            if (Cislo(cislo, podiel)) k.PridajFrekvenciu(s.substr(0, tab), podiel);
        }))
        return Chyba(frekvencie);
    k.NastavVahuFrekvencii(vahaFrekvencii);
    std::vector<TZdrojTextu> zdrojeTextu;
    for (const std::string &t : texty) {
        zdrojeTextu.push_back({t, {}});
        auto &segmenty = zdrojeTextu.back().segmenty;
        if (!CitajRiadky(t, [&](std::u16string_view s) { segmenty.emplace_back(s); }))
            return Chyba(t);
    }
    if (!zdroje.empty()) {
        std::ifstream in(zdroje, std::ios::binary);
        if (!in) return Chyba(zdroje);
        k.NastavZdroje(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Each group that the scorer weighs left out, each that it does not added.
    const auto Ablacia = [&](std::uint32_t skupina) { return stavba.trening.skupiny ^ skupina; };
    const auto Nazov = [&](const auto &g) {
        return std::string(stavba.trening.skupiny & g.second ? "-bez-" : "-s-") + g.first;
    };
    if (!ablacie.empty()) {
        stavba.ablacie.push_back(0);
        for (const auto &g : kSkupiny) stavba.ablacie.push_back(Ablacia(g.second));
    }
    stavba.hlasenie = [&](const std::string &co) {
        std::fprintf(stderr, "lexadra-model: %s: %s\n", jazyk.c_str(), co.c_str());
    };
    const std::vector<std::vector<unsigned char>> modely =
        PostavModely(std::move(k), zdrojeTextu, stavba);
    if (!Zapis(vystup, modely[0])) return 1;
    if (!ablacie.empty()) {
        if (!Zapis(ablacie + "-bez-kontextu.model", modely[1])) return 1;
        for (std::size_t i = 0; i < std::size(kSkupiny); ++i)
            if (!Zapis(ablacie + Nazov(kSkupiny[i]) + ".model", modely[i + 2])) return 1;
    }
    return 0;
}
