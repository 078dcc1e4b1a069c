#include "restoration/beh_doplnania.h"

#include <algorithm>

#include "conversion/tabulky.h"

namespace {

bool JePrazdny(std::u16string_view riadok) {
    return std::all_of(riadok.begin(), riadok.end(), JePrazdnyZnak);
}

}  // namespace

TBehDoplnania::TBehDoplnania(const TModely &modely, TJazyk jazyk, TCielDoplnania &ciel, bool neiste)
    : ciel_(ciel), neiste_(neiste), rozpoznavat_(jazyk == TJazyk::Automaticky) {
    if (jazyk != TJazyk::Cestina && modely.slovencina)
        slovencina_ = std::make_unique<TDoplnovac>(modely.slovencina);
    if (jazyk != TJazyk::Slovencina && modely.cestina)
        cestina_ = std::make_unique<TDoplnovac>(modely.cestina);
    aktualny_ = slovencina_ ? slovencina_.get() : cestina_.get();
    rozpoznavat_ = rozpoznavat_ && slovencina_ && cestina_;
}

void TBehDoplnania::Spracuj(std::u16string_view riadok) {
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

void TBehDoplnania::Rozpoznaj() {
    if (cakajuce_.empty()) return;
    long long sk = 0, cs = 0;
    for (const std::u16string &r : cakajuce_) {
        sk += slovencina_->CenaTextu(r);
        cs += cestina_->CenaTextu(r);
    }
    if (sk != cs) aktualny_ = sk < cs ? slovencina_.get() : cestina_.get();
    rozpoznane_ = true;
    std::vector<std::u16string> riadky;
    riadky.swap(cakajuce_);
    slovCakajucich_ = znakovCakajucich_ = 0;
    for (std::u16string &r : riadky) Dopln(std::move(r));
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
            DoplnKus(riadok, od, po);
            return true;
        });
    }
    ciel_.Riadok(riadok, zoznam_);
}

void TBehDoplnania::RozpoznajOdsek(std::u16string_view riadok, std::size_t od) {
    long long sk = 0, cs = 0;
    std::size_t slov = 0;
    PreKazdyKus(riadok.substr(od), [&](std::size_t z, std::size_t k) {
        const std::u16string_view kus = riadok.substr(od + z, k - z);
        if (JePrazdny(kus)) return false;
        delenie_.Rozdel(kus, slova_);
        slov += slova_.size();
        sk += slovencina_->CenaTextu(kus);
        cs += cestina_->CenaTextu(kus);
        return slov < kSlovNaRozpoznanie;
    });
    if (sk != cs) aktualny_ = sk < cs ? slovencina_.get() : cestina_.get();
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
