// Restoring diacritics measured on held-out text: each line is stripped, restored and
// compared word by word with the original.
//   lexadra-bench-doplnanie MODEL FILE...   (UTF-8 files, one segment a line)
// Prints, per file and for all of them: word accuracy on all alphabetic words, on words
// that need a diacritic, on words whose key has several forms, the rate of wrong changes
// to words that need none, the stripped-as-is baseline, the speed of the restorer alone;
// then the share of words that each margin threshold marks as doubtful and the share of
// the errors inside them, and the most frequent errors.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "conversion/konvertuj_riadok.h"
#include "platform/utf8.h"
#include "restoration/doplnovac.h"
#include "restoration/pismena.h"

namespace {

// Each threshold is counted on its own, so the rows of the margin table are cumulative: a word
// with margin 12 counts under 15 and under each larger threshold, but not under 5 or 10.
constexpr int kPrahy[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60};

// Holds raw counts and no percentages, so that the row for all files weighs each file by its words
// instead of averaging the files' rates. Each word falls in exactly one of potrebne and
// bezDiakritiky, which therefore add up to slov.
struct TStat {
    long slov = 0, dobre = 0, potrebne = 0, potrebneDobre = 0, viacznacne = 0, viacznacneDobre = 0,
         bezDiakritiky = 0, zleZmenene = 0, bajtov = 0, chybyBezTvaru = 0, nezname = 0,
         chybyNeznamych = 0, neznameZmenene = 0, chybyNeznamychZmenenych = 0;
    // Both arrays run parallel to kPrahy: index p belongs to the threshold kPrahy[p].
    long oznacene[std::size(kPrahy)] = {}, chybyOznacene[std::size(kPrahy)] = {};
    double sekund = 0;
    // A counter added to the struct must be added here too, or it stays zero in the totals that
    // main prints.
    void Pridaj(const TStat &s) {
        slov += s.slov, dobre += s.dobre, potrebne += s.potrebne, potrebneDobre += s.potrebneDobre;
        viacznacne += s.viacznacne, viacznacneDobre += s.viacznacneDobre;
        bezDiakritiky += s.bezDiakritiky, zleZmenene += s.zleZmenene, bajtov += s.bajtov;
        chybyBezTvaru += s.chybyBezTvaru, nezname += s.nezname;
        chybyNeznamych += s.chybyNeznamych, neznameZmenene += s.neznameZmenene;
        chybyNeznamychZmenenych += s.chybyNeznamychZmenenych;
        for (std::size_t i = 0; i < std::size(kPrahy); ++i)
            oznacene[i] += s.oznacene[i], chybyOznacene[i] += s.chybyOznacene[i];
        sekund += s.sekund;
    }
};

// Processor time of this thread: other processes on the machine do not count.
double Sekundy() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// An empty denominator gives 0, so a file without words or a run without errors prints a number
// and not NaN.
double Pct(long a, long b) {
    return b ? 100.0 * double(a) / double(b) : 0.0;
}

std::string Utf8(std::u16string_view t) {
    std::string s;
    KodujUtf8(t, s);
    return s;
}

// Words are matched by position, not by aligning the texts: the same offsets index the original,
// the stripped and the restored line, so stripping and restoring must both keep the number of
// UTF-16 units. The map chyby is shared by the calls and collects the errors of all files.
TStat Zmeraj(const std::shared_ptr<const TModel> &model, const std::string &cesta,
             std::map<std::pair<std::string, std::string>, long> &chyby) {
    TStat st;
    // The limit of INT_MAX makes the restorer report every word it weighed, with its margin; a
    // lower one would leave the larger thresholds of kPrahy short of words.
    TDoplnovac d(model, INT_MAX);
    std::ifstream in(cesta);
    std::string riadok;
    std::vector<TNeisteSlovo> neiste;
    std::vector<TTvar> tvary;
    while (std::getline(in, riadok)) {
        std::u16string povodny;
        // A line that does not decode is left out before anything is counted, its bytes included.
        if (!DekodujUtf8(riadok, povodny)) continue;
        st.bajtov += long(riadok.size()) + 1;
        std::u16string r = KonvertujRiadok(povodny, 1);
        // Dopln rewrites r in place, so the stripped text is kept here to tell later which words
        // it changed.
        const std::u16string holy = r;
        d.ZacniText();
        // The clock runs around Dopln alone; decoding, stripping and the comparison below stay out
        // of the speed.
        const double t0 = Sekundy();
        d.Dopln(r, &neiste);
        st.sekund += Sekundy() - t0;
        std::map<std::size_t, int> rozdiel;
        // The pointers lead into neiste, which the next Dopln call gets again, so this map must
        // not outlive the line.
        std::map<std::size_t, const TNeisteSlovo *> ine;
        for (const TNeisteSlovo &n : neiste) rozdiel[n.zaciatok] = n.rozdiel, ine[n.zaciatok] = &n;
        // The loop header has no step: a character outside words moves i by one, a word moves it
        // to its end.
        for (std::size_t i = 0; i < povodny.size();) {
            if (DruhZnaku(povodny[i]) == TDruhZnaku::Iny) {
                ++i;
                continue;
            }
            std::size_t j = i;
            bool diakritika = false;
            for (; j < povodny.size() && DruhZnaku(povodny[j]) != TDruhZnaku::Iny; ++j)
                diakritika |= KodDiakritiky(povodny[j]) != 0;
            const std::u16string_view o(povodny.data() + i, j - i), v(r.data() + i, j - i);
            const bool dobre = o == v;
            ++st.slov, st.dobre += dobre;
            // A word without a diacritic is its own stripped form, so a mismatch there means that
            // the restorer changed a word it should have left alone.
            if (diakritika)
                ++st.potrebne, st.potrebneDobre += dobre;
            else
                ++st.bezDiakritiky, st.zleZmenene += !dobre;
            // The vector tvary is reused from word to word, so its size is looked at only after a
            // successful lookup.
            const bool znamy = model->Najdi(KlucSlova(o), tvary);
            if (znamy && tvary.size() > 1) ++st.viacznacne, st.viacznacneDobre += dobre;
            if (!znamy) {
                ++st.nezname, st.chybyNeznamych += !dobre;
                // Changed by a rule of its suffix.
                if (v != std::u16string_view(holy).substr(i, j - i))
                    ++st.neznameZmenene, st.chybyNeznamychZmenenych += !dobre;
            }
            if (!dobre) {
                ++chyby[{Utf8(o), Utf8(v)}];
                // An error that no choice among the weighed forms could have mended.
                const auto f = ine.find(i);
                // The form that was chosen is already known to be wrong, so only the other forms
                // are searched. A word that the restorer did not report had no choice to make and
                // counts here too.
                st.chybyBezTvaru +=
                    f == ine.end() || std::find(f->second->ine.begin(), f->second->ine.end(), o) ==
                                          f->second->ine.end();
            }
            // A word without a report has no margin and is marked under no threshold, but its
            // error still counts in the total, so the share of errors inside may stay below 100 %
            // at every threshold.
            const auto n = rozdiel.find(i);
            for (std::size_t p = 0; p < std::size(kPrahy); ++p)
                if (n != rozdiel.end() && n->second < kPrahy[p])
                    ++st.oznacene[p], st.chybyOznacene[p] += !dobre;
            i = j;
        }
    }
    return st;
}

// The base column needs no separate run: stripped text is right exactly on the words without a
// diacritic. Speed is in millions of bytes per second, so 3,000,000 bytes in 0.5 s print as 6.0.
void Riadok(const std::string &meno, const TStat &s) {
    std::printf("| %-28s | %7ld | %6.2f | %6.2f | %6.2f | %6.2f | %6.2f | %6.1f |\n", meno.c_str(),
                s.slov, Pct(s.dobre, s.slov), Pct(s.potrebneDobre, s.potrebne),
                Pct(s.viacznacneDobre, s.viacznacne), Pct(s.zleZmenene, s.bezDiakritiky),
                Pct(s.bezDiakritiky, s.slov), s.sekund > 0 ? double(s.bajtov) / 1e6 / s.sekund : 0);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fputs("Použitie: lexadra-bench-doplnanie MODEL SÚBOR...\n", stderr);
        return 2;
    }
    // Loading is timed by the wall clock, unlike restoring, so waiting for the disk counts.
    const auto t0 = std::chrono::steady_clock::now();
    std::shared_ptr<const TModel> model;
    try {
        model = TModel::Otvor(argv[1]);
    } catch (const EChybaModelu &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double nacitanie =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("Model %s (%s): loaded in %.1f ms\n\n", argv[1],
                std::string(model->Jazyk()).c_str(), nacitanie);
    std::printf("| %-28s | %7s | %6s | %6s | %6s | %6s | %6s | %6s |\n", "held-out source", "words",
                "all %", "need %", "amb. %", "wrong%", "base %", "MB/s");
    std::printf(
        "|------------------------------|--------:|-------:|-------:|-------:|-------:|-------:|---"
        "----:|\n");
    TStat spolu;
    std::map<std::pair<std::string, std::string>, long> chyby;
    for (int i = 2; i < argc; ++i) {
        const TStat s = Zmeraj(model, argv[i], chyby);
        std::string meno = argv[i];
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
        // name; "data/sk.txt" is cut at 5 to "sk.txt".
        meno = meno.substr(meno.find_last_of('/') + 1);
        Riadok(meno, s);
        spolu.Pridaj(s);
    }
    Riadok("all held-out text", spolu);
    std::printf("\nErrors whose own form was not among the forms weighed: %ld of %ld (%.1f %%).\n",
                spolu.chybyBezTvaru, spolu.slov - spolu.dobre,
                Pct(spolu.chybyBezTvaru, spolu.slov - spolu.dobre));
    std::printf(
        "Words whose key the model does not hold: %.2f %% of the words, %.1f %% of the errors.\n",
        Pct(spolu.nezname, spolu.slov), Pct(spolu.chybyNeznamych, spolu.slov - spolu.dobre));
    std::printf(
        "  of them given accents by a suffix rule: %.2f %% of the words, %.1f %% of the errors.\n",
        Pct(spolu.neznameZmenene, spolu.slov),
        Pct(spolu.chybyNeznamychZmenenych, spolu.slov - spolu.dobre));
    std::printf(
        "\nall = all alphabetic words, need = words with a diacritic, amb. = words whose key has\n"
        "several forms, wrong = changed words that needed none, base = stripped text as is;\n"
        "MB/s = UTF-8 bytes per second of processor time through the restorer alone, doubtful\n"
        "words reported for every weighed word.\n\n");
    std::printf("| margin under | words marked %% | errors inside %% |\n|---:|---:|---:|\n");
    // The two columns have different bases: with 1000 words and 40 errors, a threshold that marks
    // 100 words holding 30 of the errors prints 10.00 and 75.0.
    const long chybSpolu = spolu.slov - spolu.dobre;
    for (std::size_t p = 0; p < std::size(kPrahy); ++p)
        std::printf("| %d%s | %.2f | %.1f |\n", kPrahy[p],
                    kPrahy[p] == TDoplnovac::kPrahNeistoty ? " (used)" : "",
                    Pct(spolu.oznacene[p], spolu.slov), Pct(spolu.chybyOznacene[p], chybSpolu));
    // Counts are stored negated so that the plain ascending sort puts the most frequent first: 7
    // and 3 become -7 and -3. Equal counts fall back to the order of the word pairs, which keeps
    // the list the same from run to run.
    std::vector<std::pair<long, std::pair<std::string, std::string>>> poradie;
    for (const auto &[k, n] : chyby) poradie.emplace_back(-n, k);
    std::sort(poradie.begin(), poradie.end());
    std::printf("\nMost frequent errors (expected -> restored, count):\n");
    for (std::size_t i = 0; i < poradie.size() && i < 10; ++i)
        std::printf("  %s -> %s  %ld\n", poradie[i].second.first.c_str(),
                    poradie[i].second.second.c_str(), -poradie[i].first);
    return 0;
}
