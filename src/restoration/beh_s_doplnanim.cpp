#include "restoration/beh_s_doplnanim.h"

#include "conversion/tabulky.h"

namespace {

bool JeNizsiaPolovica(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::size_t Znakov(std::u16string_view text) {
    std::size_t n = 0;
    for (char16_t c : text) n += !JeNizsiaPolovica(c);
    return n;
}

}  // namespace

TJazyk JazykNastavenia(std::uint8_t jazyk) {
    switch (jazyk) {
        case 0: return TJazyk::Slovencina;
        case 1: return TJazyk::Cestina;
        default: return TJazyk::Automaticky;
    }
}

TBehSDoplnanim::TBehSDoplnanim(const TNastavenie &volby, const TModely &modely, TCielVysledku &ciel,
                               TCielNeistych *neiste)
    : mobil_(volby.FormatMobil),
      neiste_(neiste),
      sledovanie_(ciel, neiste != nullptr),
      konverzia_(volby, sledovanie_),
      prechod_(*this),
      doplnanie_(modely, JazykNastavenia(volby.Jazyk), prechod_, neiste != nullptr) {}

void TBehSDoplnanim::Dokonci() {
    doplnanie_.Dokonci();
    konverzia_.Dokonci();
}

void TBehSDoplnanim::TSledovanie::Pridaj(std::u16string_view text) {
    if (sledovat_) {
        riadokKusu_ = riadok_;
        poziciaKusu_ = jednotiek_;
        stlpecKusu_ = znakov_;
        kus_.assign(text);
    }
    jednotiek_ += text.size();
    if (pocitat_) znakov_ += Znakov(text);
    ciel_.Pridaj(text);
}

void TBehSDoplnanim::TSledovanie::UkonciRiadok() {
    ++riadok_;
    jednotiek_ = znakov_ = 0;
    ciel_.UkonciRiadok();
}

void TBehSDoplnanim::TPrechod::Riadok(std::u16string_view riadok,
                                      const std::vector<TNeisteSlovo> &neiste) {
    TSledovanie &s = beh_.sledovanie_;
    s.sledovat_ = !neiste.empty();
    beh_.konverzia_.Spracuj(riadok);
    for (const TNeisteSlovo &n : neiste) beh_.Oznam(riadok, n);
    s.sledovat_ = false;
}

void TBehSDoplnanim::Oznam(std::u16string_view riadok, const TNeisteSlovo &slovo) {
    const TSledovanie &s = sledovanie_;
    // The line path writes the line whole; the mobile path writes it without its blanks.
    std::size_t v = slovo.zaciatok;
    if (mobil_) {
        v = 0;
        for (std::size_t i = 0; i < slovo.zaciatok; ++i) v += !JePrazdnyZnak(riadok[i]);
    }
    if (v + slovo.dlzka > s.kus_.size()) return;
    TNeistyVyraz vyraz{s.riadokKusu_, s.poziciaKusu_ + v,
                       s.stlpecKusu_ + Znakov(std::u16string_view(s.kus_).substr(0, v)),
                       s.kus_.substr(v, slovo.dlzka), slovo.ine};
    // The other forms take the letter case that the result gave the word.
    for (std::u16string &f : vyraz.ine)
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] = MalePismeno(vyraz.zvolene[i]) == vyraz.zvolene[i] ? MalePismeno(f[i])
                                                                     : VelkePismeno(f[i]);
    neiste_->Neisty(std::move(vyraz));
}
