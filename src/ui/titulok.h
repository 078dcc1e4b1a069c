#pragma once

#include <QString>

#include "platform/kodovanie.h"

// The program's name: the window's first caption, the error box's title.
inline constexpr char16_t kNazovProgramu[] = u"Lexadra";

// The caption after a file was opened or saved: the file-name part of `cesta` (what follows
// its last "/", "\" or ":"), " (UTF-8)" for a file in UTF-8, " - " and the program's name.
QString TitulokOkna(const QString &cesta, TKodovanie kodovanie = TKodovanie::Win1250);
