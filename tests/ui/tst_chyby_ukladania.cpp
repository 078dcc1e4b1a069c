// Saves that fail, driven through the window with the real file dialog and message boxes: the
// error box names the cause, the old file keeps its bytes, no temporary file stays behind and
// the window goes on working.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTest>

#include "platform/win1250.h"
#include "pomocky.h"
#include "ui/UMain.h"
#include "ui/qt_dialogy.h"
#include "ui/textovy_panel.h"

using namespace Qt::StringLiterals;

namespace {

const QByteArray kStary = "stary obsah\r\n";

QByteArray Bajty(const QString &cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool Zapis(const QString &cesta, const QByteArray &bajty) {
    QFile f(cesta);
    return f.open(QIODevice::WriteOnly) && f.write(bajty) == bajty.size();
}

// Everything in a folder, hidden names included.
QStringList Obsah(const QString &priecinok) {
    return QDir(priecinok).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Some 300 KB of text: more than the small file system and the file-size limit below hold,
// so that those saves fail halfway through the temporary file.
TRiadky Text() {
    TRiadky r;
    for (int i = 0; i < 5000; ++i)
        r.push_back(u"Ďaleko za horami žil kôň, čo rád skákal cez ľadové potoky. " +
                    QString::number(i).toStdU16String());
    return r;
}

// The user of these tests: whenever a modal window comes up, types the next name into a file
// dialog and confirms it with Enter, or presses Enter in a message box ("&Yes" to a question,
// OK to an error); a progress box is left to itself. Each window is logged: "dialog <name>",
// or "<title>: <text>".
class TPouzivatel : public QObject {
public:
    TPouzivatel() {
        connect(&casovac_, &QTimer::timeout, this, &TPouzivatel::Pozri);
        casovac_.start(10);
    }

    QStringList mena;
    QStringList okna;

private:
    void Pozri() {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        // Waiting for a window to go processes events, this timer's too: the window being
        // answered is left alone, a box that it opens is answered.
        if (m == pozera_) return;
        const QScopedValueRollback<QPointer<QWidget>> pozera(pozera_, m);
        // A save that takes longer than a second, as on a busy machine, shows its progress:
        // that box asks nothing and goes by itself.
        if (qobject_cast<QProgressDialog *>(m)) return;
        if (auto *d = qobject_cast<QFileDialog *>(m)) {
            if (mena.isEmpty()) {
                okna << u"dialog, no name left"_s;
                d->reject();
                return;
            }
            const QString meno = mena.takeFirst();
            okna << u"dialog "_s + meno;
            auto *pole = d->findChild<QLineEdit *>(u"fileNameEdit"_s);
            // The dialog reads its folder in a thread of its own and then selects the name
            // it was opened with, over what was typed: the user sees it and types again.
            QPointer<QFileDialog> dialog = d;
            for (int pokus = 0; pokus < 3 && dialog && dialog->isVisible(); ++pokus) {
                pole->setText(meno);
                if (QWidget *zoznam = QApplication::activePopupWidget()) zoznam->close();
                QTest::keyClick(pole, Qt::Key_Return);
                QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 1000);
            }
        } else if (auto *b = qobject_cast<QMessageBox *>(m)) {
            okna << b->windowTitle() + u": "_s + b->text();
            QTest::keyClick(b, Qt::Key_Return);
        } else {
            okna << QString::fromLatin1(m->metaObject()->className());
        }
        // Never leaves an exec() waiting.
        if (auto *d = qobject_cast<QDialog *>(m); d && d->isVisible()) {
            okna << u"still open"_s;
            d->reject();
        }
    }

    QTimer casovac_;
    QPointer<QWidget> pozera_;
};

QString Prepisat(const QString &cesta) {
    return u"Confirm: Súbor "_s + cesta + u" už existuje. Želáte si ho prepísať?"_s;
}

}  // namespace

class TestChybyUkladania : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chybaUlozenia_data();
    void chybaUlozenia();

private:
    void Spusti(const char *akcia) {
        W->findChild<QAction *>(QString::fromLatin1(akcia))->trigger();
    }
    QString Cesta(const QString &meno) const { return dir_->Cesta(meno); }
    // Makes the folder read-only for this process: by its permissions, or, for the superuser
    // whom they do not stop, by mounting it read-only over itself. False when neither works.
    bool LenNaCitanie(const QString &priecinok);
    // A file system of 64 KB at `priecinok`; false when this process may not mount one.
    bool MalySystemSuborov(const QString &priecinok);

    static inline bool mountovanie_ = false;
    std::unique_ptr<TDocasnyPriecinok> dir_;
    std::unique_ptr<TQtDialogy> D;
    std::unique_ptr<TFLexadra> W;
    std::unique_ptr<TPouzivatel> P;
    QStringList pripojene_;
    QStringList bezZapisu_;
};

void TestChybyUkladania::initTestCase() {
    // Mounts are made in a mount namespace of this process's own, so that none outlives it.
    mountovanie_ = ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void TestChybyUkladania::init() {
    dir_ = std::make_unique<TDocasnyPriecinok>();
    D = std::make_unique<TQtDialogy>();
    W = std::make_unique<TFLexadra>(*D);
    D->NastavVlastnika(W.get());
    W->Volby.VystupKonvertovanehoTextu = 0;
    W->show();
    QVERIFY(QTest::qWaitForWindowExposed(W.get()));
    W->findChild<TTextovyPanel *>(u"MSrcFile"_s)->NahradRiadky(Text());
    Spusti("Konvertovat");
    P = std::make_unique<TPouzivatel>();
}

void TestChybyUkladania::cleanup() {
    P.reset();
    W->findChild<TTextovyPanel *>(u"MDestFile"_s)->NastavZmeneny(false);
    W.reset();
    D.reset();
    for (const QString &p : std::as_const(pripojene_))
        ::umount2(QFile::encodeName(p).constData(), MNT_DETACH);
    pripojene_.clear();
    for (const QString &p : std::as_const(bezZapisu_))
        QFile::setPermissions(
            p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bezZapisu_.clear();
    dir_.reset();
}

bool TestChybyUkladania::LenNaCitanie(const QString &priecinok) {
    const QFileDevice::Permissions rx = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(priecinok, rx);
    bezZapisu_ << priecinok;
    const QString skuska = priecinok + u"/skuska"_s;
    if (!Zapis(skuska, "x")) return true;
    QFile::remove(skuska);
    if (!mountovanie_) return false;
    const QByteArray p = QFile::encodeName(priecinok);
    if (::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0) return false;
    pripojene_ << priecinok;
    return ::mount(nullptr, p.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool TestChybyUkladania::MalySystemSuborov(const QString &priecinok) {
    if (!mountovanie_) return false;
    const QByteArray p = QFile::encodeName(priecinok);
    if (::mount("lexadra-test", p.constData(), "tmpfs", 0, "size=64k") != 0) return false;
    pripojene_ << priecinok;
    return true;
}

void TestChybyUkladania::chybaUlozenia_data() {
    QTest::addColumn<QString>("pripad");
    QTest::addColumn<QString>("meno");  // typed into the save dialog
    QTest::addColumn<QString>("sprava");
    QTest::newRow("read-only folder, new file")
        << u"ro"_s << u"ro/novy.txt"_s << u"File access denied."_s;
    QTest::newRow("read-only folder, old file")
        << u"ro"_s << u"ro/stary.txt"_s << u"File access denied."_s;
    QTest::newRow("missing folder") << u""_s << u"chyba/novy.txt"_s << u"Invalid filename."_s;
    QTest::newRow("a folder under the saved name")
        << u"priecinok"_s << u"x.txt"_s << u"File access denied."_s;
    QTest::newRow("full file system") << u"plny"_s << u"plny/stary.txt"_s << u"I/O error 28."_s;
    QTest::newRow("file-size limit") << u"limit"_s << u"stary.txt"_s << u"I/O error 27."_s;
}

void TestChybyUkladania::chybaUlozenia() {
    QFETCH(QString, pripad);
    QFETCH(QString, meno);
    QFETCH(QString, sprava);
    auto *dest = W->findChild<TTextovyPanel *>(u"MDestFile"_s);
    const QString ciel = Cesta(meno);
    const QString priecinok = QFileInfo(ciel).absolutePath();
    if (pripad == u"ro"_s || pripad == u"plny"_s) QVERIFY(QDir().mkdir(priecinok));
    if (pripad == u"plny"_s && !MalySystemSuborov(priecinok))
        QSKIP("no small file system can be mounted here");
    if (pripad == u"ro"_s || meno.contains(u"stary"_s))
        QVERIFY(Zapis(priecinok + u"/stary.txt"_s, kStary));
    if (pripad == u"ro"_s && !LenNaCitanie(priecinok))
        QSKIP(
            "running as the superuser, whom folder permissions do not stop, and no "
            "read-only mount can be made here");

    QStringList okna;  // the windows the failing save should show
    if (pripad == u"priecinok"_s) {
        // Saved once under the name, which then becomes a folder: the plain save fails.
        P->mena = {ciel};
        Spusti("UlozitKonvertovanyText");
        QCOMPARE(P->okna, QStringList{u"dialog "_s + ciel});
        P->okna.clear();
        QVERIFY(QFile::remove(ciel));
        QVERIFY(QDir().mkdir(ciel));
        Spusti("Konvertovat");
    } else {
        P->mena = {ciel};
        okna << u"dialog "_s + ciel;
        if (QFile::exists(ciel)) okna << Prepisat(ciel);
    }
    okna << u"Lexadra: "_s + sprava;
    const QString titulok = W->windowTitle();
    // Both folders as they were: no temporary file, no folder made.
    const QStringList predtym = Obsah(priecinok) + Obsah(Cesta(u""_s));
    QVERIFY(dest->Zmeneny());

    {
        // The limit holds for this one save only; the log and everything else write freely.
        // SIGXFSZ keeps its default action, which would end the test: the writer holds it.
        rlimit povodny{};
        ::getrlimit(RLIMIT_FSIZE, &povodny);
        const auto predosly = std::signal(SIGXFSZ, SIG_DFL);
        const auto obnov = qScopeGuard([&] {
            ::setrlimit(RLIMIT_FSIZE, &povodny);
            std::signal(SIGXFSZ, predosly);
        });
        if (pripad == u"limit"_s) {
            rlimit maly = povodny;
            maly.rlim_cur = 64 << 10;
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &maly) == 0);
        }
        Spusti(pripad == u"priecinok"_s ? "Uloikonvertovantext1" : "UlozitKonvertovanyText");
    }
    QCOMPARE(P->okna, okna);
    QCOMPARE(Obsah(priecinok) + Obsah(Cesta(u""_s)), predtym);
    if (meno.contains(u"stary"_s)) QCOMPARE(Bajty(ciel), kStary);
    QVERIFY(dest->Zmeneny());
    QCOMPARE(W->windowTitle(), titulok);

    // The window goes on: the same text saves elsewhere.
    P->okna.clear();
    P->mena = {Cesta(u"dobry.txt"_s)};
    Spusti("UlozitKonvertovanyText");
    QCOMPARE(P->okna, QStringList{u"dialog "_s + Cesta(u"dobry.txt"_s)});
    std::string ocakavane;
    for (const std::u16string &r : Text()) ocakavane += KodujWin1250(r) + "\r\n";
    QVERIFY(Bajty(Cesta(u"dobry.txt"_s)) == QByteArray::fromStdString(ocakavane));
    QVERIFY(!dest->Zmeneny());
    QCOMPARE(W->windowTitle(), u"dobry.txt - Lexadra"_s);
}

int TestChybyUkladaniaSpusti(int argc, char **argv) {
    TestChybyUkladania t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_chyby_ukladania.moc"
