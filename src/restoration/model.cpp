/*
 * Loads a language model, from a mapped file or from bytes in memory, and answers lookups straight
 * from its bytes without unpacking them. Both ways of loading end in Skontroluj, which must
 * succeed before a lookup may run: it sets the counts and section spans that the lookups index
 * with. It verifies the sizes of tables but not each offset inside them, so the lookups bound the
 * offsets and lengths that they read and answer as if nothing was found when one does not fit.
 * Keys, bare keys, bigrams and suffix rules are found by binary search, which relies on the
 * sorting that the format prescribes. Spans and views handed out point into the model's bytes and
 * last only as long as the model.
 */
#include "restoration/model.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "restoration/format_modelu.h"
#include "restoration/zakoncenie.h"

namespace fm = format_modelu;

namespace {

std::uint32_t U32(const unsigned char *p) {
    // Copying through memcpy allows any alignment. The bytes are taken in the machine's own order,
    // so the format's little-endian numbers need a little-endian machine.
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
std::uint64_t U64(const unsigned char *p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

[[noreturn]] void Chyba(const std::string &nazov, const std::string &pricina) {
    throw EChybaModelu("jazykový model " + nazov + ": " + pricina);
}

}  // namespace

std::shared_ptr<const TModel> TModel::Otvor(const std::string &cesta, std::string_view jazyk) {
    struct stat st {};
    // Opening a FIFO would wait for a writer, and opening a device may act on it: only a
    // regular file is opened at all. O_NONBLOCK covers one swapped in meanwhile.
    if (::stat(cesta.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Chyba(cesta, "nie je to súbor");
    const int fd = ::open(cesta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) Chyba(cesta, std::strerror(errno));
    // Asked again of the descriptor, because the path may name another file by now than the one
    // that stat saw.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Chyba(cesta, "nie je to súbor");
    }
    // From here on the shared pointer owns the model, so an exception from a later check also
    // unmaps the file through the destructor.
    std::shared_ptr<TModel> m(new TModel);
    m->velkost_ = static_cast<std::size_t>(st.st_size);
    m->subor_ = IdentitaDeskriptora(fd);
    // mmap refuses a length of zero; an empty file goes on unmapped and Skontroluj rejects it by
    // its size.
    if (m->velkost_ > 0) {
        void *p = ::mmap(nullptr, m->velkost_, PROT_READ, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) {
            // Saved first, since close may change errno.
            const int e = errno;
            ::close(fd);
            Chyba(cesta, std::strerror(e));
        }
        m->data_ = static_cast<const unsigned char *>(p);
        m->mapovany_ = true;
    }
    ::close(fd);
    m->Skontroluj(cesta);
    // Possible only after Skontroluj, which reads the language from the header. An empty `jazyk`
    // accepts a model of any language.
    if (!jazyk.empty() && m->jazyk_ != jazyk)
        Chyba(cesta, "je to model jazyka " + m->jazyk_ + ", nie " + std::string(jazyk));
    return m;
}

std::shared_ptr<const TModel> TModel::ZBajtov(std::vector<unsigned char> bajty,
                                              const std::string &nazov) {
    std::shared_ptr<TModel> m(new TModel);
    m->vlastne_ = std::move(bajty);
    // Points into the model's own vector, which must not be resized or replaced afterwards.
    m->data_ = m->vlastne_.data();
    m->velkost_ = m->vlastne_.size();
    m->Skontroluj(nazov);
    return m;
}

TModel::~TModel() {
    // Bytes taken over by ZBajtov are freed by their vector and must not reach munmap.
    if (mapovany_) ::munmap(const_cast<unsigned char *>(data_), velkost_);
}

void TModel::Skontroluj(const std::string &nazov) {
    // The size is tested first, so the header fields read below lie within the data.
    if (velkost_ < fm::kVelkostHlavicky || std::memcmp(data_, fm::kMagia.data(), 8) != 0)
        Chyba(nazov, "nie je to jazykový model Lexadry");
    // A model of the version before keeps no bare keys: it is read as it was.
    const std::uint32_t verzia = U32(data_ + 8), sekcii = U32(data_ + 12);
    if (!(verzia == fm::kVerziaFormatu && sekcii == fm::kPocetSekcii) &&
        !(verzia == fm::kVerziaBezHolych && sekcii == fm::kPocetSekcii - 1))
        Chyba(nazov, "model je v inom formáte, než aký program pozná");
    // The section table must fit as well before it is read: 64 + 16 * 10 = 224 bytes for the
    // current version, 208 for the one with nine sections.
    if (velkost_ < fm::kVelkostHlavicky + 16 * sekcii)
        Chyba(nazov, "súbor je neúplný alebo poškodený");
    // A cheap test that finds a cut-off file before the checksum has to go through all of it.
    if (U64(data_ + 24) != velkost_) Chyba(nazov, "súbor je neúplný alebo poškodený");
    if (U64(data_ + fm::kPoziciaSuctu) != fm::KontrolnySucet(data_, velkost_))
        Chyba(nazov, "súbor je poškodený (nesedí kontrolný súčet)");
    // A code shorter than four letters ends at its first zero byte, so "sk" followed by two zeros
    // becomes "sk". The copy is what gives strlen a terminator when all four are used.
    jazyk_.assign(reinterpret_cast<const char *>(data_ + 16), 4);
    jazyk_.resize(std::strlen(jazyk_.c_str()));
    pocetBlokov_ = U32(data_ + 40);
    pocetKontextov_ = U32(data_ + 44);
    pocetBigramov_ = U32(data_ + 48);
    pocetPripon_ = U32(data_ + 52);
    cenaKonca_ = data_[56];
    // With nine sections the loop does not touch the entry of HoleKluce.
    for (std::uint32_t s = 0; s < sekcii; ++s) {
        const unsigned char *e = data_ + fm::kVelkostHlavicky + 16 * s;
        const std::uint64_t od = U64(e), dlzka = U64(e + 8);
        // Written as a subtraction because od + dlzka could wrap around in 64 bits; the test
        // before it keeps velkost_ - od from going below zero.
        if (od > velkost_ || dlzka > velkost_ - od || od % 8 != 0)
            Chyba(nazov, "súbor je poškodený (sekcia mimo súboru)");
        sekcie_[s] = {data_ + od, static_cast<std::size_t>(dlzka)};
    }
    auto Pozadovane = [&](fm::Sekcia s, std::uint64_t bajtov) {
        if (Sekcia(static_cast<std::uint32_t>(s)).size() != bajtov)
            Chyba(nazov, "súbor je poškodený (nesedí veľkosť sekcie)");
    };
    // The ULL constants widen the sum to 64 bits; in 32 bits a count of 0xFFFFFFFF plus one would
    // wrap to 0 and an empty section would pass.
    Pozadovane(fm::Sekcia::Bloky, 4ULL * (pocetBlokov_ + 1ULL));
    Pozadovane(fm::Sekcia::Odvrat, pocetKontextov_);
    Pozadovane(fm::Sekcia::Riadky, 4ULL * (pocetKontextov_ + 1ULL));
    Pozadovane(fm::Sekcia::Bigramy, 4ULL * pocetBigramov_);
    // Only a lower bound, as the rule blob of a length not stated in the header follows the
    // offsets.
    if (Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Pripony)).size() <
        4ULL * (pocetPripon_ + 1ULL))
        Chyba(nazov, "súbor je poškodený (nesedí veľkosť sekcie)");
    const auto triedy = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Triedy));
    // A section too short to hold its count gives 0, which the range test below rejects.
    pocetTried_ = triedy.size() >= 8 ? U32(triedy.data()) : 0;
    if (pocetTried_ < 2 || pocetTried_ > fm::kNajviacTried)
        Chyba(nazov, "súbor je poškodený (nesedí veľkosť sekcie)");
    Pozadovane(fm::Sekcia::Triedy,
               8 + 2ULL * kZakonceni + std::uint64_t(pocetTried_) * pocetTried_);
    SkontrolujKontext(nazov);
    const auto hole = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::HoleKluce));
    // An empty section is valid and means no bare keys. Otherwise the order of the tests matters:
    // the offset table must be known to fit before its last entry is read, and that entry must
    // equal the length of the blocks. With one block the blocks begin at byte 8 + 4 * 2 = 16, so
    // the second offset has to be the section's size less 16.
    if (!hole.empty()) {
        pocetHolychBlokov_ = hole.size() >= 8 ? U32(hole.data()) : 0;
        if (hole.size() < 8 || U32(hole.data() + 4) != 0 ||
            (hole.size() - 8) / 4 < pocetHolychBlokov_ + 1ULL ||
            U32(hole.data() + 8 + 4 * std::size_t(pocetHolychBlokov_)) !=
                hole.size() - 8 - 4 * (pocetHolychBlokov_ + 1ULL))
            Chyba(nazov, "súbor je poškodený (nesedí veľkosť sekcie)");
    }
}

void TModel::SkontrolujKontext(const std::string &nazov) {
    const auto k = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Kontext));
    // A model without a learned scorer is valid; kontext_ is then left as it was.
    if (k.empty()) return;
    if (k.size() < fm::kHlavickaKontextu || U32(k.data()) != fm::kVerziaKontextu)
        Chyba(nazov, "model je v inom formáte, než aký program pozná");
    const std::uint32_t bitov = U32(k.data() + 4);
    // The bit count is limited before it is used as a shift. 2ULL << b is the size of 2^b weights
    // of two bytes each: for b = 8 the section has 24 + 512 = 536 bytes.
    if (bitov < fm::kNajmenejBitov || bitov > fm::kNajviacBitov ||
        k.size() != fm::kHlavickaKontextu + (2ULL << bitov) || U32(k.data() + 20) != 0)
        Chyba(nazov, "súbor je poškodený (nesedí veľkosť sekcie)");
    kontext_.bitov = bitov;
    kontext_.skupiny = U32(k.data() + 8);
    kontext_.vahaCeny = static_cast<std::int32_t>(U32(k.data() + 12));
    kontext_.vahaUnigramu = static_cast<std::int32_t>(U32(k.data() + 16));
    // Path costs are summed in 64 bits: weights this large would say nothing sensible.
    if (std::abs(kontext_.vahaCeny) > 1 << 16 || std::abs(kontext_.vahaUnigramu) > 1 << 16)
        Chyba(nazov, "súbor je poškodený (neplatné váhy kontextu)");
    kontext_.vahy = k.data() + fm::kHlavickaKontextu;
}

// Gives class 0 both for an ending outside the table and for a stored class that is not below the
// number of classes, so the result can index the cost matrix.
std::uint16_t TModel::Trieda(std::uint32_t zakoncenie) const {
    if (zakoncenie >= kZakonceni) return fm::kTriedaIna;
    const unsigned char *p = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Triedy)).data() + 8;
    std::uint16_t t;
    std::memcpy(&t, p + 2 * std::size_t(zakoncenie), 2);
    return t < pocetTried_ ? t : fm::kTriedaIna;
}

// The matrix lies row by row after the class table: with 300 classes, row 2 and column 5 are at 2
// * 300 + 5 = 605. Costs are signed, so byte 0xFB means -5, a pair likelier than the unigram cost
// alone says. An unknown class adds nothing.
int TModel::CenaTried(std::uint16_t predch, std::uint16_t dalsia) const {
    if (predch >= pocetTried_ || dalsia >= pocetTried_) return 0;
    const unsigned char *p =
        Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Triedy)).data() + 8 + 2 * kZakonceni;
    return static_cast<std::int8_t>(p[std::size_t(predch) * pocetTried_ + dalsia]);
}

// The number is not checked; callers pass values of the Sekcia enumeration.
std::span<const unsigned char> TModel::Sekcia(std::uint32_t cislo) const {
    return sekcie_[cislo];
}

std::string_view TModel::Zdroje() const {
    const auto z = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Zdroje));
    return {reinterpret_cast<const char *>(z.data()), z.size()};
}

// A block's first key shares no letters, so it can be read without its predecessors: the count is
// at od + 1 and the letters at od + 2. An entry that does not fit gives an empty view, which sorts
// before every key sought. `blok` must be below pocetBlokov_.
std::string_view TModel::KlucBloku(std::size_t blok) const {
    const auto bloky = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Bloky));
    const auto kluce = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Kluce));
    const std::size_t od = U32(bloky.data() + 4 * blok);
    if (od + 2 > kluce.size()) return {};
    const std::size_t n = kluce[od + 1];
    if (od + 2 + n > kluce.size()) return {};
    return {reinterpret_cast<const char *>(kluce.data() + od + 2), n};
}

// Reads one form at `i` and moves `i` past it; `dalsi` tells whether another form of the same key
// follows. False means that the form does not fit in `kluce`.
bool TModel::CitajTvar(std::span<const unsigned char> kluce, std::size_t &i, TTvar &t,
                       bool &dalsi) const {
    if (i >= kluce.size()) return false;
    const std::uint8_t h = kluce[i++];
    dalsi = h & fm::kDalsiTvar;
    t.pocetZmien = h & fm::kNajviacZmien;
    t.vlastne = h & fm::kVlastne;
    t.skratka = h & fm::kSkratka;
    // What follows the h byte: the pairs, the cost and perhaps an id. Two accents and an id make 2
    // * 2 + 1 + 3 = 8 bytes. Testing the whole length once covers the reads below.
    const std::size_t dlzka = 2u * t.pocetZmien + 1 + ((h & fm::kMaId) ? 3 : 0);
    if (dlzka > kluce.size() - i) return false;
    // Not copied: the pairs stay in the model's bytes.
    t.zmeny = kluce.data() + i;
    i += 2u * t.pocetZmien;
    t.cena = kluce[i++];
    t.id = TTvar::kBezId;
    if (h & fm::kMaId) {
        // Lowest byte first: bytes 1, 2, 0 are id 1 + 2 * 256 = 513.
        t.id = kluce[i] | (kluce[i + 1] << 8) | (std::uint32_t(kluce[i + 2]) << 16);
        i += 3;
    }
    return true;
}

bool TModel::Najdi(std::string_view kluc, std::vector<TTvar> &tvary) const {
    tvary.clear();
    if (pocetBlokov_ == 0 || kluc.empty() || kluc.size() > 255) return false;
    // The last block whose first key is not past the key sought.
    std::size_t lo = 0, hi = pocetBlokov_;
    // Block 0 is never compared, so a key before the first one also ends up there, and the scan
    // turns it down at its first entry.
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (KlucBloku(mid) <= kluc)
            lo = mid;
        else
            hi = mid;
    }
    const auto bloky = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Bloky));
    const auto kluce = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Kluce));
    std::size_t i = U32(bloky.data() + 4 * lo);
    const std::size_t koniec =
        std::min<std::size_t>(U32(bloky.data() + 4 * (lo + 1)), kluce.size());
    char aktualny[256];
    std::size_t dlzka = 0;
    TTvar t;
    while (i + 2 <= koniec) {
        const std::size_t spolocne = kluce[i], dalsie = kluce[i + 1];
        i += 2;
        // Sharing more letters than the previous key had would take stale ones from the buffer;
        // the other two tests keep the copy within the block and within the buffer.
        if (spolocne > dlzka || dalsie > koniec - i || spolocne + dalsie > sizeof aktualny)
            return false;
        // Only the new letters are written, over the tail of the previous key: after "jan", an
        // entry sharing 2 letters and adding "ma" gives "jama".
        std::memcpy(aktualny + spolocne, kluce.data() + i, dalsie);
        dlzka = spolocne + dalsie;
        i += dalsie;
        const int porovnanie = std::string_view(aktualny, dlzka).compare(kluc);
        // Keys are sorted, so once a greater one turns up the key sought cannot follow.
        if (porovnanie > 0) return false;
        for (bool dalsi = true; dalsi;) {
            // Forms of other keys are decoded too, because their length is known only by reading
            // them. Cutting the span at the block's end stops a form from running into the next
            // block.
            if (!CitajTvar(kluce.first(koniec), i, t, dalsi)) return false;
            if (porovnanie == 0) tvary.push_back(t);
        }
        if (porovnanie == 0) return !tvary.empty();
    }
    return false;
}

// Finds the key as Najdi does, in the section of bare keys, where a single cost byte takes the
// place of the forms. Costs are 0 to 255, so -1 can stand for a key not found.
int TModel::CenaHoleho(std::string_view kluc) const {
    if (pocetHolychBlokov_ == 0 || kluc.empty() || kluc.size() > 255) return -1;
    const auto sekcia = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::HoleKluce));
    const unsigned char *offsety = sekcia.data() + 8;
    // Block offsets count from the end of the offset table, not from the start of the section.
    const auto bloky = sekcia.subspan(8 + 4 * (std::size_t(pocetHolychBlokov_) + 1));
    const auto Prvy = [&](std::size_t blok) -> std::string_view {
        const std::size_t od = U32(offsety + 4 * blok);
        if (od + 2 > bloky.size() || od + 2 + bloky[od + 1] > bloky.size()) return {};
        return {reinterpret_cast<const char *>(bloky.data() + od + 2), bloky[od + 1]};
    };
    // The last block whose first key is not past the key sought.
    std::size_t lo = 0, hi = pocetHolychBlokov_;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (Prvy(mid) <= kluc)
            lo = mid;
        else
            hi = mid;
    }
    std::size_t i = U32(offsety + 4 * lo);
    const std::size_t koniec = std::min<std::size_t>(U32(offsety + 4 * (lo + 1)), bloky.size());
    char aktualny[256];
    std::size_t dlzka = 0;
    while (i + 2 <= koniec) {
        const std::size_t spolocne = bloky[i], dalsie = bloky[i + 1];
        i += 2;
        // Unlike in Najdi, equality fails as well: one byte must remain after the letters for the
        // cost.
        if (spolocne > dlzka || dalsie >= koniec - i || spolocne + dalsie > sizeof aktualny)
            return -1;
        std::memcpy(aktualny + spolocne, bloky.data() + i, dalsie);
        dlzka = spolocne + dalsie;
        i += dalsie;
        const int porovnanie = std::string_view(aktualny, dlzka).compare(kluc);
        if (porovnanie == 0) return bloky[i];
        if (porovnanie > 0) return -1;
        // Steps over the cost byte of a smaller key to the next entry.
        ++i;
    }
    return -1;
}

// Gives the cost of the pair, or -1 when the model does not hold it, which differs from a held
// pair of cost 0.
int TModel::CenaBigramu(std::uint32_t predch, std::uint32_t dalsi) const {
    if (predch >= pocetKontextov_) return -1;
    const auto riadky = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Riadky));
    const auto bigramy = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Bigramy));
    // Both row bounds are brought within the table and into order, so a bad row can only be empty
    // or wrong, not reach outside the section.
    const std::size_t od = std::min<std::size_t>(U32(riadky.data() + 4 * predch), pocetBigramov_);
    const std::size_t po =
        std::clamp<std::size_t>(U32(riadky.data() + 4 * (predch + 1)), od, pocetBigramov_);
    std::size_t lo = od, hi = po;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::uint32_t e = U32(bigramy.data() + 4 * mid);
        // A lower-bound search by the id in the upper 24 bits. An entry of id 513 and cost 40 is
        // 513 << 8 | 40; the shift gives back 513 and the low byte 40.
        if ((e >> 8) < dalsi)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < po) {
        const std::uint32_t e = U32(bigramy.data() + 4 * lo);
        if ((e >> 8) == dalsi) return static_cast<int>(e & 0xFF);
    }
    return -1;
}

int TModel::CenaOdvratu(std::uint32_t predch) const {
    if (predch >= pocetKontextov_) return 0;
    return Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Odvrat))[predch];
}

// Answers only from a confident rule; any other rule is left to VariantyPripony. An empty result
// may mean no such rule or a confident one that adds no accents.
std::span<const std::uint8_t> TModel::Pripona(std::string_view kluc) const {
    const auto p = PravidloPripony(kluc);
    if (p.empty()) return {};
    const std::size_t m = p[0] & 0x3F;
    if (!(p[0] & fm::kIsta) || 1 + 2 * m > p.size()) return {};
    return p.subspan(1, 2 * m);
}

std::size_t TModel::VariantyPripony(std::string_view kluc,
                                    std::span<TVariantPripony> varianty) const {
    auto p = PravidloPripony(kluc);
    if (p.empty() || (p[0] & fm::kIsta)) return 0;
    const std::size_t m = p[0] & 0x3F;
    // The list of patterns is optional: a rule that ends after its own pairs offers no choice.
    if (1 + 2 * m >= p.size()) return 0;
    p = p.subspan(1 + 2 * m);
    const std::size_t n = p[0];
    // All the patterns or none: a list longer than the caller's span is refused, not shortened.
    if (n < 2 || n > std::min(varianty.size(), fm::kNajviacVariantov)) return 0;
    std::size_t i = 1;
    for (std::size_t k = 0; k < n; ++k) {
        // A later pattern can fail after earlier ones were stored, so only the returned count says
        // which elements of `varianty` are valid.
        if (i + 2 > p.size()) return 0;
        const std::size_t mk = p[i + 1];
        if (mk > fm::kNajviacZmien || i + 2 + 2 * mk > p.size()) return 0;
        varianty[k] = {p[i], p.subspan(i + 2, 2 * mk)};
        // One cost byte, one count byte and the pairs: a pattern of two accents takes 6 bytes.
        i += 2 + 2 * mk;
    }
    return n;
}

// Returns the rule of the longest matching suffix from its m byte on, without the letters; a
// result that is not empty therefore has p[0].
std::span<const std::uint8_t> TModel::PravidloPripony(std::string_view kluc) const {
    const auto sekcia = Sekcia(static_cast<std::uint32_t>(fm::Sekcia::Pripony));
    const std::size_t tabulka = 4ULL * (pocetPripon_ + 1ULL);
    const auto blob = sekcia.subspan(tabulka);
    // Reversing turns suffixes into prefixes, the order in which the rules are sorted: for "mama"
    // the first two letters of "amam" stand for the suffix "ma".
    std::string obratene(kluc.rbegin(), kluc.rend());
    auto Pravidlo = [&](std::size_t n) -> std::span<const unsigned char> {
        const std::size_t od = U32(sekcia.data() + 4 * n);
        const std::size_t po = U32(sekcia.data() + 4 * (n + 1));
        // Offsets that do not fit give an empty rule, whose letters read as empty and compare
        // below any suffix sought.
        if (od > po || po > blob.size()) return {};
        return blob.subspan(od, po - od);
    };
    auto Pismena = [](std::span<const unsigned char> p) -> std::string_view {
        if (p.empty() || p[0] + 1u > p.size()) return {};
        return {reinterpret_cast<const char *>(p.data() + 1), p[0]};
    };
    // Longest rule first: each shorter suffix of the key is looked up by binary search.
    for (std::size_t d = std::min<std::size_t>(obratene.size(), 16); d >= 1; --d) {
        const std::string_view hladane(obratene.data(), d);
        std::size_t lo = 0, hi = pocetPripon_;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (Pismena(Pravidlo(mid)) < hladane)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == pocetPripon_) continue;
        const auto p = Pravidlo(lo);
        // The search ends at the first rule not below the suffix, which need not be equal to it;
        // then the next shorter suffix is tried.
        if (Pismena(p) != hladane) continue;
        const std::size_t i = 1 + p[0];
        // A matching rule with nothing after its letters ends the search; shorter suffixes are not
        // consulted.
        if (i >= p.size()) return {};
        return p.subspan(i);
    }
    return {};
}
