#include "platform/atomicky_zapis.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>

#include "platform/io_chyba.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kVelkostBuffra = 1 << 20;

// Follows symbolic links (also a dangling one) to the file that is really written.
std::string KonecnyCiel(const std::string &cesta) {
    fs::path p = cesta;
    for (int i = 0; i < 40; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        const fs::path ciel = fs::read_symlink(p, ec);
        if (ec) break;
        p = ciel.is_absolute() ? ciel : p.parent_path() / ciel;
    }
    return p.string();
}

// write() past the file-size limit fails with EFBIG, but the SIGXFSZ that comes with it would
// end the program first, with no message and the temporary file left behind. The signal is
// held back during the write, and one that the write raised is taken, so that the failure
// reaches the caller as an error like any other.
ssize_t ZapisBezSIGXFSZ(int fd, const char *bajty, std::size_t n) {
    sigset_t xfsz, povodna;
    ::sigemptyset(&xfsz);
    ::sigaddset(&xfsz, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &xfsz, &povodna);
    const ssize_t r = ::write(fd, bajty, n);
    const int kod = errno;
    if (r < 0 && kod == EFBIG && !::sigismember(&povodna, SIGXFSZ)) {
        const timespec hned{};
        ::sigtimedwait(&xfsz, nullptr, &hned);
    }
    ::pthread_sigmask(SIG_SETMASK, &povodna, nullptr);
    errno = kod;
    return r;
}

// The temporary files that a signal must remove. Each path is copied into a slot of its own,
// so that a handler never reads a string that the program may be freeing meanwhile.
struct TZaznamDocasneho {
    enum : int { kVolny, kPlneny, kPlatny };
    std::atomic<int> stav{kVolny};
    char cesta[4096];
};
TZaznamDocasneho gDocasne[8];
// Every signal whose default action ends the program. Those that come from outside are held
// back while a temporary file is made; the program's own faults never are, since a fault
// while held back ends the program at once. The real-time signals join the first.
constexpr int kSignaly[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,  SIGPIPE,   SIGALRM,
                            SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,  SIGVTALRM, SIGPROF,
                            SIGIO,   SIGPWR,  SIGABRT, SIGSTKFLT};
constexpr int kChyby[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// The signals that OdstranujDocasneNaSignaly watches and TBezSignalov holds back.
sigset_t ZadrzaneSignaly() {
    sigset_t s;
    ::sigemptyset(&s);
    for (int sig : kSignaly) ::sigaddset(&s, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ::sigaddset(&s, sig);
    return s;
}

// The slot that now holds `cesta`, or -1 when none is free or the path is too long.
int ZapisDocasny(const std::string &cesta) {
    if (cesta.size() >= sizeof gDocasne[0].cesta) return -1;
    for (int i = 0; i < int(std::size(gDocasne)); ++i) {
        int volny = TZaznamDocasneho::kVolny;
        if (!gDocasne[i].stav.compare_exchange_strong(volny, TZaznamDocasneho::kPlneny)) continue;
        std::memcpy(gDocasne[i].cesta, cesta.c_str(), cesta.size() + 1);
        gDocasne[i].stav.store(TZaznamDocasneho::kPlatny);
        return i;
    }
    return -1;
}

void VymazDocasny(int &zaznam) {
    if (zaznam >= 0) gDocasne[zaznam].stav.store(TZaznamDocasneho::kVolny);
    zaznam = -1;
}

void OdstranDocasneASkonci(int signal) {
    const int kod = errno;
    for (TZaznamDocasneho &z : gDocasne)
        if (z.stav.load() == TZaznamDocasneho::kPlatny) ::unlink(z.cesta);
    // The handler stays installed until the files are gone: a second signal (timeout sends
    // one to the process and one to its group) then waits, held back while this runs, where
    // under the default action the kernel would end the program at once. Now the default
    // action, and the signal again, which takes it as soon as it is let through.
    struct sigaction povodna {};
    povodna.sa_handler = SIG_DFL;
    ::sigemptyset(&povodna.sa_mask);
    ::sigaction(signal, &povodna, nullptr);
    ::raise(signal);
    sigset_t tento;
    ::sigemptyset(&tento);
    ::sigaddset(&tento, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &tento, nullptr);
    errno = kod;
}

// Holds back the watched signals while a temporary file is made and recorded.
class TBezSignalov {
public:
    TBezSignalov() {
        const sigset_t s = ZadrzaneSignaly();
        ::pthread_sigmask(SIG_BLOCK, &s, &povodna_);
    }
    ~TBezSignalov() { ::pthread_sigmask(SIG_SETMASK, &povodna_, nullptr); }
    TBezSignalov(const TBezSignalov &) = delete;
    TBezSignalov &operator=(const TBezSignalov &) = delete;

private:
    sigset_t povodna_;
};

mode_t PravaNovehoSuboru() {
    const mode_t maska = ::umask(0);
    ::umask(maska);
    return 0666 & ~maska;
}

}  // namespace

TZapisovac::TZapisovac(int deskriptor, std::string cesta)
    : fd_(deskriptor), cesta_(std::move(cesta)) {
    buffer_.reserve(kVelkostBuffra);
}

void TZapisovac::Zapis(std::string_view bajty) {
    if (bajty.size() >= kVelkostBuffra / 2) {
        // A large piece skips the buffer, after what the buffer holds.
        Vyprazdni();
        ZapisPriamo(bajty);
        return;
    }
    if (buffer_.size() + bajty.size() > kVelkostBuffra) Vyprazdni();
    buffer_.append(bajty);
}

void TZapisovac::Vyprazdni() {
    ZapisPriamo(buffer_);
    buffer_.clear();
}

void TZapisovac::ZapisPriamo(std::string_view bajty) {
    while (!bajty.empty()) {
        const ssize_t n = ZapisBezSIGXFSZ(fd_, bajty.data(), bajty.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ChybaSuboru(errno, cesta_);
        }
        bajty.remove_prefix(static_cast<std::size_t>(n));
    }
}

TAtomickyZapis::TAtomickyZapis(const std::string &cesta, std::string meno)
    : ciel_(KonecnyCiel(cesta)), meno_(std::move(meno)) {
    struct stat st {};
    // A FIFO, a terminal or a device is written straight into: a file renamed over it would
    // take its place. Its name is looked up as given, so that /dev/stdout reaches a pipe.
    if (::stat(cesta.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        ciel_ = cesta;
        if (meno_.empty()) meno_ = ciel_;
        fd_ = ::open(cesta.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) throw ChybaSuboru(errno, meno_);
        zapisovac_ = std::make_unique<TZapisovac>(fd_, meno_);
        return;
    }
    if (meno_.empty()) meno_ = ciel_;
    const fs::path ciel(ciel_);
    const bool existuje = ::stat(ciel_.c_str(), &st) == 0;
    if (!existuje && errno != ENOENT) throw ChybaSuboru(errno, meno_);
    if (existuje && S_ISDIR(st.st_mode)) throw EInOutError(EISDIR, meno_);
    if (ciel.filename().empty()) throw ChybaSuboru(ENOENT, meno_);
    // A file without any write permission is read-only even for the superuser.
    if (existuje && ((st.st_mode & 0222) == 0 || ::access(ciel_.c_str(), W_OK) != 0))
        throw EInOutError(EACCES, meno_);

    const fs::path priecinok = ciel.has_parent_path() ? ciel.parent_path() : fs::path(".");
    const std::string nazov = ciel.filename().string().substr(0, 200);
    docasny_ = (priecinok / ("." + nazov + ".lexadra-XXXXXX")).string();
    {
        const TBezSignalov bezSignalov;
        fd_ = ::mkostemp(docasny_.data(), O_CLOEXEC);
        if (fd_ >= 0) zaznam_ = ZapisDocasny(docasny_);
    }
    if (fd_ < 0) {
        const int kod = errno;
        docasny_.clear();
        throw ChybaSuboru(kod, meno_);
    }
    if (existuje) {
        ::fchmod(fd_, st.st_mode & 07777);
        // Keeps the owner where the user may; a failure only leaves the user as owner.
        [[maybe_unused]] const int r = ::fchown(fd_, st.st_uid, st.st_gid);
    } else {
        ::fchmod(fd_, PravaNovehoSuboru());
    }
    zapisovac_ = std::make_unique<TZapisovac>(fd_, meno_);
}

TAtomickyZapis::~TAtomickyZapis() {
    Zahod();
}

void TAtomickyZapis::Dokonci() {
    Uzavri();
    Nahrad();
}

void TAtomickyZapis::Uzavri() {
    if (fd_ < 0) return;
    zapisovac_->Vyprazdni();
    if (!docasny_.empty() && ::fsync(fd_) != 0) throw ChybaSuboru(errno, meno_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw ChybaSuboru(errno, meno_);
}

void TAtomickyZapis::Nahrad() {
    if (docasny_.empty()) return;
    if (::rename(docasny_.c_str(), ciel_.c_str()) != 0) throw ChybaSuboru(errno, meno_);
    // Forgotten only once renamed: a signal in between finds no file to remove, and no harm.
    VymazDocasny(zaznam_);
    docasny_.clear();
}

void TAtomickyZapis::Zahod() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!docasny_.empty()) ::unlink(docasny_.c_str());
    VymazDocasny(zaznam_);
    docasny_.clear();
}

void OdstranujDocasneNaSignaly() {
    struct sigaction akcia {};
    akcia.sa_handler = OdstranDocasneASkonci;
    akcia.sa_flags = 0;
    akcia.sa_mask = ZadrzaneSignaly();
    const auto sleduj = [&akcia](int sig) {
        // A signal that was ignored stays ignored, and one that has its handler already (a
        // sanitizer's, say) keeps it.
        struct sigaction povodna {};
        if (::sigaction(sig, nullptr, &povodna) == 0 && povodna.sa_handler == SIG_DFL &&
            !(povodna.sa_flags & SA_SIGINFO))
            ::sigaction(sig, &akcia, nullptr);
    };
    for (int sig : kSignaly) sleduj(sig);
    for (int sig : kChyby) sleduj(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sleduj(sig);
}

void ZapisAtomicky(const std::string &cesta, std::string_view bajty) {
    TAtomickyZapis zapis(cesta);
    zapis.Zapis(bajty);
    zapis.Dokonci();
}
