#pragma once

#include <string>
#include <string_view>

#include "conversion/konvertuj_text.h"

// The page's panes hold their lines as the text of a text area: each line followed by LF.
// In a pane whose text ends its lines at CR or CR LF (`lfVRiadku`), an LF within a line is
// shown as U+2028 and given back as LF, so that open-then-save keeps every byte.

// The lines of a pane's text: split at LF, the last piece left out when it is empty.
TRiadky RiadkyPanela(std::u16string_view text, bool lfVRiadku);

// The text of a pane that holds `riadky`.
std::u16string TextPanela(const TRiadky &riadky, bool lfVRiadku);
