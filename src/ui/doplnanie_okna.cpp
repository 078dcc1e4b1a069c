/*
 * Runs the restoring of diacritics for the window while reporting progress, then turns the
 * doubtful words into marks placed in the pane's text. Beh gives a run that reports those words to
 * this object. Once that run is finished, Znacky uses them up against the result's lines.
 */
#include "ui/doplnanie_okna.h"

#include <algorithm>

namespace {

// Hands the result on, counting it: restoring hands on a long line in pieces as it goes.
class TPocitanyCiel final : public TCielVysledku {
public:
    TPocitanyCiel(TCielVysledku &ciel, std::function<void(std::size_t)> posun)
        : ciel_(ciel), posun_(std::move(posun)) {}
    void Pridaj(std::u16string_view text) override {
        ciel_.Pridaj(text);
        Posun(text.size());
    }
    void UkonciRiadok() override {
        ciel_.UkonciRiadok();
        Posun(1);
    }

private:
    // Passes the running total, not the increment: "ab" and then a line end give 2 and 3.
    void Posun(std::size_t jednotiek) {
        hotovo_ += jednotiek;
        if (posun_) posun_(hotovo_);
    }

    TCielVysledku &ciel_;
    std::function<void(std::size_t)> posun_;
    std::size_t hotovo_ = 0;
};

class TBehOkna final : public TBehRiadkov {
public:
    TBehOkna(const TNastavenie &volby, const TModely &modely, TCielVysledku &ciel,
             std::function<void(std::size_t)> posun, TCielNeistych &neiste, TPrehodnotitel *presny)
        : ciel_(ciel, std::move(posun)), beh_(volby, modely, ciel_, &neiste, presny) {}
    void Spracuj(std::u16string_view riadok) override { beh_.Spracuj(riadok); }
    void Dokonci() override { beh_.Dokonci(); }

private:
    // Must stay declared before beh_, which is constructed with a reference to it.
    TPocitanyCiel ciel_;
    TBehSDoplnanim beh_;
};

}  // namespace

std::unique_ptr<TBehRiadkov> TDoplnanieOkna::Beh(TCielVysledku &ciel,
                                                 std::function<void(std::size_t)> posun) {
    neiste_.clear();
    return std::make_unique<TBehOkna>(volby_, modely_, ciel, std::move(posun), *this, presny_);
}

std::vector<TZnacka> TDoplnanieOkna::Znacky(const TRiadky &riadky) {
    std::stable_sort(neiste_.begin(), neiste_.end(), [](const auto &a, const auto &b) {
        return a.riadok != b.riadok ? a.riadok < b.riadok : a.pozicia < b.pozicia;
    });
    std::vector<TZnacka> znacky;
    znacky.reserve(neiste_.size());
    // Each line is followed by one unit of line break in the pane's text.
    std::size_t riadok = 0;
    std::size_t zaciatokRiadku = 0;
    for (TNeistyVyraz &v : neiste_) {
        for (; riadok < v.riadok && riadok < riadky.size(); ++riadok)
            zaciatokRiadku += riadky[riadok].size() + 1;
        if (v.riadok >= riadky.size() || v.pozicia + v.zvolene.size() > riadky[v.riadok].size())
            continue;
        const std::size_t zaciatok = zaciatokRiadku + v.pozicia;
        // A word starting inside the previous mark is dropped, so marks do not overlap.
        if (!znacky.empty() && znacky.back().Koniec() > zaciatok) continue;
        znacky.push_back({zaciatok, v.zvolene.size(), std::move(v.ine)});
    }
    // Releases the memory too, which clear() would keep; the alternatives have already been moved
    // out.
    std::vector<TNeistyVyraz>().swap(neiste_);
    return znacky;
}
