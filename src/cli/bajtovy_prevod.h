#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/mapa_bajtov.h"
#include "cli/moznosti.h"
#include "conversion/nastavenie.h"
#include "conversion/tabulky.h"

// Windows-1250 text converted as bytes, piece by piece, without decoding it. Every table
// is derived from the conversion core by converting each byte's character (and, for
// reading marks back, each pair of characters) through it, so the result is byte for byte
// that of reading the lines, converting them and writing them with `koniecRiadku`.
// It serves the settings under which a line's result depends on the line alone: every
// diacritics mode and letter case, without blank-line replacement and the mobile format.
//
// UTF-8 text goes as it is, without decoding it either, under all of these but letter
// case 3: each character as its Windows-1250 byte would go. A character that Windows-1250
// cannot hold would go as 0x81, which the conversion copies, so it is copied. Under letter
// case 3 UTF-8 goes as Windows-1250 bytes (see TUtf8Bajty) and back.
class TBajtovyPrevod {
public:
    static bool Zvladne(const TNastavenie &volby);

    // How the pieces of a text in the input's encoding go through: the one place that
    // chooses, so that a caller never feeds bytes to a way that is not theirs.
    enum class TCesta {
        NaMieste,      // Windows-1250, each byte to one byte: PrevedNaMieste
        Bajty,         // Windows-1250: Preved
        Utf8,          // UTF-8 as it is: Preved over whole characters (TUtf8Bajty::CeleZnaky)
        Utf8CezBajty,  // UTF-8 turned into Windows-1250 bytes (TUtf8Bajty::Dekoduj), Preved,
                       // and the result back to UTF-8 (TUtf8Bajty::Koduj)
    };

    // `vstup` is the encoding of the text that the caller has. With `vstupLF` its lines end
    // at LF, a CR being an ordinary character.
    TBajtovyPrevod(const TNastavenie &volby, std::string_view koniecRiadku,
                   TKodovanie vstup = TKodovanie::Win1250, bool vstupLF = false);

    // From the next text on, its lines end at LF (else at CR or CR LF); between texts only.
    void NastavVstupLF(bool vstupLF) { vstupLF_ = vstupLF; }
    // How this converter takes the pieces of its input. The way in place stops at CR alone,
    // so LF line ends take the way through a buffer.
    TCesta Cesta() const { return cesta_ == TCesta::NaMieste && vstupLF_ ? TCesta::Bajty : cesta_; }
    // Converts the next piece of a text, appending to `vystup`. The pieces are the text's
    // bytes in order, line ends included, up to (without) its first Ctrl+Z; by the way
    // Cesta() gives: Windows-1250 bytes, or whole characters of valid UTF-8.
    void Preved(std::string_view kus, std::string &vystup);
    // Converts the next piece as Preved does, writing the result over the piece, which the
    // caller gives up; only where Cesta() is NaMieste. The result goes to `zapis` in
    // parts, valid during the call only: views into `kus` and line ends.
    using TZapis = std::function<void(std::string_view)>;
    void PrevedNaMieste(std::span<char> kus, const TZapis &zapis);
    // Ends the text: a last line without a line end is ended. The next piece starts a new
    // text.
    void Dokonci(std::string &vystup);
    // Drops a text cut short (by a failure): the next piece starts a new text.
    void Zahod();

private:
    // What Preved does either way, over the piece's spans between the line ends that are not
    // written as they stand (a lone CR, or any CR when lines end in LF alone): `usek(i)`
    // converts the span from kus[i] and returns its end, such a CR or the piece's end;
    // `ukonci()` ends a line.
    template <class Usek, class Ukonci>
    void Riadky(std::string_view kus, Usek usek, Ukonci ukonci);
    // The end of the span from kus[i], as above.
    std::size_t KoniecUseku(std::string_view kus, std::size_t i) const;
    void Zapis(std::string_view useky, std::string &vystup);
    void Mapuj(std::string_view useky, std::string &vystup);
    void CitajZnamienka(std::string_view useky, std::string &vystup);
    void MapujUtf8(std::string_view useky, std::string &vystup);
    void CitajZnamienkaUtf8(std::string_view useky, std::string &vystup);
    void PrvePismena(char *v, std::size_t n);
    void Vyprazdni(std::string &vystup);
    void UkonciRiadok(std::string &vystup);

    // UTF-8. The tables.
    void PripravUtf8();
    // Where reading and writing go on; returned, not passed by reference, so that
    // the loop keeps both in registers.
    struct TPoloha {
        std::size_t i;
        char *o;
    };
    // Whole blocks from p[i], the start of a character, the fast way for as long as they
    // allow it. Returns where the careful way goes on: a character's start.
    TPoloha RychloUtf8(const unsigned char *p, std::size_t i, std::size_t n, char *o) const;
    // One character at p, written at o; returns its length.
    std::size_t ZnakUtf8(const unsigned char *p, char *&o) const;
    // The UTF-8 result of Windows-1250 byte b, whose 0x81 stands for `povodny`.
    std::string Utf8Vysledok(unsigned char b, std::string_view povodny) const;
    // A mark that starts at t[i]: its Windows-1250 byte and its length.
    struct TZnamienko {
        unsigned char bajt;
        std::size_t dlzka;
    };
    std::optional<TZnamienko> Znamienko(std::string_view t, std::size_t i) const;
    // Where the first mark at t[i] or later starts, or t.size().
    std::size_t DalsieZnamienko(std::string_view t, std::size_t i) const;

    std::string koniecRiadku_;
    bool vstupLF_;
    bool citajZnamienka_;  // diacritics mode 3: pairs read back, then letter case by mapa_
    bool prvePismena_;     // letter case 3, after everything else
    bool jedenNaJeden_;    // every entry of mapa_ is one byte long
    bool totozne_;         // every entry of mapa_ is its own byte

    // What the core makes of each byte alone: up to two bytes and their count.
    std::array<std::array<char, 2>, 256> mapa_{};
    std::array<std::uint8_t, 256> dlzka_{};
    // When every entry is one byte: the same map, applied in place.
    std::optional<TMapaBajtov> jedenBajt_;
    // Mode 3: the byte that a pair (first byte * 256 + second) reads back into, or 0.
    std::vector<unsigned char> pary_;
    // Letter case 3: velkost_[1] is each byte in upper case, velkost_[0] in lower case;
    // bit z of dalsi_ tells whether a word still starts after the byte, when it did
    // before it (z = 1) or not (z = 0). Both are selects, no branches.
    std::array<std::array<char, 256>, 2> velkost_{};
    std::array<std::uint8_t, 256> dalsi_{};

    // UTF-8: by each byte and the one before it (see utf8_bloky.h), the result of the
    // character that ends there, as up to seven UTF-8 bytes and their count; the most
    // result bytes for a byte of text; mode 3: the marks as UTF-8 with their bytes, and
    // the first bytes of their UTF-8 forms.
    bool utf8_;  // works on UTF-8 as it is
    std::vector<std::uint64_t> utf8Dvojice_;
    std::size_t utf8Najviac_ = 1;
    std::vector<std::pair<std::string, unsigned char>> znamienka_;
    std::array<unsigned char, kPocetZnamienok> prveBajtyZnamienok_{};

    // State between pieces.
    bool cakajuciCR_ = false;   // the last piece ended in CR; an LF may follow
    bool naZaciatku_ = true;    // nothing of the current line has come yet
    int cakajuci_ = -1;         // mode 3: the last byte, still waiting for its mark
    std::string cakajuciUtf8_;  // in UTF-8: that byte's character
    unsigned zaciatokSlova_ = 1;

    TCesta cesta_;
};
