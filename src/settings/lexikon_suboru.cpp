/*
 * Reads and rewrites the user's lexicon as a whole file: the bytes are collected in memory under a
 * size limit, the lexicon functions parse or edit that text, and ZapisAtomicky puts the new text
 * in place. Both editing calls read with `lenObycajny` set, so they start from empty text when the
 * name is missing or is a pipe or device. Nothing is kept between calls.
 */
#include "settings/lexikon_suboru.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/atomicky_zapis.h"
#include "platform/io_chyba.h"

namespace {

// Closes a descriptor however the reading ends.
struct TDeskriptor {
    int fd;
    ~TDeskriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string CestaLexikonu() {
    std::error_code ec;
    const std::filesystem::path priecinok = std::filesystem::current_path(ec);
    if (ec) return "lexadra-lexikon.txt";
    return (priecinok / "lexadra-lexikon.txt").string();
}

std::string BajtySuboruLexikonu(const std::string &cesta, bool lenObycajny,
                                std::optional<TIdentitaSuboru> *subor) {
    // The window opens without waiting until it knows a file; the converter waits for a
    // FIFO's writer, as any reader of a stream does.
    const int nacakanie = lenObycajny ? O_NONBLOCK : 0;
    const TDeskriptor d{::open(cesta.c_str(), O_RDONLY | O_CLOEXEC | nacakanie)};
    if (d.fd < 0) {
        // ENOENT also covers a missing directory on the path; `subor` is then left as the caller
        // set it.
        if (errno == ENOENT) return {};
        throw ChybaSuboru(errno, cesta);
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) throw ChybaSuboru(errno, cesta);
    // open() for reading succeeds on a directory, so it is refused here; with `lenObycajny` the
    // next check would pass it off as an empty lexicon.
    if (S_ISDIR(st.st_mode)) throw ChybaSuboru(EISDIR, cesta);
    if (!S_ISREG(st.st_mode) && lenObycajny) return {};
    if (subor) *subor = IdentitaDeskriptora(d.fd);
    std::string bajty;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ChybaSuboru(errno, cesta);
        }
        // Checked before appending, so the text never outgrows the limit; a file of exactly
        // kNajviacCitanych bytes still passes.
        if (bajty.size() + static_cast<std::size_t>(n) > kNajviacCitanych)
            throw EPrivelkySubor(cesta);
        bajty.append(buffer, static_cast<std::size_t>(n));
    }
    return bajty;
}

TNacitanyLexikon NacitajSuborLexikonu(const std::string &cesta, bool lenObycajny,
                                      std::optional<TIdentitaSuboru> *subor) {
    return CitajLexikon(BajtySuboruLexikonu(cesta, lenObycajny, subor));
}

std::optional<TNacitanyLexikon> ZapamatajVSubore(const std::string &cesta,
                                                 std::u16string_view tvar) {
    const std::optional<std::string> text = TextSTvarom(BajtySuboruLexikonu(cesta, true), tvar);
    if (!text) return std::nullopt;
    ZapisAtomicky(cesta, *text);
    // Parsing the text just written saves reading the file back.
    return CitajLexikon(*text);
}

void ZabudniVSubore(const std::string &cesta) {
    ZapisAtomicky(cesta, TextBezTvarov(BajtySuboruLexikonu(cesta, true)));
}

void UlozSuborLexikonu(const TLexikon &lexikon, const std::string &cesta) {
    ZapisAtomicky(cesta, TextLexikonu(lexikon));
}
