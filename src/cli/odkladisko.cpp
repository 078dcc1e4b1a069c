/*
 * Holds bytes in a nameless temporary file, created at the first write, and hands them back in
 * order in pieces of up to 64 KiB. Vydaj then empties the file for reuse; if `kus` throws, that
 * step is not reached.
 */
#include "cli/odkladisko.h"

#include <unistd.h>

#include <cerrno>

#include "platform/io_chyba.h"

namespace {

// How the messages name the file, which has no name of its own.
constexpr const char *kMeno = "dočasný súbor";

}  // namespace

TOdkladiskoSuboru::~TOdkladiskoSuboru() {
    if (subor_) std::fclose(subor_);
}

void TOdkladiskoSuboru::Zapis(std::string_view bajty) {
    if (!subor_ && !(subor_ = std::tmpfile())) throw ChybaSuboru(errno, kMeno);
    if (std::fwrite(bajty.data(), 1, bajty.size(), subor_) != bajty.size())
        throw EInOutError(errno ? errno : EIO, kMeno);
}

void TOdkladiskoSuboru::Vydaj(const std::function<void(std::string_view)> &kus) {
    if (!subor_) return;
    if (std::fflush(subor_) != 0 || std::fseek(subor_, 0, SEEK_SET) != 0)
        throw EInOutError(errno ? errno : EIO, kMeno);
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, subor_)) > 0;)
        kus(std::string_view(buffer, n));
    if (std::ferror(subor_)) throw EInOutError(EIO, kMeno);
    Zahod();
}

void TOdkladiskoSuboru::Zahod() {
    if (!subor_) return;
    // Comes before the cut: it writes out buffered bytes, which could otherwise land in the
    // emptied file, and the next write starts at 0.
    std::rewind(subor_);
    if (::ftruncate(::fileno(subor_), 0) != 0) throw EInOutError(errno, kMeno);
}
