#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/bajtovy_prevod.h"
#include "cli/moznosti.h"
#include "platform/ciel_zapisu.h"
#include "restoration/beh_s_doplnanim.h"

class TCitacRiadkov;
struct TPresnyModel;

// Input that is not valid UTF-8 in utf-8 mode, or (with `utf8`) UTF-8 after a start that
// -e auto took for Windows-1250; names the file and the line (from 1).
struct EChybaKodovania {
    std::string cesta;
    std::size_t riadok;
    bool rozpoznane = false;  // the encoding was recognised from the input's first block
    bool utf8 = false;
    bool pripojeny = false;  // in the --append file, read in the input's encoding
};

// lexadra-convert's conversion under one command line's options. It chooses once how a
// text goes: through the core's pass, in pieces of its lines, where lines are joined or
// dropped (blank-line replacement, the mobile format, restoring), else as bytes through
// TBajtovyPrevod, which chooses its way by the encoding. The result is byte for byte that of
// the core's pass over whole lines, and no line is held whole.
class TPrevod {
public:
    // Where the result goes, in order; each view is valid during the call only.
    using TVon = std::function<void(std::string_view)>;

    // In the restoring mode, loads the models first, and the --lexicon file; throws
    // EChybaModelu when a model is missing or damaged, EInOutError when the lexicon cannot be
    // read (a missing one is empty).
    explicit TPrevod(const TMoznosti &moznosti);
    ~TPrevod();
    TPrevod(TPrevod &&) noexcept;
    TPrevod &operator=(TPrevod &&) noexcept;

    // The precise model, with --precise.
    const TPresnyModel *PresnyModel() const { return presnyModel_.get(); }
    // The lines of the --lexicon file that were skipped, from 1.
    const std::vector<std::size_t> &ZleRiadkyLexikonu() const { return zleRiadkyLexikonu_; }

    // What the --lexicon file read was, and the models loaded.
    const std::optional<TIdentitaSuboru> &SuborLexikonu() const { return suborLexikonu_; }
    const TModely &Modely() const { return modely_; }

    // Where a restoring run reports its doubtful words; none by default.
    void NastavNeiste(TCielNeistych *neiste) { neiste_ = neiste; }

    // Converts the text that `vstup` reads (the input that the options name), after the
    // previous result in append mode, and gives the result to `von` in constant memory.
    // An empty input gives an empty result and reads no previous result. Throws
    // EInOutError or EChybaKodovania; the next call starts afresh all the same.
    void Preved(TCitacRiadkov &vstup, const TVon &von);

private:
    // The --append file, read in the input's encoding with its own line ends (`lf`).
    std::unique_ptr<TCitacRiadkov> OtvorPredchadzajuci(bool &lf) const;
    void PrevedBajty(TCitacRiadkov &vstup, const TVon &von);
    // Through the core's run (or restoring's), lines in pieces, none held whole.
    void PrevedRiadky(TCitacRiadkov &vstup, const TVon &von);
    // One text through the byte path, whose first piece, when given, has been read already;
    // `lf`: its lines end at LF.
    void TextBajtov(TCitacRiadkov &citac, const std::string &cesta, std::span<char> prvy, bool lf,
                    const TVon &von);

    TMoznosti moznosti_;
    std::optional<TBajtovyPrevod> bajtovy_;      // none: the line path
    TModely modely_;                             // in the restoring mode
    std::unique_ptr<TPresnyModel> presnyModel_;  // with --precise
    std::unique_ptr<TPrehodnotitel> presne_;
    TCielNeistych *neiste_ = nullptr;
    std::vector<std::size_t> zleRiadkyLexikonu_;
    std::optional<TIdentitaSuboru> suborLexikonu_;
    std::string von_;
};

// Sets the options' input line ends from the first block of `vstup` (TRozpoznavacFormatu),
// in the encoding that -e gave or, with -e auto, recognises as well with the byte-order mark,
// which is left out of what `vstup` reads; LF is then the line end written for LF line ends
// unless --eol gave one. A first block of ASCII taken for Windows-1250 has `vstup` watch for
// the first block beyond ASCII: valid UTF-8 there throws EChybaKodovania (`utf8`).
void Rozpoznaj(TCitacRiadkov &vstup, TMoznosti &moznosti);

// Converts the input that the options name (recognised by Rozpoznaj) and
// writes the result to standard output or to the --output file, which an empty result
// replaces too; after the byte-order mark when the input had one (an empty result too). The
// --doubtful file and the output file are replaced once both are written, the output first. A name of
// either that leads to standard output or error writes through that stream. Throws
// EChybaPouzitia, before anything is written, when an output would replace a file that the
// run reads or the other output (cli/ciele_behu.h); EInOutError or EChybaKodovania, and
// on a failure both files keep their old content.
void Preved(const TMoznosti &moznosti);
