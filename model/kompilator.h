#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "restoration/slova.h"

// A 64-bit fingerprint of a segment with its digits left out: strings that differ only in
// their numbers ("Farba 1", "Farba 2") have the same one.
std::uint64_t OdtlacokBezCislic(std::u16string_view segment);

// Builds a language model from a spelling dictionary's word forms and running text.
// The same inputs, fed in the same order, give the same bytes.
//
// The forms of a key come from the dictionary and from the text (a form that the
// dictionary lacks must occur twice). A form's unigram score is the key's share of the
// text times the form's share of its key, where what the text does not tell is shared out
// among the forms by how often the text used their dictionary entries' other forms and by
// a character 4-gram model (trained on the text and the dictionary). Word
// pairs are kept where one side has a key of several forms; their scores are Witten-Bell
// interpolated with the unigrams. Where the text shows no pair of two words, how often
// their endings (classes of the commonest endings) follow each other weighs in. Keys that
// the model does not hold get suffix rules learned from the keys it holds.
class TKompilator {
public:
    explicit TKompilator(std::string jazyk);

    // A form of the dictionary; `rodiny` numbers the dictionary entries that give it, so
    // that a form the text never showed weighs as much as its entry's other forms did.
    void PridajSlovo(std::u16string_view tvar, std::span<const std::uint32_t> rodiny = {});
    // A form that is common in text (a list of such forms from elsewhere); the forms of the
    // dictionary that no list holds weigh less where the text does not tell, and a listed
    // form whose key the dictionary lacks counts as a dictionary form.
    void PridajCasteSlovo(std::u16string_view tvar);
    // How often a form occurs in text of every kind (a frequency list from elsewhere), as a
    // share of all words: its counts weigh in beside the running text's, as if the list
    // were `vaha` times as much text (NastavVahuFrekvencii). A form of a key that the
    // dictionary lacks counts as a dictionary form when it is common enough.
    void PridajFrekvenciu(std::u16string_view tvar, double podiel);
    void NastavVahuFrekvencii(double vaha) { vahaFrekvencii_ = vaha; }
    // One segment of running text: a sentence, a paragraph or a string of an interface.
    void PridajSegment(std::u16string_view segment);
    void NastavZdroje(std::string zdroje) { zdroje_ = std::move(zdroje); }
    // The learned scorer of context (format_modelu.h, Sekcia::Kontext); none by default.
    void NastavKontext(std::vector<unsigned char> sekcia) { kontext_ = std::move(sekcia); }

    std::vector<unsigned char> Vytvor();

private:
    struct TTvarInfo {
        std::u16string tvar;  // lower case
        std::string kluc;
        std::uint64_t pocet = 0;
        bool slovnik = false;
        bool male = false;  // the dictionary or the text writes it with a small first letter
        // How often the dictionary, or the text among small letters, writes it in capitals,
        // and how often with a small first letter.
        std::uint32_t velkych = 0, malych = 0;
        // An abbreviation: written in capitals more often than small (RAM, not ram).
        bool Skratka() const { return velkych > malych; }
    };
    std::uint32_t Tvar(std::u16string_view slovo);
    void PocitajPar(std::uint32_t a, std::uint32_t b);

    std::string jazyk_;
    std::string zdroje_;
    std::vector<unsigned char> kontext_;
    std::vector<TTvarInfo> tvary_;
    std::unordered_map<std::u16string, std::uint32_t> indexTvarov_;
    std::unordered_map<std::uint64_t, std::uint32_t> pary_;        // (a << 32 | b), ids + 2
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rodiny_;  // (form, dictionary entry)
    std::unordered_set<std::u16string> caste_;                     // lower case
    std::vector<std::u16string> casteTvary_;                       // as the list writes them
    std::unordered_map<std::u16string, double> frekvencie_;        // lower case
    double vahaFrekvencii_ = 1.0;
    std::uint64_t koncov_ = 0;
    std::uint64_t slov_ = 0;
    TDelenieSlov delenie_;
    std::vector<TSlovo> slova_;
    std::unordered_set<std::uint64_t> videneSegmenty_;
};
