#include "restoration/presny/maskovany_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "restoration/model.h"
#include "restoration/presny/linearna.h"
#include "restoration/presny/matice.h"
#include "restoration/presny/pismo_jazykov.h"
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
    std::string menoDekodera;
    const float *dekoder = nullptr, *dekoderBias = nullptr;  // the whole vocabulary's
    // The decoder's rows kept, in blocks of kBlok; each id's row among them (-1: not kept;
    // empty: every id's row is its own), and a copy of their weights and biases unless all
    // are kept (no weights when the blocks hold their own int8 copy).
    std::vector<std::unique_ptr<TLinearna>> bloky;
    std::vector<int> riadokHlavy;
    std::vector<float> vahyHlavy, biasHlavy;
};

namespace {

// Rows of the decoder in one product: few enough that the logits of a part of the rows
// read fit the cache, many enough that the product runs at speed.
constexpr int kBlok = 4096;
constexpr const char *kSlova = "roberta.embeddings.word_embeddings.weight";
constexpr std::size_t kCitanychNaUlohu = 256;

}  // namespace

// What one call computes in: rows of all passes packed one after another.
struct TMaskovanyModel::TPracovne {
    std::vector<float> x, q, k, v, kontext, pom, medzi, skore;
    std::vector<float> vybrane;            // the rows read, then the head's output
    std::vector<std::size_t> zaciatky;     // each pass's first row
    std::vector<std::size_t> prveVybrane;  // each pass's first row among those read
};

TMaskovanyModel::TMaskovanyModel(const std::string &priecinok, TPresnost presnost, THlava hlava)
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
    v.slova = s.Float32(kSlova, {std::size_t(konf_.slovnik), h});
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
    v.menoDekodera = s.Najdi("lm_head.decoder.weight") ? "lm_head.decoder.weight" : kSlova;
    v.dekoder = s.Float32(v.menoDekodera, {std::size_t(konf_.slovnik), h});
    v.dekoderBias = s.Float32("lm_head.bias", {std::size_t(konf_.slovnik)});
    if (presnost == TPresnost::Float32) {
        PripravDekoder(hlava, nullptr);
        return;
    }
    std::size_t k = 0;
    for (auto &vr : v.vrstvy)
        for (auto *l : {&vr.q, &vr.k, &vr.v, &vr.o, &vr.medzi, &vr.von}) povodne[k++].miesto = l;
    // The head's transform stays in float32: it computes only the rows read.
    const std::vector<int> mimo = NaInt8(
        k, [&](std::size_t j) { return povodne[j].miesto; },
        [&](std::size_t j, std::vector<int> mimo) {
            const TPovodna &p = povodne[j];
            *p.miesto = LinearnaInt8(p.w, p.b, p.von, p.dnu, std::move(mimo));
            // The float32 weights are not read again: their pages may go.
            s.Uvolni(*s.Najdi(p.meno + ".weight"));
        });
    PripravDekoder(hlava, &mimo);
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
    void Vahy(int n, float *w) const override { vnutri_->Vahy(n, w); }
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

std::vector<int> Vzdialene(const std::vector<float> &maxima) {
    std::vector<float> zoradene = maxima;
    std::nth_element(zoradene.begin(), zoradene.begin() + zoradene.size() / 2, zoradene.end());
    const float median = zoradene[zoradene.size() / 2];
    std::vector<int> mimo;
    for (int k = 0; k < int(maxima.size()); ++k)
        if (maxima[k] > kKrat * median) mimo.push_back(k);
    std::sort(mimo.begin(), mimo.end(), [&](int a, int b) { return maxima[a] > maxima[b]; });
    if (mimo.size() > kNajviacMimo) mimo.resize(kNajviacMimo);
    return mimo;
}

}  // namespace

std::vector<int> TMaskovanyModel::NaInt8(
    std::size_t pocet, const std::function<std::unique_ptr<TLinearna> *(std::size_t)> &miesto,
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
    for (std::size_t j = 0; j < pocet; ++j) nahrad(j, Vzdialene(merane[j]->maxima));
    // The decoder's inputs: the head's output at every position.
    const int h = konf_.skryta;
    std::vector<float> maxima(h, 0.0f);
    for (std::size_t r = 0; r < p.vybrane.size() / h; ++r)
        for (int k = 0; k < h; ++k)
            maxima[k] = std::max(maxima[k], std::fabs(p.vybrane[r * h + k]));
    return Vzdialene(maxima);
}

void TMaskovanyModel::PripravDekoder(THlava hlava, const std::vector<int> *mimo) {
    TVahy &v = *vahy_;
    const std::size_t h = konf_.skryta;
    std::vector<int> idcka;
    if (hlava == THlava::Zrezana) {
        idcka = IdckaPismaJazykov(*tokenizator_);
        v.riadokHlavy.assign(konf_.slovnik, -1);
        for (std::size_t i = 0; i < idcka.size(); ++i) v.riadokHlavy[idcka[i]] = int(i);
        v.biasHlavy.resize(idcka.size());
        for (std::size_t i = 0; i < idcka.size(); ++i) v.biasHlavy[i] = v.dekoderBias[idcka[i]];
        // An int8 block quantises its rows from a copy of its own, so that the float32 rows
        // kept are never all in memory at once.
        if (!mimo) v.vahyHlavy.resize(idcka.size() * h);
    }
    const std::size_t riadkov = idcka.empty() ? std::size_t(konf_.slovnik) : idcka.size();
    const float *bias = idcka.empty() ? v.dekoderBias : v.biasHlavy.data();
    // The file's rows are read once for the copies, and their pages let go block by block
    // behind the copying, so that the whole table is never in memory at once; only the rows
    // of the pieces of the texts given are read again (as embeddings, or for a logit outside
    // the rows kept).
    const bool kopiruje = mimo || !idcka.empty();
    const auto &tenzor = *v.subor->Najdi(v.menoDekodera);
    std::vector<float> kopia;
    std::size_t uvolnene = 0;  // bytes of the table from its start
    for (std::size_t od = 0; od < riadkov; od += kBlok) {
        const int pocet = int(std::min<std::size_t>(kBlok, riadkov - od));
        const float *w = v.dekoder + od * h;
        if (!idcka.empty()) {
            if (mimo) kopia.resize(pocet * h);
            float *ciel = mimo ? kopia.data() : &v.vahyHlavy[od * h];
            for (int i = 0; i < pocet; ++i)
                std::memcpy(ciel + i * h, v.dekoder + std::size_t(idcka[od + i]) * h,
                            sizeof(float) * h);
            w = ciel;
        }
        v.bloky.push_back(mimo ? LinearnaInt8(w, bias + od, pocet, int(h), *mimo)
                               : LinearnaFloat32(w, bias + od, pocet, int(h)));
        if (kopiruje) {
            const std::size_t posledny = idcka.empty() ? od + pocet - 1 : idcka[od + pocet - 1];
            v.subor->Uvolni(tenzor, uvolnene, posledny * h * sizeof(float) - uvolnene);
            uvolnene = posledny * h * sizeof(float);
        }
    }
    if (!kopiruje) return;
    v.subor->Uvolni(tenzor);
    // The embeddings of the texts' pieces, one row each: the pages around a row read would
    // soon bring the whole table back.
    v.subor->Roztrusene(*v.subor->Najdi(kSlova));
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
    // model was trained) and the one token type's, then the layer norm. A token's embedding
    // is its row of the head's decoder where the model ties the two and the decoder keeps it
    // (in int8 too), so that the file's table is not read row by row into memory as the
    // texts' pieces come; else the file's own row.
    const bool zDekodera = !v.bloky.empty() && v.menoDekodera == kSlova;
    std::vector<float> riadok(h);
    for (std::size_t s = 0; s < priechody.size(); ++s) {
        const auto &idcka = priechody[s].idcka;
        for (std::size_t t = 0; t < idcka.size(); ++t) {
            float *x = &p.x[(p.zaciatky[s] + t) * h];
            const int i = !zDekodera              ? -1
                          : v.riadokHlavy.empty() ? idcka[t]
                                                  : v.riadokHlavy[idcka[t]];
            const float *w = v.slova + std::size_t(idcka[t]) * h;
            if (i >= 0) {
                v.bloky[i / kBlok]->Vahy(i % kBlok, riadok.data());
                w = riadok.data();
            }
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

void TMaskovanyModel::Predikcie(const float *x, std::size_t riadkov,
                                std::span<const std::vector<int> *const> tokeny,
                                std::vector<float> &logp, TVlakna &vlakna) const {
    const TVahy &v = *vahy_;
    const std::size_t h = konf_.skryta;
    // Each asked logit is taken from the product of the block of rows that holds its id; an
    // id outside the rows kept gets its own row's product.
    struct TZiadost {
        std::size_t riadok, stlpec, miesto;
    };
    std::vector<std::vector<TZiadost>> ziadosti(v.bloky.size());
    std::vector<std::size_t> riadokMiesta;
    const std::size_t prve = logp.size();
    for (std::size_t r = 0; r < riadkov; ++r)
        for (int id : *tokeny[r]) {
            riadokMiesta.push_back(r);
            const int i = v.riadokHlavy.empty() ? id : v.riadokHlavy[id];
            if (i >= 0) {
                ziadosti[i / kBlok].push_back({r, std::size_t(i % kBlok), logp.size()});
                logp.push_back(0);
                continue;
            }
            const float *w = v.dekoder + std::size_t(id) * h;
            float s = v.dekoderBias[id];
            for (std::size_t k = 0; k < h; ++k) s += x[r * h + k] * w[k];
            logp.push_back(s);
        }
    // The decoder a block at a time for a part of the rows, so that it is read once for all
    // of them; each block keeps each row's log Σ exp, merged at the end.
    const std::size_t blokov = v.bloky.size();
    const std::size_t casti = (riadkov + kCitanychNaUlohu - 1) / kCitanychNaUlohu;
    std::vector<float> sucty(blokov * riadkov);
    vlakna.Pre(blokov * casti, [&](std::size_t u) {
        const std::size_t b = u / casti, od = u % casti * kCitanychNaUlohu;
        const std::size_t pocet = std::min(kCitanychNaUlohu, riadkov - od);
        const TLinearna &blok = *v.bloky[b];
        const std::size_t n = blok.Von();
        thread_local std::vector<float> logity;
        logity.resize(pocet * n);
        blok.Pouzi(x + od * h, int(pocet), logity.data());
        for (const TZiadost &z : ziadosti[b])
            if (z.riadok >= od && z.riadok < od + pocet)
                logp[z.miesto] = logity[(z.riadok - od) * n + z.stlpec];
        for (std::size_t r = 0; r < pocet; ++r)
            sucty[b * riadkov + od + r] = LogSucet(&logity[r * n], int(n));
    });
    std::vector<float> normy(riadkov);
    for (std::size_t r = 0; r < riadkov; ++r) {
        float m = sucty[r];
        for (std::size_t b = 1; b < blokov; ++b) m = std::max(m, sucty[b * riadkov + r]);
        double s = 0;
        for (std::size_t b = 0; b < blokov; ++b) s += std::exp(double(sucty[b * riadkov + r] - m));
        normy[r] = m + static_cast<float>(std::log(s));
    }
    for (std::size_t j = prve; j < logp.size(); ++j) logp[j] -= normy[riadokMiesta[j - prve]];
}

void TMaskovanyModel::Skoruj(std::span<const TPriechod> priechody, std::vector<float> &logp,
                             TVlakna &vlakna) const {
    Skontroluj(priechody);
    logp.clear();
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
    // A pass given no ids to read (Rozdelenie's kind) asks for none at its positions.
    static const std::vector<int> kZiadne;
    std::vector<const std::vector<int> *> tokeny;
    for (const TPriechod &pr : priechody)
        for (std::size_t j = 0; j < pr.pozicie.size(); ++j)
            tokeny.push_back(pr.tokeny.empty() ? &kZiadne : &pr.tokeny[j]);
    Predikcie(skryte.data(), citanych, tokeny, logp, vlakna);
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
