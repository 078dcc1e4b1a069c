#pragma once

#include <array>

#include <QPointer>
#include <QString>

#include "ui/dialogy.h"

class QFileDialog;
class QWidget;

// The real boxes and dialogs: QMessageBox and Qt's own (non-native) QFileDialog.
class TQtDialogy final : public TDialogy {
public:
    TQtDialogy() = default;
    ~TQtDialogy() override;
    TQtDialogy(const TQtDialogy &) = delete;
    TQtDialogy &operator=(const TQtDialogy &) = delete;

    // The window that owns the boxes and the file dialogs; they are created on first use as
    // its children and live as long as it does.
    void NastavVlastnika(QWidget *okno) { vlastnik_ = okno; }

    TOdpoved Otazka(const QString &otazka, bool soZrusenim) override;
    void Chyba(const QString &sprava) override;
    void Upozornenie(const QString &sprava) override;
    std::optional<QString> Subor(TSuborovyDialog dialog, TKodovanie &kodovanie) override;
    TZdrojModelu ChybajuciModel(const QString &otazka) override;
    std::optional<QString> Priecinok(const QString &nadpis) override;

private:
    struct TSuborovy {
        QPointer<QFileDialog> dialog;
        QString cesta;   // last confirmed full path
        QString filter;  // the filter it was confirmed with
    };

    QFileDialog *Vytvor(TSuborovyDialog dialog);

    QPointer<QWidget> vlastnik_;
    std::array<TSuborovy, 3> suborove_;
};
