/*
 * Gives the settings dialog its parent and its window title.
 */
#include "settings/UNastavenie.h"

TFNastavenie::TFNastavenie(QWidget *vlastnik) : QDialog(vlastnik) {
    setWindowTitle(QStringLiteral("Nastavenie"));
}
