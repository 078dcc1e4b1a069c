#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "restoration/format_modelu.h"
#include "restoration/lexikon.h"
#include "restoration/model.h"
#include "restoration/mriezka.h"
#include "restoration/pamat_textu.h"
#include "restoration/priznaky.h"
#include "restoration/slova.h"

// A restored word whose form was a close call: the forms it was weighed against, most
// likely first, written in the word's own letter case, and how sure the choice was.
struct TNeisteSlovo {
    std::size_t zaciatok = 0;  // in the line, in UTF-16 code units
    std::size_t dlzka = 0;
    std::vector<std::u16string> ine;
    int rozdiel = 0;  // the margin to the next form, in 1/20 of a decade of probability

    friend bool operator==(const TNeisteSlovo &, const TNeisteSlovo &) = default;
};

// Restores the diacritics of text written without them, a line at a time, with the
// context of a sentence running on from line to line, and with the memory of the forms
// that the text used so far (pamat_textu.h).
//
// Whatever the model holds: the number of characters never changes and nothing outside
// a letter run changes; each letter keeps its case; words that carry a diacritic, tokens
// that hold digits, addresses, paths or identifiers, and words of other scripts stay as
// they are; a word whose key the model does not hold stays as it is unless a confident
// suffix rule, or the context among the patterns of its suffix, says otherwise, or the
// user's lexicon holds a form of it.
class TDoplnovac {
public:
    // A word is doubtful when the margin to its next form is below this: two decades,
    // chosen on held-out text so that the marks hold most errors at few words.
    static constexpr int kPrahNeistoty = 40;
    // A form that the user's lexicon holds costs this much less on every path through it
    // (two decades of probability): it wins wherever the model would have marked the word
    // doubtful, as it was when the user chose the form, and loses wherever the model is sure
    // of another form, which then keeps the recorded one among its other forms.
    static constexpr int kBonusZapamatanych = kPrahNeistoty;
    // A word restored to a recorded form is doubtful only when its margin, the bonus
    // included, is below this: when the context alone prefers another form by more than a
    // decade.
    static constexpr int kPrahZapamatanych = kBonusZapamatanych - 20;

    // `prah`: the margin under which a word counts as doubtful (the benchmark asks for
    // every weighed word's margin). `lexikon`: the user's recorded forms, none when null.
    explicit TDoplnovac(std::shared_ptr<const TModel> model, int prah = kPrahNeistoty,
                        std::shared_ptr<const TLexikon> lexikon = nullptr);

    // Restores `riadok` in place. With `neiste`, the doubtful words of the line go there
    // (cleared first). The forms that the line used join the memory of the text at its end.
    void Dopln(std::u16string &riadok, std::vector<TNeisteSlovo> *neiste = nullptr);
    // The same for a part of a line that is split already: `slova` are its words as
    // Delenie().Rozdel would give them, and `delenie` how the split stands after it. The
    // forms that it used wait for PotvrdPamat at the line's end, so that every part of a line
    // weighs the memory as a whole line would, wherever the line was cut (a line far longer
    // than the window has them join every TPamatTextu::kNajviacForiem forms).
    void Dopln(std::u16string &riadok, const std::vector<TSlovo> &slova,
               const TDelenieSlov &delenie, std::vector<TNeisteSlovo> *neiste = nullptr);
    // The line whose parts were restored has ended: the forms that they used join the memory.
    void PotvrdPamat();
    // The next line begins a text of its own: no context carries over.
    void ZacniText();
    // For training the scorer of context: how `riadok` would be weighed, without the memory
    // of the text, with the features of a table of 2^bitov slots, into `m`. The line is
    // split as Dopln splits it; nothing is restored.
    void Mriezka(std::u16string_view riadok, unsigned bitov, TMriezka &m);
    // How well the model knows the words of `text`: the sum over its words of the best
    // unigram cost of each, with a high fixed cost for a word that it does not hold. The
    // lower, the likelier that the text is in the model's language.
    struct TCenaTextu {
        long long cena = 0;
        std::size_t slov = 0;     // the words counted
        std::size_t castych = 0;  // of them, the common words of the model's language
    };
    // What a word costs as a word of the model's language: the best unigram cost of its
    // forms, the bare words that restoring leaves alone among them.
    struct TCenaSlova {
        static constexpr int kNeznama = -1;
        int cena = kNeznama;  // kNeznama: the language does not hold the word
        bool meno = false;    // it holds it only as a name or an abbreviation
    };
    // With `slova`, the words counted also append there, in order, what each costs. Every
    // model counts the same words of a text.
    TCenaTextu CenaTextu(std::u16string_view text, std::vector<TCenaSlova> *slova = nullptr);

    const TModel &Model() const { return *model_; }
    // How the text restored so far splits into words: where the next word stands.
    const TDelenieSlov &Delenie() const { return delenie_; }

private:
    // A key's forms beyond these are too unlikely to weigh.
    static constexpr std::size_t kNajviacKandidatov = 8;
    struct TKandidat {
        const std::uint8_t *zmeny = nullptr;
        std::uint8_t pocetZmien = 0;
        int cena = 0;  // unigram cost
        std::uint32_t id = TTvar::kBezId;
        bool odKonca = false;  // the positions count from the word's end (a suffix rule)
        std::uint16_t trieda = format_modelu::kTriedaIna;  // the class of its ending
        int pamat = 0;               // what it costs more after the forms that the text used
        std::uint32_t koncovka = 0;  // its ending (zakoncenie.h)
        long long lokalna = 0;       // what the scorer of context gives it alone
        bool zapamatany = false;     // the form that the user's lexicon holds for its key
        // A recorded form that the model, though it holds the key, does not weigh: it has no
        // cost of its own, so the decoding passes it by, and it then stands in for the
        // model's next form (see DoplnSlova).
        bool nevazeny = false;
    };
    struct TPozicia {
        std::size_t slovo;  // index into slova_
        std::size_t prvy;   // its first candidate in kandidati_
        std::size_t pocet;
    };

    // Restores `riadok`, whose words slova_ holds.
    void DoplnSlova(std::u16string &riadok, std::vector<TNeisteSlovo> *neiste);
    // The candidates of the words of slova_ into pozicie_ and kandidati_.
    void PripravKandidatov(std::u16string_view riadok);
    // What the scorer of context gives each candidate of a word of several forms alone.
    void Skoruj(std::u16string_view riadok);
    void Kandidati(std::u16string_view riadok, const TSlovo &s);
    // The candidates of a bare word from the forms of its key (in kluc_); `velkeSlovo`: the
    // word stands in capitals among small letters.
    void KandidatiKluca(std::u16string_view slovo, const std::vector<TTvar> &tvary,
                        bool velkeSlovo);
    // A candidate of one of the model's forms of the key in kluc_.
    TKandidat KandidatTvaru(const TTvar &t, bool maleSlovo, bool velkeSlovo) const;
    // Marks the candidates from `prvy` on that write the recorded form `z` of the key in
    // kluc_, or adds the form as one more (of the model's `tvary`, past those weighed, or of
    // no model at all); `modelovych` of them are the model's forms and `holy`, when below the
    // count, the bare word that the model does not hold. A form that the model does not weigh
    // though it holds the key is `nevazeny`; one of a key that it does not hold costs what
    // the likeliest pattern of its suffix costs.
    void PodlaLexikonu(const TZapamatanyTvar &z, const std::vector<TTvar> &tvary, bool maleSlovo,
                       bool velkeSlovo, std::size_t prvy, std::size_t modelovych, std::size_t holy);
    // What the text's memory says of the candidates at `p`.
    void PodlaPamate(const TPozicia &p);
    // A form that the line used, for the memory at the line's end.
    void NaPamat(const std::uint8_t *forma);
    // Remembers the forms of the line that won clearly.
    void Zapamataj(const std::vector<std::size_t> &zvolene);
    const std::vector<TTvar> *Hladaj(const std::string &kluc);
    // The model's form of a word written with its accents (id kBezId when it has none).
    TTvar TvarHotoveho(std::u16string_view slovo);
    int Prechod(std::uint32_t predch, std::uint16_t trieda, const TKandidat &k) const;
    int CenaKonca(const TKandidat &k) const;
    int CenaPrechodu(std::size_t i, const TKandidat &a, const TKandidat &b) const;
    int CenaZaciatku(const TKandidat &b) const;
    // The ending that a pair with the word before position i starts from (`a` the
    // candidate before, null at the line's start).
    std::uint32_t KoncovkaPredch(std::size_t i, const TKandidat *a) const;
    // Path costs in 1/kJednotka of a step: the scorer's weights over the word-pair costs.
    long long Miestna(const TKandidat &k) const {
        return (k.pamat - (k.zapamatany ? kBonusZapamatanych : 0)) * format_modelu::kJednotka +
               k.lokalna + (k.nevazeny ? kMimoCesty : 0);
    }
    // More than any path costs: a candidate that carries it is never on the cheapest one.
    static constexpr long long kMimoCesty = 1LL << 40;
    // For the word at `i` whose candidate `nevazeny` is such a form: the cheapest path through
    // the model's best form of the word, and the cost that the recorded form stands at, the
    // model's next form's with the bonus taken off (past every path when there is none).
    struct TCenaNevazeneho {
        std::size_t najlepsi;
        long long cena;
    };
    TCenaNevazeneho CenaNevazeneho(const TPozicia &p, std::size_t nevazeny) const;
    long long Krok(std::size_t i, const TKandidat &a, const TKandidat &b) const;
    long long Zaciatok(const TKandidat &b) const;
    void Neiste(std::u16string_view riadok, const std::vector<std::size_t> &zvolene,
                std::vector<TNeisteSlovo> &neiste) const;
    void Zapis(std::u16string &riadok, const TSlovo &s, const TKandidat &k) const;
    std::u16string Forma(std::u16string_view slovo, const TKandidat &k) const;

    std::shared_ptr<const TModel> model_;
    int prah_;
    std::shared_ptr<const TLexikon> lexikon_;  // null when it holds nothing
    TDelenieSlov delenie_;
    std::uint32_t predchId_ = format_modelu::kIdZaciatku;
    std::uint16_t predchTrieda_ = format_modelu::kTriedaZaciatku;
    std::uint32_t predchKoncovka_ = priznaky::kZaciatokVety;
    std::vector<priznaky::TOkolie> okolia_;
    std::vector<TSlovo> slova_, slovaTextu_;
    std::vector<TPozicia> pozicie_;
    std::vector<TKandidat> kandidati_;
    // Path costs: 64 bits, so that no line is long enough to overflow them.
    std::vector<long long> alfa_, beta_;
    std::vector<std::uint32_t> spat_;
    // The cost of the cheapest path through each candidate a to each candidate b of the
    // next word: at b * kSirkaCez + (a's place among its word's candidates).
    static constexpr std::size_t kSirkaCez = kNajviacKandidatov + 1;
    std::vector<long long> cez_;
    std::vector<std::size_t> volba_;
    std::unordered_map<std::string, std::vector<TTvar>> cache_;
    TPamatTextu pamat_;
    std::vector<const std::uint8_t *> naPamat_;  // forms of the current line, not yet in pamat_
    std::vector<TTvar> tvary_;
    std::string kluc_;
    bool maleVRiadku_ = false;  // the line being restored has small letters
};
