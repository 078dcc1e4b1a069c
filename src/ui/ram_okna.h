#pragma once

#include <functional>

#include <QMargins>

class QWidget;

// A window manager frames a window only after it is first shown; until then Qt neither knows
// the frame nor places a window rightly by its outer corner.

// Calls hotovo with the frame's margins once the window manager has framed the window, which
// is shown or about to be; never when there is no frame (no window manager) or the window is
// gone.
void PockajNaRam(QWidget &okno, std::function<void(QMargins)> hotovo);
