#pragma once

#include <cstddef>
#include <string_view>

// The encodings that text files come in.
enum class TKodovanie { Win1250, Utf8 };

// How a text file's bytes become lines and lines become bytes again. With `koniecLF` an LF
// ends a line (a CR is an ordinary character) and lines are written with LF; without, a line
// ends at CR or CR LF, a lone LF stays in its line, and lines are written with CR LF. UTF-8
// may start with the byte-order mark, which writing keeps.
struct TFormatSuboru {
    TKodovanie kodovanie = TKodovanie::Win1250;
    bool bom = false;
    bool koniecLF = false;

    bool operator==(const TFormatSuboru &) const = default;
};

// The UTF-8 byte-order mark.
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Recognises a text's format from its bytes as they come, block by block, holding none of
// them. It is UTF-8 when it is valid UTF-8 and starts with the byte-order mark, holds a
// multi-byte sequence, or is ASCII alone, not empty and without any CR (text from Linux); any
// other text is Windows-1250, a byte-order mark before invalid UTF-8 included, so that its
// every byte survives. A Ctrl+Z (byte 26) counts as any ASCII byte here: it ends a text only
// once the text is known to be Windows-1250 (TCitacRiadkov). Line ends: a UTF-8 text without
// any CR has LF line ends, and so has a Windows-1250 text without any CR that holds an LF.
class TRozpoznavacFormatu {
public:
    // Takes the next block of the text.
    void Pridaj(std::string_view blok);
    // True once no further byte can change the format.
    bool Rozhodnute() const;
    // The format of the bytes taken so far. With `cely` they are the whole text, so that a
    // sequence cut at their end is invalid; without, they are the text's first block and a cut
    // sequence at their end counts as valid.
    TFormatSuboru Format(bool cely) const;
    // Whether the bytes taken so far have LF line ends in `kodovanie`: no CR, and in
    // Windows-1250 an LF.
    bool KoniecLF(TKodovanie kodovanie) const {
        return !cr_ && (kodovanie == TKodovanie::Utf8 || lf_);
    }
    // True when the bytes taken so far are ASCII alone (none at all included).
    bool Ascii() const { return platne_ && !viacbajtove_ && pocetRozpracovanych_ == 0; }
    // How many bytes the sequence that the end of the bytes so far cuts still needs; 0 when
    // none is cut (or the bytes are no UTF-8 already). Such a sequence is neither proof of
    // UTF-8 nor against it until it is complete.
    std::size_t ChybajuceBajty() const;

private:
    void Over(const unsigned char *p, std::size_t n);

    std::size_t zaciatok_ = 0;  // bytes of the text's start compared with the mark so far
    bool bom_ = false;
    bool moznyBom_ = true;      // the start seen so far is a beginning of the mark
    bool platne_ = true;        // valid UTF-8 so far
    bool viacbajtove_ = false;  // at least one complete multi-byte sequence
    bool cr_ = false;
    bool lf_ = false;
    bool neprazdny_ = false;
    unsigned char rozpracovane_[4] = {};  // a sequence cut at the end of the last block
    std::size_t pocetRozpracovanych_ = 0;
};

// The format of one text by the same rules: `bajty` is the whole text when `cely`, else its
// first block.
TFormatSuboru RozpoznajFormat(std::string_view bajty, bool cely);
