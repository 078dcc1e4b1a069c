// The precise mode measured on held-out text, as the program restores: each line is
// stripped, restored by the restorer and weighed again by the masked model, then compared
// word by word with the original.
//   lexadra-bench-presny-doplnanie PRESNY_DIR MODEL FILE... [--vlakna=N] [--int8|--float32]
//   [--hlava=cela|zrezana]
// Prints JSON on standard output: per file and in all, the alphabetic words, those right
// after the restorer and after the precise mode, the words marked doubtful and the errors
// among them; the wall and processor seconds of the precise mode's weighing (the
// restorer's own time aside), the peak memory and the seconds the model took to load.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cas_procesora.h"
#include "conversion/konvertuj_riadok.h"
#include "platform/utf8.h"
#include "restoration/doplnovac.h"
#include "restoration/pismena.h"
#include "restoration/presny/matice.h"
#include "restoration/presny/presne_prehodnotenie.h"

namespace {

double Teraz() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct TStat {
    long slov = 0, predtym = 0, potom = 0, oznacene = 0, chyby = 0, chybyOznacene = 0;
};

struct TRiadok {
    std::u16string povodny, restorovany;
};

// Compares the words of a batch and counts them into `st`.
void Porovnaj(const std::vector<TRiadok> &riadky, const std::vector<TKusNaPrehodnotenie> &kusy,
              TStat &st) {
    for (std::size_t k = 0; k < riadky.size(); ++k) {
        const std::u16string &o = riadky[k].povodny, &r = riadky[k].restorovany, &p = kusy[k].text;
        std::vector<bool> oznacene(o.size(), false);
        for (const TNeisteSlovo &n : kusy[k].neiste)
            if (n.zaciatok < o.size()) oznacene[n.zaciatok] = true;
        for (std::size_t i = 0; i < o.size();) {
            if (DruhZnaku(o[i]) == TDruhZnaku::Iny) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < o.size() && DruhZnaku(o[j]) != TDruhZnaku::Iny) ++j;
            const auto slovo = [&](const std::u16string &t) { return t.substr(i, j - i); };
            ++st.slov;
            st.predtym += slovo(r) == slovo(o);
            const bool dobre = slovo(p) == slovo(o);
            st.potom += dobre;
            st.oznacene += oznacene[i];
            st.chyby += !dobre;
            st.chybyOznacene += !dobre && oznacene[i];
            i = j;
        }
    }
}

nlohmann::json Json(const TStat &s) {
    return {{"words", s.slov},        {"right_before", s.predtym},
            {"right_after", s.potom}, {"marked", s.oznacene},
            {"errors", s.chyby},      {"errors_marked", s.chybyOznacene}};
}

}  // namespace

int main(int argc, char **argv) {
    unsigned vlakien = 1;
    TPresnost presnost = kPresnostProgramu;
    THlava hlava = kHlavaProgramu;
    std::vector<std::string> subory;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--vlakna=", 0) == 0)
            vlakien = unsigned(std::stoi(a.substr(9)));
        else if (a == "--int8")
            presnost = TPresnost::Int8;
        else if (a == "--float32")
            presnost = TPresnost::Float32;
        else if (a == "--hlava=cela")
            hlava = THlava::Cela;
        else if (a == "--hlava=zrezana")
            hlava = THlava::Zrezana;
        else
            subory.push_back(a);
    }
    if (argc < 4 || subory.empty()) {
        std::fprintf(stderr,
                     "použitie: %s PRESNY MODEL SÚBOR... [--vlakna=N] [--int8|--float32] "
                     "[--hlava=cela|zrezana]\n",
                     argv[0]);
        return 2;
    }
    JednoVlaknoNaSucin();
    const double t0 = Teraz();
    const TMaskovanyModel presny(argv[1], presnost, hlava);
    const double nacitanie = Teraz() - t0;
    TVlakna vlakna(vlakien);
    TPresnePrehodnotenie prehodnotenie(presny, vlakna);
    const auto model = TModel::Otvor(argv[2]);
    const std::string jazyk(model->Jazyk());
    TDoplnovac d(model, prehodnotenie.PrahKandidatov());
    nlohmann::json vysledok{{"load_seconds", nacitanie}, {"threads", vlakien}, {"files", {}}};
    TStat vsetko;
    double stena = 0, procesor = 0;
    for (const std::string &cesta : subory) {
        TStat st;
        std::ifstream in(cesta);
        std::string riadok;
        std::vector<TRiadok> riadky;
        std::vector<TKusNaPrehodnotenie> kusy;
        std::vector<TNeisteSlovo> neiste;
        std::size_t neistych = 0;
        const auto davka = [&] {
            const double s0 = Teraz(), p0 = CasProcesora();
            prehodnotenie.Prehodnot(kusy);
            stena += Teraz() - s0;
            procesor += CasProcesora() - p0;
            Porovnaj(riadky, kusy, st);
            riadky.clear();
            kusy.clear();
            neistych = 0;
        };
        while (std::getline(in, riadok)) {
            TRiadok r;
            if (!DekodujUtf8(riadok, r.povodny)) continue;
            r.restorovany = KonvertujRiadok(r.povodny, 1);
            d.ZacniText();
            d.Dopln(r.restorovany, &neiste);
            neistych += neiste.size();
            kusy.push_back({r.restorovany, neiste, jazyk});
            riadky.push_back(std::move(r));
            if (neistych >= TOdlozeneDoplnanie::kNeistychNaDavku) davka();
        }
        davka();
        vysledok["files"][cesta] = Json(st);
        vsetko.slov += st.slov, vsetko.predtym += st.predtym, vsetko.potom += st.potom;
        vsetko.oznacene += st.oznacene, vsetko.chyby += st.chyby;
        vsetko.chybyOznacene += st.chybyOznacene;
    }
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    vysledok["all"] = Json(vsetko);
    vysledok["wall_seconds"] = stena;
    vysledok["cpu_seconds"] = procesor;
    vysledok["peak_mb"] = double(r.ru_maxrss) / 1024;
    std::printf("%s\n", vysledok.dump(1).c_str());
}
