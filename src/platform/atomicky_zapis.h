#pragma once

#include <memory>
#include <string>
#include <string_view>

// Buffered writing to an open descriptor; every failure throws EInOutError, a write past
// the file-size limit too (EFBIG), whatever SIGXFSZ would do.
class TZapisovac {
public:
    TZapisovac(int deskriptor, std::string cesta);
    ~TZapisovac() = default;
    TZapisovac(const TZapisovac &) = delete;
    TZapisovac &operator=(const TZapisovac &) = delete;

    void Zapis(std::string_view bajty);
    // Hands everything buffered to the operating system.
    void Vyprazdni();

private:
    void ZapisPriamo(std::string_view bajty);

    int fd_;
    std::string cesta_;
    std::string buffer_;
};

// Replaces a file atomically: the new content goes to a temporary file in the target's
// folder, which Dokonci() flushes to disk and renames over the target. Until then, and
// after any failure, the target keeps its old bytes; a write that is not finished removes
// its temporary file. The new file keeps the target's permission bits, and a symbolic link
// is written through to its target. A target that exists but may not be written (no write
// permission, read-only, a folder) fails at once with "File access denied". A target that
// is neither a regular file nor a folder (a FIFO, a terminal, a device) is not replaced but
// written straight into, and stays what it is. Failures name `meno` when it is given (the name
// that the user gave for a path already resolved), else the target. A signal that
// OdstranujDocasneNaSignaly() watches removes the temporary file on its way.
class TAtomickyZapis {
public:
    explicit TAtomickyZapis(const std::string &cesta, std::string meno = {});
    ~TAtomickyZapis();
    TAtomickyZapis(const TAtomickyZapis &) = delete;
    TAtomickyZapis &operator=(const TAtomickyZapis &) = delete;

    void Zapis(std::string_view bajty) { zapisovac_->Zapis(bajty); }
    // Uzavri() and then Nahrad().
    void Dokonci();
    // Writes everything out, flushes it to disk and closes the file; the target still keeps
    // its old bytes. Throws EInOutError, which leaves the target as it was.
    void Uzavri();
    // Renames the closed temporary file over the target. Separate from Uzavri(), so that
    // several files are replaced only once all of them are written.
    void Nahrad();

private:
    void Zahod() noexcept;

    std::string ciel_;
    std::string meno_;  // for messages
    std::string docasny_;
    int zaznam_ = -1;  // the slot that lets a signal remove the temporary file
    int fd_ = -1;
    std::unique_ptr<TZapisovac> zapisovac_;
};

// From now on every signal whose default action ends the program (SIGINT, SIGTERM, SIGHUP,
// SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1, SIGXFSZ, SIGSEGV, the real-time signals, ...) first
// removes the temporary files of every TAtomickyZapis not yet finished, then ends the program
// as it would have (a signal that was ignored stays ignored, one with a handler keeps it);
// more of them while the files are removed wait till then.
void OdstranujDocasneNaSignaly();

// Replaces `cesta` atomically with `bajty`.
void ZapisAtomicky(const std::string &cesta, std::string_view bajty);
