/*
 * Scores how well each candidate form fits its place in a line by summing the log-probabilities
 * that a masked language model gives the form's tokens. Skoruj gathers the questions of one line,
 * PriechodyRiadka splits the line's tokens around each form, and PriechodySlova or PriechodyNaraz
 * turn the masked variants into passes of a TPlan. The model runs over all passes in one call, and
 * Skoruj deals its flat results back to the forms, which works only while passes, positions and
 * ids keep the plan's order.
 */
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
    // The two lists run in step: citania[p][j] belongs to pozicie[j] and tokeny[j] of pass p, with
    // one form for each id asked. Results are indexed by question, then form.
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
    // Two places are kept for the start and end tokens. The longer side gives way first, the right
    // one on a tie. With room for 128 ids, a word of 3 tokens leaves 123 places, so contexts of
    // 100 and 40 shrink to 83 and 40.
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

// What one pass puts in a word's place, and what it reads there: at offset `citane[j]` of
// the word's tokens the ids `tokeny[j]` of the forms `formy`.
struct THodnotitel::TVariant {
    std::vector<int> usek;
    std::vector<std::size_t> citane;
    std::vector<std::vector<int>> tokeny;
    std::vector<std::size_t> formy;
    std::size_t kontext = 0;  // the form whose context the pass takes, when alone
};

std::vector<THodnotitel::TVariant> THodnotitel::Varianty(
    const std::vector<TRozdelenie> &formy) const {
    const int maska = model_.Tokenizator().Maska();
    std::vector<TVariant> varianty;
    if (volby_.maskovanie != TMaskovanie::Spolocne) {
        // Forms whose tokens differ only where the pass masks them (in the same context)
        // share it, each read there.
        std::map<std::tuple<std::vector<int>, std::size_t, std::vector<int>, std::vector<int>>,
                 std::size_t>
            rovnake;
        for (std::size_t f = 0; f < formy.size(); ++f) {
            const std::vector<int> &slovo = formy[f].slovo;
            for (std::size_t i = 0; i < slovo.size(); ++i) {
                std::vector<int> usek = slovo;
                // A form is read once for each of its tokens. For tokens 5 7 9 at i = 1, PoJednom
                // asks for 7 within 5 M 9, the other mode within 5 M M, where the later tokens are
                // hidden too.
                const std::size_t po =
                    volby_.maskovanie == TMaskovanie::PoJednom ? i + 1 : slovo.size();
                std::fill(usek.begin() + i, usek.begin() + po, maska);
                // The value is the index that a new variant takes in varianty. Forms 5 7 and 5 8
                // both become 5 M at i = 1, so the second only adds its 8 to the first one's read.
                const auto [kde, nove] = rovnake.try_emplace(
                    {usek, i, formy[f].vlavo, formy[f].vpravo}, varianty.size());
                if (nove) {
                    varianty.push_back({std::move(usek), {i}, {{slovo[i]}}, {f}, f});
                } else {
                    // Ids and forms must grow together, since Skoruj pairs them by order; an id
                    // that two forms share is asked twice.
                    varianty[kde->second].tokeny.front().push_back(slovo[i]);
                    varianty[kde->second].formy.push_back(f);
                }
            }
        }
        return varianty;
    }
    // Forms of one count of tokens in the same context share a pass.
    std::map<std::tuple<std::size_t, std::vector<int>, std::vector<int>>, std::vector<std::size_t>>
        skupiny;
    // A form without tokens gets no variant, so nothing is added to its score.
    for (std::size_t f = 0; f < formy.size(); ++f)
        if (!formy[f].slovo.empty())
            skupiny[{formy[f].slovo.size(), formy[f].vlavo, formy[f].vpravo}].push_back(f);
    for (auto &[kluc, clenovia] : skupiny) {
        const std::size_t n = std::get<0>(kluc);
        // The whole word is masked, so each token is judged without seeing the others. Forms 5 7
        // and 5 8 share one pass that asks for 5 and 5 at offset 0, then 7 and 8 at offset 1.
        TVariant v{std::vector<int>(n, maska), {}, {}, clenovia, clenovia.front()};
        for (std::size_t i = 0; i < n; ++i) {
            v.citane.push_back(i);
            std::vector<int> tokeny;
            for (std::size_t f : clenovia) tokeny.push_back(formy[f].slovo[i]);
            v.tokeny.push_back(std::move(tokeny));
        }
        varianty.push_back(std::move(v));
    }
    return varianty;
}

void THodnotitel::PriechodySlova(std::size_t q, std::vector<TRozdelenie> formy, TPlan &plan) const {
    // Trimming comes before Varianty, which compares contexts: forms whose lines differ only
    // outside the window can then share a pass.
    for (TRozdelenie &r : formy) Orez(r, volby_.okno, model_.NajviacIdciek());
    for (std::size_t f = 0; f < formy.size(); ++f)
        plan.vysledok[q][f].tokenov = int(formy[f].slovo.size());
    for (TVariant &v : Varianty(formy)) {
        const TRozdelenie &r = formy[v.kontext];
        TPriechod p;
        p.idcka.push_back(TTokenizator::kZaciatok);
        p.idcka.insert(p.idcka.end(), r.vlavo.begin(), r.vlavo.end());
        // Offsets within the word shift by the start token and the left context: after 4 context
        // tokens, offset 1 is position 6 of the pass.
        const std::size_t zaciatok = p.idcka.size();
        p.idcka.insert(p.idcka.end(), v.usek.begin(), v.usek.end());
        p.idcka.insert(p.idcka.end(), r.vpravo.begin(), r.vpravo.end());
        p.idcka.push_back(TTokenizator::kKoniec);
        std::vector<std::pair<std::size_t, std::vector<std::size_t>>> citania;
        for (std::size_t j = 0; j < v.citane.size(); ++j) {
            p.pozicie.push_back(int(zaciatok + v.citane[j]));
            citania.push_back({q, v.formy});
        }
        p.tokeny = std::move(v.tokeny);
        plan.Pridaj(std::move(p), std::move(citania));
    }
}

// Masks several words of one line side by side: pass k puts the k-th variant of every word in its
// place. Words with 2 and 3 variants take 3 passes instead of 5, and in the last one the first
// word stands as in t. The contexts in formy must come untrimmed, since their sizes serve as
// positions in t, and the words must be in order without overlap.
void THodnotitel::PriechodyNaraz(const std::vector<int> &t, const std::vector<std::size_t> &qs,
                                 const std::vector<std::vector<TRozdelenie>> &formy,
                                 TPlan &plan) const {
    std::vector<std::vector<TVariant>> varianty;
    std::size_t kol = 0;
    for (std::size_t i = 0; i < qs.size(); ++i) {
        for (std::size_t f = 0; f < formy[i].size(); ++f)
            plan.vysledok[qs[i]][f].tokenov = int(formy[i][f].slovo.size());
        varianty.push_back(Varianty(formy[i]));
        kol = std::max(kol, varianty.back().size());
    }
    const std::size_t prvy = formy.front().front().vlavo.size();
    const std::size_t posledny = t.size() - formy.back().front().vpravo.size();
    for (std::size_t k = 0; k < kol; ++k) {
        // The words' spans with this round's contents, the context around them cut so that
        // the pass fits.
        std::size_t dlzka = posledny - prvy;
        // A variant can differ in length from the first form, which t holds: a middle part of 10
        // tokens grows to 11 when 3 tokens replace 2.
        for (std::size_t i = 0; i < qs.size(); ++i)
            if (k < varianty[i].size())
                dlzka = dlzka - formy[i].front().slovo.size() + varianty[i][k].usek.size();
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
            if (k < varianty[i].size()) {
                TVariant &v = varianty[i][k];
                const std::size_t zaciatok = p.idcka.size();
                p.idcka.insert(p.idcka.end(), v.usek.begin(), v.usek.end());
                for (std::size_t j = 0; j < v.citane.size(); ++j) {
                    p.pozicie.push_back(int(zaciatok + v.citane[j]));
                    p.tokeny.push_back(std::move(v.tokeny[j]));
                    citania.push_back({qs[i], v.formy});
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
                // Offsets count bytes of the UTF-8 text, and a token that merely overlaps the form
                // belongs to the word. With 2 bytes before a form of 4, a token over bytes 1 to 4
                // does, one starting at 6 does not. An empty slovo means that the form is still
                // ahead.
                if (t.zaciatok < koniec && t.koniec > pred.size())
                    r.slovo.push_back(t.id);
                else
                    (r.slovo.empty() ? r.vlavo : r.vpravo).push_back(t.id);
            }
            formy[q - od].push_back(std::move(r));
        }
    }
    if (!volby_.slovaNaraz) {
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
        // Only with equal tokens can the sizes of this word's contexts be used as positions in t.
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
        // Going alone does not close the group: later words may still join it, with this one in
        // their context as t has it.
        if (!zapada(fs)) {
            PriechodySlova(q, std::move(fs), plan);
            continue;
        }
        if (!spolu.empty()) {
            const std::size_t a = fs.front().vlavo.size();
            const std::size_t predch = t.size() - formySpolu.back().front().vpravo.size();
            const std::size_t prvy = formySpolu.front().front().vlavo.size();
            // With a group starting at token 10, a word of 2 tokens at 55 ends 47 tokens on and
            // joins; one of 4 ends 49 on and starts a new group. Testing for overlap first also
            // keeps the subtraction from wrapping below zero.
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
        // Lines are compared by address and length, not content. Questions share passes only when
        // they stand next to each other and view the same buffer.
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
    // Walks the flat results by pass, position and id, the order in which the plan asked. A form
    // of three tokens collects three values, whether they come from one pass or several.
    std::size_t k = 0;
    for (std::size_t p = 0; p < priechody.size(); ++p)
        for (std::size_t j = 0; j < priechody[p].tokeny.size(); ++j) {
            const auto &[q, formy] = plan.citania[p][j];
            for (std::size_t f : formy) plan.vysledok[q][f].logp += logp[k++];
        }
    // A member is not moved by a plain return, which would copy all the scores.
    return std::move(plan.vysledok);
}
