#include "platform/ciel_zapisu.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

TIdentitaSuboru Identita(const struct stat &st) {
    return {st.st_dev, st.st_ino, S_ISCHR(st.st_mode)};
}

bool LenCislice(std::string_view s) {
    return !s.empty() && s.size() < 10 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True for this process's folder of descriptors, as /proc/self/fd, /dev/fd and
// /proc/thread-self/fd resolve.
bool JePriecinokDeskriptorov(const fs::path &priecinok) {
    const std::string proces = "/proc/" + std::to_string(::getpid());
    const std::string p = priecinok.string();
    if (p == proces + "/fd") return true;
    const std::string uloha = proces + "/task/";
    if (!p.starts_with(uloha) || !p.ends_with("/fd")) return false;
    return LenCislice(std::string_view(p).substr(uloha.size(), p.size() - uloha.size() - 3));
}

}  // namespace

std::optional<TIdentitaSuboru> IdentitaDeskriptora(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return Identita(st);
}

std::optional<TIdentitaSuboru> IdentitaCesty(const std::string &cesta) {
    struct stat st {};
    if (::stat(cesta.c_str(), &st) != 0) return std::nullopt;
    return Identita(st);
}

std::optional<TIdentitaSuboru> TCielZapisu::Identita() const {
    return deskriptor >= 0 ? IdentitaDeskriptora(deskriptor) : IdentitaCesty(cesta);
}

bool TCielZapisu::TenIsty(const TCielZapisu &iny) const {
    if (deskriptor >= 0 && deskriptor == iny.deskriptor) return true;
    if (deskriptor < 0 && iny.deskriptor < 0 && cesta == iny.cesta) return true;
    const auto a = Identita(), b = iny.Identita();
    return a && b && *a == *b;
}

TCielZapisu KamVedie(const std::string &meno) {
    std::error_code ec;
    fs::path p = fs::absolute(meno, ec);
    if (ec) p = meno;
    // A link that leads back into itself ends where the system would give up as well.
    for (int i = 0; i < 40; ++i) {
        fs::path priecinok = p.parent_path();
        const fs::path nazov = p.filename();
        if (nazov.empty()) break;
        std::error_code e;
        if (const fs::path k = fs::canonical(priecinok, e); !e) priecinok = k;
        p = priecinok / nazov;
        if (JePriecinokDeskriptorov(priecinok) && LenCislice(nazov.string())) {
            const int fd = std::stoi(nazov.string());
            // Standard output and error are written through the stream, as "-" is, so that
            // the file behind a redirection ">> log" is appended to, not replaced.
            if (fd == STDOUT_FILENO || fd == STDERR_FILENO) return {fd, {}};
            struct stat st {};
            if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
                return {fd, {}};
            // A file on disk: its link names it.
        }
        if (!fs::is_symlink(fs::symlink_status(p, e))) break;
        const fs::path ciel = fs::read_symlink(p, e);
        if (e) break;
        p = ciel.is_absolute() ? ciel : priecinok / ciel;
    }
    return {-1, p.lexically_normal().string()};
}
