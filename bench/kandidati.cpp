// The restorer's candidates on held-out text, for experiments outside the program (a
// masked language model re-ranking the doubtful words, bench/mlm/): each line is stripped
// and restored as lexadra-bench-doplnanie does, with every weighed word reported.
//   lexadra-bench-kandidati MODEL FILE...   (UTF-8 files, one segment a line)
// Writes JSON Lines to standard output, one object per line of text that holds a word:
//   {"file": F, "line": N, "restored": TEXT,
//    "words": [[POS, ORIGINAL, RESTORED, MARGIN, [OTHER FORMS...]], ...]}
// with every alphabetic word of the line, counted as the benchmark counts them. POS is the
// word's start in code points, N counts from 1, MARGIN is the margin to the next form in
// 1/20 of a decade of probability, -1 for a word that had only one form to weigh; the other
// forms come most likely first. Lines that are not valid UTF-8 are left out, as there.
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "conversion/konvertuj_riadok.h"
#include "platform/utf8.h"
#include "restoration/doplnovac.h"
#include "restoration/pismena.h"

namespace {

void PridajJson(std::string &von, std::string_view utf8) {
    von += '"';
    for (const char c : utf8) {
        switch (c) {
            case '"': von += "\\\""; break;
            case '\\': von += "\\\\"; break;
            case '\n': von += "\\n"; break;
            case '\r': von += "\\r"; break;
            case '\t': von += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", c);
                    von += u;
                } else {
                    von += c;
                }
        }
    }
    von += '"';
}

void PridajJson(std::string &von, std::u16string_view text) {
    std::string s;
    KodujUtf8(text, s);
    PridajJson(von, std::string_view(s));
}

void Vypis(const std::shared_ptr<const TModel> &model, const std::string &cesta) {
    TDoplnovac d(model, INT_MAX);
    std::ifstream in(cesta);
    std::string riadok, von;
    std::vector<TNeisteSlovo> neiste;
    long cislo = 0;
    while (std::getline(in, riadok)) {
        ++cislo;
        std::u16string povodny;
        if (!DekodujUtf8(riadok, povodny)) continue;
        std::u16string r = KonvertujRiadok(povodny, 1);
        d.ZacniText();
        d.Dopln(r, &neiste);
        std::map<std::size_t, const TNeisteSlovo *> podla;
        for (const TNeisteSlovo &n : neiste) podla[n.zaciatok] = &n;
        von.clear();
        von += "{\"file\": ";
        PridajJson(von, std::string_view(cesta));
        von += ", \"line\": " + std::to_string(cislo) + ", \"restored\": ";
        PridajJson(von, std::u16string_view(r));
        von += ", \"words\": [";
        bool slovo = false;
        // Code points before i: the second half of a surrogate pair adds none.
        std::size_t bodov = 0, i = 0;
        const auto Posun = [&](std::size_t k) {
            for (; i < k; ++i) bodov += (povodny[i] & 0xFC00) != 0xDC00;
        };
        for (std::size_t z = 0; z < povodny.size();) {
            if (DruhZnaku(povodny[z]) == TDruhZnaku::Iny) {
                ++z;
                continue;
            }
            std::size_t k = z;
            while (k < povodny.size() && DruhZnaku(povodny[k]) != TDruhZnaku::Iny) ++k;
            Posun(z);
            von += slovo ? ", [" : "[";
            slovo = true;
            von += std::to_string(bodov) + ", ";
            PridajJson(von, std::u16string_view(povodny).substr(z, k - z));
            von += ", ";
            PridajJson(von, std::u16string_view(r).substr(z, k - z));
            const auto n = podla.find(z);
            von += ", " + std::to_string(n != podla.end() ? n->second->rozdiel : -1) + ", [";
            if (n != podla.end())
                for (std::size_t j = 0; j < n->second->ine.size(); ++j) {
                    if (j) von += ", ";
                    PridajJson(von, std::u16string_view(n->second->ine[j]));
                }
            von += "]]";
            z = k;
        }
        if (!slovo) continue;
        von += "]}\n";
        std::fwrite(von.data(), 1, von.size(), stdout);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fputs("Použitie: lexadra-bench-kandidati MODEL SÚBOR...\n", stderr);
        return 2;
    }
    std::shared_ptr<const TModel> model;
    try {
        model = TModel::Otvor(argv[1]);
    } catch (const EChybaModelu &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (int i = 2; i < argc; ++i) Vypis(model, argv[i]);
    return 0;
}
