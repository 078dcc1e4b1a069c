/*
 * Reads text files as lines or raw pieces through one buffer, and splits, joins, loads and saves
 * whole texts. Loading peeks at the first block to settle the format, then sets the Ctrl+Z rule,
 * skips the byte-order mark and picks the separator, all before the first line is taken. In the
 * reader, Dopln refills the buffer through Citaj, Obmedz cuts the text at a Ctrl+Z, and the line
 * and piece readers consume the bytes from poz_ to koniec_. Bytes between koniec_ and nacitane_
 * are in the buffer but outside the text.
 */
#include "platform/textovy_subor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/io_chyba.h"
#include "platform/nfc.h"
#include "platform/utf8.h"
#include "platform/win1250.h"
#include "platform/zapisovac_riadkov.h"

namespace {

constexpr std::size_t kVelkostBuffra = 1 << 20;
constexpr char kCtrlZ = 26;

// The format of the text that `citac` is about to read; `citac` itself gives only the first
// block, a regular file is read once more as far as the format needs.
TFormatSuboru Rozpoznaj(TCitacRiadkov &citac, const std::string &cesta) {
    TRozpoznavacFormatu prvy;
    prvy.Pridaj(NahliadniCele(citac));
    std::error_code chyba;
    // Bytes taken from a pipe cannot be read again, so only a regular file gets the second pass.
    // An error from is_regular_file counts as not regular.
    if (prvy.Rozhodnute() || citac.Precitany() || !std::filesystem::is_regular_file(cesta, chyba))
        return prvy.Format(citac.Precitany());
    TCitacRiadkov cely(cesta);
    // Bytes after a Ctrl+Z still decide whether the text is valid UTF-8, so this pass must run
    // through it.
    cely.NastavKoniecCtrlZ(false);
    TRozpoznavacFormatu r;
    std::string_view kus;
    while (!r.Rozhodnute() && cely.CitajKus(kus)) r.Pridaj(kus);
    return r.Format(true);
}

}  // namespace

TCitacRiadkov::TCitacRiadkov(const std::string &cesta)
    : fd_(::open(cesta.c_str(), O_RDONLY | O_CLOEXEC)), vlastni_(true), cesta_(cesta) {
    if (fd_ < 0) throw ChybaSuboru(errno, cesta);
    buffer_.resize(kVelkostBuffra);
}

TCitacRiadkov::TCitacRiadkov(int deskriptor, std::string cesta, std::size_t velkostBuffra)
    : fd_(deskriptor), vlastni_(false), cesta_(std::move(cesta)) {
    // With an empty buffer read would return 0, which Citaj takes for the file's end.
    buffer_.resize(std::max<std::size_t>(velkostBuffra, 1));
}

TCitacRiadkov::~TCitacRiadkov() {
    // A descriptor handed in by the caller stays open.
    if (vlastni_) ::close(fd_);
}

std::size_t TCitacRiadkov::Citaj(char *kam, std::size_t kolko) {
    ssize_t n;
    do {
        n = ::read(fd_, kam, kolko);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw ChybaSuboru(errno, cesta_);
    if (n == 0) koniecSuboru_ = koniecTextu_ = true;
    return static_cast<std::size_t>(n);
}

// Searches just the bytes from hladane_ on, so calling it before every read costs nothing once a
// block has been searched. With "ab", Ctrl+Z, "cd" in the buffer, nacitane_ is 5 and both ctrlZNa_
// and koniec_ become 2.
void TCitacRiadkov::Obmedz() {
    if (ctrlZ_ && !ctrlZNa_ && hladane_ < nacitane_)
        if (const void *z = std::memchr(buffer_.data() + hladane_, kCtrlZ, nacitane_ - hladane_)) {
            ctrlZNa_ = static_cast<std::size_t>(static_cast<const char *>(z) - buffer_.data());
            koniec_ = *ctrlZNa_;
            koniecTextu_ = true;
        }
    hladane_ = nacitane_;
}

bool TCitacRiadkov::Dopln() {
    if (koniecTextu_) return false;
    // Must come before nacitane_ is overwritten: predtym_ plus an index into the buffer is then a
    // place in the file.
    predtym_ += nacitane_;
    poz_ = 0;
    koniec_ = nacitane_ = Citaj(buffer_.data(), buffer_.size());
    hladane_ = 0;
    Obmedz();
    if (straz_ && koniec_ > 0) straz_(std::string_view(buffer_.data(), koniec_));
    // Then the end of the text, once, as an empty block.
    if (straz_ && koniecTextu_) straz_({});
    // koniec_ is 0 at the file's end or when the new block starts with a Ctrl+Z; koniecTextu_ is
    // set in both cases.
    return koniec_ > 0;
}

std::string_view TCitacRiadkov::Nahliadni() {
    // A pipe gives what its writer has written so far; the block is as full as the file lets.
    while (!koniecSuboru_ && nacitane_ < buffer_.size())
        nacitane_ += Citaj(buffer_.data() + nacitane_, buffer_.size() - nacitane_);
    // The Ctrl+Z rule may not be settled yet, so the whole block is shown; the first read that
    // follows cuts it through Obmedz.
    koniec_ = nacitane_;
    return std::string_view(buffer_.data() + poz_, koniec_ - poz_);
}

std::string_view TCitacRiadkov::NahliadniDalej(std::size_t n) {
    Nahliadni();
    // Resizing may move the bytes, which invalidates views that Nahliadni returned earlier.
    buffer_.resize(nacitane_ + n);
    while (!koniecSuboru_ && nacitane_ < buffer_.size())
        nacitane_ += Citaj(buffer_.data() + nacitane_, buffer_.size() - nacitane_);
    koniec_ = nacitane_;
    return std::string_view(buffer_.data() + poz_, koniec_ - poz_);
}

std::optional<TCitacRiadkov::TZaKoncom> TCitacRiadkov::ZaCtrlZ() {
    // The count is kept because the first call overwrites the buffer and a second could not repeat
    // it.
    if (!ctrlZNa_ || zaKoncom_) return zaKoncom_;
    TZaKoncom &z = zaKoncom_.emplace(TZaKoncom{predtym_ + *ctrlZNa_, 0, true});
    const auto pocitaj = [&z](const char *p, std::size_t n) {
        z.bajtov += n;
        for (std::size_t i = 0; i < n && z.lenCtrlZ; ++i) z.lenCtrlZ = p[i] == kCtrlZ;
    };
    // Counts what the buffer already holds before the loop reads over it. For "ab", Ctrl+Z, "cd"
    // that is 5 - 2 - 1 = 2 bytes.
    pocitaj(buffer_.data() + *ctrlZNa_ + 1, nacitane_ - *ctrlZNa_ - 1);
    while (!koniecSuboru_) {
        const std::size_t n = Citaj(buffer_.data(), buffer_.size());
        pocitaj(buffer_.data(), n);
    }
    return z;
}

// A line within one block is returned without copying. With a 4-byte buffer, "abcdef", CR, LF, "g"
// comes as "abcd", then "ef" CR LF, then "g": the first block goes to zasobnik, the second
// completes "abcdef", and the next call skips the LF and returns "g" when Dopln finds the end.
bool TCitacRiadkov::CitajRiadok(std::string_view &riadok, std::string &zasobnik) {
    Obmedz();
    zasobnik.clear();
    for (;;) {
        if (poz_ == koniec_ && !Dopln()) {
            // Characters after the last line end form one more line.
            riadok = zasobnik;
            return !zasobnik.empty();
        }
        // The LF of a CR LF may lie in the next block, so it is dropped when the next line is
        // asked for, not by reading ahead.
        if (preskocLF_) {
            preskocLF_ = false;
            if (buffer_[poz_] == '\n') {
                ++poz_;
                continue;
            }
        }
        const char *z = buffer_.data() + poz_;
        const std::size_t n = koniec_ - poz_;
        const auto *cr = static_cast<const char *>(std::memchr(z, oddelovac_, n));
        if (!cr) {
            zasobnik.append(z, n);
            poz_ = koniec_;
            continue;
        }
        poz_ += static_cast<std::size_t>(cr - z) + 1;
        preskocLF_ = oddelovac_ == '\r';
        if (zasobnik.empty()) {
            riadok = std::string_view(z, cr - z);
        } else {
            zasobnik.append(z, cr - z);
            riadok = zasobnik;
        }
        return true;
    }
}

bool TCitacRiadkov::CitajKus(std::string_view &kus) {
    std::span<char> bajty;
    if (!CitajKus(bajty)) return false;
    kus = std::string_view(bajty.data(), bajty.size());
    return true;
}

bool TCitacRiadkov::CitajKus(std::span<char> &kus) {
    Obmedz();
    if (poz_ == koniec_ && !Dopln()) return false;
    kus = std::span<char>(buffer_.data() + poz_, koniec_ - poz_);
    poz_ = koniec_;
    return true;
}

bool TCitacRiadkov::CitajRiadok(std::string &riadok) {
    std::string_view v;
    std::string zasobnik;
    const bool je = CitajRiadok(v, zasobnik);
    // Equal pointers mean the line was gathered in zasobnik, so it can be moved; otherwise the
    // view points into the buffer and must be copied.
    if (je && v.data() == zasobnik.data())
        riadok = std::move(zasobnik);
    else
        riadok.assign(v);
    return je;
}

std::string_view NahliadniCele(TCitacRiadkov &citac) {
    TRozpoznavacFormatu r;
    r.Pridaj(citac.Nahliadni());
    // If the block ends after the first byte of a two-byte character, chyba is 1 and one more byte
    // is read.
    const std::size_t chyba = r.ChybajuceBajty();
    return chyba ? citac.NahliadniDalej(chyba) : citac.Nahliadni();
}

std::vector<std::string> RozdelNaRiadky(std::string_view bajty) {
    std::vector<std::string> riadky;
    if (const auto z = bajty.find(kCtrlZ); z != std::string_view::npos) bajty = bajty.substr(0, z);
    std::size_t poz = 0;
    // "a", CR, LF, CR, "b" gives "a", an empty line and "b". A CR as the last byte leaves poz at
    // the end, so no further line starts.
    while (poz < bajty.size()) {
        const std::size_t cr = bajty.find('\r', poz);
        if (cr == std::string_view::npos) {
            riadky.emplace_back(bajty.substr(poz));
            break;
        }
        riadky.emplace_back(bajty.substr(poz, cr - poz));
        poz = cr + 1;
        if (poz < bajty.size() && bajty[poz] == '\n') ++poz;
    }
    return riadky;
}

std::string SpojRiadky(const std::vector<std::string> &riadky, std::string_view koniecRiadku) {
    std::string v;
    for (const std::string &r : riadky) {
        v += r;
        v += koniecRiadku;
    }
    return v;
}

std::vector<std::u16string> NacitajTextovySubor(const std::string &cesta) {
    std::vector<std::u16string> riadky;
    NacitajTextovySubor(cesta, riadky, [](std::uint64_t) {});
    return riadky;
}

TFormatSuboru NacitajTextovySubor(const std::string &cesta, std::vector<std::u16string> &riadky,
                                  const std::function<void(std::uint64_t)> &precitane,
                                  TPoznamkySuboru *poznamky) {
    TCitacRiadkov citac(cesta);
    const TFormatSuboru format = Rozpoznaj(citac, cesta);
    const bool utf8 = format.kodovanie == TKodovanie::Utf8;
    citac.NastavKoniecCtrlZ(!utf8);
    if (format.bom) citac.Preskoc(kBom.size());
    if (format.koniecLF) citac.NastavKoniecLF();
    std::string_view riadok;
    std::string zasobnik;
    bool dalsi = citac.CitajRiadok(riadok, zasobnik);
    // Unlike clear(), the swap also gives back the old vector's capacity.
    std::vector<std::u16string>().swap(riadky);
    // The line end is not in the view; CR LF is the usual one.
    const std::uint64_t koniecRiadku = format.koniecLF ? 1 : 2;
    // An estimate for progress, not a file offset: "ab", CR, LF, "c" reports 4 and then 7 for a
    // file of 5 bytes.
    std::uint64_t bajtov = 0;
    bool nulove = false;
    while (dalsi) {
        nulove = nulove || riadok.find('\0') != std::string_view::npos;
        if (utf8) {
            std::u16string text;
            DekodujUtf8SNahradou(riadok, text);
            ZlozNfc(text);
            riadky.push_back(std::move(text));
        } else {
            riadky.push_back(DekodujWin1250(riadok));
        }
        bajtov += riadok.size() + koniecRiadku;
        precitane(bajtov);
        dalsi = citac.CitajRiadok(riadok, zasobnik);
    }
    if (poznamky) {
        *poznamky = {};
        poznamky->nulove = nulove;
        // Reading the rest overwrites the buffer, so this waits until the last line has been
        // decoded. A Ctrl+Z followed by nothing, or by Ctrl+Z bytes alone, leaves lenCtrlZ true
        // and gives no note.
        if (const auto z = citac.ZaCtrlZ(); z && !z->lenCtrlZ)
            poznamky->ctrlZ = TPoznamkySuboru::TCtrlZ{z->poloha, z->bajtov};
    }
    return format;
}

void UlozTextovySubor(const std::string &cesta, const std::vector<std::u16string> &riadky,
                      TFormatSuboru format) {
    TZapisovacRiadkov zapis(cesta, format);
    for (const std::u16string &r : riadky) zapis.Zapis(r);
    // Reached only after every line has been passed on; an exception on the way skips it.
    zapis.Dokonci();
}
