#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/moznosti.h"
#include "platform/ciel_zapisu.h"

// A command line whose files cannot go together; the message says why.
struct EChybaPouzitia {
    std::string sprava;
};

// A file that the run reads: what it is, and how a message names it ("vstup", "--lexicon").
struct TCitanySubor {
    std::string ako;
    std::optional<TIdentitaSuboru> subor;
    // The output may replace it: the input and the --append file, which the run has read
    // whole before the new file takes their place.
    bool ajVystup = false;
};

// The usage error of outputs that would replace a file that the run reads, or each other:
// the --doubtful file may be none of `citane`, nor the output (`vystup`, standard output when
// none); the output may be none of the files that it does not replace safely. Files are
// compared by what they are, once all of them are open, so that no name (a link, /dev/stdout,
// /proc/self/fd/3) hides one; a character device (the null device, a terminal) may take
// several. Empty when there is none.
std::string SkontrolujCiele(const TMoznosti &moznosti, const std::optional<TCielZapisu> &vystup,
                            const std::optional<TCielZapisu> &neiste,
                            const std::vector<TCitanySubor> &citane);
