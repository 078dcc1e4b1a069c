#include "restoration/presny/presne_prehodnotenie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <thread>

#include "restoration/model.h"
#include "restoration/presny/matice.h"

namespace {

// The restorer's margins are in 1/20 of a decade.
constexpr double kNatyNaKrok = 2.302585092994046 / 20;

}  // namespace

TKombinacia KombinaciaJazyka(std::string_view jazyk) {
    TKombinacia k;
    if (jazyk == "cs") {
        k.vaha = 0.9;
        k.prahKandidatov = 55;
    } else {
        k.vaha = 2.75;
        k.prahKandidatov = 52;
    }
    return k;
}

TPresnePrehodnotenie::TPresnePrehodnotenie(const TMaskovanyModel &model, TVlakna &vlakna,
                                           THodnotitel::TVolby volby)
    : hodnotitel_(model, vlakna, volby), sk_(KombinaciaJazyka("sk")), cs_(KombinaciaJazyka("cs")) {}

int TPresnePrehodnotenie::PrahKandidatov() const {
    return std::max(sk_.prahKandidatov, cs_.prahKandidatov);
}

void TPresnePrehodnotenie::Prehodnot(std::vector<TKusNaPrehodnotenie> &kusy) {
    struct TOdkaz {
        std::size_t kus, slovo;
    };
    std::vector<TOtazka> otazky;
    std::vector<TOdkaz> odkazy;
    for (std::size_t k = 0; k < kusy.size(); ++k) {
        const TKombinacia &komb = kusy[k].jazyk == "cs" ? cs_ : sk_;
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
    const auto skore = hodnotitel_.Skoruj(otazky);
    // Each piece's marks anew: the words weighed by the combined score, the others as the
    // restorer marked them.
    std::vector<std::vector<TNeisteSlovo>> znacky(kusy.size());
    std::vector<std::vector<bool>> prehodnotene(kusy.size());
    for (std::size_t k = 0; k < kusy.size(); ++k)
        prehodnotene[k].assign(kusy[k].neiste.size(), false);
    for (std::size_t i = 0; i < otazky.size(); ++i) {
        TKusNaPrehodnotenie &kus = kusy[odkazy[i].kus];
        const TKombinacia &komb = kus.jazyk == "cs" ? cs_ : sk_;
        TNeisteSlovo &n = kus.neiste[odkazy[i].slovo];
        prehodnotene[odkazy[i].kus][odkazy[i].slovo] = true;
        std::vector<double> body(otazky[i].formy.size());
        for (std::size_t f = 0; f < body.size(); ++f)
            body[f] = skore[i][f].logp - (f ? komb.vaha * n.rozdiel * kNatyNaKrok : 0.0);
        std::vector<std::size_t> poradie(body.size());
        std::iota(poradie.begin(), poradie.end(), 0);
        std::stable_sort(poradie.begin(), poradie.end(),
                         [&](std::size_t a, std::size_t b) { return body[a] > body[b]; });
        const std::u16string &vybrana = otazky[i].formy[poradie.front()];
        std::copy(vybrana.begin(), vybrana.end(), kus.text.begin() + n.zaciatok);
        const int rozdiel = int(std::lround((body[poradie[0]] - body[poradie[1]]) / kNatyNaKrok));
        if (rozdiel >= komb.prahNeistoty) continue;
        TNeisteSlovo z{n.zaciatok, n.dlzka, {}, rozdiel};
        for (std::size_t j = 1; j < poradie.size(); ++j)
            z.ine.push_back(otazky[i].formy[poradie[j]]);
        // The restorer's forms beyond those weighed follow, as it ordered them.
        for (std::size_t j = otazky[i].formy.size() - 1; j < n.ine.size(); ++j)
            z.ine.push_back(n.ine[j]);
        znacky[odkazy[i].kus].push_back(std::move(z));
    }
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

TPresnyModel::TPresnyModel(const std::string &priecinok, unsigned vlakien)
    : model((JednoVlaknoNaSucin(), priecinok)), vlakna(vlakien) {}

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
