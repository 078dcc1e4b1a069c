#include "cli/bajtovy_prevod.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "cli/utf8_bloky.h"
#include "conversion/konvertuj_riadok.h"
#include "conversion/konvertuj_text.h"
#include "conversion/tabulky.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

namespace {

constexpr unsigned char kZastupca = 0x81;
constexpr std::size_t kBlok = TBlok::kDlzka;

// A result in UTF-8 for storing eight bytes at once: up to seven bytes in memory order,
// then their count.
using TUtf8Vysledok = std::uint64_t;

TUtf8Vysledok Zbal(std::string_view utf8) {
    assert(utf8.size() < sizeof(TUtf8Vysledok));
    char b[sizeof(TUtf8Vysledok)] = {};
    std::memcpy(b, utf8.data(), utf8.size());
    b[sizeof b - 1] = static_cast<char>(utf8.size());
    TUtf8Vysledok z;
    std::memcpy(&z, b, sizeof z);
    return z;
}

unsigned Dlzka(TUtf8Vysledok z) {
    return static_cast<unsigned>(std::endian::native == std::endian::little ? z >> 56 : z & 0xFF);
}

// The Windows-1250 byte of a character in UTF-8; 0x81 when the code page cannot hold it.
unsigned char Win1250Znaku(std::string_view utf8) {
    std::u16string t;
    DekodujUtf8(utf8, t);
    const int b = t.size() == 1 ? KodWin1250(t[0]) : -1;
    return static_cast<unsigned char>(b < 0 ? kZastupca : b);
}

// What the core's line path makes of one line of Windows-1250 bytes.
std::string Jadro(std::string_view riadok, std::uint8_t diakritika, std::uint8_t velkost) {
    TNastavenie n;
    n.VystupKonvertovanehoTextu = 0;
    n.Diakritika = diakritika;
    n.VelkostPisma = velkost;
    TRiadky src, dest;
    KonvertujText({DekodujWin1250(riadok)}, {}, n, src, dest);
    return KodujWin1250(dest.at(0));
}

std::string Bajt(int b) {
    return std::string(1, static_cast<char>(b));
}

// Whether every CR of `bajty` is followed by LF, a CR at the end included (the byte after
// `bajty` must be readable). Written without branches, so that it runs on vectors.
bool LenCRLF(std::string_view bajty) {
    const auto *p = reinterpret_cast<const unsigned char *>(bajty.data());
    unsigned char zly = 0;
    for (std::size_t i = 0; i < bajty.size(); ++i) zly |= (p[i] == '\r') & (p[i + 1] != '\n');
    return zly == 0;
}

}  // namespace

bool TBajtovyPrevod::Zvladne(const TNastavenie &volby) {
    // Restoring weighs whole sentences, never a byte alone.
    return !volby.FormatMobil && !volby.NahraditPrazdneRiadky && volby.Diakritika <= 3;
}

TBajtovyPrevod::TBajtovyPrevod(const TNastavenie &volby, std::string_view koniecRiadku,
                               TKodovanie vstup, bool vstupLF)
    : koniecRiadku_(koniecRiadku),
      vstupLF_(vstupLF),
      citajZnamienka_(volby.Diakritika == 3),
      prvePismena_(volby.VelkostPisma == 3),
      jedenNaJeden_(true),
      totozne_(true),
      // Word starts are found in Windows-1250 bytes only.
      utf8_(vstup == TKodovanie::Utf8 && !prvePismena_) {
    assert(Zvladne(volby));
    // Reading marks and letter case 3 are passes of their own; the byte map then does what
    // is left: the other diacritics modes and letter cases.
    const std::uint8_t diakritika = citajZnamienka_ ? 0 : volby.Diakritika;
    const std::uint8_t velkost = prvePismena_ ? 0 : volby.VelkostPisma;
    for (int b = 0; b < 256; ++b) {
        const std::string v = Jadro(Bajt(b), diakritika, velkost);
        mapa_[b] = {v[0], v.size() > 1 ? v[1] : '\0'};
        dlzka_[b] = static_cast<std::uint8_t>(v.size());
        jedenNaJeden_ = jedenNaJeden_ && v.size() == 1;
        totozne_ = totozne_ && v == Bajt(b);
    }
    // The line ends go through the map inside the spans between those written anew.
    assert(mapa_['\r'][0] == '\r' && mapa_['\n'][0] == '\n');
    if (jedenNaJeden_) {
        std::array<unsigned char, 256> mapa;
        for (int b = 0; b < 256; ++b) mapa[b] = static_cast<unsigned char>(mapa_[b][0]);
        jedenBajt_.emplace(mapa);
    }
    if (citajZnamienka_) {
        pary_.assign(256 * 256, 0);
        std::u16string par(2, u'\0');
        std::u16string v;
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) {
                par[0] = kWin1250NaUnicode[a];
                par[1] = kWin1250NaUnicode[b];
                v.clear();
                KonvertujRiadok(par, 3, v);
                if (v.size() == 1)
                    pary_[a * 256 + b] = static_cast<unsigned char>(KodWin1250(v[0]));
            }
    }
    if (prvePismena_)
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const char velke = Jadro(Bajt(b), 0, 1)[0];
            const char male = Jadro(Bajt(b), 0, 2)[0];
            const bool maPar = velke != c || male != c;
            const bool prazdny = JePrazdnyZnak(kWin1250NaUnicode[b]);
            velkost_[0][b] = male;  // characters without a pair map to themselves in both
            velkost_[1][b] = velke;
            // A blank starts a word; a character with a case pair ends the start; any
            // other keeps it as it was.
            dalsi_[b] = static_cast<std::uint8_t>((prazdny ? 1 : 0) | (prazdny || !maPar ? 2 : 0));
        }
    if (utf8_) PripravUtf8();
    if (vstup == TKodovanie::Utf8)
        cesta_ = utf8_ ? TCesta::Utf8 : TCesta::Utf8CezBajty;
    else
        cesta_ = jedenNaJeden_ && !citajZnamienka_ ? TCesta::NaMieste : TCesta::Bajty;
}

void TBajtovyPrevod::PripravUtf8() {
    // Characters of other kinds (see utf8_bloky.h) are not in Windows-1250: three bytes
    // long at least, copied.
    utf8Najviac_ = (Utf8Vysledok(kZastupca, "\xE3\x80\x80").size() + 2) / 3;
    std::array<TUtf8Vysledok, 128> ascii;
    for (unsigned char c = 0; c < 128; ++c) ascii[c] = Zbal(Utf8Vysledok(c, {}));
    utf8Dvojice_.assign(1 << 16, 0);
    std::string povodny;
    for (unsigned pred = 0; pred < 256; ++pred)
        for (unsigned c = 0; c < 256; ++c) {
            const auto p = static_cast<unsigned char>(pred), z = static_cast<unsigned char>(c);
            TUtf8Vysledok &v = utf8Dvojice_[DvojicaBajtov(p, z)];
            if (c < 0x80) {
                v = ascii[c];
                utf8Najviac_ = std::max<std::size_t>(utf8Najviac_, Dlzka(v));
                continue;
            }
            const auto kod = KoniecZnaku(p, z);
            if (!kod) continue;
            povodny.clear();
            KodujUtf8(std::u16string_view(&*kod, 1), povodny);
            const std::string vysledok = Utf8Vysledok(Win1250Znaku(povodny), povodny);
            v = Zbal(vysledok);
            utf8Najviac_ =
                std::max(utf8Najviac_, (vysledok.size() + povodny.size() - 1) / povodny.size());
        }
    if (!citajZnamienka_) return;
    // The marks: second characters of the pairs that are read back.
    for (int b = 0; b < 256; ++b) {
        bool jeZnamienko = false;
        for (int a = 0; a < 256; ++a) jeZnamienko = jeZnamienko || pary_[a * 256 + b] != 0;
        if (!jeZnamienko) continue;
        std::string utf8;
        KodujUtf8(std::u16string(1, kWin1250NaUnicode[b]), utf8);
        znamienka_.emplace_back(utf8, static_cast<unsigned char>(b));
    }
    // Each mark read back is one of the core's; the first bytes are repeated, should some
    // be missing, to fill the array.
    assert(znamienka_.size() <= prveBajtyZnamienok_.size());
    for (std::size_t k = 0; k < prveBajtyZnamienok_.size() && !znamienka_.empty(); ++k)
        prveBajtyZnamienok_[k] =
            static_cast<unsigned char>(znamienka_[k % znamienka_.size()].first[0]);
}

template <class Usek, class Ukonci>
void TBajtovyPrevod::Riadky(std::string_view kus, Usek usek, Ukonci ukonci) {
    if (kus.empty()) return;
    if (vstupLF_) {
        for (std::size_t i = 0; i < kus.size();) {
            const std::size_t koniec = usek(i);
            if (koniec == kus.size()) break;
            ukonci();
            i = koniec + 1;
        }
        naZaciatku_ = kus.back() == '\n';
        return;
    }
    // Looked at before the spans are converted, which may be in place.
    const bool lfPoCR =
        kus.back() == '\n' && (kus.size() >= 2 ? kus[kus.size() - 2] == '\r' : cakajuciCR_);
    std::size_t i = 0;
    if (cakajuciCR_) {
        cakajuciCR_ = false;
        if (kus[0] == '\n') i = 1;
        ukonci();
    }
    while (i < kus.size()) {
        const std::size_t koniec = usek(i);
        if (koniec == kus.size()) break;
        if (koniec + 1 == kus.size()) {
            // Whether an LF follows is up to the next piece.
            cakajuciCR_ = true;
            break;
        }
        ukonci();
        i = koniec + 1 + (kus[koniec + 1] == '\n' ? 1 : 0);
    }
    if (!cakajuciCR_) naZaciatku_ = lfPoCR;
}

std::size_t TBajtovyPrevod::KoniecUseku(std::string_view kus, std::size_t i) const {
    if (vstupLF_) {
        // An LF written as it stands stays inside a span, as CR LF does below.
        if (koniecRiadku_ == "\n") return kus.size();
        const void *lf = std::memchr(kus.data() + i, '\n', kus.size() - i);
        return lf ? static_cast<std::size_t>(static_cast<const char *>(lf) - kus.data())
                  : kus.size();
    }
    // CR LF may stay inside a span, since the tables keep CR and LF and no pair or word
    // goes across them.
    const bool crlf = koniecRiadku_ == "\r\n";
    std::size_t j = i;
    // Usual text ends every line in CR LF: one quick look then spares a search for each
    // CR. A CR as the last byte still waits for the next piece.
    if (crlf && LenCRLF(kus.substr(i, kus.size() - i - 1))) j = kus.size() - 1;
    while (const void *cr = std::memchr(kus.data() + j, '\r', kus.size() - j)) {
        const std::size_t k = static_cast<std::size_t>(static_cast<const char *>(cr) - kus.data());
        if (!crlf || k + 1 == kus.size() || kus[k + 1] != '\n') return k;
        j = k + 2;
    }
    return kus.size();
}

void TBajtovyPrevod::Preved(std::string_view kus, std::string &vystup) {
    Riadky(
        kus,
        [&](std::size_t i) {
            const std::size_t koniec = KoniecUseku(kus, i);
            Zapis(kus.substr(i, koniec - i), vystup);
            return koniec;
        },
        [&] { UkonciRiadok(vystup); });
}

void TBajtovyPrevod::PrevedNaMieste(std::span<char> kus, const TZapis &zapis) {
    assert(Cesta() == TCesta::NaMieste);
    const std::string_view text(kus.data(), kus.size());
    char *p = kus.data();
    const auto zastav =
        koniecRiadku_ == "\r\n" ? TMapaBajtov::TZastav::PriOsamelomCR : TMapaBajtov::TZastav::PriCR;
    // The result is gathered in p[od, o), over bytes already read, and goes out in one part
    // where it can: a line end written in place of CR LF or CR takes no more room, but for
    // CR LF in place of a lone CR, or before the piece's first byte. `volne` is where the
    // room ends: just after the CR that ends the last span.
    std::size_t od = 0, o = 0, volne = 0;
    const auto vydaj = [&] {
        if (o > od) zapis(text.substr(od, o - od));
    };
    Riadky(
        text,
        [&](std::size_t i) {
            const std::size_t n = jedenBajt_->Mapuj(p + i, kus.size() - i, zastav);
            if (prvePismena_) PrvePismena(p + i, n);
            if (o == od)
                od = o = i;
            else
                std::memmove(p + o, p + i, n);
            o += n;
            volne = i + n + 1;
            return i + n;
        },
        [&] {
            if (o + koniecRiadku_.size() <= volne) {
                std::memcpy(p + o, koniecRiadku_.data(), koniecRiadku_.size());
                o += koniecRiadku_.size();
            } else {
                vydaj();
                zapis(koniecRiadku_);
                od = o = volne;
            }
            zaciatokSlova_ = 1;
        });
    vydaj();
}

void TBajtovyPrevod::Dokonci(std::string &vystup) {
    Vyprazdni(vystup);
    if (cakajuciCR_ || !naZaciatku_) UkonciRiadok(vystup);
    Zahod();
}

void TBajtovyPrevod::Zahod() {
    cakajuciCR_ = false;
    naZaciatku_ = true;
    cakajuci_ = -1;
    zaciatokSlova_ = 1;
}

void TBajtovyPrevod::Zapis(std::string_view useky, std::string &vystup) {
    const std::size_t od = vystup.size();
    if (citajZnamienka_ && utf8_)
        CitajZnamienkaUtf8(useky, vystup);
    else if (citajZnamienka_)
        CitajZnamienka(useky, vystup);
    else if (utf8_)
        MapujUtf8(useky, vystup);
    else
        Mapuj(useky, vystup);
    if (prvePismena_) PrvePismena(vystup.data() + od, vystup.size() - od);
}

// The loops below work on local copies of the tables and read each byte once: stores
// through char pointers would otherwise make the compiler reload them at every byte.

void TBajtovyPrevod::Mapuj(std::string_view useky, std::string &vystup) {
    const auto *p = reinterpret_cast<const unsigned char *>(useky.data());
    const std::size_t n = useky.size();
    const std::size_t od = vystup.size();
    if (totozne_) {
        vystup.append(useky);
        return;
    }
    if (jedenNaJeden_) {
        vystup.append(useky);
        jedenBajt_->Mapuj(vystup.data() + od, n, TMapaBajtov::TZastav::Nikde);
        return;
    }
    // Both bytes are written and the count kept, without a branch per letter.
    const auto mapa = mapa_;
    const auto dlzka = dlzka_;
    vystup.resize(od + 2 * n);
    char *o = vystup.data() + od;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        o[0] = mapa[c][0];
        o[1] = mapa[c][1];
        o += dlzka[c];
    }
    vystup.resize(static_cast<std::size_t>(o - vystup.data()));
}

void TBajtovyPrevod::CitajZnamienka(std::string_view useky, std::string &vystup) {
    const auto *p = reinterpret_cast<const unsigned char *>(useky.data());
    const std::size_t n = useky.size();
    if (n == 0) return;
    const std::size_t od = vystup.size();
    vystup.resize(od + n + 1);
    char *o = vystup.data() + od;
    std::size_t i = 0;
    if (cakajuci_ >= 0) {
        const unsigned char par = pary_[cakajuci_ * 256 + p[0]];
        *o++ = mapa_[par ? par : cakajuci_][0];
        i = par ? 1 : 0;
    }
    // Left to right, as the core reads pairs; a pair is chosen by selects, not a branch.
    const unsigned char *pary = pary_.data();
    std::array<char, 256> velkost;
    for (std::size_t b = 0; b < 256; ++b) velkost[b] = mapa_[b][0];
    while (i + 1 < n) {
        const unsigned char z = p[i];
        const unsigned char par = pary[z * 256 + p[i + 1]];
        *o++ = velkost[par ? par : z];
        i += par ? 2 : 1;
    }
    // The last byte waits for the next piece, which may begin with its mark.
    cakajuci_ = i < n ? p[i] : -1;
    vystup.resize(static_cast<std::size_t>(o - vystup.data()));
}

void TBajtovyPrevod::MapujUtf8(std::string_view useky, std::string &vystup) {
    if (totozne_) {
        vystup.append(useky);
        return;
    }
    const auto *p = reinterpret_cast<const unsigned char *>(useky.data());
    const std::size_t n = useky.size();
    const std::size_t od = vystup.size();
    // Room for the longest result, and for writing eight bytes at a time.
    vystup.resize(od + utf8Najviac_ * n + sizeof(TUtf8Vysledok));
    char *o = vystup.data() + od;
    std::size_t i = 0;
    // The fast way as far as it goes, then the careful way for a block; and again.
    while (i < n) {
        const TPoloha r = RychloUtf8(p, i, n, o);
        i = r.i;
        o = r.o;
        for (const std::size_t po = std::min(i + kBlok, n); i < po;) i += ZnakUtf8(p + i, o);
    }
    vystup.resize(static_cast<std::size_t>(o - vystup.data()));
}

TBajtovyPrevod::TPoloha TBajtovyPrevod::RychloUtf8(const unsigned char *p, std::size_t i,
                                                   std::size_t n, char *o) const {
    // The table looks at the byte before each.
    if (i == 0) return {i, o};
    const TUtf8Vysledok *dvojice = utf8Dvojice_.data();
    const std::size_t od = i;
    for (; i + kBlok <= n && LenJednoducheZnaky(TBlok(p + i)); i += kBlok) {
        // A copy that the stores through `o` cannot touch, so that each byte is read once.
        unsigned char blok[kBlok + 1];
        std::memcpy(blok, p + i - 1, kBlok + 1);
        for (std::size_t j = 1; j <= kBlok; ++j) {
            const TUtf8Vysledok z = dvojice[DvojicaBajtov(blok[j - 1], blok[j])];
            std::memcpy(o, &z, sizeof z);
            o += Dlzka(z);
        }
    }
    return {i > od ? i - Rozrobene(p + i) : i, o};
}

std::size_t TBajtovyPrevod::ZnakUtf8(const unsigned char *p, char *&o) const {
    if (const auto z = ZnakDvojicou(p)) {
        const TUtf8Vysledok v = utf8Dvojice_[z->dvojica];
        std::memcpy(o, &v, sizeof v);
        o += Dlzka(v);
        return z->dlzka;
    }
    // Characters of other kinds are not in Windows-1250.
    const std::size_t d = DlzkaSekvencie(*p);
    const std::string v = Utf8Vysledok(kZastupca, {reinterpret_cast<const char *>(p), d});
    std::memcpy(o, v.data(), v.size());
    o += v.size();
    return d;
}

std::string TBajtovyPrevod::Utf8Vysledok(unsigned char b, std::string_view povodny) const {
    std::string v;
    for (std::size_t k = 0; k < dlzka_[b]; ++k) {
        const auto c = static_cast<unsigned char>(mapa_[b][k]);
        if (c == kZastupca)
            v += povodny;
        else
            KodujUtf8(std::u16string(1, kWin1250NaUnicode[c]), v);
    }
    return v;
}

void TBajtovyPrevod::CitajZnamienkaUtf8(std::string_view useky, std::string &vystup) {
    const std::size_t n = useky.size();
    if (n == 0) return;
    std::size_t i = 0;
    if (cakajuci_ >= 0) {
        const auto z = Znamienko(useky, 0);
        const unsigned char par = z ? pary_[cakajuci_ * 256 + z->bajt] : 0;
        if (par) {
            vystup += Utf8Vysledok(par, {});
            cakajuci_ = -1;
            i = z->dlzka;
        } else {
            Vyprazdni(vystup);
        }
    }
    while (i < n) {
        // A pair needs a mark after its first character: the characters before the one
        // before the next mark go alone, the fast way. That one, or the last character,
        // waits.
        const std::size_t m = DalsieZnamienko(useky, i + 1);
        std::size_t z = m - 1;
        while (z > i && JePokracovanie(static_cast<unsigned char>(useky[z]))) --z;
        MapujUtf8(useky.substr(i, z - i), vystup);
        cakajuciUtf8_.assign(useky.substr(z, m - z));
        cakajuci_ = Win1250Znaku(cakajuciUtf8_);
        // The last character waits for the next piece, which may begin with its mark.
        if (m == n) break;
        const TZnamienko znamienko = *Znamienko(useky, m);
        const unsigned char par = pary_[cakajuci_ * 256 + znamienko.bajt];
        if (par) {
            vystup += Utf8Vysledok(par, {});
            cakajuci_ = -1;
            i = m + znamienko.dlzka;
        } else {
            Vyprazdni(vystup);
            i = m;
        }
    }
}

std::optional<TBajtovyPrevod::TZnamienko> TBajtovyPrevod::Znamienko(std::string_view t,
                                                                    std::size_t i) const {
    for (const auto &[utf8, bajt] : znamienka_)
        if (t.substr(i).starts_with(utf8)) return TZnamienko{bajt, utf8.size()};
    return std::nullopt;
}

std::size_t TBajtovyPrevod::DalsieZnamienko(std::string_view t, std::size_t i) const {
    if (znamienka_.empty()) return t.size();
    for (; i < t.size(); ++i) {
        i = NajdiNiektory(t, i, prveBajtyZnamienok_);
        if (i < t.size() && Znamienko(t, i)) return i;
    }
    return t.size();
}

void TBajtovyPrevod::PrvePismena(char *v, std::size_t n) {
    // Local copies: stores through char pointers would otherwise make the compiler reload
    // the tables at each byte.
    const auto velkost = velkost_;
    const auto dalsi = dalsi_;
    unsigned zaciatok = zaciatokSlova_;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        v[i] = velkost[zaciatok][c];
        zaciatok = (dalsi[c] >> zaciatok) & 1u;
    }
    zaciatokSlova_ = zaciatok;
}

void TBajtovyPrevod::Vyprazdni(std::string &vystup) {
    if (cakajuci_ < 0) return;
    const std::size_t od = vystup.size();
    if (utf8_)
        vystup += Utf8Vysledok(static_cast<unsigned char>(cakajuci_), cakajuciUtf8_);
    else
        vystup += mapa_[cakajuci_][0];
    cakajuci_ = -1;
    if (prvePismena_) PrvePismena(vystup.data() + od, vystup.size() - od);
}

void TBajtovyPrevod::UkonciRiadok(std::string &vystup) {
    Vyprazdni(vystup);
    vystup += koniecRiadku_;
    zaciatokSlova_ = 1;
}
