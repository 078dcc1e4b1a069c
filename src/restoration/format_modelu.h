#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The layout of a language model file. Every number is little-endian; every section
// starts at a multiple of 8 bytes. A file is
//   the header (kVelkostHlavicky bytes), then kPocetSekcii section entries
//   {u64 offset, u64 size}, then the sections in any order.
// The header:
//   0 magic "LXDMODEL"     8 u32 version (kVerziaFormatu)   12 u32 section count
//  16 char[4] language      20 u32 number of keys            24 u64 file size
//  32 u64 checksum of the whole file, counted with these 8 bytes as zero
//  40 u32 number of key blocks   44 u32 number of context forms   48 u32 number of bigrams
//  52 u32 number of suffix rules 56 u8 unigram cost of a sentence's end, 7 bytes reserved (0)
//
// Costs are -log10 of a probability times kKrokNaDekadu, rounded and capped at 255.
//
// Keys (the letters a-z of a word, lower case, diacritics taken off) are sorted by bytes
// and cut into blocks of up to kKlucovVBloku. Sekcia::Bloky holds the u32 offset of each
// block in Sekcia::Kluce, and one more for the end. A key entry:
//   u8 letters shared with the previous key of the block (0 for a block's first key),
//   u8 number of further letters, the letters, then its forms, cheapest first. A form:
//   u8 h (bits 0-3: number of accented letters m, bit 4: an abbreviation, which the
//   dictionary writes in capitals, bit 5: a name's form, which the dictionary and the text
//   only ever write capitalised, bit 6: another form follows, bit 7: has a context id), m pairs {u8
//   position, u8 accent code 1-20}, u8 unigram cost, and when bit 7 is set a 3-byte context id.
// Context ids 0 and 1 stand for the start and the end of a sentence. Sekcia::Odvrat
// holds a u8 back-off cost per context id; Sekcia::Riadky a u32 per context id and one
// more, the first entry of its row in Sekcia::Bigramy, whose u32 entries are
// (next id << 8 | cost), sorted by id within a row.
// Sekcia::Pripony: suffix rules for keys that the model does not hold. u32 offsets of
// rule n in the rule blob, n+1 of them, then the blob; a rule: u8 length, the suffix's
// letters from the last one backwards, u8 m (bit 7: confident), m pairs {u8 position
// counted back from the word's end (0 = last letter), u8 accent code}; a rule that is not
// confident may go on with the patterns that the context chooses among: u8 n (2 to
// kNajviacVariantov), then n times {u8 cost, u8 m, m pairs as above}. Rules are sorted by
// their reversed letters.
// Sekcia::Zdroje: UTF-8 text naming the packages and versions that the model came from.
// Sekcia::Triedy: how word endings (zakoncenie.h) follow each other. u32 number of classes
// K (2 to kNajviacTried), u32 0, then for each of the kZakonceni endings a u16 class, then
// K rows of K i8 costs: row a, column b is what a word of class b costs on top of its
// unigram cost after a word of class a, when the model holds no pair of the two words.
// Class 0 stands for the rare endings, class 1 for a sentence's start (a row only).
// Sekcia::Kontext: the learned scorer of context (priznaky.h), or nothing when the model has
// none. u32 version of the section (kVerziaKontextu), u32 b (kNajmenejBitov to
// kNajviacBitov), u32 the feature groups that it weighs, i32 the weight of a path's word-pair
// cost and i32 that of a form's unigram cost (kJednotka for 1), u32 0, then 2^b i16 weights
// of the feature slots, in 1/kJednotka of a cost step. Lower is likelier, as for every cost.
// Sekcia::HoleKluce: the keys that Sekcia::Kluce leaves out, of one form without accents and
// without a context id (restoring leaves such a word as it is), for telling the language of
// a text. u32 number of blocks B, u32 0, B+1 u32 offsets of the blocks after them, then the
// blocks of up to kKlucovVBloku keys in byte order: u8 letters shared with the previous key
// of the block, u8 number of further letters, the letters, u8 unigram cost of its form.
// Files of version kVerziaBezHolych have the first kPocetSekcii - 1 sections alone.
namespace format_modelu {

inline constexpr std::string_view kMagia = "LXDMODEL";
inline constexpr std::uint32_t kVerziaFormatu = 6;
inline constexpr std::uint32_t kVerziaBezHolych = 5;
inline constexpr std::size_t kVelkostHlavicky = 64;
inline constexpr std::size_t kKlucovVBloku = 16;
inline constexpr int kKrokNaDekadu = 20;
inline constexpr std::uint32_t kIdZaciatku = 0;
inline constexpr std::uint32_t kIdKonca = 1;
inline constexpr std::size_t kNajdlhsiKluc = 64;
inline constexpr std::uint8_t kMaId = 0x80;
inline constexpr std::uint8_t kDalsiTvar = 0x40;
inline constexpr std::uint8_t kVlastne = 0x20;
inline constexpr std::uint8_t kSkratka = 0x10;
inline constexpr std::uint8_t kNajviacZmien = 0x0F;
inline constexpr std::uint8_t kIsta = 0x80;
inline constexpr std::size_t kNajviacVariantov = 4;

enum class Sekcia : std::uint32_t {
    Bloky,
    Kluce,
    Odvrat,
    Riadky,
    Bigramy,
    Pripony,
    Zdroje,
    Triedy,
    Kontext,
    HoleKluce
};
inline constexpr std::uint32_t kPocetSekcii = 10;
inline constexpr std::uint16_t kTriedaIna = 0;
inline constexpr std::uint16_t kTriedaZaciatku = 1;
inline constexpr std::uint32_t kNajviacTried = 4096;

inline constexpr std::size_t kPoziciaSuctu = 32;

inline constexpr std::uint32_t kVerziaKontextu = 1;
inline constexpr std::size_t kHlavickaKontextu = 24;
inline constexpr unsigned kNajmenejBitov = 8;
inline constexpr unsigned kNajviacBitov = 24;
// Restoring weighs paths in this fraction of a cost step, so that learned weights need no
// rounding to whole steps.
inline constexpr int kJednotka = 64;

// A 64-bit checksum of the file: FNV-style multiply-xor over its 8-byte words in four
// interleaved lanes (fast enough to check a model at every start); the bytes of the
// checksum field count as zero.
std::uint64_t KontrolnySucet(const unsigned char *data, std::size_t velkost);

}  // namespace format_modelu
