#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/nastavenie.h"

// Windows-1250 text converted as bytes, piece by piece, without decoding it. Every table
// is derived from the conversion core by converting each byte's character (and, for
// reading marks back, each pair of characters) through it, so the result is byte for byte
// that of reading the lines, converting them and writing them with `koniecRiadku`.
// It serves the settings under which a line's result depends on the line alone: every
// diacritics mode and letter case, without blank-line replacement and the mobile format.
class TBajtovyPrevod {
public:
    static bool Zvladne(const TNastavenie &volby);

    TBajtovyPrevod(const TNastavenie &volby, std::string_view koniecRiadku);

    // Converts the next piece of a text, appending to `vystup`. The pieces are the text's
    // bytes in order, line ends included, up to (without) its first Ctrl+Z.
    void Preved(std::string_view kus, std::string &vystup);
    // Ends the text: a last line without a line end is ended. The next piece starts a new
    // text.
    void Dokonci(std::string &vystup);

private:
    void Zapis(std::string_view useky, std::string &vystup);
    void Mapuj(std::string_view useky, std::string &vystup);
    void CitajZnamienka(std::string_view useky, std::string &vystup);
    void PrvePismena(std::string &vystup, std::size_t od);
    void Vyprazdni(std::string &vystup);
    void UkonciRiadok(std::string &vystup);

    std::string koniecRiadku_;
    bool citajZnamienka_;  // diacritics mode 3: pairs read back, then letter case by mapa_
    bool prvePismena_;     // letter case 3, after everything else
    bool jedenNaJeden_;    // every entry of mapa_ is one byte long

    // What the core makes of each byte alone: up to two bytes and their count.
    std::array<std::array<char, 2>, 256> mapa_{};
    std::array<std::uint8_t, 256> dlzka_{};
    // When every entry is one byte: the bytes of each pair of bytes (first + 256 * second).
    std::vector<std::array<char, 2>> dvojice_;
    // Mode 3: the byte that a pair (first byte * 256 + second) reads back into, or 0.
    std::vector<unsigned char> pary_;
    // Letter case 3: velkost_[1] is each byte in upper case, velkost_[0] in lower case;
    // bit z of dalsi_ tells whether a word still starts after the byte, when it did
    // before it (z = 1) or not (z = 0). Both are selects, no branches.
    std::array<std::array<char, 256>, 2> velkost_{};
    std::array<std::uint8_t, 256> dalsi_{};

    // State between pieces.
    bool cakajuciCR_ = false;  // the last piece ended in CR; an LF may follow
    bool naZaciatku_ = true;   // nothing of the current line has come yet
    int cakajuci_ = -1;        // mode 3: the last byte, still waiting for its mark
    unsigned zaciatokSlova_ = 1;
};
