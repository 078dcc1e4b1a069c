#include "restoration/presny/maskovany_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "restoration/model.h"
#include "restoration/presny/linearna.h"
#include "restoration/presny/matice.h"
#include "restoration/presny/safetensors.h"
#include "restoration/presny/vektory.h"

namespace {

struct TNorma {
    const float *g = nullptr, *b = nullptr;
};

void Normuj(float *x, std::size_t riadkov, int n, const TNorma &nm, float eps) {
    ::Normuj(x, riadkov, n, nm.g, nm.b, eps);
}

}  // namespace

struct TMaskovanyModel::TVahy {
    struct TVrstva {
        std::unique_ptr<TLinearna> q, k, v, o, medzi, von;
        TNorma poPozornosti, poVystupe;
    };
    std::unique_ptr<TSafetensors> subor;
    const float *slova = nullptr, *pozicie = nullptr, *typ = nullptr;
    TNorma vstup;
    std::vector<TVrstva> vrstvy;
    std::unique_ptr<TLinearna> hlava;
    TNorma hlavaNorma;
    const float *dekoder = nullptr, *dekoderBias = nullptr;
};

// What one call computes in: rows of all passes packed one after another.
struct TMaskovanyModel::TPracovne {
    std::vector<float> x, q, k, v, kontext, pom, medzi, skore;
    std::vector<float> vybrane;            // the rows read, then the head's output
    std::vector<std::size_t> zaciatky;     // each pass's first row
    std::vector<std::size_t> prveVybrane;  // each pass's first row among those read
};

TMaskovanyModel::TMaskovanyModel(const std::string &priecinok, TPresnost presnost)
    : vahy_(std::make_unique<TVahy>()) {
    konf_ = NacitajKonfiguraciuModelu(priecinok + "/config.json");
    tokenizator_ = std::make_unique<TTokenizator>(priecinok + "/sentencepiece.bpe.model");
    if (tokenizator_->Velkost() != konf_.slovnik)
        throw EChybaModelu("presný model " + priecinok + ": tokenizátor má " +
                           std::to_string(tokenizator_->Velkost()) + " tokenov, model " +
                           std::to_string(konf_.slovnik));
    auto &v = *vahy_;
    v.subor = std::make_unique<TSafetensors>(priecinok + "/model.safetensors");
    const TSafetensors &s = *v.subor;
    const std::size_t h = konf_.skryta, i = konf_.medzi;
    const auto norma = [&](const std::string &meno) {
        return TNorma{s.Float32(meno + ".weight", {h}), s.Float32(meno + ".bias", {h})};
    };
    // Float32 first; int8 once a pass over a few sentences has shown which input columns
    // reach far beyond the others.
    struct TPovodna {
        std::unique_ptr<TLinearna> *miesto;
        std::string meno;
        const float *w, *b;
        int von, dnu;
    };
    std::vector<TPovodna> povodne;
    const auto linearna = [&](const std::string &meno, std::size_t von, std::size_t dnu) {
        const float *w = s.Float32(meno + ".weight", {von, dnu});
        const float *b = s.Float32(meno + ".bias", {von});
        povodne.push_back({nullptr, meno, w, b, int(von), int(dnu)});
        return LinearnaFloat32(w, b, int(von), int(dnu));
    };
    const std::string e = "roberta.embeddings.";
    v.slova = s.Float32(e + "word_embeddings.weight", {std::size_t(konf_.slovnik), h});
    v.pozicie = s.Float32(e + "position_embeddings.weight", {std::size_t(konf_.pozicii), h});
    v.typ = s.Float32(e + "token_type_embeddings.weight", {std::size_t(konf_.typov), h});
    v.vstup = norma(e + "LayerNorm");
    for (int l = 0; l < konf_.vrstiev; ++l) {
        const std::string p = "roberta.encoder.layer." + std::to_string(l) + ".";
        TVahy::TVrstva vr;
        vr.q = linearna(p + "attention.self.query", h, h);
        vr.k = linearna(p + "attention.self.key", h, h);
        vr.v = linearna(p + "attention.self.value", h, h);
        vr.o = linearna(p + "attention.output.dense", h, h);
        vr.poPozornosti = norma(p + "attention.output.LayerNorm");
        vr.medzi = linearna(p + "intermediate.dense", i, h);
        vr.von = linearna(p + "output.dense", h, i);
        vr.poVystupe = norma(p + "output.LayerNorm");
        v.vrstvy.push_back(std::move(vr));
    }
    v.hlava = linearna("lm_head.dense", h, h);
    v.hlavaNorma = norma("lm_head.layer_norm");
    // The decoder shares the word embeddings unless the file holds its own.
    v.dekoder = s.Najdi("lm_head.decoder.weight")
                    ? s.Float32("lm_head.decoder.weight", {std::size_t(konf_.slovnik), h})
                    : v.slova;
    v.dekoderBias = s.Float32("lm_head.bias", {std::size_t(konf_.slovnik)});
    if (presnost == TPresnost::Int8) {
        std::size_t i = 0;
        for (auto &vr : v.vrstvy)
            for (auto *l : {&vr.q, &vr.k, &vr.v, &vr.o, &vr.medzi, &vr.von})
                povodne[i++].miesto = l;
        // The head's transform stays in float32: it computes only the rows read.
        NaInt8(
            i, [&](std::size_t j) { return povodne[j].miesto; },
            [&](std::size_t j, std::vector<int> mimo) {
                const TPovodna &p = povodne[j];
                *p.miesto = LinearnaInt8(p.w, p.b, p.von, p.dnu, std::move(mimo));
                // The float32 weights are not read again: their pages may go.
                s.Uvolni(*s.Najdi(p.meno + ".weight"));
            });
    }
}

namespace {

// Measures each column of the inputs that go through a layer: the largest magnitude seen.
class TMerana final : public TLinearna {
public:
    explicit TMerana(std::unique_ptr<TLinearna> vnutri)
        : TLinearna(vnutri->Von(), vnutri->Dnu()),
          vnutri_(std::move(vnutri)),
          maxima(Dnu(), 0.0f) {}
    void Pouzi(const float *x, int riadkov, float *y) const override {
        for (int r = 0; r < riadkov; ++r)
            for (int k = 0; k < Dnu(); ++k)
                maxima[k] = std::max(maxima[k], std::fabs(x[std::size_t(r) * Dnu() + k]));
        vnutri_->Pouzi(x, riadkov, y);
    }
    std::unique_ptr<TLinearna> vnutri_;
    mutable std::vector<float> maxima;
};

// Sentences of both languages, with their accents and without, for the pass that finds the
// far columns of each layer's inputs.
constexpr const char *kKalibracia[] = {
    "Žltý kôň úpel pri ceste a mama mala v košíku jablká.",
    "Zlty kon upel pri ceste a mama mala v kosiku jablka.",
    "Program zobrazí výsledok v spodnom okne, ak súbor otvoríte ešte raz.",
    "Příliš žluťoučký kůň úpěl ďábelské ódy.",
    "Soubor se nepodařilo uložit, zkuste to prosím znovu za chvíli.",
    "V lete sme chodili k moru a v zime na hory lyžovať s deťmi.",
};
// A column is far when its largest magnitude is more than this many times the median
// column's; at most kNajviacMimo of them, the farthest.
constexpr float kKrat = 3.0f;
constexpr std::size_t kNajviacMimo = 48;

}  // namespace

void TMaskovanyModel::NaInt8(std::size_t pocet,
                             const std::function<std::unique_ptr<TLinearna> *(std::size_t)> &miesto,
                             const std::function<void(std::size_t, std::vector<int>)> &nahrad) {
    std::vector<TMerana *> merane;
    for (std::size_t j = 0; j < pocet; ++j) {
        auto m = std::make_unique<TMerana>(std::move(*miesto(j)));
        merane.push_back(m.get());
        *miesto(j) = std::move(m);
    }
    std::vector<TPriechod> priechody;
    for (const char *veta : kKalibracia) {
        TPriechod p{tokenizator_->Idcka(veta), {}, {}};
        if (int(p.idcka.size()) > NajviacIdciek()) p.idcka.resize(NajviacIdciek());
        // Every position is read, so that the last layer sees every row too.
        for (std::size_t i = 0; i < p.idcka.size(); ++i) p.pozicie.push_back(int(i));
        priechody.push_back(std::move(p));
    }
    TPracovne p;
    Koder(priechody, p);
    for (std::size_t j = 0; j < pocet; ++j) {
        std::vector<float> zoradene = merane[j]->maxima;
        std::nth_element(zoradene.begin(), zoradene.begin() + zoradene.size() / 2, zoradene.end());
        const float median = zoradene[zoradene.size() / 2];
        std::vector<int> mimo;
        for (int k = 0; k < int(merane[j]->maxima.size()); ++k)
            if (merane[j]->maxima[k] > kKrat * median) mimo.push_back(k);
        std::sort(mimo.begin(), mimo.end(),
                  [&](int a, int b) { return merane[j]->maxima[a] > merane[j]->maxima[b]; });
        if (mimo.size() > kNajviacMimo) mimo.resize(kNajviacMimo);
        nahrad(j, std::move(mimo));
    }
}

TMaskovanyModel::~TMaskovanyModel() = default;

void TMaskovanyModel::Skontroluj(std::span<const TPriechod> priechody) const {
    for (const TPriechod &p : priechody) {
        if (p.idcka.empty() || int(p.idcka.size()) > NajviacIdciek())
            throw std::invalid_argument("priechod má nesprávnu dĺžku");
        for (int id : p.idcka)
            if (id < 0 || id >= konf_.slovnik) throw std::invalid_argument("id mimo slovníka");
        if (p.tokeny.size() != p.pozicie.size() && !p.tokeny.empty())
            throw std::invalid_argument("tokeny nezodpovedajú pozíciám");
        for (int poz : p.pozicie)
            if (poz < 0 || poz >= int(p.idcka.size())) throw std::invalid_argument("pozícia mimo");
        for (const auto &t : p.tokeny)
            for (int id : t)
                if (id < 0 || id >= konf_.slovnik) throw std::invalid_argument("id mimo slovníka");
    }
}

void TMaskovanyModel::Koder(std::span<const TPriechod> priechody, TPracovne &p) const {
    const TVahy &v = *vahy_;
    const int h = konf_.skryta, hlav = konf_.hlav, d = h / hlav;
    std::size_t riadkov = 0, vybranych = 0;
    p.zaciatky.clear();
    p.prveVybrane.clear();
    for (const TPriechod &pr : priechody) {
        p.zaciatky.push_back(riadkov);
        p.prveVybrane.push_back(vybranych);
        riadkov += pr.idcka.size();
        vybranych += pr.pozicie.size();
    }
    p.x.resize(riadkov * h);
    // Embeddings: the token's, its position's (counted from past the padding id, as the
    // model was trained) and the one token type's, then the layer norm.
    for (std::size_t s = 0; s < priechody.size(); ++s) {
        const auto &idcka = priechody[s].idcka;
        for (std::size_t t = 0; t < idcka.size(); ++t) {
            float *x = &p.x[(p.zaciatky[s] + t) * h];
            const float *w = v.slova + std::size_t(idcka[t]) * h;
            const float *poz = v.pozicie + (konf_.vypln + 1 + t) * std::size_t(h);
            for (int j = 0; j < h; ++j) x[j] = w[j] + poz[j] + v.typ[j];
        }
    }
    Normuj(p.x.data(), riadkov, h, v.vstup, konf_.eps);

    const float mierka = 1.0f / std::sqrt(static_cast<float>(d));
    for (std::size_t l = 0; l < v.vrstvy.size(); ++l) {
        const auto &vr = v.vrstvy[l];
        // The last layer computes past its keys and values only the rows that are read.
        const bool posledna = l + 1 == v.vrstvy.size();
        const std::size_t dotazov = posledna ? vybranych : riadkov;
        const float *xq = p.x.data();
        if (posledna) {
            p.vybrane.resize(vybranych * h);
            for (std::size_t s = 0; s < priechody.size(); ++s)
                for (std::size_t j = 0; j < priechody[s].pozicie.size(); ++j)
                    std::memcpy(&p.vybrane[(p.prveVybrane[s] + j) * h],
                                &p.x[(p.zaciatky[s] + priechody[s].pozicie[j]) * h],
                                sizeof(float) * h);
            xq = p.vybrane.data();
        }
        p.q.resize(dotazov * h);
        p.k.resize(riadkov * h);
        p.v.resize(riadkov * h);
        p.kontext.resize(dotazov * h);
        vr.q->Pouzi(xq, int(dotazov), p.q.data());
        vr.k->Pouzi(p.x.data(), int(riadkov), p.k.data());
        vr.v->Pouzi(p.x.data(), int(riadkov), p.v.data());
        for (std::size_t s = 0; s < priechody.size(); ++s) {
            const int dlzka = int(priechody[s].idcka.size());
            const std::size_t prvyDotaz = posledna ? p.prveVybrane[s] : p.zaciatky[s];
            const int pocet = posledna ? int(priechody[s].pozicie.size()) : dlzka;
            if (pocet == 0) continue;
            p.skore.resize(std::size_t(pocet) * dlzka);
            for (int hl = 0; hl < hlav; ++hl) {
                const float *q = &p.q[prvyDotaz * h + hl * d];
                const float *k = &p.k[p.zaciatky[s] * h + hl * d];
                NasobBT(pocet, dlzka, d, mierka, q, h, k, h, p.skore.data(), dlzka);
                for (int r = 0; r < pocet; ++r) Softmax(&p.skore[std::size_t(r) * dlzka], dlzka);
                Nasob(pocet, d, dlzka, p.skore.data(), dlzka, &p.v[p.zaciatky[s] * h + hl * d], h,
                      &p.kontext[prvyDotaz * h + hl * d], h);
            }
        }
        // Attention's output, added to its input, normed; then the feed-forward the same way.
        p.pom.resize(dotazov * h);
        vr.o->Pouzi(p.kontext.data(), int(dotazov), p.pom.data());
        for (std::size_t j = 0; j < dotazov * h; ++j) p.pom[j] += xq[j];
        Normuj(p.pom.data(), dotazov, h, vr.poPozornosti, konf_.eps);
        p.medzi.resize(dotazov * konf_.medzi);
        vr.medzi->Pouzi(p.pom.data(), int(dotazov), p.medzi.data());
        Gelu(p.medzi.data(), p.medzi.size());
        float *von = posledna ? p.vybrane.data() : p.x.data();
        vr.von->Pouzi(p.medzi.data(), int(dotazov), von);
        for (std::size_t j = 0; j < dotazov * h; ++j) von[j] += p.pom[j];
        Normuj(von, dotazov, h, vr.poVystupe, konf_.eps);
    }
    // The head's transform of the rows read; the decoder is applied by the callers.
    p.pom.resize(vybranych * h);
    v.hlava->Pouzi(p.vybrane.data(), int(vybranych), p.pom.data());
    Gelu(p.pom.data(), p.pom.size());
    Normuj(p.pom.data(), vybranych, h, v.hlavaNorma, konf_.eps);
    p.vybrane.swap(p.pom);
}

std::vector<float> TMaskovanyModel::Normalizatory(const float *x, std::size_t riadkov,
                                                  TVlakna &vlakna) const {
    const TVahy &v = *vahy_;
    const int h = konf_.skryta, n = konf_.slovnik;
    // The vocabulary a block at a time, each block's logits of every row at once, so that the
    // decoder is read once for all rows; each block keeps its maximum and its sum of exp
    // below it, merged at the end.
    constexpr int kBlok = 4096;
    const std::size_t blokov = (std::size_t(n) + kBlok - 1) / kBlok;
    std::vector<float> maxima(blokov * riadkov), sucty(blokov * riadkov);
    vlakna.Pre(blokov, [&](std::size_t b) {
        const int od = int(b) * kBlok, pocet = std::min(kBlok, n - od);
        std::vector<float> logity(riadkov * pocet);
        for (std::size_t r = 0; r < riadkov; ++r)
            std::memcpy(&logity[r * pocet], v.dekoderBias + od, sizeof(float) * pocet);
        NasobBT(int(riadkov), pocet, h, 1.0f, x, h, v.dekoder + std::size_t(od) * h, h,
                logity.data(), pocet, true);
        for (std::size_t r = 0; r < riadkov; ++r) {
            const float *l = &logity[r * pocet];
            const float m = *std::max_element(l, l + pocet);
            maxima[b * riadkov + r] = m;
            sucty[b * riadkov + r] = std::exp(LogSucet(l, pocet) - m);
        }
    });
    std::vector<float> normy(riadkov);
    for (std::size_t r = 0; r < riadkov; ++r) {
        float m = maxima[r];
        for (std::size_t b = 1; b < blokov; ++b) m = std::max(m, maxima[b * riadkov + r]);
        double s = 0;
        for (std::size_t b = 0; b < blokov; ++b)
            s += double(sucty[b * riadkov + r]) * std::exp(double(maxima[b * riadkov + r] - m));
        normy[r] = m + static_cast<float>(std::log(s));
    }
    return normy;
}

void TMaskovanyModel::Skoruj(std::span<const TPriechod> priechody, std::vector<float> &logp,
                             TVlakna &vlakna) const {
    Skontroluj(priechody);
    logp.clear();
    const TVahy &v = *vahy_;
    const std::size_t h = konf_.skryta;
    // Parts of a few hundred rows through the encoder side by side (the products fill up
    // from there), their rows read gathered in order.
    constexpr std::size_t kRiadkovNaCast = 384;
    std::vector<std::size_t> hranice{0}, prveCitane{0};
    std::size_t riadkov = 0, citanych = 0;
    for (std::size_t p = 0; p < priechody.size(); ++p) {
        riadkov += priechody[p].idcka.size();
        citanych += priechody[p].pozicie.size();
        if (riadkov >= kRiadkovNaCast || p + 1 == priechody.size()) {
            hranice.push_back(p + 1);
            prveCitane.push_back(citanych);
            riadkov = 0;
        }
    }
    std::vector<float> skryte(citanych * h);
    vlakna.Pre(hranice.size() - 1, [&](std::size_t c) {
        TPracovne p;
        Koder(priechody.subspan(hranice[c], hranice[c + 1] - hranice[c]), p);
        std::copy(p.vybrane.begin(), p.vybrane.end(), skryte.begin() + prveCitane[c] * h);
    });
    const std::vector<float> normy = Normalizatory(skryte.data(), citanych, vlakna);
    std::size_t riadok = 0;
    for (const TPriechod &pr : priechody) {
        for (std::size_t j = 0; j < pr.pozicie.size(); ++j, ++riadok) {
            const float *x = &skryte[riadok * h];
            for (int id : pr.tokeny[j]) {
                const float *w = v.dekoder + std::size_t(id) * h;
                float s = v.dekoderBias[id];
                for (std::size_t i = 0; i < h; ++i) s += x[i] * w[i];
                logp.push_back(s - normy[riadok]);
            }
        }
    }
}

std::vector<std::vector<float>> TMaskovanyModel::Rozdelenie(const std::vector<int> &idcka,
                                                            const std::vector<int> &pozicie) const {
    const TPriechod pr{idcka, pozicie, {}};
    Skontroluj({&pr, 1});
    TPracovne p;
    Koder({&pr, 1}, p);
    const TVahy &v = *vahy_;
    const int h = konf_.skryta, n = konf_.slovnik;
    std::vector<std::vector<float>> vysledok;
    for (std::size_t r = 0; r < pozicie.size(); ++r) {
        std::vector<float> riadok(v.dekoderBias, v.dekoderBias + n);
        NasobBT(1, n, h, 1.0f, &p.vybrane[r * h], h, v.dekoder, h, riadok.data(), n, true);
        const float z = LogSucet(riadok.data(), n);
        for (float &x : riadok) x -= z;
        vysledok.push_back(std::move(riadok));
    }
    return vysledok;
}
