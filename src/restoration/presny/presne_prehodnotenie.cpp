#include "restoration/presny/presne_prehodnotenie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <thread>

#include "conversion/konvertuj_riadok.h"
#include "restoration/model.h"
#include "restoration/presny/matice.h"

namespace {

// The restorer's margins are in 1/20 of a decade.
constexpr double kNatyNaKrok = 2.302585092994046 / 20;

}  // namespace

TKombinacia KombinaciaJazyka(std::string_view jazyk) {
    // Learned by bench/presny/kombinacia.py on the sample of training text that the restoring
    // models left out (bench/run precise), over the int8 model with the cut head. Slovak
    // gains as much from masking a form's tokens at once as from masking them in turn, at
    // half the cost; Czech needs them in turn. Twelve tokens of context on each side restore
    // as well as twenty-four, with a fifth fewer tokens. Weighing only the words under a
    // margin of 40 rather than all that the restorer doubts (52, 55) restores as well with
    // half (sk) or three fifths (cs) of the work, and marks a few errors fewer.
    TKombinacia k;
    k.prahKandidatov = 40;
    if (jazyk == "cs") {
        k.hodnotenie = {TMaskovanie::PoJednom, 12, true};
        const double v[] = {0.268, 0.106, -1.078, 0.375, -1.410, 0.314};
        std::copy(std::begin(v), std::end(v), k.vahy);
        k.prahNeistoty = 4.12;
    } else {
        k.hodnotenie = {TMaskovanie::Spolocne, 12, true};
        const double v[] = {0.119, 0.223, 0.145, 0.715, -0.969, 0.445};
        std::copy(std::begin(v), std::end(v), k.vahy);
        k.prahNeistoty = 10.46;
    }
    return k;
}

namespace {

std::size_t Diakritik(std::u16string_view slovo) {
    const std::u16string bez = KonvertujRiadok(slovo, 1);
    std::size_t n = 0;
    for (std::size_t i = 0; i < slovo.size() && i < bez.size(); ++i) n += slovo[i] != bez[i];
    return n;
}

}  // namespace

TPresnePrehodnotenie::TPresnePrehodnotenie(const TMaskovanyModel &model, TVlakna &vlakna,
                                           const TKombinacia &sk, const TKombinacia &cs)
    : sk_{sk, {model, vlakna, sk.hodnotenie}}, cs_{cs, {model, vlakna, cs.hodnotenie}} {}

int TPresnePrehodnotenie::PrahKandidatov() const {
    return std::max(sk_.kombinacia.prahKandidatov, cs_.kombinacia.prahKandidatov);
}

void TPresnePrehodnotenie::Prehodnot(std::vector<TKusNaPrehodnotenie> &kusy) {
    std::vector<std::vector<TNeisteSlovo>> znacky(kusy.size());
    std::vector<std::vector<bool>> prehodnotene(kusy.size());
    for (std::size_t k = 0; k < kusy.size(); ++k)
        prehodnotene[k].assign(kusy[k].neiste.size(), false);
    Prehodnot(kusy, sk_, "sk", znacky, prehodnotene);
    Prehodnot(kusy, cs_, "cs", znacky, prehodnotene);
    // The words not weighed again keep the restorer's marks.
    for (std::size_t k = 0; k < kusy.size(); ++k) {
        for (std::size_t s = 0; s < kusy[k].neiste.size(); ++s)
            if (!prehodnotene[k][s] && kusy[k].neiste[s].rozdiel < TDoplnovac::kPrahNeistoty)
                znacky[k].push_back(kusy[k].neiste[s]);
        std::sort(
            znacky[k].begin(), znacky[k].end(),
            [](const TNeisteSlovo &a, const TNeisteSlovo &b) { return a.zaciatok < b.zaciatok; });
        kusy[k].neiste = std::move(znacky[k]);
    }
}

void TPresnePrehodnotenie::Prehodnot(std::vector<TKusNaPrehodnotenie> &kusy, const TJazyk &jazyk,
                                     std::string_view kod,
                                     std::vector<std::vector<TNeisteSlovo>> &znacky,
                                     std::vector<std::vector<bool>> &prehodnotene) {
    const TKombinacia &komb = jazyk.kombinacia;
    struct TOdkaz {
        std::size_t kus, slovo;
    };
    std::vector<TOtazka> otazky;
    std::vector<TOdkaz> odkazy;
    for (std::size_t k = 0; k < kusy.size(); ++k) {
        if ((kusy[k].jazyk == "cs") != (kod == "cs")) continue;
        const std::u16string &text = kusy[k].text;
        for (std::size_t s = 0; s < kusy[k].neiste.size(); ++s) {
            const TNeisteSlovo &n = kusy[k].neiste[s];
            if (n.rozdiel >= komb.prahKandidatov || n.ine.empty() ||
                n.zaciatok + n.dlzka > text.size())
                continue;
            TOtazka o{text, n.zaciatok, n.dlzka, {text.substr(n.zaciatok, n.dlzka)}};
            for (std::size_t i = 0; i < n.ine.size() && i < komb.ine; ++i)
                if (n.ine[i].size() == n.dlzka) o.formy.push_back(n.ine[i]);
            if (o.formy.size() < 2) continue;
            otazky.push_back(std::move(o));
            odkazy.push_back({k, s});
        }
    }
    if (otazky.empty()) return;
    const auto skore = jazyk.hodnotitel.Skoruj(otazky);
    for (std::size_t i = 0; i < otazky.size(); ++i) {
        TKusNaPrehodnotenie &kus = kusy[odkazy[i].kus];
        const TNeisteSlovo &n = kus.neiste[odkazy[i].slovo];
        prehodnotene[odkazy[i].kus][odkazy[i].slovo] = true;
        const auto &formy = otazky[i].formy;
        const TSkoreFormy &r = skore[i][0];
        const double nr = std::max(1, r.tokenov);
        const double ar = double(Diakritik(formy[0]));
        std::vector<double> body(formy.size(), 0.0);
        for (std::size_t f = 1; f < formy.size(); ++f) {
            const TSkoreFormy &c = skore[i][f];
            const double nc = std::max(1, c.tokenov);
            const double x[] = {c.logp - r.logp,
                                c.logp / nc - r.logp / nr,
                                nc - nr,
                                -n.rozdiel * kNatyNaKrok,
                                f == 2 ? 1.0 : 0.0,
                                double(Diakritik(formy[f])) - ar};
            for (int j = 0; j < 6; ++j) body[f] += komb.vahy[j] * x[j];
        }
        std::vector<std::size_t> poradie(body.size());
        std::iota(poradie.begin(), poradie.end(), 0);
        std::stable_sort(poradie.begin(), poradie.end(),
                         [&](std::size_t a, std::size_t b) { return body[a] > body[b]; });
        const std::u16string &vybrana = formy[poradie.front()];
        std::copy(vybrana.begin(), vybrana.end(), kus.text.begin() + n.zaciatok);
        const double rozdiel = body[poradie[0]] - body[poradie[1]];
        if (rozdiel >= komb.prahNeistoty) continue;
        TNeisteSlovo z{n.zaciatok, n.dlzka, {}, int(std::lround(rozdiel / kNatyNaKrok))};
        for (std::size_t j = 1; j < poradie.size(); ++j) z.ine.push_back(formy[poradie[j]]);
        // The restorer's forms beyond those weighed follow, as it ordered them.
        for (std::size_t j = formy.size() - 1; j < n.ine.size(); ++j) z.ine.push_back(n.ine[j]);
        znacky[odkazy[i].kus].push_back(std::move(z));
    }
}

TPresnyModel::TPresnyModel(const std::string &priecinok, unsigned vlakien, TPresnost presnost,
                           THlava hlava)
    : priecinok(priecinok),
      model((JednoVlaknoNaSucin(), priecinok), presnost, hlava),
      vlakna(vlakien) {}

std::unique_ptr<TPresnyModel> OtvorPresnyModel(const std::optional<std::string> &priecinok) {
    const std::string p = priecinok ? *priecinok : PredvolenyPriecinokPresnehoModelu();
    std::error_code e;
    if (!std::filesystem::exists(p + "/config.json", e) &&
        !std::filesystem::exists(p + "/model.safetensors", e))
        throw EChybaModelu("presný model v " + p +
                           " nie je; stiahne ho príkaz lexadra-precise-model" +
                           (priecinok ? " " + p : std::string()));
    const unsigned vlakien = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    return std::make_unique<TPresnyModel>(p, vlakien);
}

std::string PredvolenyPriecinokPresnehoModelu() {
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    const char *data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::string(data) + "/lexadra/presny";
    const char *domov = std::getenv("HOME");
    return std::string(domov ? domov : ".") + "/.local/share/lexadra/presny";
}
