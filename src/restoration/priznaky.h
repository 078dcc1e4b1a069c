#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "restoration/slova.h"
#include "restoration/zakoncenie.h"

// What the learned scorer of context knows of a candidate form in its sentence: features
// that conjoin the form, or its ending, with the words around it, their endings, the
// punctuation beside it and its letter case. Each feature is hashed to a slot of a fixed
// table of weights, so that the model file holds the table and nothing else of them.
// Training and restoring compute the features with this one code.
namespace priznaky {

// Groups of features, each of which training may leave out (to measure what it gives).
enum TSkupina : std::uint32_t {
    kTvar = 1u << 0,          // the form itself and its endings
    kSlova = 1u << 1,         // the form with each of the two words before and after
    kKoncovky = 1u << 2,      // its ending with the neighbours' endings and the words before
    kInterpunkcia = 1u << 3,  // the form and its ending with the punctuation beside it
    kVelkost = 1u << 4,       // the form and its ending with its capitals
    kPar = 1u << 5,           // its ending with the ending chosen for the word before
    kCeny = 1u << 6,          // learned weights of the word-pair and unigram costs
};
inline constexpr std::uint32_t kVsetky = (1u << 7) - 1;
// The most features of one candidate.
inline constexpr std::size_t kNajviacPriznakov = 20;

// The endings of the word before, where a pair starts without one.
inline constexpr std::uint32_t kZaciatokVety = kZakonceni;
inline constexpr std::uint32_t kPrerusenie = kZakonceni + 1;

// What surrounds one word of a line: fixed for all its candidate forms.
struct TOkolie {
    std::uint64_t kluc = 0;          // the word's own key
    std::uint64_t slova[4] = {};     // the keys of the words two and one before, one and two after
    std::uint32_t koncovka = 0;      // its own ending, as written
    std::uint32_t koncovky[2] = {};  // the endings of the word before and after, as written
    std::uint8_t pred = 0, za = 0;   // the kinds of what stands between it and its neighbours
    std::uint8_t velkost = 0;        // small, capitalised at a sentence's start or inside, capitals
};

// How much of what stands between a sentence's last word and the next sentence's first word
// belongs to the last word: up to its last character that ends a sentence; the rest belongs
// to the next word.
std::size_t KoniecVety(std::u16string_view medzera);

// The surroundings of each word of `riadok` that `slova` lists, into `okolia`. A word in
// capitals has a case of its own for training; restoring, with `kapitalkyAkoBezne`, weighs it
// as the word written as usual (small, or capitalised at a sentence's start).
void Okolia(std::u16string_view riadok, const std::vector<TSlovo> &slova,
            std::vector<TOkolie> &okolia, bool kapitalkyAkoBezne = false);

// A 64-bit number for a key (letters a-z).
std::uint64_t HashKluca(std::string_view kluc);
// A 64-bit number for a form: its key's and the accents that it lays over the key.
std::uint64_t HashTvaru(std::uint64_t kluc, const std::uint8_t *zmeny, std::size_t pocetZmien,
                        bool odKonca);

// The slots of the features of a form (`tvar` from HashTvaru, `koncovka` its ending) in a
// table of 2^bitov weights, into `sloty`; returns how many (at most kNajviacPriznakov).
std::size_t Sloty(const TOkolie &o, std::uint64_t tvar, std::uint32_t koncovka,
                  std::uint32_t skupiny, unsigned bitov, std::uint32_t *sloty);
// The slot of a pair of endings: the form's `koncovka` after the word before's `predch`
// (an ending, kZaciatokVety or kPrerusenie).
std::uint32_t SlotParu(std::uint32_t predch, std::uint32_t koncovka, unsigned bitov);

}  // namespace priznaky
