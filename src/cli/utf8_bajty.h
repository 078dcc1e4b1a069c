#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// UTF-8 text as Windows-1250 bytes for the byte path, and back. A character that
// Windows-1250 cannot hold becomes byte 0x81, as does U+0081 itself, which that byte
// stands for: the conversion treats all of them alike (copied, never a letter, never
// blank) and keeps them in order, so their original bytes wait in a queue and go back in
// their place. The result is that of decoding the lines, converting them and encoding
// them to UTF-8.
class TUtf8Bajty {
public:
    // `cesta` names the text in the error for invalid UTF-8.
    explicit TUtf8Bajty(std::string cesta);

    // The bytes for the next piece of UTF-8 text, valid until the next call. A sequence
    // cut by the piece's end waits for the next piece. Invalid UTF-8 throws
    // EChybaKodovania with the line.
    std::string_view Dekoduj(std::string_view kus);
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
    // fast loop keeps both in registers.
    struct TPoloha {
        std::size_t i;
        char *o;
    };
    // One character at p[i] the careful way, written at o.
    TPoloha Pomaly(const unsigned char *p, std::size_t i, std::size_t n, char *o);
    [[noreturn]] void Chyba(std::string_view kus, std::size_t poz) const;

    std::string cesta_;
    std::size_t riadkov_ = 0;  // line ends (CR) in the pieces before this one
    std::string zvysok_;       // a sequence cut by the last piece's end
    std::string fronta_;       // the original bytes of each 0x81 not yet encoded
    std::size_t precitane_ = 0;
    TBuffer bajty_;
    TBuffer utf8Buffer_;

    // Two-byte sequences by code point (below 0x800): the byte, or -1 to take the slow way.
    std::array<std::int16_t, 0x800> dvaBajty_{};
    // The UTF-8 form of every byte, and its length.
    std::array<std::array<char, 4>, 256> utf8_{};
    std::array<std::uint8_t, 256> dlzka_{};
};
