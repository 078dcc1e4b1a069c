#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "restoration/doplnovac.h"

// The language of a text whose diacritics are restored.
enum class TJazyk : std::uint8_t { Slovencina, Cestina, Automaticky };

// The models that a run may use; a language that the run does not use may be left empty.
struct TModely {
    std::shared_ptr<const TModel> slovencina;
    std::shared_ptr<const TModel> cestina;
};

// Receives the restored lines of a run, in order.
class TCielDoplnania {
public:
    virtual ~TCielDoplnania() = default;
    // `neiste` holds the doubtful words of the line when the run was asked for them.
    virtual void Riadok(std::u16string_view riadok, const std::vector<TNeisteSlovo> &neiste) = 0;
};

// Restores a sequence of lines, in constant memory. A paragraph (a run of non-blank lines,
// or of pieces between LFs within a line) is a text of its own. In automatic mode each
// paragraph's language is recognised from its first lines, up to kSlovNaRozpoznanie words,
// which wait until then (a blank line or the end of the text ends the wait sooner): both
// models score them, and the one that knows them better restores the paragraph; a tie
// keeps the language of the paragraph before (Slovak at first).
class TBehDoplnania {
public:
    static constexpr std::size_t kSlovNaRozpoznanie = 200;
    // Lines without words wait no longer than this many characters.
    static constexpr std::size_t kZnakovNaRozpoznanie = 1 << 16;

    TBehDoplnania(const TModely &modely, TJazyk jazyk, TCielDoplnania &ciel, bool neiste);

    void Spracuj(std::u16string_view riadok);
    // Hands on the lines still waiting; must be called once after the last line.
    void Dokonci();

private:
    void Rozpoznaj();
    // The next line begins a paragraph: no context carries over.
    void ZacniOdsek();
    void Dopln(std::u16string riadok);
    // Chooses the language of the paragraph of LF-separated pieces that starts at `od`
    // from its first words.
    void RozpoznajOdsek(std::u16string_view riadok, std::size_t od);
    // Restores riadok[od, po), a piece between LFs that is not blank, in place.
    void DoplnKus(std::u16string &riadok, std::size_t od, std::size_t po);

    std::unique_ptr<TDoplnovac> slovencina_, cestina_;
    TDoplnovac *aktualny_ = nullptr;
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
};
