#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "restoration/doplnovac.h"
#include "restoration/rozpoznanie_jazyka.h"
#include "restoration/useky.h"

// The language of a text whose diacritics are restored.
enum class TJazyk : std::uint8_t { Slovencina, Cestina, Automaticky };

// The models that a run may use; a language that the run does not use may be left empty.
// The user's lexicon, when there is one, serves both.
struct TModely {
    std::shared_ptr<const TModel> slovencina = nullptr;
    std::shared_ptr<const TModel> cestina = nullptr;
    std::shared_ptr<const TLexikon> lexikon = nullptr;
};

// Receives the restored text of a run, in order, a line in one piece or in several.
class TCielDoplnania {
public:
    virtual ~TCielDoplnania() = default;
    // The next piece of the current line. `neiste` holds the doubtful words in it, placed
    // in the piece, when the run was asked for them.
    virtual void Cast(std::u16string_view text, const std::vector<TNeisteSlovo> &neiste) = 0;
    // Ends the current line.
    virtual void KoniecRiadku() = 0;
    // The pieces that come next were restored by the model of this language ("sk", "cs").
    virtual void Jazyk(std::string_view) {}
};

// Restores a sequence of lines, in constant memory whatever their length. A paragraph (a
// run of non-blank lines, or of pieces between LFs within a line) is a text of its own. In
// automatic mode each paragraph's language is recognised from its first lines, up to
// kSlovNaRozpoznanie words, which wait until then (a blank line or the end of the text ends
// the wait sooner): TRozpoznanieJazyka weighs them under both models, and the language that
// they point to restores the paragraph; a tie keeps the language of the paragraph before
// (Slovak at first). A paragraph whose words neither model knows well enough (English, say)
// stays as it is.
//
// A line or a piece between LFs of up to TUseky::kZnakov characters is restored whole; a
// longer one part by part as TUseky cuts it, each part as if it were a line. A line that
// long holds back no more than its first TUseky::kZnakov characters to recognise its
// language from, and a paragraph that starts within it its first words up to as many.
class TBehDoplnania {
public:
    static constexpr std::size_t kSlovNaRozpoznanie = 200;
    // Lines without words wait no longer than this many characters.
    static constexpr std::size_t kZnakovNaRozpoznanie = 1 << 16;

    // `prah`: the margin under which a word is reported doubtful (when `neiste`).
    TBehDoplnania(const TModely &modely, TJazyk jazyk, TCielDoplnania &ciel, bool neiste,
                  int prah = TDoplnovac::kPrahNeistoty);

    // A whole line.
    void Spracuj(std::u16string_view riadok);
    // The next piece of the current line, which UkonciRiadok ends.
    void Pridaj(std::u16string_view cast);
    void UkonciRiadok();
    // Hands on the lines still waiting; must be called once after the last line.
    void Dokonci();
    // The language in which the paragraph recognised last is restored; Automaticky when it
    // is in neither language and stays as it is.
    TJazyk JazykOdseku() const;

private:
    // Hands a restored piece on, with the language that restored it.
    void Odovzdaj(std::u16string_view text, const std::vector<TNeisteSlovo> &neiste);
    // A line of up to TUseky::kZnakov characters.
    void SpracujRiadok(std::u16string_view riadok);
    // Chooses the language of the waiting lines and of `navyse`, and hands the lines on.
    void Rozpoznaj(std::u16string_view navyse = {});
    // Chooses the language of a paragraph from what its first words say.
    void Zvol(const TRozpoznanieJazyka &r);
    // Whether the current paragraph is restored: it has a model and a language.
    bool Doplnat() const;
    // The next line begins a paragraph: no context carries over.
    void ZacniOdsek();
    void Dopln(std::u16string riadok);
    // Chooses the language of the paragraph of LF-separated pieces that starts at `od`
    // from its first words.
    void RozpoznajOdsek(std::u16string_view riadok, std::size_t od);
    // Restores riadok[od, po), a piece between LFs that is not blank, in place.
    void DoplnKus(std::u16string &riadok, std::size_t od, std::size_t po);

    // A line longer than TUseky::kZnakov, whose start riadok_ holds: it goes on in pieces.
    void ZacniDlhy();
    // Characters of a long line, LFs among them.
    void DlhyText(std::u16string_view text);
    // Characters of a piece of a long line that waits for its language, or goes on.
    void DlhyZnaky(std::u16string_view text);
    // A piece of a long line ends, at an LF or at the line's end.
    void DlhyKoniecKusu(bool koniecRiadku);
    // The waiting paragraph of a long line gets its language and goes on.
    void UvolniOdsek();
    void KusZnaky(std::u16string_view text);
    void KusKoniec(bool koniecRiadku);
    // Restores the parts that the cutter has ready.
    void DoplnUseky(bool koniec);

    std::unique_ptr<TDoplnovac> slovencina_, cestina_;
    TDoplnovac *aktualny_ = nullptr;
    bool cudziOdsek_ = false;  // the paragraph is in neither language: left as it is
    TCielDoplnania &ciel_;
    bool neiste_;
    bool rozpoznavat_;
    bool rozpoznane_ = false;
    std::vector<std::u16string> cakajuce_;
    std::size_t slovCakajucich_ = 0;
    std::size_t znakovCakajucich_ = 0;
    std::vector<TNeisteSlovo> zoznam_, kusove_;
    std::u16string kus_;
    std::vector<TSlovo> slova_;
    TDelenieSlov delenie_;

    // The current line while it may still be restored whole.
    std::u16string riadok_;
    // A long line: its state.
    bool dlhy_ = false;
    bool prazdnyRiadok_ = true;     // blank so far
    bool dlhyKus_ = false;          // the current piece is too long to restore whole
    bool prazdnyKus_ = true;        // the current piece is blank so far
    bool cakaOdsek_ = false;        // a paragraph waits for its language in odsek_
    std::u16string odsek_;          // its text, pieces joined by LF
    std::u16string kusDlheho_;      // the current piece while it may be restored whole
    std::size_t zaciatokKusu_ = 0;  // where its current piece starts
    std::size_t slovOdseku_ = 0;
    TUseky useky_;
    std::u16string usek_;
    std::vector<TSlovo> slovaUseku_;
    TDelenieSlov delenieUseku_;
};
