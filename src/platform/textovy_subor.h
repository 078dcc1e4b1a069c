#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kodovanie.h"

// Plain text files, in Windows-1250 or UTF-8 (see TFormatSuboru). A line ends at CR or CR LF,
// a lone LF being an ordinary character, or in a UTF-8 file with LF line ends at LF; the first
// Ctrl+Z (byte 26) ends the text; the last line needs no line end, and a line end at the very
// end starts no further line, so an empty file has no lines. Lines have no length limit.
// Every failure throws EInOutError.

// Reads a file line by line through a fixed buffer, never holding the whole file.
class TCitacRiadkov {
public:
    // Opens `cesta` for reading.
    explicit TCitacRiadkov(const std::string &cesta);
    // Reads from a descriptor that the caller owns (standard input, say). A small
    // `velkostBuffra` lets tests put line ends across many buffer boundaries.
    TCitacRiadkov(int deskriptor, std::string cesta, std::size_t velkostBuffra = 1 << 20);
    ~TCitacRiadkov();
    TCitacRiadkov(const TCitacRiadkov &) = delete;
    TCitacRiadkov &operator=(const TCitacRiadkov &) = delete;

    // From now on an LF ends a line and a CR is an ordinary character.
    void NastavKoniecLF() { oddelovac_ = '\n'; }
    // The text's first bytes, as many as the buffer holds (fewer only when the text is
    // shorter), without taking them: the reading that follows starts with them. Call it
    // before anything has been read.
    std::string_view Nahliadni();
    // Leaves out the next `n` bytes of those that Nahliadni showed (a byte-order mark).
    void Preskoc(std::size_t n) { poz_ += std::min(n, koniec_ - poz_); }
    // True once the whole text is in the buffer or read.
    bool Precitany() const { return koniecTextu_; }
    // `straz` sees each block of the text read after the one that Nahliadni showed, before
    // any of it is handed on; it may throw to stop the reading.
    void NastavStraz(std::function<void(std::string_view)> straz) { straz_ = std::move(straz); }

    // Puts the next line's bytes into `riadok`; false once the text has ended.
    bool CitajRiadok(std::string &riadok);
    // The next line as a view into the buffer, valid until the next call; lines that
    // cross the buffer's end are gathered in `zasobnik`. False once the text has ended.
    bool CitajRiadok(std::string_view &riadok, std::string &zasobnik);
    // The next piece of the text's bytes, line ends included, as a view into the buffer
    // valid until the next call; false once the text has ended. For a reader that splits
    // lines itself: use it from the start, never mixed with CitajRiadok.
    bool CitajKus(std::string_view &kus);
    // The same, for a reader that may change the piece's bytes (to convert it in place).
    bool CitajKus(std::span<char> &kus);

private:
    bool Dopln();
    // Reads once into `kam`; the useful length, cut at Ctrl+Z.
    std::size_t Citaj(char *kam, std::size_t kolko);

    int fd_;
    bool vlastni_;
    std::string cesta_;
    std::vector<char> buffer_;
    std::size_t poz_ = 0;
    std::size_t koniec_ = 0;
    bool koniecTextu_ = false;
    bool preskocLF_ = false;
    char oddelovac_ = '\r';
    std::function<void(std::string_view)> straz_;
};

// Splits bytes into lines by the same rules (for text already in memory).
std::vector<std::string> RozdelNaRiadky(std::string_view bajty);

// Joins lines into file bytes: each line followed by `koniecRiadku`; no lines, no bytes.
std::string SpojRiadky(const std::vector<std::string> &riadky,
                       std::string_view koniecRiadku = "\r\n");

// Reads a whole file as lines decoded to UTF-16, in the format that TRozpoznavacFormatu
// recognises over the whole file (reading only until the format is certain; a file that is
// no regular file, a pipe say, by its first block): Windows-1250 byte for byte; UTF-8
// without its byte-order mark, an invalid byte as U+FFFD, each line composed to
// normalization form C.
std::vector<std::u16string> NacitajTextovySubor(const std::string &cesta);
// The same into `riadky`, whose old lines are freed only once the file has given its first
// read (a folder opens but fails there), so that they never sit beside the new ones and stay
// as they were when the file cannot be read at all. `precitane` hears the bytes read so far
// after each line. Returns the file's format.
TFormatSuboru NacitajTextovySubor(const std::string &cesta, std::vector<std::u16string> &riadky,
                                  const std::function<void(std::uint64_t)> &precitane);

// Replaces a file atomically with the lines in `format` (see TZapisovacRiadkov).
void UlozTextovySubor(const std::string &cesta, const std::vector<std::u16string> &riadky,
                      TFormatSuboru format = {});
