#pragma once

#include <string>

#include "restoration/lexikon.h"

// The file of the user's lexicon (restoration/lexikon.h gives its format).

// The absolute path of the window's lexicon file: beside config.cfg, in the current
// directory at start (see CestaKonfiguracie).
std::string CestaLexikonu();

// Reads the lexicon file at `cesta`. A missing file is an empty lexicon; with `lenObycajny`,
// so is anything under the name that is no regular file (a pipe must not hold up the
// window's start), which is otherwise read as it comes (`--lexicon=<(...)`). Any other
// failure throws EInOutError.
TNacitanyLexikon NacitajSuborLexikonu(const std::string &cesta, bool lenObycajny);

// Replaces the file atomically with `lexikon`; throws EInOutError on failure, and the old
// file then keeps its content.
void UlozSuborLexikonu(const TLexikon &lexikon, const std::string &cesta);
