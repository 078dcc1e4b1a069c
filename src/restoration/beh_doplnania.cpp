#include "restoration/beh_doplnania.h"

#include <algorithm>

#include "conversion/tabulky.h"

namespace {

bool JePrazdny(std::u16string_view riadok) {
    return std::all_of(riadok.begin(), riadok.end(), JePrazdnyZnak);
}

}  // namespace

TBehDoplnania::TBehDoplnania(const TModely &modely, TJazyk jazyk, TCielDoplnania &ciel, bool neiste,
                             int prah)
    : ciel_(ciel), neiste_(neiste), rozpoznavat_(jazyk == TJazyk::Automaticky) {
    if (jazyk != TJazyk::Cestina && modely.slovencina)
        slovencina_ = std::make_unique<TDoplnovac>(modely.slovencina, prah, modely.lexikon);
    if (jazyk != TJazyk::Slovencina && modely.cestina)
        cestina_ = std::make_unique<TDoplnovac>(modely.cestina, prah, modely.lexikon);
    aktualny_ = slovencina_ ? slovencina_.get() : cestina_.get();
    rozpoznavat_ = rozpoznavat_ && slovencina_ && cestina_;
}

void TBehDoplnania::Odovzdaj(std::u16string_view text, const std::vector<TNeisteSlovo> &neiste) {
    if (aktualny_) ciel_.Jazyk(aktualny_->Model().Jazyk());
    ciel_.Cast(text, neiste);
}

void TBehDoplnania::Spracuj(std::u16string_view riadok) {
    if (!dlhy_ && riadok_.empty() && riadok.size() <= TUseky::kZnakov) {
        SpracujRiadok(riadok);
        return;
    }
    Pridaj(riadok);
    UkonciRiadok();
}

void TBehDoplnania::Pridaj(std::u16string_view cast) {
    // In slices, so that what waits never grows far beyond TUseky::kZnakov.
    while (!cast.empty()) {
        const std::size_t n =
            std::min(cast.size(), dlhy_ ? TUseky::kZnakov : TUseky::kZnakov + 1 - riadok_.size());
        if (dlhy_) {
            DlhyText(cast.substr(0, n));
        } else {
            riadok_.append(cast.substr(0, n));
            if (riadok_.size() > TUseky::kZnakov) ZacniDlhy();
        }
        cast.remove_prefix(n);
    }
}

void TBehDoplnania::UkonciRiadok() {
    if (!dlhy_) {
        SpracujRiadok(riadok_);
        riadok_.clear();
        return;
    }
    DlhyKoniecKusu(true);
    if (prazdnyRiadok_) {
        // A blank line ends the paragraph, as it does when it is short.
        rozpoznane_ = false;
        ZacniOdsek();
    }
    ciel_.KoniecRiadku();
    dlhy_ = false;
}

void TBehDoplnania::SpracujRiadok(std::u16string_view riadok) {
    if (JePrazdny(riadok)) {
        // A blank line ends the paragraph: its waiting lines go out first.
        Rozpoznaj();
        Dopln(std::u16string(riadok));
        rozpoznane_ = false;
        ZacniOdsek();
        return;
    }
    if (!rozpoznavat_ || rozpoznane_) {
        Dopln(std::u16string(riadok));
        return;
    }
    cakajuce_.emplace_back(riadok);
    PreKazdyKus(riadok, [&](std::size_t od, std::size_t po) {
        delenie_.Rozdel(riadok.substr(od, po - od), slova_);
        slovCakajucich_ += slova_.size();
        return true;
    });
    znakovCakajucich_ += riadok.size();
    if (slovCakajucich_ >= kSlovNaRozpoznanie || znakovCakajucich_ >= kZnakovNaRozpoznanie)
        Rozpoznaj();
}

void TBehDoplnania::Dokonci() {
    Rozpoznaj();
}

void TBehDoplnania::Rozpoznaj(std::u16string_view navyse) {
    if (cakajuce_.empty() && navyse.empty()) return;
    TRozpoznanieJazyka rozpoznanie;
    rozpoznanie.Pridaj(*slovencina_, *cestina_, navyse);
    for (const std::u16string &r : cakajuce_) rozpoznanie.Pridaj(*slovencina_, *cestina_, r);
    Zvol(rozpoznanie);
    rozpoznane_ = true;
    std::vector<std::u16string> riadky;
    riadky.swap(cakajuce_);
    slovCakajucich_ = znakovCakajucich_ = 0;
    for (std::u16string &r : riadky) Dopln(std::move(r));
}

void TBehDoplnania::Zvol(const TRozpoznanieJazyka &r) {
    switch (r.Vysledok()) {
        case TRozpoznanieJazyka::TVysledok::Slovencina: aktualny_ = slovencina_.get(); break;
        case TRozpoznanieJazyka::TVysledok::Cestina: aktualny_ = cestina_.get(); break;
        case TRozpoznanieJazyka::TVysledok::Nerozhodne: break;
    }
    cudziOdsek_ = r.ZiadnyJazyk();
}

TJazyk TBehDoplnania::JazykOdseku() const {
    if (!Doplnat()) return TJazyk::Automaticky;
    return aktualny_ == slovencina_.get() ? TJazyk::Slovencina : TJazyk::Cestina;
}

bool TBehDoplnania::Doplnat() const {
    return aktualny_ && !cudziOdsek_;
}

void TBehDoplnania::ZacniOdsek() {
    if (slovencina_) slovencina_->ZacniText();
    if (cestina_) cestina_->ZacniText();
}

void TBehDoplnania::Dopln(std::u16string riadok) {
    zoznam_.clear();
    if (aktualny_) {
        // A line of a file with Unix line ends holds the whole file: its pieces between LFs
        // are restored one by one, as lines of their own, so that the restorer's memory
        // follows the longest piece rather than the file, and each paragraph of them has
        // its language recognised as a paragraph of lines would.
        const bool kusy = riadok.find(u'\n') != std::u16string::npos;
        bool zaciatokOdseku = true;
        PreKazdyKus(riadok, [&](std::size_t od, std::size_t po) {
            if (JePrazdny(std::u16string_view(riadok).substr(od, po - od))) {
                // A blank piece ends a paragraph, as a blank line does.
                ZacniOdsek();
                zaciatokOdseku = true;
                return true;
            }
            if (kusy && rozpoznavat_ && zaciatokOdseku) RozpoznajOdsek(riadok, od);
            zaciatokOdseku = false;
            if (!cudziOdsek_) DoplnKus(riadok, od, po);
            return true;
        });
    }
    Odovzdaj(riadok, zoznam_);
    ciel_.KoniecRiadku();
}

void TBehDoplnania::RozpoznajOdsek(std::u16string_view riadok, std::size_t od) {
    TRozpoznanieJazyka rozpoznanie;
    std::size_t slov = 0;
    PreKazdyKus(riadok.substr(od), [&](std::size_t z, std::size_t k) {
        const std::u16string_view kus = riadok.substr(od + z, k - z);
        if (JePrazdny(kus)) return false;
        delenie_.Rozdel(kus, slova_);
        slov += slova_.size();
        rozpoznanie.Pridaj(*slovencina_, *cestina_, kus);
        return slov < kSlovNaRozpoznanie;
    });
    Zvol(rozpoznanie);
}

void TBehDoplnania::DoplnKus(std::u16string &riadok, std::size_t od, std::size_t po) {
    if (od == 0 && po == riadok.size()) {
        aktualny_->Dopln(riadok, neiste_ ? &zoznam_ : nullptr);
        return;
    }
    kus_.assign(riadok, od, po - od);
    aktualny_->Dopln(kus_, neiste_ ? &kusove_ : nullptr);
    std::copy(kus_.begin(), kus_.end(), riadok.begin() + static_cast<std::ptrdiff_t>(od));
    for (TNeisteSlovo &n : kusove_) {
        n.zaciatok += od;
        zoznam_.push_back(std::move(n));
    }
}

void TBehDoplnania::ZacniDlhy() {
    dlhy_ = true;
    // The line's start stands for it among the waiting lines of its paragraph.
    if (rozpoznavat_ && !rozpoznane_) Rozpoznaj(riadok_);
    prazdnyRiadok_ = prazdnyKus_ = true;
    dlhyKus_ = false;
    // A line with LFs in it has the language of each of its paragraphs recognised, the
    // first one's too (as a short line has), when its start shows one.
    cakaOdsek_ = rozpoznavat_ && riadok_.find(u'\n') != std::u16string::npos;
    kusDlheho_.clear();
    std::u16string zaciatok;
    zaciatok.swap(riadok_);
    DlhyText(zaciatok);
}

void TBehDoplnania::DlhyText(std::u16string_view text) {
    for (;;) {
        const std::size_t lf = text.find(u'\n');
        DlhyZnaky(text.substr(0, lf));
        if (lf == std::u16string_view::npos) return;
        DlhyKoniecKusu(false);
        text.remove_prefix(lf + 1);
    }
}

void TBehDoplnania::DlhyZnaky(std::u16string_view text) {
    if (text.empty()) return;
    if (prazdnyRiadok_ && !JePrazdny(text)) prazdnyRiadok_ = false;
    if (!cakaOdsek_) {
        KusZnaky(text);
        return;
    }
    // The wait ends at the same character however the text comes.
    const std::size_t n = std::min(text.size(), TUseky::kZnakov - odsek_.size());
    odsek_.append(text.substr(0, n));
    if (odsek_.size() < TUseky::kZnakov) return;
    UvolniOdsek();
    KusZnaky(text.substr(n));
}

void TBehDoplnania::DlhyKoniecKusu(bool koniecRiadku) {
    if (cakaOdsek_) {
        // A paragraph's language is recognised from its pieces up to the one that brings
        // kSlovNaRozpoznanie words, or up to a blank piece or the line's end.
        const std::u16string_view kus = std::u16string_view(odsek_).substr(zaciatokKusu_);
        const bool prazdny = JePrazdny(kus);
        if (!prazdny) {
            delenie_.Rozdel(kus, slova_);
            slovOdseku_ += slova_.size();
        }
        if (!prazdny && !koniecRiadku && slovOdseku_ < kSlovNaRozpoznanie) {
            odsek_ += u'\n';
            zaciatokKusu_ = odsek_.size();
            return;
        }
        UvolniOdsek();
    }
    KusKoniec(koniecRiadku);
}

void TBehDoplnania::UvolniOdsek() {
    cakaOdsek_ = false;
    TRozpoznanieJazyka rozpoznanie;
    rozpoznanie.Pridaj(*slovencina_, *cestina_, odsek_);
    Zvol(rozpoznanie);
    std::u16string text;
    text.swap(odsek_);
    // Its pieces go on as they came; the last one may go on further.
    for (std::u16string_view zvysok = text;;) {
        const std::size_t lf = zvysok.find(u'\n');
        KusZnaky(zvysok.substr(0, lf));
        if (lf == std::u16string_view::npos) break;
        KusKoniec(false);
        zvysok.remove_prefix(lf + 1);
    }
    text.clear();
    odsek_.swap(text);
    zaciatokKusu_ = slovOdseku_ = 0;
}

void TBehDoplnania::KusZnaky(std::u16string_view text) {
    if (text.empty()) return;
    if (prazdnyKus_ && !JePrazdny(text)) prazdnyKus_ = false;
    if (dlhyKus_) {
        useky_.Pridaj(text);
        DoplnUseky(false);
        return;
    }
    kusDlheho_.append(text);
    if (kusDlheho_.size() <= TUseky::kZnakov) return;
    dlhyKus_ = true;
    useky_.Zacni(aktualny_ ? aktualny_->Delenie() : TDelenieSlov{});
    useky_.Pridaj(kusDlheho_);
    kusDlheho_.clear();
    DoplnUseky(false);
}

void TBehDoplnania::KusKoniec(bool koniecRiadku) {
    kusove_.clear();
    if (dlhyKus_) {
        DoplnUseky(true);
        // The piece, restored part by part, ends as a line would.
        if (slovencina_) slovencina_->PotvrdPamat();
        if (cestina_) cestina_->PotvrdPamat();
    } else {
        if (!prazdnyKus_ && Doplnat()) aktualny_->Dopln(kusDlheho_, neiste_ ? &kusove_ : nullptr);
        Odovzdaj(kusDlheho_, kusove_);
    }
    if (prazdnyKus_) {
        // A blank piece ends a paragraph; the next one waits for its language.
        ZacniOdsek();
        cakaOdsek_ = rozpoznavat_;
    }
    if (!koniecRiadku) {
        kusove_.clear();
        Odovzdaj(u"\n", kusove_);
    }
    kusDlheho_.clear();
    dlhyKus_ = false;
    prazdnyKus_ = true;
}

void TBehDoplnania::DoplnUseky(bool koniec) {
    bool doplnit = false;
    while (useky_.Dalsi(koniec, usek_, slovaUseku_, delenieUseku_, doplnit)) {
        kusove_.clear();
        if (doplnit && Doplnat())
            aktualny_->Dopln(usek_, slovaUseku_, delenieUseku_, neiste_ ? &kusove_ : nullptr);
        Odovzdaj(usek_, kusove_);
    }
}
