#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// UTF-8 text checked piece by piece, and turned into Windows-1250 bytes for the byte path
// and back. A character that Windows-1250 cannot hold becomes byte 0x81, as does U+0081
// itself, which that byte stands for: the conversion treats all of them alike (copied,
// never a letter, never blank) and keeps them in order, so their original bytes wait in a
// queue and go back in their place. The result is that of decoding the lines, converting
// them and encoding them to UTF-8.
class TUtf8Bajty {
public:
    // `cesta` names the text in the error for invalid UTF-8, which counts lines by
    // `koniecRiadku` (CR, or LF for a text with LF line ends).
    explicit TUtf8Bajty(std::string cesta, char koniecRiadku = '\r');

    // The next piece of UTF-8 text as whole characters, checked: first a sequence that the
    // last piece's end cut, now complete, then this piece up to a sequence that its end
    // cuts, which waits for the next piece. Valid until the next call. Invalid UTF-8
    // throws EChybaKodovania with the line.
    std::array<std::string_view, 2> CeleZnaky(std::string_view kus);
    // The bytes for the next piece of UTF-8 text, valid until the next call; checked as by
    // CeleZnaky.
    std::string_view Dekoduj(std::string_view kus);
    // The bytes for whole characters of valid UTF-8 (as CeleZnaky gives them), valid until
    // the next call.
    std::string_view NaBajty(std::string_view znaky);
    // Ends the text: a sequence left cut is invalid.
    void Dokonci();
    // The UTF-8 form of converted bytes, valid until the next call; each 0x81 takes the
    // next queued original.
    std::string_view Koduj(std::string_view bajty);

private:
    // A buffer that grows without filling its memory first.
    struct TBuffer {
        char *Miesto(std::size_t n);
        std::unique_ptr<char[]> data;
        std::size_t velkost = 0;
    };

    // Where reading and writing go on. Returned, not passed by reference, so that the
    // loops keep both in registers.
    struct TPoloha {
        std::size_t i;
        char *o;
    };
    // Checks p[i..n) from the start of a character; returns where a sequence cut by the
    // end starts, or n.
    std::size_t Skontroluj(const unsigned char *p, std::size_t i, std::size_t n);
    // Whole blocks of valid UTF-8 from p[i], the start of a character, the fast way for as
    // long as they allow it. Returns where the careful way goes on: a character's start.
    static std::size_t RychloSkontroluj(const unsigned char *p, std::size_t i, std::size_t n);
    static TPoloha RychloDekoduj(const unsigned char *p, std::size_t i, std::size_t n, char *o);
    // Whole characters of valid UTF-8 to bytes.
    char *DekodujCele(std::string_view utf8, char *o);
    // One character at p, written at o; returns its length.
    std::size_t DekodujZnak(const unsigned char *p, char *&o);
    [[noreturn]] void Chyba(std::string_view kus, std::size_t poz) const;
    // Converted bytes to UTF-8 one by one, 0x81 taking the next queued original.
    char *KodujOpatrne(const unsigned char *p, std::size_t n, char *o);

    std::string cesta_;
    char koniecRiadku_;
    std::size_t riadkov_ = 0;  // line ends in the pieces before this one
    std::string zvysok_;       // a sequence cut by the last piece's end
    std::string doplneny_;     // that sequence completed by this piece
    std::string fronta_;       // the original bytes of each 0x81 not yet encoded
    std::size_t precitane_ = 0;
    TBuffer bajty_;
    TBuffer utf8Buffer_;
};
