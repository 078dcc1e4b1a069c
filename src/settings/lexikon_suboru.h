#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Records `tvar` in the file at `cesta` (TextSTvarom: every other line stays as it was),
// replacing the file atomically, and gives the lexicon that the file then holds; none, with
// the file untouched, when `tvar` cannot be recorded. A file read as empty (TNacitanyLexikon
// with `lenObycajny`) gets the one line. Throws EInOutError on failure, and the old file
// then keeps its content.
std::optional<TNacitanyLexikon> ZapamatajVSubore(const std::string &cesta,
                                                 std::u16string_view tvar);
// Forgets every form of the file at `cesta`, keeping the lines that the reader skips
// (TextBezTvarov); throws as ZapamatajVSubore.
void ZabudniVSubore(const std::string &cesta);

// Replaces the file atomically with `lexikon`; throws EInOutError on failure, and the old
// file then keeps its content.
void UlozSuborLexikonu(const TLexikon &lexikon, const std::string &cesta);
