#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/nastavenie.h"
#include "platform/ciel_zapisu.h"

// The settings file config.cfg: seven sections, each a bracketed header, one value line and
// an empty line; "[Presne]" after the first only when the precise mode is on, and after the
// seven "[Jazyk]" only when the language of restored text is not recognised automatically
// and "[Priecinok Presneho Modelu]" only when the precise model's folder is named, so that
// files of the start values keep their bytes. Left and Top are not stored. Lines follow the
// plain-text file rules (a line ends at CR or CR LF, a lone LF stays in the line, the first Ctrl+Z
// ends the text), and a file without any CR that holds an LF, as an editor on Linux writes it, has
// LF line ends.

// The absolute path of config.cfg in the current directory. Taken once at start, so that a
// later change of the current directory does not move the file.
std::string CestaKonfiguracie();

// Overlays the values found in the file on `volby`; never fails outward, shows nothing.
// Each line is trimmed of bytes 0..32 and its a..z upper-cased. A recognised header opens
// its section; the first recognised value line under it sets the field and closes the
// section, other lines leave it open. Under the count header every line closes the section:
// a number sets the count, anything else turns blank-line replacement off. Under the folder
// header the first line that starts with "/" is the folder, as written. A file that cannot
// be opened, is not a regular file, or fails in the middle keeps what was read until then.
void NacitajKonfiguraciu(TNastavenie &volby, const std::string &cesta);

// Reads the file as NacitajKonfiguraciu does, but as a stream, whatever it is (a FIFO waits
// for its writer), and a file that cannot be read throws EInOutError, one of more than
// kNajviacCitanych bytes EPrivelkySubor (for callers that name the file themselves). Returns
// what the file read is.
std::optional<TIdentitaSuboru> CitajKonfiguraciu(TNastavenie &volby, const std::string &cesta);

// The file's bytes for `volby`: the sections in order, those of the start values left out,
// every line ended by CR LF. A folder is written only when it reads back the same: an absolute
// path without control characters that ends in no blank; another one is left out.
// A value that has no word (out of range) leaves the header followed by the empty line.
std::string TextKonfiguracie(const TNastavenie &volby);

// Replaces the file atomically with all its sections; throws EInOutError on failure, and
// the old file then keeps its content.
void UlozKonfiguraciu(const TNastavenie &volby, const std::string &cesta);

// A count line: an optional sign and decimal digits within the signed 32-bit range, or,
// without a sign, "$", "X" or "0X" and 1 to 8 hexadecimal digits taken as a 32-bit pattern.
// Nothing else (no blanks, no decimal point) parses.
std::optional<std::int32_t> CisloKonfiguracie(std::string_view text);
