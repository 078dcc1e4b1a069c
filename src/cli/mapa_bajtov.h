#pragma once

#include <array>
#include <cstddef>

// A map of every byte to one byte, applied in place, that stops at the line ends which the
// caller writes itself. With AVX2, blocks of 32 bytes take up to sixteen lookups of 16 bytes
// each, without a branch per byte; the processor is asked at run time, so that the program
// still runs on any x86-64. Elsewhere, blocks of 16 are checked for such a CR at once and
// mapped byte by byte.
class TMapaBajtov {
public:
    // Which CRs the mapping stops at: none, each one, or a lone one (no LF after it).
    enum class TZastav { Nikde, PriCR, PriOsamelomCR };

    // `avx2`: whether the blocks may use AVX2 where the processor has it; tests turn it off
    // to check the other way on any machine.
    explicit TMapaBajtov(const std::array<unsigned char, 256> &mapa, bool avx2 = true);

    // Maps p[0], p[1], ... in place up to the first CR that `zastav` names, or up to p[n];
    // returns where it stopped. A CR at p[n - 1] counts as lone: what follows is not known.
    std::size_t Mapuj(char *p, std::size_t n, TZastav zastav) const;

private:
    // What the blocks have to do: nothing, change bytes from 0x80 on only, or any byte.
    enum class TDruh { Totozna, LenVysoke, Cela };

    std::size_t Bloky(unsigned char *p, std::size_t n, TZastav zastav) const;
    std::size_t Bloky16(unsigned char *p, std::size_t n, TZastav zastav) const;

    std::array<unsigned char, 256> mapa_;
    TDruh druh_;
    bool avx2_;
    // For AVX2: the change of each byte (the byte xor its image), in rows of 16 bytes; rows
    // 0-7 hold 0x00-0x7F, rows 8-15 hold 0x80-0xFF. Each row but a half's first is stored
    // xored with the row before it, so that the rows up to a byte's own xor to its change.
    std::array<std::array<unsigned char, 16>, 16> zmeny_{};
};
