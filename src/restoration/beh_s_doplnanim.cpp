/*
 * Joins restoring and conversion into one stream. Restored pieces go from doplnanie_, by way of
 * odlozene_ when a second opinion is given, to prechod_, which feeds konverzia_; its output passes
 * through sledovanie_ to the caller's sink. Around each doubtful word prechod_ switches
 * sledovanie_ to recording, so that Oznam can report the word where the result holds it.
 */
#include "restoration/beh_s_doplnanim.h"

#include "conversion/tabulky.h"

namespace {

bool JeNizsiaPolovica(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Skips the low half of a surrogate pair, so a pair counts once even when split between two
// pieces.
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

// Each stage keeps a reference to the next, so doplnanie_, which may bind to the content of
// odlozene_, is initialised after it.
TBehSDoplnanim::TBehSDoplnanim(const TNastavenie &volby, const TModely &modely, TCielVysledku &ciel,
                               TCielNeistych *neiste, TPrehodnotitel *presny)
    : neiste_(neiste),
      sledovanie_(ciel, neiste != nullptr),
      konverzia_(volby, sledovanie_),
      prechod_(*this),
      odlozene_(presny ? std::optional<TOdlozeneDoplnanie>(std::in_place, *presny, prechod_,
                                                           neiste != nullptr)
                       : std::nullopt),
      doplnanie_(modely, JazykNastavenia(volby.Jazyk),
                 odlozene_ ? static_cast<TCielDoplnania &>(*odlozene_) : prechod_,
                 neiste != nullptr || presny != nullptr,
                 presny ? presny->PrahKandidatov() : TDoplnovac::kPrahNeistoty) {}

// Upstream first: each stage may still hand waiting text to the next.
void TBehSDoplnanim::Dokonci() {
    doplnanie_.Dokonci();
    if (odlozene_) odlozene_->Dokonci();
    konverzia_.Dokonci();
}

void TBehSDoplnanim::TSledovanie::Pridaj(std::u16string_view text) {
    if (sledovat_) {
        // Taken before the counts advance, so these mark where the piece starts.
        riadokKusu_ = riadok_;
        poziciaKusu_ = jednotiek_;
        stlpecKusu_ = znakov_;
        kus_.assign(text);
        zachytene_ = true;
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

void TBehSDoplnanim::TPrechod::Cast(std::u16string_view text,
                                    const std::vector<TNeisteSlovo> &neiste) {
    TSledovanie &s = beh_.sledovanie_;
    TBehKonverzie &k = beh_.konverzia_;
    std::size_t od = 0;
    for (const TNeisteSlovo &n : neiste) {
        // A skipped word still goes out, within the next plain piece.
        if (n.zaciatok < od || n.zaciatok + n.dlzka > text.size()) continue;
        k.Pridaj(text.substr(od, n.zaciatok - od));
        // The word is the last piece that the conversion writes for it: the blanks held
        // before a line's first word go out first, and a word has no blanks to leave out.
        s.sledovat_ = true;
        // Otherwise a word that yields no output would be reported with an earlier word's piece.
        s.zachytene_ = false;
        k.Pridaj(text.substr(n.zaciatok, n.dlzka));
        s.sledovat_ = false;
        if (s.zachytene_ && s.kus_.size() == n.dlzka) beh_.Oznam(n);
        od = n.zaciatok + n.dlzka;
    }
    k.Pridaj(text.substr(od));
}

void TBehSDoplnanim::TPrechod::KoniecRiadku() {
    beh_.konverzia_.UkonciRiadok();
}

// The case is copied letter by letter: "BYT" in the result turns the form "být" into "BÝT".
// Indexing needs forms no longer than the word.
void TBehSDoplnanim::Oznam(const TNeisteSlovo &slovo) {
    const TSledovanie &s = sledovanie_;
    TNeistyVyraz vyraz{s.riadokKusu_, s.poziciaKusu_, s.stlpecKusu_, s.kus_, slovo.ine};
    // The other forms take the letter case that the result gave the word.
    for (std::u16string &f : vyraz.ine)
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] = MalePismeno(vyraz.zvolene[i]) == vyraz.zvolene[i] ? MalePismeno(f[i])
                                                                     : VelkePismeno(f[i]);
    neiste_->Neisty(std::move(vyraz));
}
