// The precise mode's masked language model over the restorer's doubtful words, as
// bench/mlm/pll.py weighs them, for the same evaluation (bench/mlm/vyhodnot.py):
//   lexadra-bench-presny MODEL_DIR THRESHOLD CANDIDATES.jsonl OUT.jsonl
//       [--maskovanie=spolocne|pojednom|zlava] [--slova-naraz] [--int8] [--okno=TOKENS]
//       [--vlakna=N]
//       [--ine=K]
// CANDIDATES comes from lexadra-bench-kandidati. Every word whose margin is under THRESHOLD
// is weighed with its restored form and its next K forms (2), each in the restored line.
// Writes one object per weighed word, {"file", "line", "pos", "forms", "pll", "tokens"},
// and on standard error {"cpu_seconds", "wall_seconds", "words_of_text", "scored_words",
// "passes"}.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cas_procesora.h"
#include "platform/utf8.h"
#include "restoration/presny/hodnotitel.h"
#include "restoration/presny/matice.h"

namespace {

// UTF-16 index of code point `bod` of `text`.
std::size_t Index(const std::u16string &text, std::size_t bod) {
    std::size_t i = 0;
    // The loop stops just behind the characters it has counted off: in "dom a" a `bod` of 4 gives
    // index 4, and 0 gives 0 at once. A `bod` beyond the end gives text.size().
    for (; i < text.size() && bod > 0; ++i)
        if ((text[i] & 0xFC00) != 0xDC00 &&
            (i + 1 >= text.size() || (text[i + 1] & 0xFC00) != 0xDC00))
            --bod;
    return i;
}

std::u16string U16(const std::string &s) {
    std::u16string u;
    DekodujUtf8(s, u);
    return u;
}

std::string U8(std::u16string_view s) {
    std::string u;
    KodujUtf8(s, u);
    return u;
}

// One parsed input line. `text` holds its "restored" string decoded once, so every word of the
// line is located in the same UTF-16 text.
struct TRiadok {
    nlohmann::json o;
    std::u16string text;
};

}  // namespace

int main(int argc, char **argv) {
    if (argc < 5) {
        std::fprintf(stderr, "použitie: %s MODEL PRAH KANDIDATI.jsonl VYSTUP.jsonl [voľby]\n",
                     argv[0]);
        return 2;
    }
    THodnotitel::TVolby volby;
    unsigned vlakien = 1;
    std::size_t ine = 2;
    TPresnost presnost = TPresnost::Float32;
    THlava hlava = THlava::Cela;
    // Options start behind the four positional arguments. When one is repeated the last value
    // wins, and an unknown one ends the program before the model is loaded.
    for (int i = 5; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--maskovanie=pojednom")
            volby.maskovanie = TMaskovanie::PoJednom;
        else if (a == "--maskovanie=zlava")
            volby.maskovanie = TMaskovanie::ZlavaDoprava;
        else if (a == "--maskovanie=spolocne")
            volby.maskovanie = TMaskovanie::Spolocne;
        else if (a == "--slova-naraz")
            volby.slovaNaraz = true;
        else if (a == "--int8")
            presnost = TPresnost::Int8;
        else if (a == "--hlava=cela")
            hlava = THlava::Cela;
        else if (a == "--hlava=zrezana")
            hlava = THlava::Zrezana;
        else if (a.rfind("--okno=", 0) == 0)
            volby.okno = std::stoi(a.substr(7));
        else if (a.rfind("--vlakna=", 0) == 0)
            vlakien = unsigned(std::stoi(a.substr(9)));
        else if (a.rfind("--ine=", 0) == 0)
            ine = std::stoul(a.substr(6));
        else {
            std::fprintf(stderr, "neznáma voľba %s\n", a.c_str());
            return 2;
        }
    }
    const int prah = std::stoi(argv[2]);
    JednoVlaknoNaSucin();
    const TMaskovanyModel model(argv[1], presnost, hlava);
    TVlakna vlakna(vlakien);
    const THodnotitel hodnotitel(model, vlakna, volby);

    std::ifstream vstup(argv[3]);
    std::ofstream vystup(argv[4]);
    // Both clocks start once the model is loaded, so loading is left out of the reported times,
    // while reading, parsing and writing the lines are included.
    const double cpu0 = CasProcesora();
    const auto t0 = std::chrono::steady_clock::now();
    std::size_t slovTextu = 0, skorovanych = 0;
    std::string l;
    // Lines a batch at a time, so that the threads have enough passes to share.
    std::vector<TRiadok> davka;
    // Turns the lines in `davka` into questions, has them all scored in one call, writes the
    // results and empties the batch for the reading loop below.
    const auto spracuj = [&] {
        std::vector<TOtazka> otazky;
        // Runs parallel to `otazky`: entry i tells which line and position question i came from.
        // The pointers lead into `davka`, which must not grow or be cleared until the results are
        // written.
        std::vector<std::pair<const TRiadok *, std::size_t>> odkial;
        for (const TRiadok &r : davka) {
            for (const auto &w : r.o["words"]) {
                const int rozdiel = w[3].get<int>();
                // With a threshold of 5, margins 0 to 4 are weighed; 5 and above are skipped, and
                // so are negative margins. A word with no other form has nothing to be compared
                // with.
                if (rozdiel < 0 || rozdiel >= prah || w[4].empty()) continue;
                TOtazka q;
                q.riadok = r.text;
                q.zaciatok = Index(r.text, w[0].get<std::size_t>());
                // The restored form goes first, so index 0 of "forms", "pll" and "tokens" in the
                // output belongs to it.
                q.formy.push_back(U16(w[2].get<std::string>()));
                // Takes fewer than `ine` forms when the word has fewer; with --ine=0 only the
                // restored form is scored.
                for (std::size_t k = 0; k < ine && k < w[4].size(); ++k)
                    q.formy.push_back(U16(w[4][k].get<std::string>()));
                // The length to replace is that of the restored form, since that is what stands in
                // the line; the other forms may be longer or shorter.
                q.dlzka = q.formy.front().size();
                otazky.push_back(std::move(q));
                odkial.emplace_back(&r, w[0].get<std::size_t>());
            }
        }
        const auto skore = hodnotitel.Skoruj(otazky);
        for (std::size_t i = 0; i < otazky.size(); ++i) {
            nlohmann::json v;
            v["file"] = odkial[i].first->o["file"];
            v["line"] = odkial[i].first->o["line"];
            // The position is written as it came in, not as the UTF-16 index used for scoring, so
            // that it still matches the candidates file.
            v["pos"] = odkial[i].second;
            for (std::size_t f = 0; f < otazky[i].formy.size(); ++f) {
                // The first push_back turns the missing value into an array. The three arrays stay
                // parallel, one element per form.
                v["forms"].push_back(U8(otazky[i].formy[f]));
                v["pll"].push_back(skore[i][f].logp);
                v["tokens"].push_back(skore[i][f].tokenov);
            }
            vystup << v.dump() << '\n';
        }
        skorovanych += otazky.size();
        davka.clear();
    };
    while (std::getline(vstup, l)) {
        TRiadok r{nlohmann::json::parse(l), {}};
        r.text = U16(r.o["restored"].get<std::string>());
        // Counts every word of the line before the margin filter, whereas `skorovanych` counts
        // just the weighed ones.
        slovTextu += r.o["words"].size();
        davka.push_back(std::move(r));
        if (davka.size() >= 64) spracuj();
    }
    // Handles the rest below a full batch: 130 lines give two batches of 64 and this one of 2.
    spracuj();
    const nlohmann::json cas{
        {"cpu_seconds", CasProcesora() - cpu0},
        {"wall_seconds",
         std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()},
        {"words_of_text", slovTextu},
        {"scored_words", skorovanych},
        {"passes", hodnotitel.Statistika().priechodov},
        {"tokens", hodnotitel.Statistika().tokenov},
        {"positions_read", hodnotitel.Statistika().citanych}};
    std::cerr << cas.dump() << '\n';
}
