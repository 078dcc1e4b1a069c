#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "conversion/konvertuj_text.h"
#include "restoration/beh_doplnania.h"
#include "restoration/prehodnotenie.h"

// A doubtful word where it stands in the result of a conversion.
struct TNeistyVyraz {
    std::size_t riadok = 0;           // the result line, from 0
    std::size_t pozicia = 0;          // in that line, in UTF-16 code units
    std::size_t stlpec = 0;           // in that line, in characters, from 0
    std::u16string zvolene;           // the word as the result writes it
    std::vector<std::u16string> ine;  // its other forms, most likely first, in the same case

    friend bool operator==(const TNeistyVyraz &, const TNeistyVyraz &) = default;
};

class TCielNeistych {
public:
    virtual ~TCielNeistych() = default;
    virtual void Neisty(TNeistyVyraz vyraz) = 0;
};

// A conversion run in the restoring mode: each line's diacritics are restored, then the
// line goes through the conversion run as in any other mode (letter case, blank lines,
// mobile format), in the pieces that restoring hands on, so that no line is held whole.
// With `neiste`, every doubtful word is reported where the result holds it, in the
// result's letter case. With `presny`, a second opinion weighs the restorer's closest
// calls again before the conversion sees them (the precise mode), and its marks are the
// doubtful words.
class TBehSDoplnanim {
public:
    TBehSDoplnanim(const TNastavenie &volby, const TModely &modely, TCielVysledku &ciel,
                   TCielNeistych *neiste = nullptr, TPrehodnotitel *presny = nullptr);

    void Spracuj(std::u16string_view riadok) { doplnanie_.Spracuj(riadok); }
    // A line in pieces: each piece in turn, then UkonciRiadok.
    void Pridaj(std::u16string_view cast) { doplnanie_.Pridaj(cast); }
    void UkonciRiadok() { doplnanie_.UkonciRiadok(); }
    void Dokonci();
    // Where the conversion after restoring puts aside a long run of blanks (TBehKonverzie).
    void NastavOdkladisko(TOdkladisko *odkladisko) { konverzia_.NastavOdkladisko(odkladisko); }

private:
    // Passes the result on, and remembers where the last piece of text went: a doubtful
    // word goes to the conversion as a piece of its own, so the counts of what went before
    // it place it, in time linear in the text.
    class TSledovanie final : public TCielVysledku {
    public:
        TSledovanie(TCielVysledku &ciel, bool pocitat) : ciel_(ciel), pocitat_(pocitat) {}
        void Pridaj(std::u16string_view text) override;
        void UkonciRiadok() override;

        TCielVysledku &ciel_;
        bool pocitat_;  // count the characters of each result line (only doubtful words need it)
        std::size_t riadok_ = 0, jednotiek_ = 0, znakov_ = 0;  // the current result line
        std::size_t riadokKusu_ = 0, poziciaKusu_ = 0, stlpecKusu_ = 0;
        std::u16string kus_;
        bool sledovat_ = false;
        bool zachytene_ = false;  // a piece went out while sledovat_
    };
    class TPrechod final : public TCielDoplnania {
    public:
        explicit TPrechod(TBehSDoplnanim &beh) : beh_(beh) {}
        void Cast(std::u16string_view text, const std::vector<TNeisteSlovo> &neiste) override;
        void KoniecRiadku() override;
        TBehSDoplnanim &beh_;
    };
    void Oznam(const TNeisteSlovo &slovo);

    TCielNeistych *neiste_;
    TSledovanie sledovanie_;
    TBehKonverzie konverzia_;
    TPrechod prechod_;
    std::optional<TOdlozeneDoplnanie> odlozene_;
    TBehDoplnania doplnanie_;
};

// The language setting of TNastavenie as the restorer's.
TJazyk JazykNastavenia(std::uint8_t jazyk);
