#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/nastavenie.h"

// A list of text lines without line ends.
using TRiadky = std::vector<std::u16string>;

// Receives the result lines of a conversion run as they are produced.
class TCielVysledku {
public:
    virtual ~TCielVysledku() = default;
    // Appends text to the result line being built.
    virtual void Pridaj(std::u16string_view text) = 0;
    // Ends the result line being built, which may be empty.
    virtual void UkonciRiadok() = 0;
};

// Where a run keeps the blanks that start a line in pieces once they outgrow the memory that
// it gives them (a run of mixed blanks of any length): bytes written in order, given back in
// order once, then forgotten. A file, say; the run knows nothing of it.
class TOdkladisko {
public:
    virtual ~TOdkladisko() = default;
    virtual void Zapis(std::string_view bajty) = 0;
    // Everything written, in order, in pieces to `kus`; then it is forgotten.
    virtual void Vydaj(const std::function<void(std::string_view)> &kus) = 0;
    // Forgets everything written.
    virtual void Zahod() = 0;
};

// One conversion run over a sequence of lines, in constant memory: each line is
// transliterated, then the line path hands on its result lines at once (blank-line
// replacement, letter case), or the mobile path appends its capitalised words to the one
// result line, which Dokonci() ends.
class TBehKonverzie {
public:
    TBehKonverzie(const TNastavenie &volby, TCielVysledku &ciel);

    void Spracuj(std::u16string_view riadok);
    // A line in pieces, with the result of Spracuj on the whole line: each piece in turn,
    // then UkonciRiadok. Reading marks back (Diakritika 3) holds a piece's last character
    // where it may pair with the next piece's first. A run of blanks that starts a line is
    // held only while blank lines are replaced, to learn whether the line is blank.
    void Pridaj(std::u16string_view cast);
    void UkonciRiadok();
    // Ends the run; must be called once after the last line.
    void Dokonci();
    // From now on the blanks held beyond kNajviacDrzanych bytes go to `odkladisko` (none:
    // they stay in memory, however many).
    void NastavOdkladisko(TOdkladisko *odkladisko) { odkladisko_ = odkladisko; }
    static constexpr std::size_t kNajviacDrzanych = 1 << 20;

private:
    // Transliterates `riadok` into prepis_ where the settings change it.
    std::u16string_view Prepis(std::u16string_view riadok);
    // A piece whose pairs of marks are whole.
    void PridajCelu(std::u16string_view cast);
    void CestaMobil(std::u16string_view riadok);
    void CestaRiadkov(std::u16string_view riadok);
    void UpravVelkostPisma();
    // Hands on the blanks held at the start of a line.
    void VydajDrzane();

    const TNastavenie &volby_;
    TCielVysledku &ciel_;
    std::u16string prepis_;  // the current line after transliteration, when it changes, reused
    std::u16string kus_;     // the mobile path's output for the current line, reused
    bool zaciatokSlova_ = true;
    bool predchadzajuciPrazdny_ = false;
    // A line in pieces: its first character that is not blank has come, so it is not blank.
    bool neprazdnyRiadok_ = false;
    bool zaciatokVelkosti_ = true;  // title case: the next character starts a run
    // The blanks that started a line in pieces, a byte each (a blank is at most 0x20), or a
    // run of one as kBehDrzanych | the blank and its count in four bytes, so that they take
    // a byte per blank at most; the current run is counted apart until it ends.
    static constexpr unsigned char kBehDrzanych = 0x80;
    void DrzPrazdny(char16_t c);
    void UlozBehDrzanych();
    void ZahodDrzane();
    std::string drzane_;
    TOdkladisko *odkladisko_ = nullptr;
    bool odlozene_ = false;  // the first of drzane_ went to odkladisko_
    char16_t znakDrzanych_ = 0;
    std::size_t behDrzanych_ = 0;
    // Reading marks back in pieces: the piece so far and its last character, held.
    std::u16string spojene_;
    bool drzanyZnak_ = false;
};

// Collects the result lines of a run into a list.
class TZoznamVysledku final : public TCielVysledku {
public:
    explicit TZoznamVysledku(TRiadky &riadky) : riadky_(riadky) {}
    void Pridaj(std::u16string_view text) override { aktualny_.append(text); }
    void UkonciRiadok() override {
        riadky_.push_back(std::move(aktualny_));
        aktualny_.clear();
    }

private:
    TRiadky &riadky_;
    std::u16string aktualny_;
};

// A run that the conversion pass drives in place of TBehKonverzie, for a mode that this
// layer does not know (restoring diacritics).
class TBehRiadkov {
public:
    virtual ~TBehRiadkov() = default;
    virtual void Spracuj(std::u16string_view riadok) = 0;
    virtual void Dokonci() = 0;
};

// What the conversion pass may be given besides the settings: the run to use, made for the
// pass's result (TBehKonverzie when empty), and whom to tell after each source line how
// many lines are done.
struct TPriebehKonverzie {
    std::function<std::unique_ptr<TBehRiadkov>(TCielVysledku &ciel)> beh;
    std::function<void(std::size_t hotovo)> posun;
};

// The conversion pass. With no source lines it changes neither list and returns false.
// Otherwise SrcList becomes the source lines, preceded in append mode
// (VystupKonvertovanehoTextu 1) by the previous result lines; DestList becomes the result
// of converting SrcList under `volby`; returns true. The two line lists are taken by value
// so that callers can move them in rather than copy them.
bool KonvertujText(TRiadky zdroj, TRiadky predchadzajuci, const TNastavenie &volby,
                   TRiadky &SrcList, TRiadky &DestList, const TPriebehKonverzie &priebeh = {});
