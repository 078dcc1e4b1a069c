#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kodovanie.h"
#include "platform/poznamky_suboru.h"

// Plain text files, in Windows-1250 or UTF-8 (see TFormatSuboru). A line ends at CR or CR LF,
// a lone LF being an ordinary character, or in a file with LF line ends at LF; the first
// Ctrl+Z (byte 26) ends a Windows-1250 text, as old DOS and Windows files expect, and is an
// ordinary character in UTF-8; the last line needs no line end, and a line end at the very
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

    // The descriptor read, for telling what file it is.
    int Deskriptor() const { return fd_; }
    // From now on an LF ends a line and a CR is an ordinary character.
    void NastavKoniecLF() { oddelovac_ = '\n'; }
    // Whether the first Ctrl+Z ends the text (a Windows-1250 text, the default) or is an
    // ordinary character (UTF-8). Call it before anything has been read.
    void NastavKoniecCtrlZ(bool konci) { ctrlZ_ = konci; }
    // The file's first bytes, as many as the buffer holds (fewer only when the file is
    // shorter), a Ctrl+Z and what follows it included, without taking them: the reading that
    // follows starts with them. Call it before anything has been read.
    std::string_view Nahliadni();
    // Leaves out the next `n` bytes of those that Nahliadni showed (a byte-order mark).
    void Preskoc(std::size_t n) { poz_ += std::min(n, koniec_ - poz_); }
    // The next `n` bytes after those that Nahliadni showed, read now (fewer at the file's
    // end), appended to what Nahliadni shows; for completing a character that its end cut.
    std::string_view NahliadniDalej(std::size_t n);
    // True once the whole file is in the buffer or read.
    bool Precitany() const { return koniecSuboru_; }
    // Once a Ctrl+Z has ended the text and the text is read: its place in the file (the
    // bytes before it), and the bytes after it, read now to the file's end; `lenCtrlZ`: all of them
    // are Ctrl+Z, as where a file was filled up to a whole record. None when no Ctrl+Z ended the
    // text.
    struct TZaKoncom {
        std::uint64_t poloha = 0;
        std::uint64_t bajtov = 0;
        bool lenCtrlZ = true;
    };
    std::optional<TZaKoncom> ZaCtrlZ();
    // `straz` sees each block of the text read after the one that Nahliadni showed, before
    // any of it is handed on, and then an empty block at the text's end when it comes after
    // that one; it may throw to stop the reading.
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
    // Reads once into `kam`; the length read.
    std::size_t Citaj(char *kam, std::size_t kolko);
    // Ends the text at the first Ctrl+Z in the buffer not yet looked at, where it ends it.
    void Obmedz();

    int fd_;
    bool vlastni_;
    std::string cesta_;
    std::vector<char> buffer_;
    std::size_t poz_ = 0;
    std::size_t koniec_ = 0;     // the end of the text in the buffer
    std::size_t nacitane_ = 0;   // the end of the bytes in the buffer
    std::size_t hladane_ = 0;    // looked at for Ctrl+Z up to here
    std::uint64_t predtym_ = 0;  // the file's bytes in the buffers before this one
    bool ctrlZ_ = true;
    std::optional<std::size_t> ctrlZNa_;  // where in the buffer a Ctrl+Z ended the text
    std::optional<TZaKoncom> zaKoncom_;
    bool koniecSuboru_ = false;
    bool koniecTextu_ = false;
    bool preskocLF_ = false;
    char oddelovac_ = '\r';
    std::function<void(std::string_view)> straz_;
};

// What `citac` shows by Nahliadni, read on by the few bytes that complete a UTF-8 sequence
// that the block's end cuts, so that its character is judged whole.
std::string_view NahliadniCele(TCitacRiadkov &citac);

// Splits Windows-1250 bytes into lines by the same rules (for text already in memory).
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
// after each line. With `poznamky`, what the user should be told goes there: a Ctrl+Z that
// ended the text before other bytes (the rest of the file is read to count them), NUL bytes
// in the text. Returns the file's format.
TFormatSuboru NacitajTextovySubor(const std::string &cesta, std::vector<std::u16string> &riadky,
                                  const std::function<void(std::uint64_t)> &precitane,
                                  TPoznamkySuboru *poznamky = nullptr);

// Replaces a file atomically with the lines in `format` (see TZapisovacRiadkov).
void UlozTextovySubor(const std::string &cesta, const std::vector<std::u16string> &riadky,
                      TFormatSuboru format = {});
