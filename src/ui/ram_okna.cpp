#include "ui/ram_okna.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The window manager frames a new window within a few of its event rounds, a busy one
// later; a frame that is still missing after five seconds never comes.
constexpr int kKrokMs = 20;
constexpr int kKrokov = 250;

void SkusRam(QPointer<QWidget> okno, std::function<void(QMargins)> hotovo, int zostava) {
    if (!okno) return;
    const QWindow *nativne = okno->windowHandle();
    const QMargins ram = nativne && okno->isVisible() ? nativne->frameMargins() : QMargins();
    if (!ram.isNull()) {
        hotovo(ram);
        return;
    }
    if (zostava == 0) return;
    QTimer::singleShot(kKrokMs, okno, [okno, hotovo = std::move(hotovo), zostava]() mutable {
        SkusRam(okno, std::move(hotovo), zostava - 1);
    });
}

}  // namespace

void PockajNaRam(QWidget &okno, std::function<void(QMargins)> hotovo) {
    SkusRam(QPointer<QWidget>(&okno), std::move(hotovo), kKrokov);
}
