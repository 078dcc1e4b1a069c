#include "ui/qt_dialogy.h"

#include <algorithm>
#include <memory>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include "ui/ram_okna.h"
#include "ui/titulok.h"

namespace {

const QString kFilterText = QStringLiteral("Textové dokumenty (*.txt)");
const QString kFilterVsetky = QStringLiteral("Všetky súbory (*.*)");
// The save dialogs choose the encoding by the filter; "all files" keeps the pane's.
const QString kFilterWin1250 = QStringLiteral("Textové súbory (*.txt)");
const QString kFilterUtf8 = QStringLiteral("Textové súbory v UTF-8 (*.txt)");

QString FilterKodovania(TKodovanie kodovanie) {
    return kodovanie == TKodovanie::Utf8 ? kFilterUtf8 : kFilterWin1250;
}

// Qt's "*.*" hides names without a dot; all files means all of them.
void UkazVsetkySubory(QFileDialog *d) {
    if (d->selectedNameFilter() != kFilterVsetky) return;
    if (auto *model = d->findChild<QFileSystemModel *>())
        model->setNameFilters({QStringLiteral("*")});
}

// Qt sizes the detail view's columns for samples such as "128.88 GB" and "10/29/81 02:02PM",
// which "160 bytes", a locale's dates and the file types' names outgrow: each column grows to
// show its texts whole, the names up to 40 characters. Returns the width that the view lacks
// to show every column.
int RozsirStlpce(QFileDialog *d) {
    auto *strom = d->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!strom) return 0;
    QHeaderView *hlavicka = strom->header();
    const QAbstractItemView *pohlad = strom;
    const int najviacMeno = strom->fontMetrics().averageCharWidth() * 40;
    for (int s = 0; s < hlavicka->count(); ++s) {
        int sirka = std::max(pohlad->sizeHintForColumn(s), hlavicka->sectionSizeHint(s));
        if (s == 0) sirka = std::min(sirka, najviacMeno);
        if (hlavicka->sectionSize(s) < sirka) hlavicka->resizeSection(s, sirka);
    }
    return std::max(0, hlavicka->length() - strom->viewport()->width());
}

// The first time, the dialog grows with its columns as far as the screen allows, about its
// centre, so that it stays centred on the window as Qt placed it; after that it keeps the
// size it was left at. Moved or resized before the window manager has framed it, it could
// land in the screen's corner, so it waits for the frame.
void RozsirOkno(QFileDialog *d) {
    PockajNaRam(*d, [d](QMargins) {
        const int chyba = RozsirStlpce(d);
        if (chyba <= 0) return;
        const QRect obrazovka = d->screen()->availableGeometry();
        const QRect ram = d->frameGeometry();
        const int navyse = ram.width() - d->width();
        const int sirka =
            std::min(d->width() + chyba, std::max(obrazovka.width() - navyse, d->width()));
        const int sirkaRamu = sirka + navyse;
        int x = ram.center().x() - sirkaRamu / 2;
        x = std::max(obrazovka.left(), std::min(x, obrazovka.right() + 1 - sirkaRamu));
        d->setGeometry(
            d->geometry().translated(x - ram.x(), 0).adjusted(0, 0, sirka - d->width(), 0));
    });
}

}  // namespace

TQtDialogy::~TQtDialogy() {
    // Dialogs made before the window was known have no owner to free them.
    for (TSuborovy &s : suborove_) delete s.dialog.data();
}

TOdpoved TQtDialogy::Otazka(const QString &otazka, bool soZrusenim) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), otazka, QMessageBox::NoButton,
                    vlastnik_);
    QPushButton *ano = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *nie = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *zrusit =
        soZrusenim ? box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole) : nullptr;
    box.setDefaultButton(ano);
    box.setEscapeButton(zrusit ? zrusit : nie);
    // QDialog centres on its parent; this box belongs in the middle of the screen.
    QTimer::singleShot(0, &box, [&box] {
        box.move(box.screen()->geometry().center() - box.frameGeometry().center() + box.pos());
    });
    box.exec();
    if (box.clickedButton() == ano) return TOdpoved::Ano;
    if (box.clickedButton() == nie) return TOdpoved::Nie;
    return TOdpoved::Zrusit;
}

void TQtDialogy::Chyba(const QString &sprava) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf16(kNazovProgramu), sprava,
                    QMessageBox::NoButton, vlastnik_);
    // A button of our own: Qt's standard "OK" would follow Qt's translations.
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

void TQtDialogy::Upozornenie(const QString &sprava) {
    QMessageBox box(QMessageBox::Information, QString::fromUtf16(kNazovProgramu), sprava,
                    QMessageBox::NoButton, vlastnik_);
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

QFileDialog *TQtDialogy::Vytvor(TSuborovyDialog dialog) {
    auto *d = new QFileDialog(vlastnik_);
    d->setOption(QFileDialog::DontUseNativeDialog);
    // The save commands ask their own question, and a missing file or folder is reported
    // when it is opened.
    d->setOption(QFileDialog::DontConfirmOverwrite);
    d->setFileMode(QFileDialog::AnyFile);
    d->setAcceptMode(dialog == TSuborovyDialog::ODOtvorit ? QFileDialog::AcceptOpen
                                                          : QFileDialog::AcceptSave);
    if (dialog == TSuborovyDialog::ODOtvorit)
        d->setNameFilters({kFilterText, kFilterVsetky});
    else
        d->setNameFilters({kFilterWin1250, kFilterUtf8, kFilterVsetky});
    d->setDefaultSuffix(QStringLiteral("txt"));
    QObject::connect(d, &QFileDialog::filterSelected, d, [d] { UkazVsetkySubory(d); });
    if (auto *model = d->findChild<QFileSystemModel *>()) {
        // The columns follow the rows as they come and change, once per round of events,
        // after the view has taken them.
        auto naplanovane = std::make_shared<bool>(false);
        const auto Rozsir = [d, naplanovane] {
            if (*naplanovane) return;
            *naplanovane = true;
            QTimer::singleShot(0, d, [d, naplanovane] {
                *naplanovane = false;
                RozsirStlpce(d);
            });
        };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, d, Rozsir);
        QObject::connect(model, &QAbstractItemModel::dataChanged, d, Rozsir);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, d, Rozsir);
        auto prvyRaz = std::make_shared<bool>(true);
        QObject::connect(model, &QFileSystemModel::directoryLoaded, d,
                         [d, prvyRaz, Rozsir](const QString &priecinok) {
                             Rozsir();
                             if (!*prvyRaz || QDir(priecinok) != d->directory()) return;
                             *prvyRaz = false;
                             QTimer::singleShot(0, d, [d] { RozsirOkno(d); });
                         });
    }
    return d;
}

std::optional<QString> TQtDialogy::Subor(TSuborovyDialog dialog, TKodovanie &kodovanie) {
    TSuborovy &s = suborove_[static_cast<std::size_t>(dialog)];
    if (!s.dialog) s.dialog = Vytvor(dialog);
    QFileDialog *d = s.dialog;
    const bool ulozenie = dialog != TSuborovyDialog::ODOtvorit;
    // A cancelled showing may have moved the dialog elsewhere; it offers the last confirmed
    // choice again, a save dialog with the pane's encoding unless "all files" was chosen.
    QString filter = s.filter;
    if (ulozenie && filter != kFilterVsetky) filter = FilterKodovania(kodovanie);
    d->selectNameFilter(filter.isEmpty() ? kFilterText : filter);
    UkazVsetkySubory(d);
    if (!s.cesta.isEmpty()) d->selectFile(s.cesta);
    // Laid out anew as it shows, the view may show rows that it did not hold before.
    QTimer::singleShot(0, d, [d] { RozsirStlpce(d); });
    const int vysledok = d->exec();
    // Enter on a typed name closes the dialog but not the name's completion list, which would
    // stay over the window and take its keys.
    for (QCompleter *c : d->findChildren<QCompleter *>())
        if (c->popup()) c->popup()->hide();
    if (vysledok != QDialog::Accepted || d->selectedFiles().isEmpty()) return std::nullopt;
    s.cesta = d->selectedFiles().constFirst();
    s.filter = d->selectedNameFilter();
    if (s.filter == kFilterWin1250) kodovanie = TKodovanie::Win1250;
    if (s.filter == kFilterUtf8) kodovanie = TKodovanie::Utf8;
    return s.cesta;
}

TZdrojModelu TQtDialogy::ChybajuciModel(const QString &otazka) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf16(kNazovProgramu), otazka,
                    QMessageBox::NoButton, vlastnik_);
    QPushButton *stiahnut = box.addButton(QStringLiteral("&Stiahnuť"), QMessageBox::AcceptRole);
    QPushButton *priecinok =
        box.addButton(QStringLiteral("&Vybrať priečinok..."), QMessageBox::ActionRole);
    QPushButton *zrusit = box.addButton(QStringLiteral("Zrušiť"), QMessageBox::RejectRole);
    box.setDefaultButton(stiahnut);
    box.setEscapeButton(zrusit);
    box.exec();
    if (box.clickedButton() == stiahnut) return TZdrojModelu::Stiahnut;
    if (box.clickedButton() == priecinok) return TZdrojModelu::Priecinok;
    return TZdrojModelu::Nic;
}

std::optional<QString> TQtDialogy::Priecinok(const QString &nadpis) {
    QFileDialog d(vlastnik_, nadpis);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::ShowDirsOnly);
    d.setFileMode(QFileDialog::Directory);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().constFirst();
}
