/*
 * Maps a whole file for the object's lifetime and passes the system hints about how its pages are
 * used. The descriptor is closed once the mapping is made, which stays valid without it. An empty
 * file leaves data_ null, which the destructor and both hints check.
 */
#include "restoration/presny/mapovany_subor.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "restoration/model.h"

TMapovanySubor::TMapovanySubor(const std::string &cesta, const std::string &popis) {
    const auto chyba = [&](const std::string &pricina) {
        throw EChybaModelu(popis + " " + cesta + ": " + pricina);
    };
    struct stat st {};
    // A failed stat is let through so that open reports the reason.
    if (::stat(cesta.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) chyba("nie je to súbor");
    const int fd = ::open(cesta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) chyba(std::strerror(errno));
    // Checked again on the descriptor, since the path may have come to name something else.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        chyba("nie je to súbor");
    }
    velkost_ = static_cast<std::size_t>(st.st_size);
    if (velkost_ > 0) {
        void *p = ::mmap(nullptr, velkost_, PROT_READ, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) {
            // Saved first, as close may change errno.
            const int e = errno;
            ::close(fd);
            chyba(std::strerror(e));
        }
        data_ = static_cast<const unsigned char *>(p);
    }
    ::close(fd);
}

TMapovanySubor::~TMapovanySubor() {
    if (data_) ::munmap(const_cast<unsigned char *>(data_), velkost_);
}

namespace {

// The whole pages within [od, od + kolko) of a mapping of `velkost` bytes.
std::pair<std::size_t, std::size_t> Strany(std::size_t od, std::size_t kolko, std::size_t velkost) {
    const std::size_t strana = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, sparing neighbours that share a page: with 4096-byte
    // pages, od 100 and kolko 10000 give [4096, 8192).
    const std::size_t zaciatok = (od + strana - 1) / strana * strana;
    const std::size_t koniec = std::min(velkost, od + kolko) / strana * strana;
    return {zaciatok, std::max(zaciatok, koniec)};
}

}  // namespace

// The data stays readable: a dropped page is loaded from the file again when next touched.
void TMapovanySubor::Uvolni(std::size_t od, std::size_t kolko) const {
    if (!data_ || od >= velkost_) return;
    const auto [zaciatok, koniec] = Strany(od, kolko, velkost_);
    if (koniec > zaciatok)
        ::madvise(const_cast<unsigned char *>(data_) + zaciatok, koniec - zaciatok, MADV_DONTNEED);
}

void TMapovanySubor::Roztrusene(std::size_t od, std::size_t kolko) const {
    if (!data_ || od >= velkost_) return;
    const auto [zaciatok, koniec] = Strany(od, kolko, velkost_);
    if (koniec > zaciatok)
        ::madvise(const_cast<unsigned char *>(data_) + zaciatok, koniec - zaciatok, MADV_RANDOM);
}
