/*
 * Holds a pane's marks in one sorted vector and finds them by binary search. That works only while
 * the marks are in order and do not overlap, so Pridaj refuses an overlap and Zmena drops or
 * shifts marks without reordering them. Pointers and spans handed out point into the vector
 * itself, so they hold only until the marks next change.
 */
#include "ui/neiste_znacky.h"

#include <algorithm>

namespace {

// The first mark ending at or after `pozicia`: marks do not overlap, so their ends are
// sorted as well.
template <class TZoznam>
auto PrvaKonciacaOd(TZoznam &z, std::size_t pozicia) {
    return std::partition_point(z.begin(), z.end(),
                                [pozicia](const TZnacka &m) { return m.Koniec() < pozicia; });
}

template <class TZoznam>
auto PrvaZacinajucaOd(TZoznam &z, std::size_t pozicia) {
    return std::partition_point(z.begin(), z.end(),
                                [pozicia](const TZnacka &m) { return m.zaciatok < pozicia; });
}

}  // namespace

bool TNeisteZnacky::Zmena(std::size_t pozicia, std::size_t odobrane, std::size_t pridane,
                          const std::function<bool(std::size_t)> &vSlove) {
    // The end of the removed part in the text before the edit, which is what the marks still refer
    // to; vSlove is asked about places after the edit.
    const std::size_t koniec = pozicia + odobrane;
    auto presna = PrvaZacinajucaOd(znacky_, pozicia);
    const bool nahradena = odobrane > 0 && presna != znacky_.end() && presna->zaciatok == pozicia &&
                           presna->Koniec() == koniec;
    // With one character inserted at 8, the mark [4, 8) asks vSlove(8): a letter there takes the
    // mark, a space leaves it.
    auto Dotknuta = [&](const TZnacka &m) {
        if (nahradena) return &m == &*presna;
        if (m.zaciatok > koniec) return false;
        // The word ends where the change begins: what follows it now.
        if (m.Koniec() == pozicia) return vSlove(pozicia);
        // The word begins where the change ends: what precedes it now.
        if (m.zaciatok == koniec) return pozicia + pridane > 0 && vSlove(pozicia + pridane - 1);
        return true;
    };
    // Marks that end before the change stay as they are. From here on the kept ones move down over
    // the dropped ones, and the leftover tail is erased.
    auto zapis = PrvaKonciacaOd(znacky_, pozicia);
    bool zmenene = false;
    for (auto i = zapis; i != znacky_.end(); ++i) {
        if (Dotknuta(*i)) {
            zmenene = true;
            continue;
        }
        // Subtracting first cannot go below zero, as the start is at least `koniec`. When 2 units
        // at 0 become 3, a mark at 5 moves to 6.
        if (i->zaciatok >= koniec) i->zaciatok = i->zaciatok - odobrane + pridane;
        if (zapis != i) *zapis = std::move(*i);
        ++zapis;
    }
    znacky_.erase(zapis, znacky_.end());
    return zmenene;
}

bool TNeisteZnacky::Pridaj(TZnacka znacka) {
    const auto miesto = PrvaZacinajucaOd(znacky_, znacka.zaciatok);
    // In a sorted list only the two neighbours can overlap. Touching is allowed: [3, 5) fits
    // between [0, 3) and [5, 8).
    if (miesto != znacky_.end() && miesto->zaciatok < znacka.Koniec()) return false;
    if (miesto != znacky_.begin() && (miesto - 1)->Koniec() > znacka.zaciatok) return false;
    znacky_.insert(miesto, std::move(znacka));
    return true;
}

bool TNeisteZnacky::Odober(std::size_t zaciatok, std::size_t dlzka) {
    const auto m = PrvaZacinajucaOd(znacky_, zaciatok);
    if (m == znacky_.end() || m->zaciatok != zaciatok || m->dlzka != dlzka) return false;
    znacky_.erase(m);
    return true;
}

const TZnacka *TNeisteZnacky::Na(std::size_t pozicia) const {
    auto m = PrvaKonciacaOd(znacky_, pozicia);
    // Between two words that touch (the mobile format), the one that starts there.
    if (m != znacky_.end() && m->Koniec() == pozicia && m + 1 != znacky_.end() &&
        (m + 1)->zaciatok == pozicia)
        ++m;
    return m != znacky_.end() && m->zaciatok <= pozicia ? &*m : nullptr;
}

const TZnacka *TNeisteZnacky::Dalsia(std::size_t od) const {
    if (znacky_.empty()) return nullptr;
    const auto m = PrvaZacinajucaOd(znacky_, od);
    return m != znacky_.end() ? &*m : &znacky_.front();
}

const TZnacka *TNeisteZnacky::Predchadzajuca(std::size_t pred) const {
    if (znacky_.empty()) return nullptr;
    const auto m = PrvaZacinajucaOd(znacky_, pred);
    return m != znacky_.begin() ? &*(m - 1) : &znacky_.back();
}

std::span<const TZnacka> TNeisteZnacky::V(std::size_t od, std::size_t po) const {
    // Unlike Na, a mark that ends exactly at `od` is left out: of [0, 3), [3, 6) and [8, 10), V(3,
    // 8) gives only [3, 6).
    const auto zaciatok = std::partition_point(znacky_.begin(), znacky_.end(),
                                               [od](const TZnacka &m) { return m.Koniec() <= od; });
    const auto koniec = std::partition_point(zaciatok, znacky_.end(),
                                             [po](const TZnacka &m) { return m.zaciatok < po; });
    return {zaciatok, koniec};
}
