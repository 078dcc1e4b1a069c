#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "restoration/prehodnotenie.h"
#include "restoration/presny/hodnotitel.h"
#include "restoration/presny/maskovany_model.h"
#include "restoration/presny/vlakna.h"

// How the masked model's word is weighed against the restorer's in one language: a form c
// of a doubtful word scores logp(c) − vaha · d(c), d = 0 for the restored form and the
// restorer's margin (in nats) for its other forms; the best score wins.
struct TKombinacia {
    double vaha = 1.0;
    // The restorer's margin (1/20 decade) under which a word is weighed at all.
    int prahKandidatov = 52;
    // The margin of the combined scores (1/20 decade) under which a word is marked doubtful.
    int prahNeistoty = 40;
    std::size_t ine = 2;  // the restorer's other forms weighed beside the restored one
};

// The combination of each language as measured on text that the restoring models did not
// see.
TKombinacia KombinaciaJazyka(std::string_view jazyk);

// The precise mode's second opinion: the masked language model over the restorer's closest
// calls.
class TPresnePrehodnotenie final : public TPrehodnotitel {
public:
    TPresnePrehodnotenie(const TMaskovanyModel &model, TVlakna &vlakna,
                         THodnotitel::TVolby volby = {});

    int PrahKandidatov() const override;
    void Prehodnot(std::vector<TKusNaPrehodnotenie> &kusy) override;

private:
    THodnotitel hodnotitel_;
    TKombinacia sk_, cs_;
};

// A precise model loaded from its folder, with the threads that compute it.
struct TPresnyModel {
    // Throws EChybaModelu naming what is missing or damaged in `priecinok`.
    TPresnyModel(const std::string &priecinok, unsigned vlakien);

    TMaskovanyModel model;
    TVlakna vlakna;
};

// The precise model of `priecinok`, or of the default folder when none is named, computed on
// as many threads as the processor runs (at most eight). Throws EChybaModelu: a folder
// without the model names the command that fetches it, a damaged one what is wrong.
std::unique_ptr<TPresnyModel> OtvorPresnyModel(const std::optional<std::string> &priecinok);

// Where the precise model is looked for when no folder is named: lexadra/presny/ under
// $XDG_DATA_HOME, or under ~/.local/share when that is not set.
std::string PredvolenyPriecinokPresnehoModelu();
