#include "settings/konfiguracia.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <span>

#include "platform/atomicky_zapis.h"
#include "platform/io_chyba.h"
#include "platform/textovy_subor.h"

namespace {

// A value word: what the writer puts out for `hodnota`, and whether the reader takes it back.
// Some words are written but never read, so that a later section cannot reset the field to
// its start value; files of earlier versions depend on that.
struct TSlovo {
    std::string_view text;
    std::uint8_t hodnota;
    bool citane;
};

constexpr TSlovo kSlovaDiakritiky[] = {{"Zachovat", 0, true},
                                       {"Odstranit", 1, true},
                                       {"Nahradit", 2, true},
                                       {"Vratit", 3, true},
                                       {"Doplnit", 4, true}};
constexpr TSlovo kSlovaJazyka[] = {
    {"Slovensky", 0, true}, {"Cesky", 1, true}, {"Automaticky", 2, true}};
// "Prve" keeps the first-letters case across runs; older files never hold it.
constexpr TSlovo kSlovaVelkosti[] = {
    {"Zachovat", 0, false}, {"Velke", 1, true}, {"Male", 2, true}, {"Prve", 3, true}};
constexpr TSlovo kSlovaVystupu[] = {{"Prepisat", 0, true}, {"Pripojit", 1, true}};
constexpr TSlovo kAnoCitane[] = {{"Nie", 0, false}, {"Ano", 1, true}};
constexpr TSlovo kNieCitane[] = {{"Nie", 0, true}, {"Ano", 1, false}};
constexpr TSlovo kAnoNie[] = {{"Nie", 0, true}, {"Ano", 1, true}};

// The sections in the order of the file; the count and folder sections have no words.
// "[Presne]", "[Jazyk]" and the folder are written only when their field differs from its
// start value, so that files of the start values keep their bytes. "[Presne]" follows
// "[Diakritika]", whose value always closes its section: later on a section may still be
// open in a reader that does not know the header ("Nie" is not read for the mobile format),
// which would take its "Ano" for that section's.
enum TPole {
    kDiakritika,
    kPresne,
    kVelkostPisma,
    kVystup,
    kNahradit,
    kPocet,
    kLamanie,
    kMobil,
    kJazyk,
    kPriecinok,
    kPoli
};

struct TSekcia {
    std::string_view hlavicka;
    std::span<const TSlovo> slova;
};

constexpr TSekcia kSekcie[kPoli] = {
    {"[Diakritika]", kSlovaDiakritiky},
    {"[Presne]", kAnoNie},
    {"[Velkost Pisma]", kSlovaVelkosti},
    {"[Vystup Konvertovaneho Textu]", kSlovaVystupu},
    {"[Nahradit Prazdne Riadky]", kAnoCitane},
    {"[Pocet Vlozenych Prazdnych Riadkov]", {}},
    {"[Lamanie Textu]", kNieCitane},
    {"[Format \"mobil\"]", kAnoCitane},
    {"[Jazyk]", kSlovaJazyka},
    {"[Priecinok Presneho Modelu]", {}},
};

int Hodnota(const TNastavenie &v, int pole) {
    switch (pole) {
        case kDiakritika: return v.Diakritika;
        case kVelkostPisma: return v.VelkostPisma;
        case kVystup: return v.VystupKonvertovanehoTextu;
        case kNahradit: return v.NahraditPrazdneRiadky;
        case kLamanie: return v.LamanieTextu;
        case kMobil: return v.FormatMobil;
        case kJazyk: return v.Jazyk;
        case kPresne: return v.Presne;
        default: return v.PocetPrazdnychRiadkov;
    }
}

void Nastav(TNastavenie &v, int pole, std::uint8_t hodnota) {
    switch (pole) {
        case kDiakritika: v.Diakritika = hodnota; break;
        case kVelkostPisma: v.VelkostPisma = hodnota; break;
        case kVystup: v.VystupKonvertovanehoTextu = hodnota; break;
        case kNahradit: v.NahraditPrazdneRiadky = hodnota != 0; break;
        case kLamanie: v.LamanieTextu = hodnota != 0; break;
        case kMobil: v.FormatMobil = hodnota != 0; break;
        case kJazyk: v.Jazyk = hodnota; break;
        case kPresne: v.Presne = hodnota != 0; break;
        default: break;
    }
}

char VelkePismeno(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compares a normalised line with a word or header as written.
bool Rovnake(std::string_view normalizovany, std::string_view napisane) {
    if (normalizovany.size() != napisane.size()) return false;
    for (std::size_t i = 0; i < napisane.size(); ++i)
        if (normalizovany[i] != VelkePismeno(napisane[i])) return false;
    return true;
}

bool Prazdny(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// A folder that the reader gives back as written: its line is trimmed of blanks and ends at
// a control character, and only an absolute path can never be taken for a header.
bool PriecinokNaZapis(std::string_view priecinok) {
    if (!priecinok.starts_with('/') || Prazdny(priecinok.back())) return false;
    for (char c : priecinok)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    return true;
}

// Applies the lines of one file, in order, to the settings.
class TCitanieKonfiguracie {
public:
    explicit TCitanieKonfiguracie(TNastavenie &volby) : volby_(volby) {}

    void Riadok(std::string_view riadok) {
        while (!riadok.empty() && Prazdny(riadok.front())) riadok.remove_prefix(1);
        while (!riadok.empty() && Prazdny(riadok.back())) riadok.remove_suffix(1);
        normalizovany_.assign(riadok);
        for (char &c : normalizovany_) c = VelkePismeno(c);

        for (int pole = 0; pole < kPoli; ++pole) {
            if (Rovnake(normalizovany_, kSekcie[pole].hlavicka)) {
                sekcia_ = pole;
                return;
            }
        }
        if (sekcia_ < 0) return;
        if (sekcia_ == kPriecinok) {
            // The path as written, not upper-cased; any other line keeps the section open.
            if (riadok.starts_with('/')) {
                volby_.PresnyModel.assign(riadok);
                sekcia_ = -1;
            }
            return;
        }
        if (sekcia_ == kPocet) {
            if (const auto n = CisloKonfiguracie(normalizovany_))
                volby_.PocetPrazdnychRiadkov = *n;
            else
                volby_.NahraditPrazdneRiadky = false;
            sekcia_ = -1;
            return;
        }
        for (const TSlovo &s : kSekcie[sekcia_].slova) {
            if (s.citane && Rovnake(normalizovany_, s.text)) {
                Nastav(volby_, sekcia_, s.hodnota);
                sekcia_ = -1;
                return;
            }
        }
    }

private:
    TNastavenie &volby_;
    int sekcia_ = -1;  // none
    std::string normalizovany_;
};

void CitajRiadky(TCitacRiadkov &citac, TNastavenie &volby) {
    // A file edited on Linux has LF line ends: one without any CR that holds an LF is read
    // by them, as every text file is.
    if (RozpoznajFormat(citac.Nahliadni(), false).koniecLF) citac.NastavKoniecLF();
    TCitanieKonfiguracie citanie(volby);
    std::string_view riadok;
    std::string zasobnik;
    while (citac.CitajRiadok(riadok, zasobnik)) citanie.Riadok(riadok);
}

// The digits after a hexadecimal prefix, or nothing when `text` has none.
std::optional<std::string_view> HexCifry(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('X') || text.starts_with('x'))
        return text.substr(1);
    if (text.starts_with("0X") || text.starts_with("0x")) return text.substr(2);
    return std::nullopt;
}

int HexCifra(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string CestaKonfiguracie() {
    std::error_code ec;
    const std::filesystem::path priecinok = std::filesystem::current_path(ec);
    // Without a current directory the bare name is the best there is.
    if (ec) return "config.cfg";
    return (priecinok / "config.cfg").string();
}

void NacitajKonfiguraciu(TNastavenie &volby, const std::string &cesta) {
    // Non-blocking, so that a pipe or device under the name cannot hold up the start.
    const int fd = ::open(cesta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat st {};
    try {
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            TCitacRiadkov citac(fd, cesta, 1 << 16);
            CitajRiadky(citac, volby);
        }
    } catch (const std::exception &) {
        // A failure in the middle keeps the values read so far.
    }
    ::close(fd);
}

std::optional<TIdentitaSuboru> CitajKonfiguraciu(TNastavenie &volby, const std::string &cesta) {
    const int fd = ::open(cesta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ChybaSuboru(errno, cesta);
    std::optional<TIdentitaSuboru> subor = IdentitaDeskriptora(fd);
    try {
        TCitacRiadkov citac(fd, cesta);
        // A settings file is a few lines: a device without end (/dev/zero) is stopped.
        std::uint64_t precitane = 0;
        citac.NastavStraz([&](std::string_view blok) {
            precitane += blok.size();
            if (precitane > kNajviacCitanych) throw EPrivelkySubor(cesta);
        });
        CitajRiadky(citac, volby);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return subor;
}

std::string TextKonfiguracie(const TNastavenie &volby) {
    std::string text;
    for (int pole = 0; pole < kPoli; ++pole) {
        if (pole == kJazyk && volby.Jazyk == TNastavenie{}.Jazyk) continue;
        if (pole == kPresne && !volby.Presne) continue;
        if (pole == kPriecinok && !PriecinokNaZapis(volby.PresnyModel)) continue;
        text += kSekcie[pole].hlavicka;
        text += "\r\n";
        if (pole == kPriecinok) {
            text += volby.PresnyModel;
            text += "\r\n\r\n";
            continue;
        }
        const int hodnota = Hodnota(volby, pole);
        if (pole == kPocet) {
            text += std::to_string(hodnota);
            text += "\r\n";
        }
        for (const TSlovo &s : kSekcie[pole].slova) {
            if (s.hodnota == hodnota) {
                text += s.text;
                text += "\r\n";
            }
        }
        text += "\r\n";
    }
    return text;
}

void UlozKonfiguraciu(const TNastavenie &volby, const std::string &cesta) {
    ZapisAtomicky(cesta, TextKonfiguracie(volby));
}

std::optional<std::int32_t> CisloKonfiguracie(std::string_view text) {
    if (const auto hex = HexCifry(text)) {
        if (hex->empty() || hex->size() > 8) return std::nullopt;
        std::uint32_t vzor = 0;
        for (char c : *hex) {
            const int cifra = HexCifra(c);
            if (cifra < 0) return std::nullopt;
            vzor = vzor << 4 | static_cast<std::uint32_t>(cifra);
        }
        return static_cast<std::int32_t>(vzor);
    }

    const bool zaporne = text.starts_with('-');
    if (zaporne || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const std::int64_t hranica = zaporne ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        if (n > hranica) return std::nullopt;
    }
    return static_cast<std::int32_t>(zaporne ? -n : n);
}
