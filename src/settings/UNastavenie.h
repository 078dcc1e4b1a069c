#pragma once

#include <QDialog>

#include "conversion/nastavenie.h"

// The settings dialog. It edits only its own copy; the main window copies its settings in
// before showing it and takes the copy back when exec() returns Accepted ("&Použiť").
class TFNastavenie : public QDialog {
    Q_OBJECT
public:
    explicit TFNastavenie(QWidget *vlastnik);

    TNastavenie Kopia;  // the dialog's copy of the settings
};
