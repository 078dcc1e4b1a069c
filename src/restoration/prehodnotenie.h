#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "restoration/beh_doplnania.h"

// A piece of restored text whose doubtful words a second opinion may weigh again.
struct TKusNaPrehodnotenie {
    std::u16string text;
    // The restorer's doubtful words of the piece, weighed under PrahKandidatov(); on return
    // the words to mark, as the second opinion sees them.
    std::vector<TNeisteSlovo> neiste;
    std::string_view jazyk;  // "sk" or "cs": the model that restored it
};

// A second opinion over the restorer's closest calls (the precise mode's masked language
// model): it may put another of a word's forms into the text, one of the same length.
class TPrehodnotitel {
public:
    virtual ~TPrehodnotitel() = default;
    // The restorer's margin under which a word is weighed again.
    virtual int PrahKandidatov() const = 0;
    // Weighs the doubtful words of every piece again, all at once so that the work can be
    // shared out: changes their forms in the text where it chooses another, and leaves in
    // each piece's `neiste` only the words to mark, their other forms most likely first.
    virtual void Prehodnot(std::vector<TKusNaPrehodnotenie> &kusy) = 0;
};

// Between the restoring run and its target: holds the restored pieces until enough doubtful
// words wait, has the second opinion weigh them together, then hands the pieces on in
// order. `jazyk` tells the language of the piece being handed in.
class TOdlozeneDoplnanie final : public TCielDoplnania {
public:
    // A batch of this many doubtful words keeps the threads of the second opinion busy.
    static constexpr std::size_t kNeistychNaDavku = 256;
    // Nor does text wait longer than this many characters.
    static constexpr std::size_t kZnakovNaDavku = 1 << 18;

    TOdlozeneDoplnanie(TPrehodnotitel &prehodnotitel, TCielDoplnania &ciel, bool neiste);

    // The language of the pieces that come next ("sk", "cs").
    void Jazyk(std::string_view jazyk) override { jazyk_ = jazyk; }
    void Cast(std::u16string_view text, const std::vector<TNeisteSlovo> &neiste) override;
    void KoniecRiadku() override;
    // Hands on everything that waits.
    void Dokonci();

private:
    void Odovzdaj();

    TPrehodnotitel &prehodnotitel_;
    TCielDoplnania &ciel_;
    bool neiste_;
    std::string_view jazyk_ = "sk";
    std::vector<TKusNaPrehodnotenie> kusy_;
    std::vector<std::size_t> koncovPo_;  // the line ends that follow each piece
    std::size_t neistych_ = 0, znakov_ = 0;
    std::size_t koncovNaZaciatku_ = 0;  // line ends before the first piece that waits
};
