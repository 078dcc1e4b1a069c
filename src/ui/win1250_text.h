#pragma once

#include <QString>

#include "platform/kodovanie.h"

// Text that enters a Windows-1250 pane keeps to the Windows-1250 repertoire, so that what a
// pane shows is exactly what a save writes.

// Each character that Windows-1250 cannot hold becomes its base letter once the accent is
// dropped, else "?" (one "?" per character, also outside the 16-bit range). Every other
// character, line breaks included, stays as it is.
QString NaWin1250(const QString &text);

// Text pasted or dropped into a pane of `kodovanie`: CR LF, a lone CR and U+2029 become LF
// (a line break of the pane), U+2028 stays (an LF inside a line); then NaWin1250, or for a
// UTF-8 pane the composition to normalization form C, so that a letter with a combining
// accent counts as the accented letter. A CR never remains.
QString VkladanyText(const QString &text, TKodovanie kodovanie);
