#pragma once

#include <QDialog>

#include "conversion/nastavenie.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSpinBox;
class TStranky;

// The settings dialog. It edits only its own copy of the settings: the main window writes
// Kopia before each showing and takes it back when exec() returns Accepted ("&Použiť");
// every other way out (Rejected) leaves the main window's settings alone.
//
// Created once and hidden between showings, it keeps its page, its focus, its place and the
// state of the controls that store nothing. Each showing refills the bound controls from
// Kopia.
class TFNastavenie : public QDialog {
    Q_OBJECT
public:
    explicit TFNastavenie(QWidget *vlastnik);

    TNastavenie Kopia;  // the dialog's copy of the settings

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *StrankaDiakritika();
    QWidget *StrankaVelkostPisma();
    QWidget *StrankaNahradzovanie();
    QWidget *StrankaVystup();
    QWidget *StrankaSpecialne();
    QWidget *StrankaDalsie();

    void FormActivate();
    void RGDiakritikaClick(int index);
    void CBJazykChange(int index);
    void ChBPresneClick(bool zapnute);
    void RGVelkostPismaClick(int index);
    void RGKonvertovanyTextClick(int index);
    void CBPrazdneRiadkyClick(bool zapnute);
    void SENPrazdnychRiadkovChange(int hodnota);
    void CBLamanieTextuClick(bool zapnute);
    void ChBMobilFormatClick(bool zapnute);
    void CBNahradzovanieVyberChange(int index);
    void FormKeyPress(QKeyEvent *e);
    void ESCExit(int kluc);

    TStranky *PCSettings;
    QGroupBox *RGDiakritika;
    QGroupBox *RGVelkostPisma;
    QGroupBox *RGKonvertovanyText;
    QButtonGroup *SkupinaDiakritika;
    QComboBox *CBJazyk;
    QCheckBox *ChBPresne;
    QButtonGroup *SkupinaVelkostPisma;
    QButtonGroup *SkupinaKonvertovanyText;
    QComboBox *CBNahradzovanieVyber;
    QLabel *LZnakSlovo;
    QComboBox *CBZnakSlovo;
    QLabel *LZnakomSlovom;
    QComboBox *CBLZnakomSlovom;
    QCheckBox *CBPrazdneRiadky;
    QSpinBox *SENPrazdnychRiadkov;
    QCheckBox *CBLamanieTextu;
    QCheckBox *ChBMobilFormat;
    QPushButton *BPouzit;
    QPushButton *BSpat;
};
