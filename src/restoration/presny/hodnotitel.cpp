#include "restoration/presny/hodnotitel.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/utf8.h"

// A form's tokens in its line: the context on each side and the form's own.
struct THodnotitel::TRozdelenie {
    std::vector<int> vlavo, slovo, vpravo;
};

// The passes of one call and, for each position that a pass reads, the question and the
// forms whose ids are asked there, in order.
struct THodnotitel::TPlan {
    std::vector<TPriechod> priechody;
    std::vector<std::vector<std::pair<std::size_t, std::vector<std::size_t>>>> citania;
    std::vector<std::vector<TSkoreFormy>> vysledok;

    void Pridaj(TPriechod p, std::vector<std::pair<std::size_t, std::vector<std::size_t>>> c) {
        priechody.push_back(std::move(p));
        citania.push_back(std::move(c));
    }
};

namespace {

// Keeps at most `okno` tokens of context on each side, and no more than fit in one pass.
template <class R>
void Orez(R &r, int okno, int najviac) {
    std::size_t vlavo = std::min<std::size_t>(r.vlavo.size(), okno);
    std::size_t vpravo = std::min<std::size_t>(r.vpravo.size(), okno);
    const std::size_t miesta = std::size_t(std::max(0, najviac - 2 - int(r.slovo.size())));
    while (vlavo + vpravo > miesta) (vlavo > vpravo ? vlavo : vpravo)--;
    r.vlavo.erase(r.vlavo.begin(), r.vlavo.end() - vlavo);
    r.vpravo.resize(vpravo);
}

// Words of a line are masked in one pass while they lie within this many tokens.
constexpr std::size_t kRozpatie = 48;

}  // namespace

THodnotitel::THodnotitel(const TMaskovanyModel &model, TVlakna &vlakna, TVolby volby)
    : model_(model), vlakna_(vlakna), volby_(volby) {}

void THodnotitel::PriechodySlova(std::size_t q, std::vector<TRozdelenie> formy, TPlan &plan) const {
    for (TRozdelenie &r : formy) Orez(r, volby_.okno, model_.NajviacIdciek());
    const int maska = model_.Tokenizator().Maska();
    const auto sekvencia = [](const TRozdelenie &r, const std::vector<int> &slovo) {
        std::vector<int> s{TTokenizator::kZaciatok};
        s.insert(s.end(), r.vlavo.begin(), r.vlavo.end());
        s.insert(s.end(), slovo.begin(), slovo.end());
        s.insert(s.end(), r.vpravo.begin(), r.vpravo.end());
        s.push_back(TTokenizator::kKoniec);
        return s;
    };
    if (volby_.maskovanie == TMaskovanie::PoJednom) {
        for (std::size_t f = 0; f < formy.size(); ++f) {
            const TRozdelenie &r = formy[f];
            plan.vysledok[q][f].tokenov = int(r.slovo.size());
            for (std::size_t i = 0; i < r.slovo.size(); ++i) {
                std::vector<int> slovo = r.slovo;
                slovo[i] = maska;
                plan.Pridaj({sekvencia(r, slovo), {int(1 + r.vlavo.size() + i)}, {{r.slovo[i]}}},
                            {{q, {f}}});
            }
        }
        return;
    }
    // Forms of one count of tokens in the same context share a pass.
    std::map<std::tuple<std::size_t, std::vector<int>, std::vector<int>>, std::vector<std::size_t>>
        skupiny;
    for (std::size_t f = 0; f < formy.size(); ++f)
        if (!formy[f].slovo.empty())
            skupiny[{formy[f].slovo.size(), formy[f].vlavo, formy[f].vpravo}].push_back(f);
    for (const auto &[kluc, clenovia] : skupiny) {
        const TRozdelenie &r = formy[clenovia.front()];
        const std::size_t n = r.slovo.size();
        TPriechod p;
        p.idcka = sekvencia(r, std::vector<int>(n, maska));
        std::vector<std::pair<std::size_t, std::vector<std::size_t>>> citania;
        for (std::size_t i = 0; i < n; ++i) {
            p.pozicie.push_back(int(1 + r.vlavo.size() + i));
            std::vector<int> tokeny;
            for (std::size_t f : clenovia) tokeny.push_back(formy[f].slovo[i]);
            p.tokeny.push_back(std::move(tokeny));
            citania.push_back({q, clenovia});
        }
        for (std::size_t f : clenovia) plan.vysledok[q][f].tokenov = int(n);
        plan.Pridaj(std::move(p), std::move(citania));
    }
}

void THodnotitel::PriechodyNaraz(const std::vector<int> &t, const std::vector<std::size_t> &qs,
                                 const std::vector<std::vector<TRozdelenie>> &formy,
                                 TPlan &plan) const {
    // Each word's forms by their count of tokens, fewest first.
    std::vector<std::vector<std::vector<std::size_t>>> skupiny(qs.size());
    std::size_t kol = 0;
    for (std::size_t i = 0; i < qs.size(); ++i) {
        std::map<std::size_t, std::vector<std::size_t>> podlaPoctu;
        for (std::size_t f = 0; f < formy[i].size(); ++f)
            if (!formy[i][f].slovo.empty()) podlaPoctu[formy[i][f].slovo.size()].push_back(f);
        for (auto &[n, clenovia] : podlaPoctu) {
            for (std::size_t f : clenovia) plan.vysledok[qs[i]][f].tokenov = int(n);
            skupiny[i].push_back(std::move(clenovia));
        }
        kol = std::max(kol, skupiny[i].size());
    }
    const std::size_t prvy = formy.front().front().vlavo.size();
    const std::size_t posledny = t.size() - formy.back().front().vpravo.size();
    const int maska = model_.Tokenizator().Maska();
    for (std::size_t k = 0; k < kol; ++k) {
        // The words' spans with this round's masks, the context around them cut so that the
        // pass fits.
        std::size_t dlzka = posledny - prvy;
        for (std::size_t i = 0; i < qs.size(); ++i)
            if (k < skupiny[i].size())
                dlzka = dlzka - formy[i].front().slovo.size() +
                        formy[i][skupiny[i][k].front()].slovo.size();
        std::size_t vlavo = std::min<std::size_t>(prvy, volby_.okno);
        std::size_t vpravo = std::min<std::size_t>(t.size() - posledny, volby_.okno);
        const std::size_t miesta =
            std::size_t(std::max<long>(0, long(model_.NajviacIdciek()) - 2 - long(dlzka)));
        while (vlavo + vpravo > miesta && vlavo + vpravo > 0) (vlavo > vpravo ? vlavo : vpravo)--;
        TPriechod p;
        std::vector<std::pair<std::size_t, std::vector<std::size_t>>> citania;
        p.idcka.push_back(TTokenizator::kZaciatok);
        std::size_t odkial = prvy - vlavo;
        for (std::size_t i = 0; i < qs.size(); ++i) {
            const std::size_t a = formy[i].front().vlavo.size();
            const std::size_t b = t.size() - formy[i].front().vpravo.size();
            p.idcka.insert(p.idcka.end(), t.begin() + odkial, t.begin() + a);
            if (k < skupiny[i].size()) {
                const auto &clenovia = skupiny[i][k];
                for (std::size_t j = 0; j < formy[i][clenovia.front()].slovo.size(); ++j) {
                    p.pozicie.push_back(int(p.idcka.size()));
                    p.idcka.push_back(maska);
                    std::vector<int> tokeny;
                    for (std::size_t f : clenovia) tokeny.push_back(formy[i][f].slovo[j]);
                    p.tokeny.push_back(std::move(tokeny));
                    citania.push_back({qs[i], clenovia});
                }
            } else {
                p.idcka.insert(p.idcka.end(), t.begin() + a, t.begin() + b);
            }
            odkial = b;
        }
        p.idcka.insert(p.idcka.end(), t.begin() + odkial, t.begin() + posledny + vpravo);
        p.idcka.push_back(TTokenizator::kKoniec);
        plan.Pridaj(std::move(p), std::move(citania));
    }
}

void THodnotitel::PriechodyRiadka(std::span<const TOtazka> otazky, std::size_t od, std::size_t po,
                                  TPlan &plan) const {
    const TTokenizator &tok = model_.Tokenizator();
    std::vector<std::vector<TRozdelenie>> formy(po - od);
    for (std::size_t q = od; q < po; ++q) {
        const TOtazka &o = otazky[q];
        std::string pred, za;
        KodujUtf8(o.riadok.substr(0, o.zaciatok), pred);
        KodujUtf8(o.riadok.substr(std::min(o.riadok.size(), o.zaciatok + o.dlzka)), za);
        for (const std::u16string &f : o.formy) {
            std::string text = pred;
            KodujUtf8(f, text);
            const std::size_t koniec = text.size();
            text += za;
            TRozdelenie r;
            for (const TToken &t : tok.Tokeny(text)) {
                if (t.zaciatok < koniec && t.koniec > pred.size())
                    r.slovo.push_back(t.id);
                else
                    (r.slovo.empty() ? r.vlavo : r.vpravo).push_back(t.id);
            }
            formy[q - od].push_back(std::move(r));
        }
    }
    if (!volby_.slovaNaraz || volby_.maskovanie == TMaskovanie::PoJednom) {
        for (std::size_t q = od; q < po; ++q) PriechodySlova(q, std::move(formy[q - od]), plan);
        return;
    }
    // The line's own tokens, as its first form of each word splits it. A word whose forms
    // change the tokens around it (a form that joins a sign beside it) goes alone.
    const TRozdelenie &prva = formy.front().front();
    std::vector<int> t = prva.vlavo;
    t.insert(t.end(), prva.slovo.begin(), prva.slovo.end());
    t.insert(t.end(), prva.vpravo.begin(), prva.vpravo.end());
    const auto zapada = [&](const std::vector<TRozdelenie> &fs) {
        if (fs.empty()) return false;
        const TRozdelenie &h = fs.front();
        std::vector<int> cely = h.vlavo;
        cely.insert(cely.end(), h.slovo.begin(), h.slovo.end());
        cely.insert(cely.end(), h.vpravo.begin(), h.vpravo.end());
        if (cely != t) return false;
        return std::all_of(fs.begin(), fs.end(), [&](const TRozdelenie &r) {
            return r.vlavo == h.vlavo && r.vpravo == h.vpravo;
        });
    };
    std::vector<std::size_t> spolu;
    std::vector<std::vector<TRozdelenie>> formySpolu;
    const auto vydaj = [&] {
        if (spolu.size() == 1)
            PriechodySlova(spolu.front(), std::move(formySpolu.front()), plan);
        else if (!spolu.empty())
            PriechodyNaraz(t, spolu, formySpolu, plan);
        spolu.clear();
        formySpolu.clear();
    };
    for (std::size_t q = od; q < po; ++q) {
        auto &fs = formy[q - od];
        if (!zapada(fs)) {
            PriechodySlova(q, std::move(fs), plan);
            continue;
        }
        if (!spolu.empty()) {
            const std::size_t a = fs.front().vlavo.size();
            const std::size_t predch = t.size() - formySpolu.back().front().vpravo.size();
            const std::size_t prvy = formySpolu.front().front().vlavo.size();
            if (a < predch || a + fs.front().slovo.size() - prvy > kRozpatie) vydaj();
        }
        spolu.push_back(q);
        formySpolu.push_back(std::move(fs));
    }
    vydaj();
}

std::vector<std::vector<TSkoreFormy>> THodnotitel::Skoruj(std::span<const TOtazka> otazky) const {
    TPlan plan;
    plan.vysledok.resize(otazky.size());
    for (std::size_t i = 0; i < otazky.size(); ++i) plan.vysledok[i].resize(otazky[i].formy.size());
    for (std::size_t od = 0; od < otazky.size();) {
        std::size_t po = od + 1;
        while (po < otazky.size() && otazky[po].riadok.data() == otazky[od].riadok.data() &&
               otazky[po].riadok.size() == otazky[od].riadok.size())
            ++po;
        PriechodyRiadka(otazky, od, po, plan);
        od = po;
    }
    const auto &priechody = plan.priechody;
    for (const TPriechod &p : priechody) {
        statistika_.tokenov += p.idcka.size();
        statistika_.citanych += p.pozicie.size();
    }
    statistika_.priechodov += priechody.size();
    std::vector<float> logp;
    model_.Skoruj(priechody, logp, vlakna_);
    std::size_t k = 0;
    for (std::size_t p = 0; p < priechody.size(); ++p)
        for (std::size_t j = 0; j < priechody[p].tokeny.size(); ++j) {
            const auto &[q, formy] = plan.citania[p][j];
            for (std::size_t f : formy) plan.vysledok[q][f].logp += logp[k++];
        }
    return std::move(plan.vysledok);
}
