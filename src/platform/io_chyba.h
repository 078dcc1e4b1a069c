#pragma once

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>

// The input/output failure: an operating-system error code and its fixed message.
class EInOutError : public std::runtime_error {
public:
    // `systemovy`: the system's own code where the message's differs (-1: the same).
    explicit EInOutError(int kod, std::string cesta = {}, int systemovy = -1);
    // The errno value behind the message.
    int Kod() const { return kod_; }
    // The errno value that the system gave (a missing folder's ENOENT where Kod() says
    // ENOTDIR).
    int SystemovyKod() const { return systemovy_; }
    // The file that the failure concerns, when known.
    const std::string &Cesta() const { return cesta_; }

private:
    int kod_;
    int systemovy_;
    std::string cesta_;
};

// The most bytes that a file read whole into memory (a lexicon, a settings file) may hold, so
// that a device such as /dev/zero under its name cannot fill the memory.
inline constexpr std::uint64_t kNajviacCitanych = std::uint64_t(64) << 20;

// A file read whole that holds more than kNajviacCitanych bytes; it is refused.
class EPrivelkySubor : public EInOutError {
public:
    explicit EPrivelkySubor(std::string cesta) : EInOutError(EFBIG, std::move(cesta)) {}
};

// The message for an errno value, without a final full stop: "File not found",
// "Invalid filename", "Too many open files", "File access denied" or "I/O error <n>".
std::string SpravaChyby(int kod);

// The failure for `kod` from an operation on `cesta`. A missing file whose folder is
// missing too counts as an invalid file name, as a path through a non-folder does.
EInOutError ChybaSuboru(int kod, const std::string &cesta);

// The message as the error box shows it: with a full stop added when its last character
// sorts after ".".
std::string SpravaSBodkou(std::string sprava);
