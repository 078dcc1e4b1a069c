#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "conversion/konvertuj_text.h"
#include "conversion/nastavenie.h"
#include "restoration/beh_s_doplnanim.h"
#include "ui/neiste_znacky.h"

// Restoring diacritics for "&Konvertovať": the run that the conversion pass drives in this
// mode, and the doubtful words it finds, turned into marks of the result pane.
class TDoplnanieOkna final : public TCielNeistych {
public:
    // `modely` must hold those that `volby.Jazyk` needs (NacitajModely). With `presny`, the
    // precise mode's second opinion weighs the closest calls again; it must outlive the runs.
    TDoplnanieOkna(const TNastavenie &volby, TModely modely, TPrehodnotitel *presny = nullptr)
        : volby_(volby), modely_(std::move(modely)), presny_(presny) {}

    // The run for KonvertujText, writing to `ciel`. `posun`, when given, learns how many
    // units of text (characters in UTF-16 units, one more for each line end) the run has
    // handed on so far, also within a long line.
    std::unique_ptr<TBehRiadkov> Beh(TCielVysledku &ciel,
                                     std::function<void(std::size_t)> posun = {});
    // The doubtful words found so far as marks in the text of the result `riadky`, taken
    // out of this object.
    std::vector<TZnacka> Znacky(const TRiadky &riadky);

    void Neisty(TNeistyVyraz vyraz) override { neiste_.push_back(std::move(vyraz)); }

private:
    TNastavenie volby_;
    TModely modely_;
    TPrehodnotitel *presny_;
    std::vector<TNeistyVyraz> neiste_;
};
