#pragma once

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

// The message for an errno value, without a final full stop: "File not found",
// "Invalid filename", "Too many open files", "File access denied" or "I/O error <n>".
std::string SpravaChyby(int kod);

// The failure for `kod` from an operation on `cesta`. A missing file whose folder is
// missing too counts as an invalid file name, as a path through a non-folder does.
EInOutError ChybaSuboru(int kod, const std::string &cesta);

// The message as the error box shows it: with a full stop added when its last character
// sorts after ".".
std::string SpravaSBodkou(std::string sprava);
