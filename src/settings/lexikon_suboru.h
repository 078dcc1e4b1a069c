#pragma once

#include <optional>
#include <string>

#include "platform/ciel_zapisu.h"
#include "restoration/lexikon.h"

// The file of the user's lexicon (restoration/lexikon.h gives its format).

// The absolute path of the window's lexicon file: beside config.cfg, in the current
// directory at start (see CestaKonfiguracie).
std::string CestaLexikonu();

// The bytes of the lexicon file at `cesta`. A missing file is empty; with `lenObycajny`, so
// is anything under the name that is no regular file (a pipe must not hold up the window's
// start), which is otherwise read as a stream (`--lexicon=<(...)`, a FIFO waiting for its
// writer). More than kNajviacCitanych bytes throw EPrivelkySubor, any other failure
// EInOutError. `subor`, when given, takes what the file read is.
std::string BajtySuboruLexikonu(const std::string &cesta, bool lenObycajny,
                                std::optional<TIdentitaSuboru> *subor = nullptr);
// The lexicon in those bytes.
TNacitanyLexikon NacitajSuborLexikonu(const std::string &cesta, bool lenObycajny,
                                      std::optional<TIdentitaSuboru> *subor = nullptr);

// Replaces the file atomically with `lexikon`; throws EInOutError on failure, and the old
// file then keeps its content.
void UlozSuborLexikonu(const TLexikon &lexikon, const std::string &cesta);
