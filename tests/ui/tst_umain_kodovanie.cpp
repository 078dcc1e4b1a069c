/*
 * Drives a real main window through its actions to check how text encodings survive opening,
 * converting, pasting, dropping and saving. init() gives each test run a temporary folder, a set
 * of scripted dialogs and a window built on them. A test queues paths, encodings and answers in D,
 * triggers an action, then compares the saved bytes, the caption and what D recorded. cleanup()
 * destroys the window before it checks that the queues are empty, so a scripted reply that was not
 * used fails the test.
 */
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "pomocky.h"
#include "ui/UMain.h"
#include "ui/textovy_panel.h"

using namespace Qt::StringLiterals;

namespace {

const QString kData = QStringLiteral(LEXADRA_TEST_DATA);

const QString kMimoWin1250 = QStringLiteral(
    "Text obsahuje znaky, ktoré sa v kódovaní Windows-1250 nedajú uložiť a zmenili by sa na "
    "„?“. Želáte si ho uložiť v UTF-8?");

// A file that cannot be opened yields the text "<missing>" instead of an empty array, so a
// comparison can tell an absent file from an empty one.
QByteArray Bajty(const QString &cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed QVERIFY returns only from this helper; the calling test records the failure but runs
// on.
void Zapis(const QString &cesta, const QByteArray &bajty) {
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bajty);
}

}  // namespace

// UTF-8 files in the window: recognised on open, kept through conversion and save, files
// named at start or dropped on the window.
class TestUMainKodovanie : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void utf8Prechadza_data();
    void utf8Prechadza();
    void rozlozenePismena_data();
    void rozlozenePismena();
    void filterDialogu();
    void znakyMimoWin1250_data();
    void znakyMimoWin1250();
    void prilepenie();
    void otvorenieZPrikazovehoRiadka();
    void pustenySubor();

private:
    // Finds the action by its object name. A wrong name makes findChild() return null and the call
    // crash, so renaming an action in the window means changing the strings here.
    void Spusti(const char *akcia) {
        W->findChild<QAction *>(QString::fromLatin1(akcia))->trigger();
    }
    QString Cesta(const QString &meno) const { return dir_->Cesta(meno); }
    // The path has to be queued before the action runs, because the open dialog takes its reply
    // from D while trigger() is still executing.
    void Otvor(const QString &cesta) {
        D->subory.push_back(cesta);
        Spusti("Otvorit");
    }

    // W holds on to the dialogs passed to its constructor, so D has to outlive it. Members are
    // destroyed in reverse order of declaration, which keeps to that even when cleanup() stops
    // early at a failed check.
    std::unique_ptr<TDocasnyPriecinok> dir_;
    std::unique_ptr<TSkriptovaneDialogy> D;
    std::unique_ptr<TFLexadra> W;
    // Both panes belong to the window; the pointers dangle once W is reset and are set again by
    // the next init().
    TTextovyPanel *Src = nullptr;
    TTextovyPanel *Dest = nullptr;
};

void TestUMainKodovanie::init() {
    dir_ = std::make_unique<TDocasnyPriecinok>();
    D = std::make_unique<TSkriptovaneDialogy>();
    W = std::make_unique<TFLexadra>(*D);
    Src = W->findChild<TTextovyPanel *>(u"MSrcFile"_s);
    Dest = W->findChild<TTextovyPanel *>(u"MDestFile"_s);
    // With 0 a conversion replaces the result instead of appending to it. rozlozenePismena()
    // converts twice and expects only the second result in the pane.
    W->Volby.VystupKonvertovanehoTextu = 0;
}

void TestUMainKodovanie::cleanup() {
    // A modified result would make the closing window ask whether to save it, and no answer is
    // scripted for that.
    Dest->NastavZmeneny(false);
    W.reset();
    QCOMPARE(D->navyse, 0);
    QVERIFY(D->odpovede.empty());
    QVERIFY(D->subory.empty());
    QVERIFY(D->zvolene.empty());
    QCOMPARE(D->chyby, QStringList());
    D.reset();
    dir_.reset();
}

void TestUMainKodovanie::utf8Prechadza_data() {
    QTest::addColumn<QString>("subor");
    QTest::addColumn<int>("pocet");
    // The number is the count of lines the pane must show after opening. In the last row the lone
    // LF does not split a line, so the count there is 2.
    QTest::newRow("byte-order mark") << u"utf8_bom.txt"_s << 2;
    QTest::newRow("LF line ends") << u"utf8_lf.txt"_s << 3;
    QTest::newRow("CR LF, a lone LF") << u"utf8_crlf.txt"_s << 2;
}

// Open, "&Konvertovať" in keep mode, save the result: every byte as it was.
void TestUMainKodovanie::utf8Prechadza() {
    QFETCH(QString, subor);
    QFETCH(int, pocet);
    Otvor(kData + u"/"_s + subor);
    QCOMPARE(Src->PocetRiadkov(), pocet);
    QCOMPARE(W->windowTitle(), subor + u" (UTF-8) - Lexadra"_s);
    Spusti("Konvertovat");
    const QString ciel = Cesta(u"vysledok.txt"_s);
    D->subory = {ciel};
    Spusti("UlozitKonvertovanyText");
    QCOMPARE(D->ponuknute, std::vector{TKodovanie::Utf8});
    QCOMPARE(Bajty(ciel), Bajty(kData + u"/"_s + subor));
    QCOMPARE(W->windowTitle(), u"vysledok.txt (UTF-8) - Lexadra"_s);
    QVERIFY(D->otazky.empty());
}

void TestUMainKodovanie::rozlozenePismena_data() {
    QTest::addColumn<int>("diakritika");
    QTest::addColumn<QString>("vysledok");
    QTest::newRow("strip") << 1 << u"caj a Cierny"_s;
    QTest::newRow("marks") << 2 << u"c~aj a C~ierny"_s;
}

// "c" + combining caron counts as "č", read from a file and pasted alike.
void TestUMainKodovanie::rozlozenePismena() {
    QFETCH(int, diakritika);
    QFETCH(QString, vysledok);
    W->Volby.Diakritika = static_cast<std::uint8_t>(diakritika);
    Otvor(kData + u"/utf8_rozlozeny.txt"_s);
    QCOMPARE(Zoznam(Src->Riadky()), QStringList{u"čaj a Čierny"_s});
    Spusti("Konvertovat");
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{vysledok});

    // The result keeps the file's LF line ends.
    D->subory = {Cesta(u"v.txt"_s)};
    Spusti("UlozitKonvertovanyText");
    QCOMPARE(Bajty(Cesta(u"v.txt"_s)), vysledok.toUtf8() + "\n");

    // The pane is emptied first so that the pasted text is all there is to convert.
    Src->NahradRiadky({});
    QApplication::clipboard()->setText(u"c\u030Caj a C\u030Cierny"_s);
    Src->paste();
    Spusti("Konvertovat");
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{vysledok});
}

// The save dialogs offer the pane's encoding; the one chosen is written and stays the pane's.
void TestUMainKodovanie::filterDialogu() {
    Otvor(kData + u"/utf8_crlf.txt"_s);
    const QString ciel = Cesta(u"z.txt"_s);
    D->subory = {ciel};
    D->zvolene = {TKodovanie::Win1250};
    Spusti("UlozitZdrojovyText");
    // Each accented letter is now a single byte, for example "č" is E8. The LF between the two
    // words on the second line stays bare, while the ends of the pane's lines are written as CR
    // LF.
    QCOMPARE(Bajty(ciel), QByteArray("v\xE4\xE8\x9A\xED\r\nk\xF4\xF2\nk\xF4\xF2\r\n"));
    QCOMPARE(W->windowTitle(), u"z.txt - Lexadra"_s);

    // Windows-1250 from now on: the dialog offers it, typing keeps to it.
    D->subory = {Cesta(u"z2.txt"_s)};
    Spusti("UlozitZdrojovyText");
    // The list gathers the offers of both saves: UTF-8 as the file was opened, then Windows-1250
    // because the first save switched the pane.
    QCOMPARE(D->ponuknute, (std::vector{TKodovanie::Utf8, TKodovanie::Win1250}));

    // A Windows-1250 text chosen as UTF-8: no mark, CR LF.
    Otvor(kData + u"/crlf_bez_konca.txt"_s);
    QCOMPARE(W->windowTitle(), u"crlf_bez_konca.txt - Lexadra"_s);
    D->subory = {ciel};
    D->zvolene = {TKodovanie::Utf8};
    // The target exists since the first save, so the overwrite question comes and needs an answer.
    D->odpovede = {TOdpoved::Ano};
    Src->NahradRiadky(Riadky({u"A"_s, u"č"_s}));
    Spusti("UlozitZdrojovyText");
    QCOMPARE(Bajty(ciel), QByteArray("A\r\n\xC4\x8D\r\n"));
    QCOMPARE(W->windowTitle(), u"z.txt (UTF-8) - Lexadra"_s);
    QVERIFY(!Src->Zmeneny());
}

void TestUMainKodovanie::znakyMimoWin1250_data() {
    QTest::addColumn<TOdpoved>("odpoved");
    QTest::addColumn<QByteArray>("ulozene");
    QTest::addColumn<QString>("titulok");
    QTest::newRow("Yes: UTF-8") << TOdpoved::Ano
                                << QByteArray("\xC4\x97 a \xC4\x8D \xF0\x9F\x98\x80\n")
                                << u"ciel.txt (UTF-8) - Lexadra"_s;
    // "ė" and the emoji become one "?" each, although the emoji takes two UTF-16 units in a
    // QString, while "č" fits and becomes E8.
    QTest::newRow("No: question marks")
        << TOdpoved::Nie << QByteArray("? a \xE8 ?\n") << u"ciel.txt - Lexadra"_s;
    QTest::newRow("Cancel: nothing")
        << TOdpoved::Zrusit << QByteArray("stary") << u"znaky.txt (UTF-8) - Lexadra"_s;
}

// Saving as Windows-1250 what it cannot hold asks first; "&No" writes one "?" for each such
// character, an emoji included.
void TestUMainKodovanie::znakyMimoWin1250() {
    QFETCH(TOdpoved, odpoved);
    QFETCH(QByteArray, ulozene);
    QFETCH(QString, titulok);
    const QString subor = Cesta(u"znaky.txt"_s);
    Zapis(subor, "\xC4\x97 a \xC4\x8D \xF0\x9F\x98\x80\n");
    Otvor(subor);
    const QString ciel = Cesta(u"ciel.txt"_s);
    // An existing target brings up the overwrite question first, which is why the encoding
    // question is found at index 1.
    Zapis(ciel, "stary");
    D->subory = {ciel};
    D->zvolene = {TKodovanie::Win1250};
    D->odpovede = {TOdpoved::Ano, odpoved};
    const bool ulozil = W->UlozitSrcAko();
    QCOMPARE(ulozil, odpoved != TOdpoved::Zrusit);
    QCOMPARE(D->otazky.size(), 2u);
    QCOMPARE(D->otazky[1].text, kMimoWin1250);
    QVERIFY(D->otazky[1].soZrusenim);
    QCOMPARE(Bajty(ciel), ulozene);
    QCOMPARE(W->windowTitle(), titulok);
    // The question marks go only into the file; the pane keeps the original characters whichever
    // answer was given.
    QCOMPARE(Zoznam(Src->Riadky()), QStringList{u"ė a č 😀"_s});
    // The listing includes hidden files, so a temporary file left behind by any of the three
    // answers would show up here.
    QCOMPARE(QDir(Cesta(u""_s)).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u"ciel.txt"_s, u"znaky.txt"_s}));
}

// A UTF-8 pane takes what Windows-1250 cannot hold; a Windows-1250 pane maps it as before.
void TestUMainKodovanie::prilepenie() {
    QApplication::clipboard()->setText(u"ė😀"_s);
    Src->paste();
    // Before any file is opened the pane works in Windows-1250. Pasting turns "ė" into its base
    // letter "e", whereas saving writes "?" for the same letter.
    QCOMPARE(Zoznam(Src->Riadky()), QStringList{u"e?"_s});
    Otvor(kData + u"/utf8_lf.txt"_s);
    // Selecting everything lets the paste replace the file's text; the clipboard still holds the
    // same two characters.
    Src->selectAll();
    Src->paste();
    QCOMPARE(Zoznam(Src->Riadky()), QStringList{u"ė😀"_s});
}

// `lexadra FILE` opens through the same path as "&Otvoriť".
void TestUMainKodovanie::otvorenieZPrikazovehoRiadka() {
    QVERIFY(!W->Otvor(Cesta(u"chyba.txt"_s)));
    QCOMPARE(D->chyby, QStringList{u"File not found."_s});
    QCOMPARE(W->windowTitle(), u"Lexadra"_s);
    // The expected error is removed, since cleanup() accepts no entry in this list.
    D->chyby.clear();
    QVERIFY(W->Otvor(kData + u"/utf8_bom.txt"_s));
    QCOMPARE(Zoznam(Src->Riadky()), (QStringList{u"Kde je čaj?"_s, u"Žiadny."_s}));
    QCOMPARE(W->windowTitle(), u"utf8_bom.txt (UTF-8) - Lexadra"_s);
    QVERIFY(D->dialogy.empty());
}

// A file dropped on a pane goes past it to the window, which opens it; dropped text still goes
// into the pane.
void TestUMainKodovanie::pustenySubor() {
    W->show();
    QVERIFY(QTest::qWaitForWindowExposed(W.get()));
    // Plays a drag as the window system would: the drop is sent only if the enter event was
    // accepted, and false means that either step was refused.
    const auto pusti = [this](QWidget *kam, const QMimeData &data) {
        const QPoint bod = kam->rect().center();
        QDragEnterEvent vstup(bod, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(kam, &vstup);
        if (!vstup.isAccepted()) return false;
        QDropEvent pustenie(bod, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(kam, &pustenie);
        return pustenie.isAccepted();
    };
    QMimeData subor;
    subor.setUrls({QUrl::fromLocalFile(kData + u"/utf8_lf.txt"_s)});
    // The address is offered as plain text too, so a pane that accepted any text would insert it
    // instead of leaving the file to the window.
    subor.setText(subor.urls().constFirst().toString());
    QVERIFY(pusti(Src->viewport(), subor));
    // Waits for the caption, so the test also holds if the file is opened only after the drop
    // event has returned.
    QTRY_COMPARE(W->windowTitle(), u"utf8_lf.txt (UTF-8) - Lexadra"_s);
    QCOMPARE(Src->PocetRiadkov(), 3);

    Src->NahradRiadky({});
    QMimeData text;
    text.setText(u"ahoj"_s);
    QVERIFY(pusti(Src->viewport(), text));
    QCOMPARE(Zoznam(Src->Riadky()), QStringList{u"ahoj"_s});
}

// Starts the class from a shared main program. QTest::qExec() returns a value other than 0 if a
// test failed, and the widgets need a QApplication that exists before this call.
int TestUMainKodovanieSpusti(int argc, char **argv) {
    TestUMainKodovanie t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_umain_kodovanie.moc"
