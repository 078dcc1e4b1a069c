#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "pomocky.h"
#include "ui/preklady_qt.h"
#include "ui/qt_dialogy.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TOdpoved)
Q_DECLARE_METATYPE(TZdrojModelu)

namespace {

// The buttons as they stand from left to right.
QStringList Tlacidla(QMessageBox *box) {
    QList<QAbstractButton *> b = box->buttons();
    std::sort(b.begin(), b.end(), [](QAbstractButton *x, QAbstractButton *y) {
        return x->mapToGlobal(QPoint()).x() < y->mapToGlobal(QPoint()).x();
    });
    QStringList texty;
    for (QAbstractButton *t : b) texty << t->text();
    return texty;
}

// Qt's own texts in Slovak for as long as it lives, as on a Slovak desktop.
class TSlovenskyQt {
public:
    explicit TSlovenskyQt(bool zapnuty) {
        if (!zapnuty) return;
        preklady_ = PrekladyQt(QLocale(QLocale::Slovak, QLocale::Slovakia));
        if (preklady_) QApplication::installTranslator(preklady_.get());
    }
    ~TSlovenskyQt() {
        if (preklady_) QApplication::removeTranslator(preklady_.get());
    }
    bool Nacitany() const { return preklady_ != nullptr; }

private:
    std::unique_ptr<QTranslator> preklady_;
};

// Qt's file dialogs first show the folder last visited in any of them, else the current one:
// the next dialog made shows `priecinok`.
void ZacniV(const QString &priecinok) {
    QFileDialog d;
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setDirectory(priecinok);
}

// Waits until the dialog's file model has read the folder shown, `subory` files and folders,
// and the size of each file: the columns follow what it reads. A busy machine may take long.
void PockajNaPriecinok(QFileDialog *d, int subory) {
    auto *strom = d->findChild<QTreeView *>(u"treeView"_s);
    QVERIFY(strom);
    const QAbstractItemModel *model = strom->model();
    const auto Nacitany = [&] {
        if (model->rowCount(strom->rootIndex()) != subory) return false;
        for (int r = 0; r < subory; ++r) {
            const QModelIndex meno = model->index(r, 0, strom->rootIndex());
            const auto *fs = qobject_cast<const QFileSystemModel *>(model);
            if (fs && !fs->isDir(meno) && fs->data(meno.siblingAtColumn(1)).toString().isEmpty())
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(Nacitany(), 60000);
}

// Types a name into the dialog and confirms it with Enter.
void Potvrd(QFileDialog *d, const QString &meno) {
    auto *pole = d->findChild<QLineEdit *>(u"fileNameEdit"_s);
    pole->setText(meno);
    QTest::keyClick(pole, Qt::Key_Return);
}

}  // namespace

class TestQtDialogy : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dir_ = std::make_unique<TDocasnyPriecinok>();
        okno_ = std::make_unique<QWidget>();
        D.NastavVlastnika(okno_.get());
    }
    void cleanup() {
        okno_.reset();
        dir_.reset();
    }

    void otazka_data();
    void otazka();
    void chybajuciModel_data();
    void chybajuciModel();
    void priecinok();
    void chyba_data();
    void chyba();
    void prekladyQt();
    void stlpceCele();
    void rastieVStrede();
    void ulozenie();
    void kodovanieUlozenia();
    void otvorenieBezKontrolyExistencie();
    void zoznamDoplnaniaSaZavrie();

private:
    // Shows a file dialog, runs `akcia` on it, and returns what the dialog gave.
    // A save dialog is shown with `*kodovanie` and gives back the one chosen. The dialogs
    // are D's unless `dialogy` names others.
    std::optional<QString> Subor(TSuborovyDialog dialog,
                                 const std::function<void(QFileDialog *)> &akcia,
                                 TKodovanie *kodovanie = nullptr, TQtDialogy *dialogy = nullptr);

    TQtDialogy D;
    std::unique_ptr<TDocasnyPriecinok> dir_;
    std::unique_ptr<QWidget> okno_;
};

void TestQtDialogy::otazka_data() {
    QTest::addColumn<bool>("soZrusenim");
    QTest::addColumn<int>("kluc");
    QTest::addColumn<TOdpoved>("odpoved");
    QTest::addColumn<bool>("slovensky");
    QTest::newRow("Enter") << true << int(Qt::Key_Return) << TOdpoved::Ano << false;
    QTest::newRow("Esc with Cancel") << true << int(Qt::Key_Escape) << TOdpoved::Zrusit << false;
    QTest::newRow("Esc without Cancel") << false << int(Qt::Key_Escape) << TOdpoved::Nie << false;
    // Qt's texts follow the desktop's language; the box's own stay as they are.
    QTest::newRow("Qt in Slovak, Enter") << true << int(Qt::Key_Return) << TOdpoved::Ano << true;
    QTest::newRow("Qt in Slovak, Esc") << false << int(Qt::Key_Escape) << TOdpoved::Nie << true;
}

void TestQtDialogy::otazka() {
    QFETCH(bool, soZrusenim);
    QFETCH(int, kluc);
    QFETCH(TOdpoved, odpoved);
    QFETCH(bool, slovensky);
    const TSlovenskyQt preklady(slovensky);
    QCOMPARE(preklady.Nacitany(), slovensky);
    PriModalnom([soZrusenim, kluc](QWidget *m) {
        auto *box = qobject_cast<QMessageBox *>(m);
        QVERIFY(box);
        [&] {
            QCOMPARE(box->windowTitle(), u"Confirm"_s);
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->text(), u"Otázka?"_s);
            QStringList ocakavane{u"&Yes"_s, u"&No"_s};
            if (soZrusenim) ocakavane << u"Cancel"_s;
            QCOMPARE(Tlacidla(box), ocakavane);
            QCOMPARE(box->defaultButton()->text(), u"&Yes"_s);
            const QPoint stred = box->screen()->geometry().center();
            QVERIFY((box->frameGeometry().center() - stred).manhattanLength() <= 2);
        }();
        QTest::keyClick(box, Qt::Key(kluc));
        if (box->isVisible()) box->reject();
    });
    QCOMPARE(D.Otazka(u"Otázka?"_s, soZrusenim), odpoved);
}

void TestQtDialogy::chybajuciModel_data() {
    QTest::addColumn<int>("kluc");  // 0: a click on "&Vybrať priečinok..."
    QTest::addColumn<TZdrojModelu>("odpoved");
    QTest::newRow("Enter") << int(Qt::Key_Return) << TZdrojModelu::Stiahnut;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << TZdrojModelu::Nic;
    QTest::newRow("priečinok") << 0 << TZdrojModelu::Priecinok;
}

void TestQtDialogy::chybajuciModel() {
    QFETCH(int, kluc);
    QFETCH(TZdrojModelu, odpoved);
    PriModalnom([kluc](QWidget *m) {
        auto *box = qobject_cast<QMessageBox *>(m);
        QVERIFY(box);
        [&] {
            QCOMPARE(box->windowTitle(), u"Lexadra"_s);
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->text(), u"Stiahnuť?"_s);
            const QStringList texty = Tlacidla(box);
            QCOMPARE(QSet<QString>(texty.begin(), texty.end()),
                     QSet<QString>({u"&Stiahnuť"_s, u"&Vybrať priečinok..."_s, u"Zrušiť"_s}));
            QCOMPARE(box->defaultButton()->text(), u"&Stiahnuť"_s);
        }();
        if (kluc == 0) {
            for (QAbstractButton *b : box->buttons())
                if (b->text() == u"&Vybrať priečinok..."_s) b->click();
        } else {
            QTest::keyClick(box, Qt::Key(kluc));
        }
        if (box->isVisible()) box->reject();
    });
    QCOMPARE(D.ChybajuciModel(u"Stiahnuť?"_s), odpoved);
}

// The folder dialog gives the folder confirmed in it, nothing when cancelled.
void TestQtDialogy::priecinok() {
    const QString ciel = QDir::current().filePath(u"model"_s);
    QVERIFY(QDir().mkdir(ciel));
    for (bool potvrdit : {true, false}) {
        PriModalnom([ciel, potvrdit](QWidget *m) {
            auto *d = qobject_cast<QFileDialog *>(m);
            QVERIFY(d);
            [&] { QCOMPARE(d->windowTitle(), u"Priečinok presného modelu"_s); }();
            if (potvrdit)
                Potvrd(d, ciel);
            else
                d->reject();
        });
        const std::optional<QString> p = D.Priecinok(u"Priečinok presného modelu"_s);
        QCOMPARE(p, potvrdit ? std::optional<QString>(ciel) : std::nullopt);
    }
}

void TestQtDialogy::chyba_data() {
    QTest::addColumn<bool>("slovensky");
    QTest::newRow("Qt in English") << false;
    QTest::newRow("Qt in Slovak") << true;
}

// The error box, and the box of what the user should know: "Lexadra", their icon, OK alone
// in either language of Qt, Return closes them.
void TestQtDialogy::chyba() {
    QFETCH(bool, slovensky);
    const TSlovenskyQt preklady(slovensky);
    QCOMPARE(preklady.Nacitany(), slovensky);
    for (const QMessageBox::Icon ikona : {QMessageBox::Critical, QMessageBox::Information}) {
        const QString text = ikona == QMessageBox::Critical
                                 ? u"File not found."_s
                                 : u"Súbor obsahuje nulové bajty, asi to nie je text."_s;
        bool zatvoreny = false;
        PriModalnom([&zatvoreny, ikona, &text](QWidget *m) {
            auto *box = qobject_cast<QMessageBox *>(m);
            QVERIFY(box);
            [&] {
                QCOMPARE(box->windowTitle(), u"Lexadra"_s);
                QCOMPARE(box->icon(), ikona);
                QCOMPARE(box->text(), text);
                QCOMPARE(Tlacidla(box), QStringList{u"OK"_s});
            }();
            QTest::keyClick(box, Qt::Key_Return);
            zatvoreny = !box->isVisible();
            if (box->isVisible()) box->reject();
        });
        if (ikona == QMessageBox::Critical)
            D.Chyba(text);
        else
            D.Upozornenie(text);
        QVERIFY(zatvoreny);
    }
}

// On a Slovak desktop the file dialogs and the panes' context menu speak Slovak.
void TestQtDialogy::prekladyQt() {
    const TSlovenskyQt preklady(true);
    QVERIFY(preklady.Nacitany());
    QPlainTextEdit panel;
    const std::unique_ptr<QMenu> menu(panel.createStandardContextMenu());
    QStringList polozky;
    for (QAction *a : menu->actions())
        if (!a->isSeparator()) polozky << a->text().remove(u'&').section(u'\t', 0, 0);
    QVERIFY2(!polozky.contains(u"Undo"_s) && !polozky.contains(u"Select All"_s),
             qPrintable(polozky.join(u", "_s)));
    std::optional<QString> vysledok = Subor(TSuborovyDialog::ODOtvorit, [](QFileDialog *d) {
        QVERIFY2(d->labelText(QFileDialog::LookIn) != u"Look in:"_s,
                 qPrintable(d->labelText(QFileDialog::LookIn)));
        QVERIFY2(d->labelText(QFileDialog::FileName) != u"File &name:"_s,
                 qPrintable(d->labelText(QFileDialog::FileName)));
    });
    QVERIFY(!vysledok);
}

// The detail view shows each column whole, "160 bytes" and the date among them, beside the
// sidebar; a size the user gives the dialog stays for its next showing.
void TestQtDialogy::stlpceCele() {
    QFile subor(dir_->Cesta(u"a.txt"_s));
    QVERIFY(subor.open(QIODevice::WriteOnly));
    subor.write(QByteArray(160, 'a'));
    subor.close();
    QVERIFY(QDir(dir_->Cesta(u""_s)).mkdir(u"priecinok"_s));
    // Dialogs of their own, shown for the first time.
    TQtDialogy dialogy;
    dialogy.NastavVlastnika(okno_.get());
    const auto ukaz = [&](const std::function<void(QFileDialog *)> &akcia) {
        return Subor(TSuborovyDialog::ODOtvorit, akcia, nullptr, &dialogy);
    };
    QSize velkost;
    ZacniV(dir_->Cesta(u""_s));
    ukaz([&](QFileDialog *d) {
        auto *strom = d->findChild<QTreeView *>(u"treeView"_s);
        QVERIFY(strom && strom->isVisible());
        QCOMPARE(QDir(d->directory()), QDir(dir_->Cesta(u""_s)));
        const QAbstractItemView *pohlad = strom;
        QHeaderView *hlavicka = strom->header();
        PockajNaPriecinok(d, 2);
        if (QTest::currentTestFailed()) return;
        for (int s = 0; s < hlavicka->count(); ++s) {
            QTRY_VERIFY2(strom->columnWidth(s) >= pohlad->sizeHintForColumn(s),
                         qPrintable(strom->model()->headerData(s, Qt::Horizontal).toString()));
            QVERIFY(strom->columnWidth(s) >= hlavicka->sectionSizeHint(s));
        }
        QTRY_VERIFY(hlavicka->length() <= strom->viewport()->width());
        velkost = d->size() + QSize(40, 30);
        d->resize(velkost);
    });
    QVERIFY(velkost.isValid());
    ukaz([&velkost](QFileDialog *d) { QCOMPARE(d->size(), velkost); });
}

// The first showing grows the dialog for its columns about its centre: it stays centred on
// the window, as Qt places every dialog.
void TestQtDialogy::rastieVStrede() {
    QFile subor(dir_->Cesta(QString(40, u'm') + u".txt"_s));
    QVERIFY(subor.open(QIODevice::WriteOnly));
    subor.close();
    okno_->setGeometry(150, 100, 500, 400);
    okno_->show();
    QVERIFY(QTest::qWaitForWindowExposed(okno_.get()));
    TQtDialogy dialogy;
    dialogy.NastavVlastnika(okno_.get());
    ZacniV(dir_->Cesta(u""_s));
    bool ukazany = false;
    Subor(
        TSuborovyDialog::ODOtvorit,
        [&](QFileDialog *d) {
            auto *strom = d->findChild<QTreeView *>(u"treeView"_s);
            QVERIFY(strom);
            PockajNaPriecinok(d, 1);
            if (QTest::currentTestFailed()) return;
            // Wider than Qt's first size, which keeps the long name in view.
            QTRY_VERIFY(strom->header()->length() <= strom->viewport()->width());
            QVERIFY(strom->header()->sectionSize(0) > d->fontMetrics().averageCharWidth() * 30);
            const int posun = d->frameGeometry().center().x() - okno_->frameGeometry().center().x();
            QVERIFY2(std::abs(posun) <= 2, qPrintable(QString::number(posun)));
            QVERIFY(d->screen()->availableGeometry().contains(d->frameGeometry()));
            ukazany = true;
        },
        nullptr, &dialogy);
    QVERIFY(ukazany);
}

std::optional<QString> TestQtDialogy::Subor(TSuborovyDialog dialog,
                                            const std::function<void(QFileDialog *)> &akcia,
                                            TKodovanie *kodovanie, TQtDialogy *dialogy) {
    PriModalnom([akcia](QWidget *m) {
        auto *d = qobject_cast<QFileDialog *>(m);
        QVERIFY(d);
        akcia(d);
        if (d->isVisible()) d->reject();
    });
    TKodovanie k = TKodovanie::Win1250;
    return (dialogy ? *dialogy : D).Subor(dialog, kodovanie ? *kodovanie : k);
}

void TestQtDialogy::ulozenie() {
    const QString kVsetky = u"Všetky súbory (*.*)"_s;
    QFile(dir_->Cesta(u"README"_s)).open(QIODevice::WriteOnly);
    QFile existujuci(dir_->Cesta(u"x.txt"_s));
    QVERIFY(existujuci.open(QIODevice::WriteOnly));
    existujuci.write("stary");
    existujuci.close();

    // The first showing: Qt's own dialog, the filters of both encodings and all files, a name
    // without extension gets ".txt".
    QCOMPARE(Subor(TSuborovyDialog::SDUlozitDest,
                   [this](QFileDialog *d) {
                       QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
                       QCOMPARE(d->nameFilters(), (QStringList{u"Textové súbory (*.txt)"_s,
                                                               u"Textové súbory v UTF-8 (*.txt)"_s,
                                                               u"Všetky súbory (*.*)"_s}));
                       QCOMPARE(d->selectedNameFilter(), u"Textové súbory (*.txt)"_s);
                       Potvrd(d, dir_->Cesta(u"poznamky"_s));
                   }),
             dir_->Cesta(u"poznamky.txt"_s));

    // The next showing offers that path again; "*.*" lists names without a dot, and an
    // existing file is taken without a question of the dialog's own.
    QCOMPARE(
        Subor(TSuborovyDialog::SDUlozitDest,
              [&](QFileDialog *d) {
                  QCOMPARE(d->findChild<QLineEdit *>(u"fileNameEdit"_s)->text(), u"poznamky.txt"_s);
                  QCOMPARE(QDir(d->directory()), QDir(dir_->Cesta(u""_s)));
                  auto *typ = d->findChild<QComboBox *>(u"fileTypeCombo"_s);
                  QTest::keyClick(typ, Qt::Key_Down);
                  QTest::keyClick(typ, Qt::Key_Down);
                  QCOMPARE(d->selectedNameFilter(), kVsetky);
                  QCOMPARE(d->findChild<QFileSystemModel *>()->nameFilters(), QStringList{u"*"_s});
                  Potvrd(d, u"x.txt"_s);
              }),
        dir_->Cesta(u"x.txt"_s));

    // Cancelling changes nothing of what the dialog remembers.
    QCOMPARE(Subor(TSuborovyDialog::SDUlozitDest,
                   [](QFileDialog *d) {
                       d->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(u"ine"_s);
                       d->setDirectory(QDir::rootPath());
                       d->reject();
                   }),
             std::nullopt);
    QCOMPARE(Subor(TSuborovyDialog::SDUlozitDest,
                   [&](QFileDialog *d) {
                       QCOMPARE(d->findChild<QLineEdit *>(u"fileNameEdit"_s)->text(), u"x.txt"_s);
                       QCOMPARE(QDir(d->directory()), QDir(dir_->Cesta(u""_s)));
                       QCOMPARE(d->selectedNameFilter(), kVsetky);
                       QCOMPARE(d->findChild<QFileSystemModel *>()->nameFilters(),
                                QStringList{u"*"_s});
                       d->reject();
                   }),
             std::nullopt);

    // The other save dialog has its own memory.
    QCOMPARE(Subor(TSuborovyDialog::SDUlozitSrc,
                   [](QFileDialog *d) {
                       QCOMPARE(d->findChild<QLineEdit *>(u"fileNameEdit"_s)->text(), QString());
                       QCOMPARE(d->selectedNameFilter(), u"Textové súbory (*.txt)"_s);
                       d->reject();
                   }),
             std::nullopt);
    QFile f(dir_->Cesta(u"x.txt"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("stary"));
}

// A save dialog shows the pane's encoding and gives back the one chosen; "all files" keeps
// the pane's. The open dialog has no encodings.
void TestQtDialogy::kodovanieUlozenia() {
    const QString kUtf8 = u"Textové súbory v UTF-8 (*.txt)"_s;
    TKodovanie k = TKodovanie::Utf8;
    QCOMPARE(Subor(
                 TSuborovyDialog::SDUlozitSrc,
                 [&](QFileDialog *d) {
                     QCOMPARE(d->selectedNameFilter(), kUtf8);
                     QTest::keyClick(d->findChild<QComboBox *>(u"fileTypeCombo"_s), Qt::Key_Up);
                     Potvrd(d, dir_->Cesta(u"a"_s));
                 },
                 &k),
             dir_->Cesta(u"a.txt"_s));
    QCOMPARE(k, TKodovanie::Win1250);

    k = TKodovanie::Utf8;
    QCOMPARE(Subor(
                 TSuborovyDialog::SDUlozitSrc,
                 [&](QFileDialog *d) {
                     QCOMPARE(d->selectedNameFilter(), kUtf8);
                     QTest::keyClick(d->findChild<QComboBox *>(u"fileTypeCombo"_s), Qt::Key_Down);
                     Potvrd(d, dir_->Cesta(u"b"_s));
                 },
                 &k),
             dir_->Cesta(u"b.txt"_s));
    QCOMPARE(k, TKodovanie::Utf8);

    QCOMPARE(Subor(TSuborovyDialog::ODOtvorit,
                   [](QFileDialog *d) {
                       QCOMPARE(d->nameFilters(), (QStringList{u"Textové dokumenty (*.txt)"_s,
                                                               u"Všetky súbory (*.*)"_s}));
                       d->reject();
                   }),
             std::nullopt);
}

// The open dialog takes a name that does not exist; opening it reports the failure.
void TestQtDialogy::otvorenieBezKontrolyExistencie() {
    QCOMPARE(Subor(TSuborovyDialog::ODOtvorit,
                   [this](QFileDialog *d) {
                       QCOMPARE(d->acceptMode(), QFileDialog::AcceptOpen);
                       Potvrd(d, dir_->Cesta(u"chyba"_s));
                   }),
             dir_->Cesta(u"chyba.txt"_s));
}

// A name typed key by key brings up the list of matching files. The dialog may close while
// the list shows (Enter on the name does so on the desktop); the list must go with it
// instead of staying over the window and taking its keys.
void TestQtDialogy::zoznamDoplnaniaSaZavrie() {
    QFile(dir_->Cesta(u"list.txt"_s)).open(QIODevice::WriteOnly);
    bool zoznam = false;
    Subor(TSuborovyDialog::ODOtvorit, [&](QFileDialog *d) {
        auto *pole = d->findChild<QLineEdit *>(u"fileNameEdit"_s);
        // The name is typed in its own folder: a whole path typed key by key would meet the
        // completion of whatever else the system's temporary folder holds ("/tmp/lex.txt").
        // The list comes from what the dialog has read of the folder, in a thread of its
        // own: the name is typed once the folder is read.
        const QString priecinok = QDir(dir_->Cesta(u""_s)).absolutePath();
        d->setDirectory(priecinok);
        auto *model = d->findChild<QFileSystemModel *>();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(model->index(priecinok)) > 0, 30000);
        pole->clear();
        QTest::keyClicks(pole, u"lis"_s);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), 30000);
        zoznam = true;
        static_cast<QDialog *>(d)->accept();
    });
    QVERIFY(zoznam);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

int TestQtDialogySpusti(int argc, char **argv) {
    TestQtDialogy t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_qt_dialogy.moc"
