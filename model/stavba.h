#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/kompilator.h"
#include "model/trening.h"

// The running text of one source (a package), one segment an item.
struct TZdrojTextu {
    std::string nazov;
    std::vector<std::u16string> segmenty;
};

struct TNastavenieStavby {
    // The training text is split into this many folds of whole sources; the scorer of
    // context learns each fold's lattices from a model built without that fold. 0 or 1: no
    // scorer.
    int foldov = 2;
    TNastavenieTreningu trening;
    // Further scorers, each of these feature groups only, for measuring what each gives.
    std::vector<std::uint32_t> ablacie;
    // Reports each step (to standard error); may be empty.
    std::function<void(const std::string &)> hlasenie;
};

// Builds a model from `zaklad`, which holds the dictionary and the common words, and the
// running text of `zdroje`, with its scorer of context learned from that same text. Gives
// the model, then one model per entry of `n.ablacie`, which differ from it in the scorer
// alone. The models without each fold are built side by side, the full model while the
// scorer learns; the result depends only on the inputs and `n`.
std::vector<std::vector<unsigned char>> PostavModely(TKompilator zaklad,
                                                     const std::vector<TZdrojTextu> &zdroje,
                                                     const TNastavenieStavby &n);
