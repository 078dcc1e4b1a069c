#pragma once

#include <cstdint>

#include <QProgressDialog>

// What Posun throws once the user has cancelled the work.
struct TZrusenie {};

// The progress of a long command in Qt's modal progress dialog. Qt shows the dialog only
// once the command is expected to take longer than a second; the bar moves in hundredths, so
// following the work costs a comparison per step. A file command has no cancel button: it
// runs to its end, as it would without the dialog. With `zrusitelny` the dialog has
// "Zrušiť", and the next Posun after it was pressed throws TZrusenie.
class TPriebeh {
public:
    TPriebeh(QWidget *okno, const QString &text, bool zrusitelny = false);

    // Starts the next stage of the work: `jednotiek` units (bytes, lines) that take the bar
    // from where it stands to `percent`. Showing the dialog before a stage that reports no
    // progress of its own makes sure it is drawn first.
    void Etapa(std::uint64_t jednotiek, int percent);
    // `hotovo` units of the current stage are done.
    void Posun(std::uint64_t hotovo) {
        if (hotovo >= dalsi_) Ukaz(hotovo);
    }

private:
    void Ukaz(std::uint64_t hotovo);
    void Nastav(int hodnota);

    QProgressDialog dialog_;
    bool zrusitelny_;
    int od_ = 0;  // where the current stage starts, in percent
    int po_ = 0;  // where it ends
    std::uint64_t jednotiek_ = 0;
    std::uint64_t dalsi_ = 0;  // the units at which the bar moves on
};
