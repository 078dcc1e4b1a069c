#pragma once

#include <string_view>
#include <vector>

class TTokenizator;

// Whether a piece of the tokenizer is written only in Slovak and Czech letters (either
// case), digits, punctuation and the space mark '▁': the pieces that their text is made of.
bool PismoJazykov(std::string_view kus);
// The ids of such pieces, ascending; the special ids are not among them.
std::vector<int> IdckaPismaJazykov(const TTokenizator &tokenizator);
