#pragma once

#include <QString>

// The program's name: the window's first caption, the error box's title.
inline constexpr char16_t kNazovProgramu[] = u"Lexadra";

// The caption after a file was opened or saved: the file-name part of `cesta` (what follows
// its last "/", "\" or ":"), " - " and the program's name.
QString TitulokOkna(const QString &cesta);
