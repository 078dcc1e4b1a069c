#include "cli/bajtovy_prevod.h"

#include <cstring>

#include "conversion/konvertuj_riadok.h"
#include "conversion/konvertuj_text.h"
#include "conversion/tabulky.h"
#include "platform/win1250.h"

namespace {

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
    return !volby.FormatMobil && !volby.NahraditPrazdneRiadky;
}

TBajtovyPrevod::TBajtovyPrevod(const TNastavenie &volby, std::string_view koniecRiadku)
    : koniecRiadku_(koniecRiadku),
      citajZnamienka_(volby.Diakritika == 3),
      prvePismena_(volby.VelkostPisma == 3),
      jedenNaJeden_(true) {
    // Reading marks and letter case 3 are passes of their own; the byte map then does what
    // is left: the other diacritics modes and letter cases.
    const std::uint8_t diakritika = citajZnamienka_ ? 0 : volby.Diakritika;
    const std::uint8_t velkost = prvePismena_ ? 0 : volby.VelkostPisma;
    for (int b = 0; b < 256; ++b) {
        const std::string v = Jadro(Bajt(b), diakritika, velkost);
        mapa_[b] = {v[0], v.size() > 1 ? v[1] : '\0'};
        dlzka_[b] = static_cast<std::uint8_t>(v.size());
        jedenNaJeden_ = jedenNaJeden_ && v.size() == 1;
    }
    if (jedenNaJeden_) {
        dvojice_.resize(256 * 256);
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) dvojice_[a | b << 8] = {mapa_[a][0], mapa_[b][0]};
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
}

void TBajtovyPrevod::Preved(std::string_view kus, std::string &vystup) {
    if (kus.empty()) return;
    const bool poCR = cakajuciCR_;
    std::size_t i = 0;
    if (cakajuciCR_) {
        cakajuciCR_ = false;
        if (kus[0] == '\n') i = 1;
        UkonciRiadok(vystup);
    }
    const bool crlf = koniecRiadku_ == "\r\n";
    while (i < kus.size()) {
        // The bytes up to the next line end that is not written as it stands: a lone CR,
        // or any CR when lines end in LF alone. CR LF may stay inside, since the tables
        // keep CR and LF and no pair or word goes across them.
        std::size_t j = i;
        std::size_t koniec = kus.size();
        // Usual text ends every line in CR LF: one quick look then spares a search for
        // each CR. A CR as the last byte still waits for the next piece.
        if (crlf && LenCRLF(kus.substr(i, kus.size() - i - 1))) j = kus.size() - 1;
        while (const void *cr = std::memchr(kus.data() + j, '\r', kus.size() - j)) {
            const std::size_t k =
                static_cast<std::size_t>(static_cast<const char *>(cr) - kus.data());
            if (crlf && k + 1 < kus.size() && kus[k + 1] == '\n') {
                j = k + 2;
                continue;
            }
            koniec = k;
            break;
        }
        Zapis(kus.substr(i, koniec - i), vystup);
        if (koniec == kus.size()) break;
        if (koniec + 1 == kus.size()) {
            // Whether an LF follows is up to the next piece.
            cakajuciCR_ = true;
            break;
        }
        UkonciRiadok(vystup);
        i = koniec + 1 + (kus[koniec + 1] == '\n' ? 1 : 0);
    }
    if (!cakajuciCR_) {
        const bool lfPoCR =
            kus.back() == '\n' && (kus.size() >= 2 ? kus[kus.size() - 2] == '\r' : poCR);
        naZaciatku_ = lfPoCR;
    }
}

void TBajtovyPrevod::Dokonci(std::string &vystup) {
    Vyprazdni(vystup);
    if (cakajuciCR_ || !naZaciatku_) UkonciRiadok(vystup);
    cakajuciCR_ = false;
    naZaciatku_ = true;
    zaciatokSlova_ = 1;
}

void TBajtovyPrevod::Zapis(std::string_view useky, std::string &vystup) {
    const std::size_t od = vystup.size();
    if (citajZnamienka_)
        CitajZnamienka(useky, vystup);
    else
        Mapuj(useky, vystup);
    if (prvePismena_) PrvePismena(vystup, od);
}

// The loops below work on local copies of the tables and read each byte once: stores
// through char pointers would otherwise make the compiler reload them at every byte.

void TBajtovyPrevod::Mapuj(std::string_view useky, std::string &vystup) {
    const auto *p = reinterpret_cast<const unsigned char *>(useky.data());
    const std::size_t n = useky.size();
    const std::size_t od = vystup.size();
    if (jedenNaJeden_) {
        // Two bytes per lookup: about twice as fast as a lookup per byte.
        const std::array<char, 2> *dvojice = dvojice_.data();
        vystup.resize(od + n);
        char *o = vystup.data() + od;
        std::size_t i = 0;
        for (; i + 2 <= n; i += 2) std::memcpy(o + i, &dvojice[p[i] | p[i + 1] << 8], 2);
        if (i < n) o[i] = dvojice[p[i]][0];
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

void TBajtovyPrevod::PrvePismena(std::string &vystup, std::size_t od) {
    // Local copies: stores through char pointers would otherwise make the compiler reload
    // the tables and the string's size at each byte.
    const auto velkost = velkost_;
    const auto dalsi = dalsi_;
    char *v = vystup.data();
    const std::size_t n = vystup.size();
    unsigned zaciatok = zaciatokSlova_;
    for (std::size_t i = od; i < n; ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        v[i] = velkost[zaciatok][c];
        zaciatok = (dalsi[c] >> zaciatok) & 1u;
    }
    zaciatokSlova_ = zaciatok;
}

void TBajtovyPrevod::Vyprazdni(std::string &vystup) {
    if (cakajuci_ < 0) return;
    const std::size_t od = vystup.size();
    vystup += mapa_[cakajuci_][0];
    cakajuci_ = -1;
    if (prvePismena_) PrvePismena(vystup, od);
}

void TBajtovyPrevod::UkonciRiadok(std::string &vystup) {
    Vyprazdni(vystup);
    vystup += koniecRiadku_;
    zaciatokSlova_ = 1;
}
