#include "conversion/konvertuj_text.h"

#include <algorithm>
#include <iterator>

#include "conversion/konvertuj_riadok.h"
#include "conversion/tabulky.h"

namespace {

bool JePrazdnyRiadok(std::u16string_view t) { return std::all_of(t.begin(), t.end(), JePrazdnyZnak); }

bool JeKoniecVety(char16_t c) { return c == u'!' || c == u'.' || c == u'?'; }

}  // namespace

TBehKonverzie::TBehKonverzie(const TNastavenie &volby, TCielVysledku &ciel)
    : volby_(volby), ciel_(ciel) {}

void TBehKonverzie::Spracuj(std::u16string_view riadok) {
    prepis_.clear();
    KonvertujRiadok(riadok, volby_.Diakritika, prepis_);
    if (volby_.FormatMobil)
        CestaMobil();
    else
        CestaRiadkov();
}

void TBehKonverzie::Dokonci() {
    if (volby_.FormatMobil) ciel_.UkonciRiadok();
}

void TBehKonverzie::CestaMobil() {
    kus_.clear();
    for (char16_t c : prepis_) {
        if (JePismeno(c)) {
            kus_.push_back(zaciatokSlova_ ? VelkePismeno(c) : c);
            zaciatokSlova_ = false;
        } else if (JeKoniecVety(c)) {
            kus_.push_back(c);
            zaciatokSlova_ = true;
        } else if (JePrazdnyZnak(c)) {
            zaciatokSlova_ = true;
        } else {
            kus_.push_back(c);
        }
    }
    // The end of a line is no word boundary: the word-start flag carries over.
    if (!kus_.empty()) ciel_.Pridaj(kus_);
}

void TBehKonverzie::CestaRiadkov() {
    if (JePrazdnyRiadok(prepis_)) {
        if (!volby_.NahraditPrazdneRiadky) {
            ciel_.Pridaj(prepis_);
            ciel_.UkonciRiadok();
        }
        predchadzajuciPrazdny_ = true;
        return;
    }
    if (predchadzajuciPrazdny_ && volby_.NahraditPrazdneRiadky)
        for (std::int32_t i = 0; i < volby_.PocetPrazdnychRiadkov; ++i) ciel_.UkonciRiadok();
    UpravVelkostPisma();
    ciel_.Pridaj(prepis_);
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
            // becomes upper case and the later ones lower case.
            bool zaciatok = true;
            for (char16_t &c : prepis_) {
                if (JePrazdnyZnak(c)) {
                    zaciatok = true;
                } else if (MaVelkostPisma(c)) {
                    c = zaciatok ? VelkePismeno(c) : MalePismeno(c);
                    zaciatok = false;
                }
            }
            break;
        }
        default: break;
    }
}

bool KonvertujText(TRiadky zdroj, TRiadky predchadzajuci, const TNastavenie &volby,
                   TRiadky &SrcList, TRiadky &DestList) {
    if (zdroj.empty()) return false;
    if (volby.VystupKonvertovanehoTextu == 1) {
        SrcList = std::move(predchadzajuci);
        SrcList.insert(SrcList.end(), std::make_move_iterator(zdroj.begin()),
                       std::make_move_iterator(zdroj.end()));
    } else {
        SrcList = std::move(zdroj);
    }
    DestList.clear();
    TZoznamVysledku ciel(DestList);
    TBehKonverzie beh(volby, ciel);
    for (const std::u16string &riadok : SrcList) beh.Spracuj(riadok);
    beh.Dokonci();
    return true;
}
