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
    // Learned by bench/presny/kaskada.py on the sample of training text that the restoring
    // models left out (bench/run precise), over the int8 model with the cut head. Every word
    // under a margin of 40 (those that the restorer doubts) is weighed with its forms' tokens
    // masked at once, and weighed again with each token masked in turn where that first
    // combination's lead stays under the cut-off, chosen by cross-validation as the smallest
    // within 0.05 points of the best: two fifths of the Czech words. Slovak stops at a quarter
    // of a nat (3 % of its words): the chosen 0.75 gained 0.01 more and took one thread
    // under 300 words a second. Twelve tokens of context on each side restore as well as
    // twenty-four with a fifth fewer.
    TKombinacia k;
    k.prahKandidatov = 40;
    k.hodnotenie = {TMaskovanie::Spolocne, 12, true};
    k.hodnotenie2 = {TMaskovanie::PoJednom, 12, true};
    if (jazyk == "cs") {
        const double v[] = {0.163, 0.292, 0.166, 0.468, -1.923, 0.397};
        const double v2[] = {0.272, 0.096, -1.033, 0.379, -1.255, 0.313};
        std::copy(std::begin(v), std::end(v), k.vahy);
        std::copy(std::begin(v2), std::end(v2), k.vahy2);
        k.prahKaskady = 1.5;
        k.prahNeistoty = 3.93;
    } else {
        const double v[] = {0.147, 0.186, 0.423, 0.711, -2.176, 0.406};
        const double v2[] = {0.199, 0.092, -0.665, 0.627, -1.300, 0.324};
        std::copy(std::begin(v), std::end(v), k.vahy);
        std::copy(std::begin(v2), std::end(v2), k.vahy2);
        k.prahKaskady = 0.25;
        k.prahNeistoty = 10.30;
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

// Each form's score against the restored one (formy[0], 0) by `vahy`, from the model's
// scores and the restorer's margin `rozdiel` (1/20 decade).
std::vector<double> Body(const std::vector<std::u16string> &formy, int rozdiel,
                         const std::vector<TSkoreFormy> &skore, const double (&vahy)[6]) {
    const TSkoreFormy &r = skore[0];
    const double nr = std::max(1, r.tokenov);
    const double ar = double(Diakritik(formy[0]));
    std::vector<double> body(formy.size(), 0.0);
    for (std::size_t f = 1; f < formy.size(); ++f) {
        const TSkoreFormy &c = skore[f];
        const double nc = std::max(1, c.tokenov);
        const double x[] = {
            c.logp - r.logp,        c.logp / nc - r.logp / nr, nc - nr,
            -rozdiel * kNatyNaKrok, f == 2 ? 1.0 : 0.0,        double(Diakritik(formy[f])) - ar};
        for (int j = 0; j < 6; ++j) body[f] += vahy[j] * x[j];
    }
    return body;
}

// How far the best score leads the next.
double Naskok(std::vector<double> body) {
    std::partial_sort(body.begin(), body.begin() + 2, body.end(), std::greater<>());
    return body[0] - body[1];
}

}  // namespace

TPresnePrehodnotenie::TPresnePrehodnotenie(const TMaskovanyModel &model, TVlakna &vlakna,
                                           const TKombinacia &sk, const TKombinacia &cs)
    : sk_{sk, {model, vlakna, sk.hodnotenie}, {model, vlakna, sk.hodnotenie2}},
      cs_{cs, {model, vlakna, cs.hodnotenie}, {model, vlakna, cs.hodnotenie2}} {}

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
    const auto neiste = [&](std::size_t i) -> const TNeisteSlovo & {
        return kusy[odkazy[i].kus].neiste[odkazy[i].slovo];
    };
    const auto skore = jazyk.hodnotitel.Skoruj(otazky);
    std::vector<std::vector<double>> body(otazky.size());
    for (std::size_t i = 0; i < otazky.size(); ++i)
        body[i] = Body(otazky[i].formy, neiste(i).rozdiel, skore[i], komb.vahy);
    // The close calls weighed again the second way, which decides them.
    std::vector<std::size_t> znova;
    std::vector<TOtazka> otazky2;
    for (std::size_t i = 0; i < otazky.size() && komb.prahKaskady > 0; ++i)
        if (Naskok(body[i]) < komb.prahKaskady) {
            znova.push_back(i);
            otazky2.push_back(otazky[i]);
        }
    if (!otazky2.empty()) {
        const auto skore2 = jazyk.hodnotitel2.Skoruj(otazky2);
        for (std::size_t j = 0; j < znova.size(); ++j) {
            const std::size_t i = znova[j];
            body[i] = Body(otazky[i].formy, neiste(i).rozdiel, skore2[j], komb.vahy2);
        }
    }
    for (std::size_t i = 0; i < otazky.size(); ++i) {
        TKusNaPrehodnotenie &kus = kusy[odkazy[i].kus];
        const TNeisteSlovo &n = neiste(i);
        prehodnotene[odkazy[i].kus][odkazy[i].slovo] = true;
        const auto &formy = otazky[i].formy;
        const std::vector<double> &b = body[i];
        std::vector<std::size_t> poradie(b.size());
        std::iota(poradie.begin(), poradie.end(), 0);
        std::stable_sort(poradie.begin(), poradie.end(),
                         [&](std::size_t x, std::size_t y) { return b[x] > b[y]; });
        const std::u16string &vybrana = formy[poradie.front()];
        std::copy(vybrana.begin(), vybrana.end(), kus.text.begin() + n.zaciatok);
        const double rozdiel = b[poradie[0]] - b[poradie[1]];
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
