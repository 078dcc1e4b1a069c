#include "ui/priebeh.h"

#include <QCoreApplication>

#include "ui/titulok.h"

TPriebeh::TPriebeh(QWidget *okno, const QString &text, bool zrusitelny)
    : dialog_(text, QString(), 0, 100, okno, Qt::Dialog), zrusitelny_(zrusitelny) {
    dialog_.setWindowTitle(QString::fromUtf16(kNazovProgramu));
    dialog_.setWindowModality(Qt::ApplicationModal);
    if (zrusitelny) {
        dialog_.setCancelButtonText(QStringLiteral("Zrušiť"));
        // Esc closes the dialog without cancelling it; it means the same.
        QObject::connect(&dialog_, &QDialog::rejected, &dialog_, &QProgressDialog::cancel);
    } else
        dialog_.setCancelButton(nullptr);
    dialog_.setMinimumDuration(1000);
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    // The first value starts the dialog's clock.
    dialog_.setValue(0);
}

void TPriebeh::Etapa(std::uint64_t jednotiek, int percent) {
    Nastav(po_);
    od_ = po_;
    po_ = percent;
    jednotiek_ = jednotiek;
    dalsi_ = 0;
}

void TPriebeh::Ukaz(std::uint64_t hotovo) {
    // A modal dialog takes the user's click as its value is set.
    if (zrusitelny_ && dialog_.wasCanceled()) throw TZrusenie{};
    if (jednotiek_ == 0 || hotovo >= jednotiek_ || po_ <= od_) {
        dalsi_ = UINT64_MAX;
        Nastav(po_);
        return;
    }
    const int rozsah = po_ - od_;
    const auto hodnota = static_cast<int>(od_ + hotovo * rozsah / jednotiek_);
    Nastav(hodnota);
    // The units at which the bar reaches the next percent.
    dalsi_ = (static_cast<std::uint64_t>(hodnota - od_ + 1) * jednotiek_ + rozsah - 1) / rozsah;
}

void TPriebeh::Nastav(int hodnota) {
    if (hodnota <= dialog_.value()) return;
    const bool videny = dialog_.isVisible();
    dialog_.setValue(hodnota);
    // The dialog is drawn later only when it was already showing; a newly shown one is drawn
    // at once, before work that lets no events through.
    if (!videny && dialog_.isVisible()) QCoreApplication::processEvents();
}
