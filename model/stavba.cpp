/*
 * Trains the scorer of context on lattices that come from models built without the text being
 * weighed. Foldy spreads the sources over folds, and Kompiluj builds a model from the base
 * compiler plus the text outside one fold. PostavModely first gathers the lattices fold by fold
 * into one TTrening, then trains the scorers while the full model is built, and last joins the
 * sections to copies of that full model. With fewer than two folds no scorer is trained.
 */
#include "model/stavba.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <future>
#include <numeric>

#include "restoration/doplnovac.h"
#include "restoration/model.h"

namespace {

// Whole sources to folds, the largest first to the fold with the least text, so that each
// fold's model misses about as much text as the others'.
std::vector<int> Foldy(const std::vector<TZdrojTextu> &zdroje, int foldov) {
    std::vector<std::size_t> znakov(zdroje.size(), 0);
    for (std::size_t z = 0; z < zdroje.size(); ++z)
        for (const std::u16string &s : zdroje[z].segmenty) znakov[z] += s.size();
    std::vector<std::size_t> poradie(zdroje.size());
    std::iota(poradie.begin(), poradie.end(), 0);
    // Stable, so sources of equal length keep their input order and the split is the same in each
    // build.
    std::stable_sort(poradie.begin(), poradie.end(),
                     [&](std::size_t a, std::size_t b) { return znakov[a] > znakov[b]; });
    std::vector<std::size_t> naplnenie(std::size_t(foldov), 0);
    std::vector<int> fold(zdroje.size(), 0);
    for (std::size_t z : poradie) {
        // A tie goes to the lowest fold. Sources of 50, 30, 20 and 10 units in two folds: 50 to
        // fold 0, 30 and 20 to fold 1, then at 50 against 50 the 10 to fold 0, giving 60 and 50.
        const auto f = std::min_element(naplnenie.begin(), naplnenie.end()) - naplnenie.begin();
        fold[z] = static_cast<int>(f);
        naplnenie[std::size_t(f)] += znakov[z];
    }
    return fold;
}

// Takes the compiler by value: the segments added here must not reach the base that the other
// builds start from.
std::vector<unsigned char> Kompiluj(TKompilator k, const std::vector<TZdrojTextu> &zdroje,
                                    const std::vector<int> &fold, int bez) {
    for (std::size_t z = 0; z < zdroje.size(); ++z)
        if (fold[z] != bez)
            for (const std::u16string &s : zdroje[z].segmenty) k.PridajSegment(s);
    return k.Vytvor();
}

}  // namespace

std::vector<std::vector<unsigned char>> PostavModely(TKompilator zaklad,
                                                     const std::vector<TZdrojTextu> &zdroje,
                                                     const TNastavenieStavby &n) {
    const auto zaciatok = std::chrono::steady_clock::now();
    const auto Hlas = [&](const std::string &co) {
        if (!n.hlasenie) return;
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - zaciatok).count();
        char cas[32];
        std::snprintf(cas, sizeof cas, "%.1f s: ", s);
        n.hlasenie(cas + co);
    };
    const int foldov = n.foldov >= 2 ? n.foldov : 0;
    const std::vector<int> fold = Foldy(zdroje, std::max(foldov, 1));
    // The full model trains on every fold: fold -1 leaves none out.
    if (foldov == 0) return {Kompiluj(std::move(zaklad), zdroje, fold, -1)};

    // The models without each fold side by side, the full one after them, so that no more
    // than foldov + 1 compilers' data are held at once.
    std::vector<std::future<std::vector<unsigned char>>> bezFoldu;
    // std::async stores its own copy of `zaklad` for each fold, while the sources and folds are
    // shared by reference and only read.
    for (int f = 0; f < foldov; ++f)
        bezFoldu.push_back(std::async(std::launch::async, Kompiluj, zaklad, std::cref(zdroje),
                                      std::cref(fold), f));
    TTrening trening(n.trening.bitov);
    // get() waits for fold f, so segments reach `trening` in fold order whichever thread ends
    // first; the scorer depends on that order.
    for (int f = 0; f < foldov; ++f) {
        const auto model = TModel::ZBajtov(bezFoldu[std::size_t(f)].get(), "fold");
        Hlas("the model without fold " + std::to_string(f + 1) + " is built");
        TDoplnovac d(model, INT_MAX);
        for (std::size_t z = 0; z < zdroje.size(); ++z)
            if (fold[z] == f)
                for (const std::u16string &s : zdroje[z].segmenty) trening.Pridaj(d, s);
    }
    // `zaklad` may be moved from only here, after the last fold has taken its copy.
    auto plny = std::async(std::launch::async, Kompiluj, std::move(zaklad), std::cref(zdroje),
                           std::cref(fold), -1);
    Hlas("lattices of " + std::to_string(trening.PocetViet()) + " segments");

    // Filled completely before a thread starts: the lambdas below hold references to the items,
    // which a later push_back could move.
    std::vector<TNastavenieTreningu> treningy{n.trening};
    for (std::uint32_t skupiny : n.ablacie) {
        treningy.push_back(n.trening);
        treningy.back().skupiny = skupiny;
    }
    std::vector<std::future<std::vector<unsigned char>>> kontexty;
    for (const TNastavenieTreningu &t : treningy)
        kontexty.push_back(std::async(std::launch::async, [&trening, &t] {
            // No group at all: the word-pair costs alone, as without a scorer.
            return t.skupiny ? trening.Vytvor(t) : std::vector<unsigned char>();
        }));
    // Collected in the order of `treningy`, so the section of n.trening comes first and those of
    // n.ablacie follow in their order.
    std::vector<std::vector<unsigned char>> sekcie;
    for (auto &k : kontexty) sekcie.push_back(k.get());
    Hlas("the scorer is trained");
    const std::vector<unsigned char> model = plny.get();
    Hlas("the full model is built");
    std::vector<std::vector<unsigned char>> modely;
    for (const std::vector<unsigned char> &s : sekcie) modely.push_back(SKontextom(model, s));
    return modely;
}
