#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "restoration/presny/konfiguracia_modelu.h"
#include "restoration/presny/tokenizator.h"
#include "restoration/presny/vlakna.h"

// One sequence through the model: its ids (<s>, the tokens with masks in place, </s>), the
// positions whose predictions are read, and at each of them the ids whose
// log-probabilities are wanted.
struct TPriechod {
    std::vector<int> idcka;
    std::vector<int> pozicie;
    std::vector<std::vector<int>> tokeny;  // one list for each of `pozicie`
};

class TLinearna;

// How the encoder's linear layers and the head's decoder compute: in float32 as the model
// hub gives them, or over a copy of their weights quantised to int8 at load (four times
// smaller, about twice as fast; the head's transform stays in float32).
enum class TPresnost { Float32, Int8 };

// Which rows of the masked-LM head the predictions are normalised over: the whole
// vocabulary, or only the pieces written in Slovak and Czech letters, digits and punctuation
// (a good third of it: the others hold next to none of the probability in such text). The
// logit of an asked piece outside them still comes from its own row.
enum class THlava { Cela, Zrezana };

// A masked language model of the XLM-RoBERTa architecture, read from a folder of the model
// hub's own files (config.json, model.safetensors, sentencepiece.bpe.model): the encoder
// (embeddings, then layers of self-attention and feed-forward, each with its layer norm)
// and, for the positions read only, the masked-LM head. Float32, the products by the
// matrix library. The model does not change once loaded, so that several threads may share
// it.
class TMaskovanyModel {
public:
    // Throws EChybaModelu naming the file that is missing, damaged or does not fit the others.
    explicit TMaskovanyModel(const std::string &priecinok, TPresnost presnost = TPresnost::Float32,
                             THlava hlava = THlava::Cela);
    ~TMaskovanyModel();
    TMaskovanyModel(const TMaskovanyModel &) = delete;
    TMaskovanyModel &operator=(const TMaskovanyModel &) = delete;

    const TTokenizator &Tokenizator() const { return *tokenizator_; }
    const TKonfiguraciaModelu &Konfiguracia() const { return konf_; }
    // The most ids that one pass may hold, <s> and </s> included.
    int NajviacIdciek() const { return konf_.pozicii - konf_.vypln - 1; }

    // The log-probabilities of the asked ids, pass by pass, position by position, into
    // `logp` (cleared first), computed on the threads of `vlakna`. Ids outside the
    // vocabulary and passes longer than NajviacIdciek() are the caller's fault
    // (std::invalid_argument).
    void Skoruj(std::span<const TPriechod> priechody, std::vector<float> &logp,
                TVlakna &vlakna) const;
    // The log-probabilities of the whole vocabulary at `pozicie` of one pass: the decoder in
    // float32 over all its rows, whatever the model was loaded with.
    std::vector<std::vector<float>> Rozdelenie(const std::vector<int> &idcka,
                                               const std::vector<int> &pozicie) const;

private:
    struct TVahy;
    struct TPracovne;
    // The hidden states at the positions read, after the head's transform (rows of
    // Konfiguracia().skryta), for every pass in order.
    void Koder(std::span<const TPriechod> priechody, TPracovne &p) const;
    void Skontroluj(std::span<const TPriechod> priechody) const;
    // Replaces the `pocet` linear layers at `miesto(j)` by int8 ones through `nahrad`, once a
    // pass over a few sentences has found the far columns of each one's inputs.
    // Returns the far columns of the head's output, for its decoder.
    std::vector<int> NaInt8(std::size_t pocet,
                            const std::function<std::unique_ptr<TLinearna> *(std::size_t)> &miesto,
                            const std::function<void(std::size_t, std::vector<int>)> &nahrad);
    // The head's decoder over the rows that `hlava` keeps, in blocks, int8 when `mimo` is set.
    void PripravDekoder(THlava hlava, const std::vector<int> *mimo);
    // The log-probabilities of the ids `tokeny[r]` at each of `riadkov` rows of `x` (the
    // head's transform), appended in order to `logp`.
    void Predikcie(const float *x, std::size_t riadkov,
                   std::span<const std::vector<int> *const> tokeny, std::vector<float> &logp,
                   TVlakna &vlakna) const;

    TKonfiguraciaModelu konf_;
    std::unique_ptr<TTokenizator> tokenizator_;
    std::unique_ptr<TVahy> vahy_;
};
