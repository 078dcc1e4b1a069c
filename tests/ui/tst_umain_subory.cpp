/*
 * Checks how the main window opens text files, saves its two panes and asks before it overwrites a
 * file or closes. Each test row gets its own temporary folder, a set of scripted dialogs and a
 * window built on them. A test first queues file names and answers, then triggers a menu action by
 * its object name, and then compares the bytes on disk, the caption, the state of the pane and the
 * record of dialogs and questions. The cleanup after each row demands empty queues, so a dialog
 * that was expected but did not come fails the test too.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "pomocky.h"
#include "ui/UMain.h"
#include "ui/textovy_panel.h"
#include "ui/titulok.h"

using namespace Qt::StringLiterals;

namespace {

// The folder of the sample texts. The macro must expand to a string literal, since QStringLiteral
// takes nothing else, and the tests add the slash before a file name themselves.
const QString kData = QStringLiteral(LEXADRA_TEST_DATA);

// Gives "<missing>" for a file that cannot be opened, so that an absent or unreadable file never
// compares equal to an empty one.
QByteArray Bajty(const QString &cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces what the file held, as WriteOnly truncates it, and the destructor closes it before the
// test goes on. A failed QVERIFY marks the test as failed but returns only from this function, not
// from the test that called it.
void Zapis(const QString &cesta, const QByteArray &bajty) {
    QFile f(cesta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bajty);
}

// The overwrite question word for word, with the full path and not just the name; otazkaPrepisania
// compares the whole text.
QString Prepisat(const QString &cesta) {
    return u"Súbor "_s + cesta + u" už existuje. Želáte si ho prepísať?"_s;
}

// The question asked when the window closes over an unsaved result.
const QString kNeulozeny = QStringLiteral("Konvertovaný text nie je uložený. Želáte si ho uložiť?");

}  // namespace

// QTest runs the private slots in the order of their declaration. A slot whose name ends in _data
// supplies the rows for the slot of the same name without that ending, so the two must be renamed
// together.
class TestUMainSubory : public QObject {
    Q_OBJECT

private slots:
    // QTest finds init and cleanup by their names and runs them around each data row, not once per
    // test function, so no row sees the window or the files of another.
    void init();
    void cleanup();

    void titulok_data();
    void titulok();
    void otvorenieAUlozenie_data();
    void otvorenieAUlozenie();
    void menaUlozenia();
    void otazkaPrepisania_data();
    void otazkaPrepisania();
    void nieNechavaPanelBezMena();
    void zatvorenie_data();
    void zatvorenie();
    void chybaOtvorenia_data();
    void chybaOtvorenia();
    void poznamkyOtvorenia_data();
    void poznamkyOtvorenia();
    void suborLenNaCitanie();
    void chybaPriUkladaniZatvorenia();
    void zapisZlyhaVPolovici();

private:
    // The handlers run before trigger() returns, so everything the action will ask for has to be
    // queued before this call and its effects can be checked right after it. An unknown name gives
    // a null pointer and a crash, and a disabled action does nothing.
    void Spusti(const char *akcia) {
        W->findChild<QAction *>(QString::fromLatin1(akcia))->trigger();
    }
    // A result pane holding `riadky` as a conversion leaves it: enabled and modified.
    void Vysledok(const QStringList &riadky) {
        // No conversion has run in these tests, so the pane is enabled by hand.
        Dest->setEnabled(true);
        Dest->NahradRiadky(Riadky(riadky));
    }
    QString Cesta(const QString &meno) const { return dir_->Cesta(meno); }
    // The files in the temporary folder, hidden ones included: no temporary file may stay.
    QStringList Subory() const {
        // Folders are not listed, so the nastavenie folder made by init does not appear in the
        // expected lists. An empty name passed to Cesta stands for the temporary folder itself.
        return QDir(Cesta(u""_s)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The window keeps using the scripted dialogs it was built with. Members are destroyed in
    // reverse order, so in this order the window goes first, then the dialogs, then the folder,
    // just as in cleanup.
    std::unique_ptr<TDocasnyPriecinok> dir_;
    std::unique_ptr<TSkriptovaneDialogy> D;
    std::unique_ptr<TFLexadra> W;
    // Both panes belong to the window and are found again in each init; the pointers dangle once
    // cleanup has destroyed it.
    TTextovyPanel *Src = nullptr;
    TTextovyPanel *Dest = nullptr;
};

void TestUMainSubory::init() {
    // The folder comes first, because the relative path below and the config.cfg checked in
    // cleanup are expected inside it. The dialogs must exist before the window that takes them by
    // reference.
    dir_ = std::make_unique<TDocasnyPriecinok>();
    D = std::make_unique<TSkriptovaneDialogy>();
    W = std::make_unique<TFLexadra>(*D);
    Src = W->findChild<TTextovyPanel *>(u"MSrcFile"_s);
    Dest = W->findChild<TTextovyPanel *>(u"MDestFile"_s);
    // The settings file would show up among the saved files.
    QVERIFY(QDir().mkdir(u"nastavenie"_s));
}

void TestUMainSubory::cleanup() {
    // An earlier config.cfg is removed, so that the file found below can only have been written
    // while the window was being destroyed.
    QFile(Cesta(u"config.cfg"_s)).remove();
    // The window goes unasked, and writes config.cfg where it was started.
    Dest->NastavZmeneny(false);
    W.reset();
    QVERIFY(QFile::exists(Cesta(u"config.cfg"_s)));
    // Nothing prepared may be left over. A test that queues two answers thereby also checks that
    // two questions were asked, without counting them itself.
    QCOMPARE(D->navyse, 0);
    QVERIFY(D->odpovede.empty());
    QVERIFY(D->subory.empty());
    D.reset();
    dir_.reset();
}

// The caption keeps what follows the last separator, and a backslash, a slash and a drive colon
// all count as one. On Unix QFileInfo would take a path with backslashes as a single name, so it
// could not do this alone.
void TestUMainSubory::titulok_data() {
    QTest::addColumn<QString>("cesta");
    QTest::addColumn<QString>("titulok");
    QTest::newRow("Windows path") << u"C:\\Texty\\list.txt"_s << u"list.txt - Lexadra"_s;
    QTest::newRow("Unix path") << u"/home/a/list.txt"_s << u"list.txt - Lexadra"_s;
    QTest::newRow("drive only") << u"D:list.txt"_s << u"list.txt - Lexadra"_s;
    QTest::newRow("bare name") << u"list.txt"_s << u"list.txt - Lexadra"_s;
}

void TestUMainSubory::titulok() {
    QFETCH(QString, cesta);
    QFETCH(QString, titulok);
    QCOMPARE(TitulokOkna(cesta), titulok);
}

void TestUMainSubory::otvorenieAUlozenie_data() {
    QTest::addColumn<QString>("subor");
    // The number of lines expected in the pane and in SrcList. It is given for each row, also
    // where the lines themselves are not.
    QTest::addColumn<int>("pocet");
    QTest::addColumn<QStringList>("riadky");  // left out for the long text
    QTest::addColumn<QByteArray>("ulozene");
    QTest::addColumn<bool>("utf8");
    // The expected bytes are those of the sample itself, so opening and saving must change
    // nothing.
    QTest::newRow("CR LF kept") << u"slovensky.txt"_s << 5 << QStringList{}
                                << Bajty(kData + u"/slovensky.txt"_s) << false;
    // The last line gets its CR LF on saving although the sample has none there, so this text does
    // not come back byte for byte.
    QTest::newRow("no final line end") << u"crlf_bez_konca.txt"_s << 2 << QStringList{"A", "B"}
                                       << QByteArray("A\r\nB\r\n") << false;
    // Three lines, the last one empty, are saved with CR LF after each, which is why the output
    // ends in two line ends.
    QTest::newRow("lone CR") << u"cr.txt"_s << 3 << QStringList{"A", "B", ""}
                             << QByteArray("A\r\nB\r\n\r\n") << false;
    // ASCII without any CR comes from Linux: UTF-8 with LF line ends.
    QTest::newRow("LF line ends") << u"lf.txt"_s << 2 << QStringList{"A", "B"}
                                  << QByteArray("A\nB\n") << true;
    // Not valid UTF-8, so the text is taken as Windows-1250, and its line ends must still come
    // back as they were.
    QTest::newRow("Windows-1250, LF line ends")
        << u"win1250_lf.txt"_s << 2 << QStringList{u"Žltý kôň"_s, u"úpel"_s}
        << Bajty(kData + u"/win1250_lf.txt"_s) << false;
    // The bytes EF BB BF are a UTF-8 mark, but the Windows-1250 letters after it are not valid
    // UTF-8, so the whole file is read as Windows-1250. The mark then shows as three characters,
    // and the UTF-8 bytes C4 8D as two instead of one letter. Saving must give the same bytes
    // back.
    QTest::newRow("mark before no UTF-8")
        << u"bom_win1250.txt"_s << 2 << QStringList{u"ď»żŽltý kôň"_s, u"ÄŤaj"_s}
        << Bajty(kData + u"/bom_win1250.txt"_s) << false;
    // In a text with CR LF or CR a lone LF does not end a line. The two LFs after "stvrty" stay
    // inside the fourth line, which makes five lines in all, and they are written back before that
    // line's own CR LF.
    QTest::newRow("mixed") << u"zmiesane.txt"_s << 5
                           << QStringList{"prvy", "", "treti", "stvrty\n\n", "piaty"}
                           << QByteArray("prvy\r\n\r\ntreti\r\nstvrty\n\n\r\npiaty\r\n") << false;
    // The Ctrl+Z ends the text and is not written back.
    QTest::newRow("Ctrl+Z after a line")
        << u"ctrlz_za_riadkom.txt"_s << 1 << QStringList{"A"} << QByteArray("A\r\n") << false;
    // Plain ASCII without CR is UTF-8, where a Ctrl+Z is an ordinary character.
    QTest::newRow("Ctrl+Z in a line") << u"ctrlz_v_riadku.txt"_s << 1 << QStringList{"A\u001AB"}
                                      << QByteArray(
                                             "A\x1A"
                                             "B\n")
                                      << true;
    // Nothing stands before the Ctrl+Z, so there are no lines at all and the saved file is empty;
    // one empty line would be saved as a line end.
    QTest::newRow("Ctrl+Z first") << u"ctrlz_na_zaciatku.txt"_s << 0 << QStringList{}
                                  << QByteArray() << false;
    QTest::newRow("empty") << u"prazdny.txt"_s << 0 << QStringList{} << QByteArray() << false;
}

// A file read into the source pane (which wraps) and saved again.
void TestUMainSubory::otvorenieAUlozenie() {
    QFETCH(QString, subor);
    QFETCH(int, pocet);
    QFETCH(QStringList, riadky);
    QFETCH(QByteArray, ulozene);
    QFETCH(bool, utf8);
    const QString kodovanie = utf8 ? u" (UTF-8)"_s : QString();
    // An old text in the pane, so that the rows with no lines prove that opening replaces it.
    Src->NahradRiadky(Riadky({u"predtym"_s}));
    D->subory = {kData + u"/"_s + subor};
    Spusti("Otvorit");
    // The pane and SrcList hold the lines separately, so both have to be checked.
    QCOMPARE(Src->PocetRiadkov(), pocet);
    QCOMPARE(int(W->SrcList.size()), pocet);
    // An empty list with a count above zero means that the row leaves the lines out; with a count
    // of zero it is a real expectation.
    if (!riadky.isEmpty() || pocet == 0) QCOMPARE(Zoznam(Src->Riadky()), riadky);
    QCOMPARE(W->windowTitle(), subor + kodovanie + u" - Lexadra"_s);

    // No save name yet: the plain save asks for one.
    D->subory = {Cesta(u"vystup"_s)};
    Spusti("Uloizdrojovtext1");
    // The bytes show that encoding and line ends found at opening are remembered for the save; the
    // caption below still names the encoding under the new file name.
    QCOMPARE(Bajty(Cesta(u"vystup"_s)), ulozene);
    QVERIFY(!Src->Zmeneny());
    QCOMPARE(W->windowTitle(), u"vystup"_s + kodovanie + u" - Lexadra"_s);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    QCOMPARE(D->dialogy, (std::vector{TSuborovyDialog::ODOtvorit, TSuborovyDialog::SDUlozitSrc}));
    QVERIFY(D->otazky.empty());
}

// The result pane remembers the name of its first save, and that name stays its own whatever is
// opened or saved in between.
void TestUMainSubory::menaUlozenia() {
    const QString vysledok = Cesta(u"vysledok.txt"_s);
    Vysledok({u"prvy"_s});
    D->subory = {vysledok};
    Spusti("Uloikonvertovantext1");
    QCOMPARE(Bajty(vysledok), QByteArray("prvy\r\n"));
    QVERIFY(!Dest->Zmeneny());

    // From now on a plain save asks nothing, also once the file is gone.
    Vysledok({u"druhy"_s});
    Spusti("Uloikonvertovantext1");
    QCOMPARE(Bajty(vysledok), QByteArray("druhy\r\n"));
    // The remembered name is used even though nothing is there to overwrite: the file is made
    // again without a dialog or a question.
    QVERIFY(QFile::remove(vysledok));
    Spusti("Uloikonvertovantext1");
    QCOMPARE(Bajty(vysledok), QByteArray("druhy\r\n"));
    // Three saves so far, but the file dialog was shown for the first one only.
    QCOMPARE(D->dialogy, std::vector{TSuborovyDialog::SDUlozitDest});

    // Opening gives the source pane no save name; the caption names the last file.
    D->subory = {kData + u"/crlf_bez_konca.txt"_s};
    Spusti("Otvorit");
    QCOMPARE(W->windowTitle(), u"crlf_bez_konca.txt - Lexadra"_s);
    // The result is saved under its own name and not over the file just opened, and the caption
    // follows the save.
    Spusti("Uloikonvertovantext1");
    QCOMPARE(W->windowTitle(), u"vysledok.txt - Lexadra"_s);
    // An empty optional means that the user cancels the file dialog. The source pane has to ask,
    // since opening gave it no save name, and the cancelled save changes neither the caption nor
    // the folder.
    D->subory = {std::nullopt};
    Spusti("Uloizdrojovtext1");
    QCOMPARE(D->dialogy.back(), TSuborovyDialog::SDUlozitSrc);
    QCOMPARE(W->windowTitle(), u"vysledok.txt - Lexadra"_s);
    QVERIFY(D->otazky.empty());
    QCOMPARE(Subory(), QStringList{u"vysledok.txt"_s});
}

void TestUMainSubory::otazkaPrepisania_data() {
    QTest::addColumn<QString>("akcia");
    QTest::addColumn<bool>("ano");
    // False takes away the right to read the target, which must not make it look as if there were
    // no file.
    QTest::addColumn<bool>("citatelny");
    QTest::newRow("result, Yes") << u"UlozitKonvertovanyText"_s << true << true;
    QTest::newRow("result, No") << u"UlozitKonvertovanyText"_s << false << true;
    QTest::newRow("source, Yes") << u"UlozitZdrojovyText"_s << true << true;
    QTest::newRow("source, No") << u"UlozitZdrojovyText"_s << false << true;
    // The question depends on whether the file exists, not on whether it can be read; otherwise it
    // would be overwritten without asking.
    QTest::newRow("unreadable file") << u"UlozitKonvertovanyText"_s << false << false;
}

void TestUMainSubory::otazkaPrepisania() {
    QFETCH(QString, akcia);
    QFETCH(bool, ano);
    QFETCH(bool, citatelny);
    // Both panes follow the same rules, so one test body serves both and the action chooses the
    // pane.
    TTextovyPanel *panel = akcia == u"UlozitZdrojovyText"_s ? Src : Dest;
    const QString ciel = Cesta(u"ciel.txt"_s);
    Zapis(ciel, "stary");
    if (!citatelny) QFile::setPermissions(ciel, QFileDevice::WriteOwner);

    // A new file: no question.
    panel->setEnabled(true);
    panel->NahradRiadky(Riadky({u"novy"_s}));
    // This save also gives the pane a name and the window a caption, to which a later "No" has to
    // return.
    D->subory = {Cesta(u"iny.txt"_s)};
    Spusti(akcia.toLatin1().constData());
    QVERIFY(D->otazky.empty());
    QCOMPARE(Bajty(Cesta(u"iny.txt"_s)), QByteArray("novy\r\n"));

    // New lines mark the pane as modified again, so that the check of Zmeneny below can tell a
    // refused save from a finished one.
    panel->NahradRiadky(Riadky({u"novsi"_s}));
    D->subory = {ciel};
    D->odpovede = {ano ? TOdpoved::Ano : TOdpoved::Nie};
    Spusti(akcia.toLatin1().constData());
    QCOMPARE(D->otazky.size(), 1u);
    QCOMPARE(D->otazky[0].text, Prepisat(ciel));
    // Only Yes and No are offered here, unlike the question at closing, which also has Cancel.
    QVERIFY(!D->otazky[0].soZrusenim);
    // Reading is allowed again before the comparison, as Bajty would otherwise give "<missing>"
    // for the unreadable row.
    QFile::setPermissions(ciel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(Bajty(ciel), ano ? QByteArray("novsi\r\n") : QByteArray("stary"));
    // After "No" the text still counts as unsaved and the caption still names iny.txt.
    QCOMPARE(panel->Zmeneny(), !ano);
    QCOMPARE(W->windowTitle(), ano ? u"ciel.txt - Lexadra"_s : u"iny.txt - Lexadra"_s);
}

// After "&No" at the question the pane keeps the name it had: a plain save must not write
// the file that the user refused to overwrite.
void TestUMainSubory::nieNechavaPanelBezMena() {
    const QString ciel = Cesta(u"ciel.txt"_s);
    Zapis(ciel, "stary");
    Vysledok({u"novy"_s});
    D->subory = {ciel};
    D->odpovede = {TOdpoved::Nie};
    // The refusal comes back as false, which is how a caller can tell that nothing was saved.
    QVERIFY(!W->UlozitDestAko());
    D->subory = {std::nullopt};
    Spusti("Uloikonvertovantext1");
    // The second dialog proves that the pane still has no name: with ciel remembered, the plain
    // save would have written there without asking.
    QCOMPARE(D->dialogy.size(), 2u);
    QCOMPARE(Bajty(ciel), QByteArray("stary"));
}

void TestUMainSubory::zatvorenie_data() {
    QTest::addColumn<QString>("stav");
    QTest::addColumn<QList<int>>("odpovede");  // question answers: 0 Yes, 1 No, 2 Cancel
    // Whether the file dialog returns a name or is cancelled. It matters just in the rows whose
    // first answer is Yes.
    QTest::addColumn<bool>("dialogPotvrdeny");
    QTest::addColumn<bool>("zatvorene");
    QTest::addColumn<int>("pocetOtazok");
    // Empty means that the file must stay as it was before closing, be it present or missing.
    QTest::addColumn<QByteArray>("subor");
    QTest::newRow("at start") << u"start"_s << QList<int>{} << false << true << 0 << QByteArray();
    // The pane is modified but holds no lines, and there is nothing worth a question.
    QTest::newRow("emptied result")
        << u"prazdny"_s << QList<int>{} << false << true << 0 << QByteArray();
    QTest::newRow("saved result") << u"ulozeny"_s << QList<int>{} << false << true << 0
                                  << QByteArray();
    // Unsaved typing in the source pane does not hold the window back; the question is about the
    // result pane.
    QTest::newRow("edited source")
        << u"zdroj"_s << QList<int>{} << false << true << 0 << QByteArray();
    QTest::newRow("Cancel") << u"zmeneny"_s << QList<int>{2} << false << false << 1 << QByteArray();
    QTest::newRow("No") << u"zmeneny"_s << QList<int>{1} << false << true << 1 << QByteArray();
    QTest::newRow("Yes, saved") << u"zmeneny"_s << QList<int>{0} << true << true << 1
                                << QByteArray("A\r\n");
    QTest::newRow("Yes, dialog cancelled")
        << u"zmeneny"_s << QList<int>{0} << false << false << 1 << QByteArray();
    // Two questions in a row: Yes to saving, then No to overwriting. The save is then not done, so
    // the closing is called off and the old file stays.
    QTest::newRow("Yes, No to overwrite")
        << u"existuje"_s << QList<int>{0, 1} << true << false << 2 << QByteArray("stary");
    // A single empty line is a text that can be saved, so it is asked about, unlike the emptied
    // result.
    QTest::newRow("one empty line")
        << u"prazdnyRiadok"_s << QList<int>{1} << false << true << 1 << QByteArray();
    QTest::newRow("via Koniec") << u"koniec"_s << QList<int>{2} << false << false << 1
                                << QByteArray();
}

void TestUMainSubory::zatvorenie() {
    QFETCH(QString, stav);
    QFETCH(QList<int>, odpovede);
    QFETCH(bool, dialogPotvrdeny);
    QFETCH(bool, zatvorene);
    QFETCH(int, pocetOtazok);
    QFETCH(QByteArray, subor);
    const QString ciel = Cesta(u"vysledok.txt"_s);
    W->show();
    if (stav == u"prazdny"_s) {
        Vysledok({u"A"_s});
        // Deleting through the cursor leaves the pane modified and without text. The check after
        // it makes sure that the missing question comes from the emptiness and not from a cleared
        // flag.
        Dest->selectAll();
        Dest->textCursor().removeSelectedText();
        QVERIFY(Dest->Zmeneny());
    } else if (stav == u"ulozeny"_s) {
        Vysledok({u"A"_s});
        D->subory = {ciel};
        Spusti("Uloikonvertovantext1");
    } else if (stav == u"zdroj"_s) {
        QTest::keyClicks(Src, "text");
    } else if (stav == u"prazdnyRiadok"_s) {
        Vysledok({u""_s});
    } else if (stav != u"start"_s) {
        // The states zmeneny, existuje and koniec all start from the same unsaved line.
        Vysledok({u"A"_s});
    }
    if (stav == u"existuje"_s) Zapis(ciel, "stary");
    // Read after the set-up, so for the saved result it holds the bytes just saved, and where no
    // file was made it is "<missing>".
    const QByteArray pred = Bajty(ciel);
    // The cast relies on the order Yes, No, Cancel in TOdpoved; another order there would silently
    // change the meaning of the rows.
    for (int o : odpovede) D->odpovede.push_back(static_cast<TOdpoved>(o));
    // The file dialog appears only after a Yes. A name queued for the other rows would be left
    // over and fail cleanup.
    if (!odpovede.isEmpty() && odpovede[0] == 0)
        D->subory.push_back(dialogPotvrdeny ? std::optional(ciel) : std::nullopt);

    // The action gives no return value, so for this row the visibility below alone tells whether
    // the window closed.
    if (stav == u"koniec"_s)
        Spusti("Koniec1");
    else
        QCOMPARE(W->close(), zatvorene);
    QCOMPARE(W->isVisible(), !zatvorene);
    QCOMPARE(int(D->otazky.size()), pocetOtazok);
    if (pocetOtazok > 0) {
        QCOMPARE(D->otazky[0].text, kNeulozeny);
        QVERIFY(D->otazky[0].soZrusenim);
    }
    QCOMPARE(Bajty(ciel), subor.isEmpty() ? pred : subor);
    // A window that stays is left as it was.
    if (!zatvorene) {
        // The rows in which the window stays all began with the line "A", and none of them saved
        // it, so there is no file name in the caption.
        QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"A"_s});
        QVERIFY(Dest->Zmeneny());
        QCOMPARE(W->windowTitle(), u"Lexadra"_s);
    }
    QVERIFY(D->chyby.isEmpty());
}

void TestUMainSubory::chybaOtvorenia_data() {
    QTest::addColumn<QString>("meno");
    QTest::addColumn<QString>("sprava");
    QTest::newRow("missing file") << u"chyba.txt"_s << u"File not found."_s;
    // A missing file and a missing folder on the way to it give different messages.
    QTest::newRow("missing folder") << u"priecinok/chyba.txt"_s << u"Invalid filename."_s;
    // The folder made by init, opened as if it were a file.
    QTest::newRow("a folder") << u"nastavenie"_s << u"File access denied."_s;
}

// The failure reaches the error box; the pane, SrcList and the caption stay as they were.
void TestUMainSubory::chybaOtvorenia() {
    QFETCH(QString, meno);
    QFETCH(QString, sprava);
    // Two names for two openings: the first succeeds and sets the state that the failing second
    // one must leave alone.
    D->subory = {kData + u"/crlf_bez_konca.txt"_s, Cesta(meno)};
    Spusti("Otvorit");
    // An edit between the openings makes the pane differ from SrcList, so the checks below can see
    // whether the failure reloaded either of them.
    Src->NahradRiadky(Riadky({u"upravene"_s}));
    Spusti("Otvorit");
    QCOMPARE(D->chyby, QStringList{sprava});
    QCOMPARE(Zoznam(Src->Riadky()), QStringList{u"upravene"_s});
    QCOMPARE(Zoznam(W->SrcList), (QStringList{u"A"_s, u"B"_s}));
    QCOMPARE(W->windowTitle(), u"crlf_bez_konca.txt - Lexadra"_s);
    // The window goes on.
    Spusti("Konvertovat");
    QVERIFY(Dest->isEnabled());
    D->chyby.clear();
}

void TestUMainSubory::poznamkyOtvorenia_data() {
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<QStringList>("riadky");
    QTest::addColumn<QStringList>("poznamky");
    // Six bytes stand before the Ctrl+Z (one for the accented letter, three letters, CR and LF)
    // and five after it. The literal is split because a hex escape takes all the hex digits that
    // follow: "\x1Ade" would be read as one number.
    QTest::newRow("Windows-1250, Ctrl+Z") << QByteArray(
                                                 "\x8E"
                                                 "aba\r\n\x1A"
                                                 "def\r\n")
                                          << QStringList{u"Žaba"_s}
                                          << QStringList{
                                                 u"Text sa končí znakom Ctrl+Z po 6 bajtoch; "
                                                 u"5 bajtov za ním sa nezobrazuje."_s};
    // Nothing follows the Ctrl+Z, so no text is hidden and there is nothing to say.
    QTest::newRow("final Ctrl+Z") << QByteArray("abc\r\n\x1A") << QStringList{u"abc"_s}
                                  << QStringList{};
    // In UTF-8 the Ctrl+Z does not end the text: it opens the third line and the letters after it
    // are shown.
    QTest::newRow("UTF-8, Ctrl+Z") << QByteArray(
                                          "ž\nabc\n\x1A"
                                          "def\n")
                                   << QStringList{u"ž"_s, u"abc"_s,
                                                  u"\u001A"
                                                  "def"_s}
                                   << QStringList{};
    // The length is passed because the constructor would otherwise stop at the NUL. The NUL stays
    // in the line that is shown.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n", 5) << QStringList{QString(u"a\0b"_s)}
                               << QStringList{
                                      u"Súbor obsahuje nulové bajty, asi to nie je text."_s};
    // Eight bytes: five of text, the Ctrl+Z and two more. Both remarks come as one message, and
    // the wording follows the number, 2 and 5 taking different forms in Slovak.
    QTest::newRow("both") << QByteArray("a\0b\r\n\x1A\xFF\xFF", 8)
                          << QStringList{QString(u"a\0b"_s)}
                          << QStringList{
                                 u"Text sa končí znakom Ctrl+Z po 5 bajtoch; 2 bajty za "
                                 u"ním sa nezobrazujú. Súbor obsahuje nulové bajty, asi "
                                 u"to nie je text."_s};
}

// What a file holds besides its text is said once it is in the pane: where a Ctrl+Z ended a
// Windows-1250 text before more bytes, and NUL bytes, which text seldom holds.
void TestUMainSubory::poznamkyOtvorenia() {
    QFETCH(QByteArray, bajty);
    QFETCH(QStringList, riadky);
    QFETCH(QStringList, poznamky);
    const QString subor = Cesta(u"subor.txt"_s);
    Zapis(subor, bajty);
    D->subory = {subor};
    Spusti("Otvorit");
    QCOMPARE(Zoznam(Src->Riadky()), riadky);
    // The remarks arrive as warnings and not as errors, and the text is in the pane all the same.
    QCOMPARE(D->upozornenia, poznamky);
    QVERIFY(D->chyby.isEmpty());
    D->upozornenia.clear();
}

// Renaming a temporary file over the target needs only a writable folder, so a save made that way
// could replace a read-only file. This test demands that it is refused, even after a Yes to
// overwriting.
void TestUMainSubory::suborLenNaCitanie() {
    const QString ciel = Cesta(u"len.txt"_s);
    Zapis(ciel, "stary");
    QFile::setPermissions(ciel, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    Vysledok({u"novy"_s});
    D->subory = {ciel};
    D->odpovede = {TOdpoved::Ano};
    Spusti("UlozitKonvertovanyText");
    QCOMPARE(D->otazky.size(), 1u);
    QCOMPARE(D->chyby, QStringList{u"File access denied."_s});
    QCOMPARE(Bajty(ciel), QByteArray("stary"));
    QVERIFY(Dest->Zmeneny());
    QCOMPARE(W->windowTitle(), u"Lexadra"_s);
    // No temporary file is left behind by the refused save.
    QCOMPARE(Subory(), QStringList{u"len.txt"_s});
    D->chyby.clear();
}

// "&Yes" at the close question, and the save fails: the error box, and the window stays.
void TestUMainSubory::chybaPriUkladaniZatvorenia() {
    W->show();
    Vysledok({u"A"_s});
    D->odpovede = {TOdpoved::Ano};
    // The folders on this path do not exist, so the save fails after the dialog has given a name.
    D->subory = {Cesta(u"nie/je/tu.txt"_s)};
    QVERIFY(!W->close());
    QVERIFY(W->isVisible());
    QCOMPARE(D->chyby, QStringList{u"Invalid filename."_s});
    QVERIFY(Dest->Zmeneny());
    D->chyby.clear();
}

// A write that fails midway (here at a file-size limit, in a child process, with SIGXFSZ at
// its default action) keeps the old file and leaves no temporary file.
void TestUMainSubory::zapisZlyhaVPolovici() {
    const QString ciel = Cesta(u"velky.txt"_s);
    Zapis(ciel, "stary obsah");
    // The first save gives the pane its name, so the save in the child process needs neither a
    // dialog nor an answer.
    Vysledok({u"kratky"_s});
    D->subory = {ciel};
    D->odpovede = {TOdpoved::Ano};
    Spusti("UlozitKonvertovanyText");
    QCOMPARE(Bajty(ciel), QByteArray("kratky\r\n"));
    Zapis(ciel, "stary obsah");
    // About a million characters (1 << 20 is 1048576), far above the limit of 4096 bytes set
    // below, so the write must break off.
    Vysledok({QString(1 << 20, u'x')});

    // The limit is set in a child process because it holds for the whole process, and without
    // privileges a lowered hard limit cannot be raised again.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        // The default action of this signal ends the process. The save has to cope with it by
        // itself, or the child dies and WIFEXITED below is false.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Spusti("Uloikonvertovantext1");
        // Failed checks in the child would not reach the parent's report, so the outcome travels
        // as the exit status. Leaving by _exit skips destructors and exit handlers, which would
        // otherwise clean up the folder that the parent still needs.
        const bool ok = D->chyby == QStringList{u"I/O error 27."_s} && Dest->Zmeneny() &&
                        W->windowTitle() == u"velky.txt - Lexadra"_s;
        ::_exit(ok ? 0 : 1);
    }
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    QVERIFY(WIFEXITED(stav));
    QCOMPARE(WEXITSTATUS(stav), 0);
    // The parent looks at the disk only after the child has ended. Its own window and dialogs know
    // nothing of the child's error, so there is no message to clear.
    QCOMPARE(Bajty(ciel), QByteArray("stary obsah"));
    QCOMPARE(Subory(), QStringList{u"velky.txt"_s});
}

// Needs a QApplication that already exists, as the tests make widgets. The result is that of
// QTest::qExec, zero when all tests passed.
int TestUMainSuborySpusti(int argc, char **argv) {
    TestUMainSubory t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_umain_subory.moc"
