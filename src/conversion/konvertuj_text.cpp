#include "conversion/konvertuj_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "conversion/konvertuj_riadok.h"
#include "conversion/tabulky.h"

namespace {

bool JePrazdnyRiadok(std::u16string_view t) {
    return std::all_of(t.begin(), t.end(), JePrazdnyZnak);
}

bool JeKoniecVety(char16_t c) {
    return c == u'!' || c == u'.' || c == u'?';
}

// What the mobile path and title case ask of a character, found by one lookup instead of
// a chain of tests. Every character at or above kHranicaTabuliek has none of these.
enum : std::uint8_t { kPismeno = 1, kKoniecVety = 2, kPrazdny = 4, kMaVelkost = 8 };

const std::array<std::uint8_t, kHranicaTabuliek> &Triedy() {
    static const auto t = [] {
        std::array<std::uint8_t, kHranicaTabuliek> a{};
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto c = static_cast<char16_t>(i);
            a[i] = static_cast<std::uint8_t>(
                (JePismeno(c) ? kPismeno : 0) | (JeKoniecVety(c) ? kKoniecVety : 0) |
                (JePrazdnyZnak(c) ? kPrazdny : 0) | (MaVelkostPisma(c) ? kMaVelkost : 0));
        }
        return a;
    }();
    return t;
}

// Writes the result lines over the strings that the list already holds: the main window
// keeps DestList from run to run, so a new run reuses their memory instead of allocating
// every line anew.
class TPrepisZoznamu final : public TCielVysledku {
public:
    explicit TPrepisZoznamu(TRiadky &riadky) : riadky_(riadky) {}

    void Pridaj(std::u16string_view text) override { Aktualny().append(text); }
    void UkonciRiadok() override {
        std::u16string &r = Aktualny();
        // A reused string far longer than its new line gives the memory back.
        if (r.capacity() > 2 * r.size() + 64) r.shrink_to_fit();
        ++pocet_;
        zacaty_ = false;
    }
    // Drops the old lines that the run did not overwrite.
    void Dokonci() { riadky_.resize(pocet_); }

private:
    std::u16string &Aktualny() {
        if (!zacaty_) {
            if (pocet_ == riadky_.size()) riadky_.emplace_back();
            riadky_[pocet_].clear();
            zacaty_ = true;
        }
        return riadky_[pocet_];
    }

    TRiadky &riadky_;
    std::size_t pocet_ = 0;
    bool zacaty_ = false;
};

}  // namespace

TBehKonverzie::TBehKonverzie(const TNastavenie &volby, TCielVysledku &ciel)
    : volby_(volby), ciel_(ciel) {}

std::u16string_view TBehKonverzie::Prepis(std::u16string_view riadok) {
    // Keeping the diacritics needs no copy of the line unless its letter case changes.
    const bool prepis =
        (volby_.Diakritika >= 1 && volby_.Diakritika <= 3) ||
        (!volby_.FormatMobil && volby_.VelkostPisma >= 1 && volby_.VelkostPisma <= 3);
    if (!prepis) return riadok;
    prepis_.clear();
    KonvertujRiadok(riadok, volby_.Diakritika, prepis_);
    return prepis_;
}

void TBehKonverzie::Spracuj(std::u16string_view riadok) {
    riadok = Prepis(riadok);
    if (volby_.FormatMobil)
        CestaMobil(riadok);
    else
        CestaRiadkov(riadok);
}

void TBehKonverzie::Pridaj(std::u16string_view cast) {
    if (cast.empty()) return;
    if (volby_.Diakritika != 3) {
        PridajCelu(cast);
        return;
    }
    // A character that may pair with the next piece's first waits for it.
    if (drzanyZnak_) {
        spojene_.resize(1);
        spojene_.append(cast);
        cast = spojene_;
    }
    const std::size_t cele = CelePary(cast);
    drzanyZnak_ = cele < cast.size();
    const char16_t posledny = cast.back();
    if (cele > 0) PridajCelu(cast.substr(0, cele));
    if (drzanyZnak_) spojene_.assign(1, posledny);
}

void TBehKonverzie::PridajCelu(std::u16string_view cast) {
    cast = Prepis(cast);
    if (volby_.FormatMobil) {
        CestaMobil(cast);
        return;
    }
    if (!neprazdnyRiadok_) {
        const bool prazdna = JePrazdnyRiadok(cast);
        if (volby_.NahraditPrazdneRiadky) {
            if (prazdna) {
                for (char16_t c : cast) DrzPrazdny(c);
                return;
            }
            if (predchadzajuciPrazdny_)
                for (std::int32_t i = 0; i < volby_.PocetPrazdnychRiadkov; ++i)
                    ciel_.UkonciRiadok();
            VydajDrzane();
        }
        neprazdnyRiadok_ = !prazdna;
    }
    UpravVelkostPisma();
    ciel_.Pridaj(cast);
}

void TBehKonverzie::UkonciRiadok() {
    if (drzanyZnak_) {
        drzanyZnak_ = false;
        const std::u16string posledny = spojene_;
        PridajCelu(posledny);
    }
    zaciatokVelkosti_ = true;
    ZahodDrzane();
    if (volby_.FormatMobil) return;
    // A blank line that is kept was handed on as it came.
    if (neprazdnyRiadok_ || !volby_.NahraditPrazdneRiadky) ciel_.UkonciRiadok();
    predchadzajuciPrazdny_ = !neprazdnyRiadok_;
    neprazdnyRiadok_ = false;
}

void TBehKonverzie::DrzPrazdny(char16_t c) {
    if (behDrzanych_ > 0 && c != znakDrzanych_) UlozBehDrzanych();
    znakDrzanych_ = c;
    ++behDrzanych_;
}

void TBehKonverzie::UlozBehDrzanych() {
    const auto c = static_cast<char>(znakDrzanych_);
    // A short run as its characters, a long one as its character and count.
    if (behDrzanych_ <= sizeof(std::uint32_t)) {
        drzane_.append(behDrzanych_, c);
    } else {
        for (std::size_t zvysok = behDrzanych_; zvysok > 0;) {
            const auto n = static_cast<std::uint32_t>(
                std::min<std::size_t>(zvysok, std::numeric_limits<std::uint32_t>::max()));
            char pocet[sizeof n];
            std::memcpy(pocet, &n, sizeof n);
            drzane_ += static_cast<char>(kBehDrzanych | c);
            drzane_.append(pocet, sizeof n);
            zvysok -= n;
        }
    }
    behDrzanych_ = 0;
    // Whole records only, so that what goes out reads back as it was.
    if (odkladisko_ && drzane_.size() >= kNajviacDrzanych) {
        odkladisko_->Zapis(drzane_);
        drzane_.clear();
        odlozene_ = true;
    }
}

void TBehKonverzie::ZahodDrzane() {
    drzane_.clear();
    behDrzanych_ = 0;
    if (odlozene_) odkladisko_->Zahod();
    odlozene_ = false;
}

void TBehKonverzie::VydajDrzane() {
    if (behDrzanych_ > 0) UlozBehDrzanych();
    std::u16string kus;
    const auto pridaj = [&](char16_t c, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            kus += c;
            if (kus.size() == 4096) {
                ciel_.Pridaj(kus);
                kus.clear();
            }
        }
    };
    // Decodes the records of `bajty` after those of `zvysok`, a record that they cut kept there.
    std::string zvysok;
    const auto dekoduj = [&](std::string_view bajty) {
        if (!zvysok.empty()) {
            zvysok.append(bajty);
            bajty = zvysok;
        }
        std::size_t i = 0;
        for (; i < bajty.size(); ++i) {
            const auto b = static_cast<unsigned char>(bajty[i]);
            if (!(b & kBehDrzanych)) {
                pridaj(b, 1);
                continue;
            }
            std::uint32_t n;
            if (bajty.size() - i - 1 < sizeof n) break;
            std::memcpy(&n, bajty.data() + i + 1, sizeof n);
            pridaj(static_cast<char16_t>(b & ~kBehDrzanych), n);
            i += sizeof n;
        }
        zvysok = std::string(bajty.substr(std::min(i, bajty.size())));
    };
    if (odlozene_) odkladisko_->Vydaj(dekoduj);
    odlozene_ = false;
    dekoduj(drzane_);
    if (!kus.empty()) ciel_.Pridaj(kus);
    ZahodDrzane();
}

void TBehKonverzie::Dokonci() {
    if (volby_.FormatMobil) ciel_.UkonciRiadok();
}

void TBehKonverzie::CestaMobil(std::u16string_view riadok) {
    const auto &triedy = Triedy();
    kus_.resize(riadok.size());
    char16_t *o = kus_.data();
    bool zaciatok = zaciatokSlova_;
    for (char16_t c : riadok) {
        const std::uint8_t k = c < kHranicaTabuliek ? triedy[c] : 0;
        const bool pismeno = k & kPismeno;
        // Every character but a blank is written (and then kept by moving on); a letter
        // ends the start of a word, a blank or the end of a sentence begins one.
        *o = zaciatok && pismeno ? VelkePismeno(c) : c;
        o += !(k & kPrazdny);
        zaciatok = (zaciatok && !pismeno) || (k & (kPrazdny | kKoniecVety));
    }
    // The end of a line is no word boundary: the word-start flag carries over.
    zaciatokSlova_ = zaciatok;
    kus_.resize(static_cast<std::size_t>(o - kus_.data()));
    if (!kus_.empty()) ciel_.Pridaj(kus_);
}

void TBehKonverzie::CestaRiadkov(std::u16string_view riadok) {
    if (JePrazdnyRiadok(riadok)) {
        if (!volby_.NahraditPrazdneRiadky) {
            ciel_.Pridaj(riadok);
            ciel_.UkonciRiadok();
        }
        predchadzajuciPrazdny_ = true;
        return;
    }
    if (predchadzajuciPrazdny_ && volby_.NahraditPrazdneRiadky)
        for (std::int32_t i = 0; i < volby_.PocetPrazdnychRiadkov; ++i) ciel_.UkonciRiadok();
    // A case change works on prepis_, which Spracuj has filled for it.
    zaciatokVelkosti_ = true;
    UpravVelkostPisma();
    ciel_.Pridaj(riadok);
    ciel_.UkonciRiadok();
    predchadzajuciPrazdny_ = false;
}

void TBehKonverzie::UpravVelkostPisma() {
    switch (volby_.VelkostPisma) {
        case 1:
            for (char16_t &c : prepis_) c = VelkePismeno(c);
            break;
        case 2:
            for (char16_t &c : prepis_) c = MalePismeno(c);
            break;
        case 3: {
            // In each run of non-blank characters the first character with a case pair
            // becomes upper case and the later ones lower case. A run may go on from the
            // last piece of the line.
            const auto &triedy = Triedy();
            bool zaciatok = zaciatokVelkosti_;
            for (char16_t &c : prepis_) {
                const std::uint8_t k = c < kHranicaTabuliek ? triedy[c] : 0;
                if (k & kMaVelkost) c = zaciatok ? kNaVelke[c] : kNaMale[c];
                zaciatok = (k & kPrazdny) || (zaciatok && !(k & kMaVelkost));
            }
            zaciatokVelkosti_ = zaciatok;
            break;
        }
        default: break;
    }
}

namespace {

template <class TBeh>
void Prejdi(TBeh &beh, const TRiadky &riadky, const std::function<void(std::size_t)> &posun) {
    std::size_t hotovo = 0;
    for (const std::u16string &riadok : riadky) {
        beh.Spracuj(riadok);
        if (posun) posun(++hotovo);
    }
    beh.Dokonci();
}

}  // namespace

bool KonvertujText(TRiadky zdroj, TRiadky predchadzajuci, const TNastavenie &volby,
                   TRiadky &SrcList, TRiadky &DestList, const TPriebehKonverzie &priebeh) {
    if (zdroj.empty()) return false;
    if (volby.VystupKonvertovanehoTextu == 1) {
        SrcList = std::move(predchadzajuci);
        SrcList.insert(SrcList.end(), std::make_move_iterator(zdroj.begin()),
                       std::make_move_iterator(zdroj.end()));
    } else {
        SrcList = std::move(zdroj);
    }
    TPrepisZoznamu ciel(DestList);
    if (priebeh.beh) {
        Prejdi(*priebeh.beh(ciel), SrcList, priebeh.posun);
    } else {
        TBehKonverzie beh(volby, ciel);
        Prejdi(beh, SrcList, priebeh.posun);
    }
    ciel.Dokonci();
    return true;
}
