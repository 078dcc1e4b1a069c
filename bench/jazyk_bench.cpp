// Automatic language on short paragraphs of held-out text: the text of one language, its
// diacritics stripped, is cut into paragraphs of a few words each, and each paragraph is
// restored alone in automatic mode.
//   lexadra-bench-jazyk SK_MODEL CS_MODEL LANGUAGE FILE...   (sk or cs; UTF-8, a segment a line)
// Prints a line "WORDS RIGHT ALL" per paragraph length: the paragraphs that got LANGUAGE, of
// all. With LEXADRA_BENCH_CHYBY=N in the environment, the first N wrong paragraphs of each
// length go to standard error, each word with its cost under each model (-1: not held,
// m: held only as a name or an abbreviation).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/konvertuj_riadok.h"
#include "platform/utf8.h"
#include "restoration/beh_doplnania.h"
#include "restoration/slova.h"

namespace {

constexpr std::size_t kDlzky[] = {4, 6, 8, 12};

class TZahod final : public TCielDoplnania {
public:
    void Cast(std::u16string_view, const std::vector<TNeisteSlovo> &) override {}
    void KoniecRiadku() override {}
};

std::string Utf8(std::u16string_view t) {
    std::string s;
    KodujUtf8(t, s);
    return s;
}

// Whether a blank-separated token of stripped text holds a word that restoring weighs.
bool JeSlovo(std::u16string_view token, TDelenieSlov &delenie, std::vector<TSlovo> &slova) {
    delenie.ZacniText();
    delenie.Rozdel(token, slova);
    for (const TSlovo &s : slova)
        if (s.druh != TDruhSlova::Cudzie) return true;
    return false;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 5) {
        std::fputs("Použitie: lexadra-bench-jazyk SK_MODEL CS_MODEL sk|cs SÚBOR...\n", stderr);
        return 2;
    }
    TModely modely;
    try {
        modely.slovencina = TModel::Otvor(argv[1], "sk");
        modely.cestina = TModel::Otvor(argv[2], "cs");
    } catch (const EChybaModelu &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const std::string jazyk = argv[3];
    if (jazyk != "sk" && jazyk != "cs") {
        std::fputs("lexadra-bench-jazyk: the language is sk or cs\n", stderr);
        return 2;
    }
    const TJazyk vlastny = jazyk == "sk" ? TJazyk::Slovencina : TJazyk::Cestina;
    const char *chyby = std::getenv("LEXADRA_BENCH_CHYBY");
    const long vypisat = chyby ? std::atol(chyby) : 0;

    // The stripped text's tokens that hold a word, in order, each with the tokens without
    // one that follow it.
    std::vector<std::u16string> tokeny;
    TDelenieSlov delenie;
    std::vector<TSlovo> slova;
    for (int i = 4; i < argc; ++i) {
        std::ifstream in(argv[i]);
        std::string riadok;
        while (std::getline(in, riadok)) {
            std::u16string t;
            if (!DekodujUtf8(riadok, t)) continue;
            const std::u16string holy = KonvertujRiadok(t, 1);
            const std::u16string_view zvysok = holy;
            // Tokens without a word (numbers, dashes) go with the word before them.
            for (std::size_t od = 0; od <= zvysok.size();) {
                std::size_t po = zvysok.find_first_of(u" \t", od);
                if (po == std::u16string_view::npos) po = zvysok.size();
                const std::u16string_view kus = zvysok.substr(od, po - od);
                if (!kus.empty()) {
                    if (JeSlovo(kus, delenie, slova)) {
                        tokeny.emplace_back(kus);
                    } else if (!tokeny.empty()) {
                        tokeny.back() += u' ';
                        tokeny.back() += kus;
                    }
                }
                od = po + 1;
            }
        }
    }

    TZahod ciel;
    TDoplnovac sk(modely.slovencina), cs(modely.cestina);
    for (const std::size_t n : kDlzky) {
        long dobre = 0, vsetky = 0, vypisane = 0;
        for (std::size_t i = 0; i + n <= tokeny.size(); i += n) {
            std::u16string odsek = tokeny[i];
            for (std::size_t j = 1; j < n; ++j) odsek += u' ' + tokeny[i + j];
            TBehDoplnania beh(modely, TJazyk::Automaticky, ciel, false);
            beh.Spracuj(odsek);
            beh.Dokonci();
            const bool spravne = beh.JazykOdseku() == vlastny;
            ++vsetky, dobre += spravne;
            if (!spravne && vypisane < vypisat) {
                ++vypisane;
                std::fprintf(stderr, "%s %zu:", jazyk.c_str(), n);
                // What each word costs under each model.
                for (std::size_t j = 0; j < n; ++j) {
                    std::vector<TDoplnovac::TCenaSlova> a, b;
                    sk.CenaTextu(tokeny[i + j], &a);
                    cs.CenaTextu(tokeny[i + j], &b);
                    std::fprintf(stderr, " %s", Utf8(tokeny[i + j]).c_str());
                    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
                        std::fprintf(stderr, " (%d%s/%d%s)", a[k].cena, a[k].meno ? "m" : "",
                                     b[k].cena, b[k].meno ? "m" : "");
                }
                std::fputc('\n', stderr);
            }
        }
        std::printf("%zu %ld %ld\n", n, dobre, vsetky);
    }
    return 0;
}
