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

// How the masked model's word is weighed against the restorer's in one language. A form f
// of a doubtful word scores s(f) = Σ vahy[i] · x_i(f) against the restored form r
// (s(r) = 0), x(f) being: the model's log-probability difference logp(f) − logp(r), the same
// per token, the difference in tokens, minus the restorer's margin in nats, whether f is the
// restorer's second other form, and the difference in letters with diacritics. The best
// score wins; a word is doubtful when the best leads the next by less than `prahNeistoty`
// (nats).
struct TKombinacia {
    THodnotitel::TVolby hodnotenie;
    double vahy[6] = {1, 0, 0, 1, 0, 0};
    double prahNeistoty = 40 * 0.1151292546497023;
    // The restorer's margin (1/20 decade) under which a word is weighed at all.
    int prahKandidatov = 52;
    std::size_t ine = 2;  // the restorer's other forms weighed beside the restored one
    // A word whose best score leads the next by less than `prahKaskady` (nats) is weighed
    // again the second way, `hodnotenie2`, whose weights `vahy2` then decide it; 0: no
    // second way.
    double prahKaskady = 0;
    THodnotitel::TVolby hodnotenie2;
    double vahy2[6] = {1, 0, 0, 1, 0, 0};
};

// The combination of each language as measured on text that the restoring models did not
// see.
TKombinacia KombinaciaJazyka(std::string_view jazyk);

// The precise mode's second opinion: the masked language model over the restorer's closest
// calls.
class TPresnePrehodnotenie final : public TPrehodnotitel {
public:
    TPresnePrehodnotenie(const TMaskovanyModel &model, TVlakna &vlakna,
                         const TKombinacia &sk = KombinaciaJazyka("sk"),
                         const TKombinacia &cs = KombinaciaJazyka("cs"));

    int PrahKandidatov() const override;
    void Prehodnot(std::vector<TKusNaPrehodnotenie> &kusy) override;

private:
    struct TJazyk {
        TKombinacia kombinacia;
        THodnotitel hodnotitel, hodnotitel2;
    };
    // The doubtful words of the pieces in `jazyk` weighed again.
    void Prehodnot(std::vector<TKusNaPrehodnotenie> &kusy, const TJazyk &jazyk,
                   std::string_view kod, std::vector<std::vector<TNeisteSlovo>> &znacky,
                   std::vector<std::vector<bool>> &prehodnotene);

    TJazyk sk_, cs_;
};

// How the program computes the model: int8 layers with the head cut to the two languages'
// pieces restore as well as float32 over the whole vocabulary (bench/run precise), in less
// than a third of the memory and at nearly twice the speed.
inline constexpr TPresnost kPresnostProgramu = TPresnost::Int8;
inline constexpr THlava kHlavaProgramu = THlava::Zrezana;

// A precise model loaded from its folder, with the threads that compute it.
struct TPresnyModel {
    // Throws EChybaModelu naming what is missing or damaged in `priecinok`.
    TPresnyModel(const std::string &priecinok, unsigned vlakien,
                 TPresnost presnost = kPresnostProgramu, THlava hlava = kHlavaProgramu);

    std::string priecinok;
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
