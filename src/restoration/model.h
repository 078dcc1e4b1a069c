#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ciel_zapisu.h"
#include "restoration/format_modelu.h"

// A language model that cannot be used: missing, unreadable or damaged. The message names
// the file and the cause.
class EChybaModelu : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One form of a key: the accents laid over the key's letters, its unigram cost and its
// context id (kBezId when the model keeps no word pairs for it).
struct TTvar {
    static constexpr std::uint32_t kBezId = 0xFFFFFFFF;
    const std::uint8_t *zmeny = nullptr;  // `pocetZmien` pairs {position, accent code}
    std::uint8_t pocetZmien = 0;
    std::uint8_t cena = 0;
    std::uint32_t id = kBezId;
    bool vlastne = false;  // a name's form, written capitalised wherever the model saw it
    bool skratka = false;  // an abbreviation, written in capitals (SAP, EÚ)
};

// The learned scorer of context of a model (format_modelu.h, Sekcia::Kontext); `bitov` is 0
// when the model has none, and restoring then weighs the word-pair costs alone.
struct TVahyKontextu {
    unsigned bitov = 0;
    std::uint32_t skupiny = 0;  // priznaky::TSkupina
    int vahaCeny = format_modelu::kJednotka;
    int vahaUnigramu = 0;
    const unsigned char *vahy = nullptr;  // 2^bitov little-endian i16

    int Vaha(std::uint32_t slot) const {
        const unsigned char *p = vahy + 2 * std::size_t(slot);
        return static_cast<std::int16_t>(p[0] | (p[1] << 8));
    }
};

// A language model file, mapped read-only: two processes that load the same model share
// its pages, and loading costs one pass to check the checksum. Every read stays inside
// the file whatever its bytes say, so a damaged file that passed the checks still cannot
// make a lookup read outside it.
class TModel {
public:
    // Maps and checks the file. Throws EChybaModelu naming the file when it is no regular
    // file (a FIFO is refused without waiting on it), cannot be read, is no model of this
    // program, or, when `jazyk` is given ("sk", "cs"), holds another language's model.
    // The file must not be rewritten while it is mapped: a model is replaced by renaming a
    // new file over it.
    static std::shared_ptr<const TModel> Otvor(const std::string &cesta,
                                               std::string_view jazyk = {});
    // A model held in memory (tests, fuzzing); `nazov` names it in errors.
    static std::shared_ptr<const TModel> ZBajtov(std::vector<unsigned char> bajty,
                                                 const std::string &nazov);
    ~TModel();
    TModel(const TModel &) = delete;
    TModel &operator=(const TModel &) = delete;

    std::string_view Jazyk() const { return jazyk_; }
    // The file mapped, none for a model held in memory.
    const std::optional<TIdentitaSuboru> &Subor() const { return subor_; }
    std::string_view Zdroje() const;

    // The forms of `kluc` (letters a-z), cheapest first, into `tvary`; false when the
    // model does not hold the key.
    bool Najdi(std::string_view kluc, std::vector<TTvar> &tvary) const;

    // The unigram cost of a key that the model holds as one bare form alone, which Najdi
    // leaves out since restoring has nothing to change in it; -1 when it holds no such key
    // (or is of the version that kept none).
    int CenaHoleho(std::string_view kluc) const;

    // The cost of `dalsi` after `predch` when the model holds the pair, else -1.
    int CenaBigramu(std::uint32_t predch, std::uint32_t dalsi) const;
    // The back-off cost of the context `predch` (for a pair that the model does not hold).
    int CenaOdvratu(std::uint32_t predch) const;
    // The unigram cost of a sentence's end.
    int CenaKoncaVety() const { return cenaKonca_; }

    // For a key that the model does not hold: the accents of the longest suffix rule that
    // matches, when that rule is confident, else none. Pairs {position from the end, code},
    // inside the model.
    std::span<const std::uint8_t> Pripona(std::string_view kluc) const;
    // For a key that the model does not hold and whose longest suffix rule is not
    // confident: the patterns that the context chooses among, each with its cost, into
    // `varianty`; their number, 0 when the rule gives none.
    struct TVariantPripony {
        std::uint8_t cena = 0;
        std::span<const std::uint8_t> zmeny;  // pairs {position from the end, code}
    };
    std::size_t VariantyPripony(std::string_view kluc, std::span<TVariantPripony> varianty) const;

    // The class of a word ending (zakoncenie.h), and what a word of class `dalsia` costs
    // on top of its unigram cost after a word of class `predch` (negative when the one
    // ending often follows the other).
    std::uint16_t Trieda(std::uint32_t zakoncenie) const;
    int CenaTried(std::uint16_t predch, std::uint16_t dalsia) const;

    const TVahyKontextu &Kontext() const { return kontext_; }

private:
    // The body of the longest suffix rule of `kluc` (after its letters), empty for none.
    std::span<const std::uint8_t> PravidloPripony(std::string_view kluc) const;
    TModel() = default;
    void Skontroluj(const std::string &nazov);
    void SkontrolujKontext(const std::string &nazov);
    std::span<const unsigned char> Sekcia(std::uint32_t cislo) const;
    // Reads the form at `i`; false at damage. `dalsi` tells whether another form follows.
    bool CitajTvar(std::span<const unsigned char> kluce, std::size_t &i, TTvar &t,
                   bool &dalsi) const;
    std::string_view KlucBloku(std::size_t blok) const;

    const unsigned char *data_ = nullptr;
    std::size_t velkost_ = 0;
    std::vector<unsigned char> vlastne_;  // the bytes of a model held in memory
    bool mapovany_ = false;
    std::optional<TIdentitaSuboru> subor_;
    std::string jazyk_;
    std::span<const unsigned char> sekcie_[format_modelu::kPocetSekcii];
    int cenaKonca_ = 0;
    TVahyKontextu kontext_;
    std::uint32_t pocetBlokov_ = 0, pocetKontextov_ = 0, pocetBigramov_ = 0, pocetPripon_ = 0,
                  pocetTried_ = 0, pocetHolychBlokov_ = 0;
};
