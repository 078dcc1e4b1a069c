/*
 * Drives the precise mode end to end on the tiny fixture model, through the main window and
 * through the downloader alone, against a local server that the tests fill and tamper with. The
 * window tests script the dialog answers in D first, then trigger the conversion and read the
 * panes, the recorded boxes and the folders straight after it. The downloader tests connect signal
 * spies, start it and wait for its closing signal. Both kinds describe the model with Model(),
 * which fills the server as well, so a test spoils a file there after that call. The folders, the
 * dialogs and the window are set up anew before each test.
 */
#include <fstream>
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "conversion/konvertuj_riadok.h"
#include "pomocky.h"
#include "restoration/fixturne_modely.h"
#include "server_modelu.h"
#include "ui/UMain.h"
#include "ui/panel_vysledku.h"
#include "ui/stahovanie_modelu.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFixtura = QStringLiteral(LEXADRA_TEST_DATA "/xlmr");
// The order counts: Model() lists the files in it, and celySuborOstava expects the requests to
// arrive in the same order.
const QStringList kSubory = {u"model.safetensors"_s, u"sentencepiece.bpe.model"_s,
                             u"config.json"_s};
const QString kZaklad = u"/FacebookAI/xlm-roberta-base/resolve/abc"_s;

// A file that cannot be opened reads as empty.
QByteArray Bajty(const QString &cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of a folder, hidden ones (temporary files) included.
QStringList Obsah(const QString &priecinok) {
    // Sorted by name, so expected lists are alphabetical and not in the order of kSubory. A folder
    // that does not exist gives an empty list, the same as an empty folder.
    return QDir(priecinok).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The text without its accents: what restoring may not change.
QStringList Bez(const TRiadky &riadky) {
    QStringList z;
    for (const std::u16string &r : riadky) z << QString::fromStdU16String(KonvertujRiadok(r, 1));
    return z;
}

}  // namespace

// The precise mode in the window: its model found, chosen or downloaded (from a server of the
// test's own, the tiny model of the fixtures) and kept, and the downloader on its own.
class TestPresne : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around every test, or around every row
    // where a test has a _data slot.
    void initTestCase();
    void init();
    void cleanup();

    void stiahnutie_data();
    void stiahnutie();
    void celySuborOstava();
    void zrusenie();
    void modelNaHube();
    void odmietnutie();
    void zvolenyPriecinok();
    void zlyPriecinok_data();
    void zlyPriecinok();
    void stiahnutieZOkna();
    void zrusenieVOkne();

private:
    // The fixture model on `server` with its true hashes.
    TModelNaHube Model(TServerModelu &server) const;
    void Konvertuj(const QStringList &riadky);
    // Lies under data_ because initTestCase points XDG_DATA_HOME there.
    QString Predvoleny() const { return QDir(data_.path()).filePath(u"lexadra/presny"_s); }

    // Written once in initTestCase and shared by the tests, whereas init empties data_ and ciel_
    // each time.
    QTemporaryDir modely_;
    QTemporaryDir data_;
    QTemporaryDir ciel_;
    std::unique_ptr<TDocasnyPriecinok> dir_;
    // W is built on *D, so D has to be made first and destroyed last; cleanup and the order of
    // these members both see to that.
    std::unique_ptr<TSkriptovaneDialogy> D;
    std::unique_ptr<TFLexadra> W;
    // Src and Dest belong to the window. They dangle once W is reset, until init looks them up
    // again.
    TTextovyPanel *Src = nullptr;
    TPanelVysledku *Dest = nullptr;
};

// Comes before the first init, so the environment variable is in place when the first window is
// built. If the check fails here, Qt Test runs none of the tests.
void TestPresne::initTestCase() {
    QVERIFY(ZapisFixturneModely(modely_.path()));
    // The default folder of the precise model is the test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
}

void TestPresne::init() {
    // removeRecursively deletes the folder itself too. Only ciel_ is made again, as tests write
    // straight into it; data_ stays missing until something creates the default folder.
    QDir(data_.path()).removeRecursively();
    QDir(ciel_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(ciel_.path()));
    dir_ = std::make_unique<TDocasnyPriecinok>();
    D = std::make_unique<TSkriptovaneDialogy>();
    W = std::make_unique<TFLexadra>(*D);
    W->NastavAdresarModelov(modely_.path().toStdString());
    Src = W->findChild<TTextovyPanel *>(u"MSrcFile"_s);
    Dest = W->findChild<TPanelVysledku *>(u"MDestFile"_s);
    // findChild gives null when the name or the type does not match, and the tests use both
    // pointers unchecked.
    QVERIFY(Src && Dest);
}

void TestPresne::cleanup() {
    W.reset();
    D.reset();
    dir_.reset();
}

// Registers each fixture file on the server and returns its name, SHA-256 in hex and size. The
// hashes come from the fixture's bytes, so a file changed on the server afterwards no longer
// matches its description.
TModelNaHube TestPresne::Model(TServerModelu &server) const {
    TModelNaHube m{server.Url(kZaklad), {}};
    for (const QString &s : kSubory) {
        const QByteArray b = Bajty(kFixtura + "/" + s);
        m.subory.push_back(
            {s, QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(), b.size()});
        server.Pridaj(kZaklad + "/" + s, b);
    }
    return m;
}

// Sets the options on every call but leaves Volby.PresnyModel alone, so a second call goes on with
// the folder the first one settled. The conversion, dialogs included, is over when trigger()
// returns, and callers check the results at once.
void TestPresne::Konvertuj(const QStringList &riadky) {
    W->Volby.Diakritika = 4;
    W->Volby.Jazyk = 0;
    W->Volby.Presne = true;
    W->Volby.VystupKonvertovanehoTextu = 0;
    Src->NahradRiadky(Riadky(riadky));
    W->findChild<QAction *>(u"Konvertovat"_s)->trigger();
}

// An empty pokazeny means that nothing is spoilt, and sprava is then not looked at. The 404 row
// takes away config.json, the last file of the list, so the failure comes after the others.
void TestPresne::stiahnutie_data() {
    QTest::addColumn<QString>("pokazeny");  // the file served wrong
    QTest::addColumn<bool>("chyba404");     // ... or not at all
    QTest::addColumn<QString>("sprava");
    QTest::newRow("cely") << QString() << false << QString();
    QTest::newRow("poskodeny") << u"sentencepiece.bpe.model"_s << false
                               << u"Stiahnutý súbor sentencepiece.bpe.model nesedí s kontrolným "
                                  "súčtom, je poškodený."_s;
    QTest::newRow("404") << u"config.json"_s << true << u"config.json"_s;
}

// Each file is checked as it comes and all of them go into place together: a bad one leaves
// the folder as it was, even after a good one came whole.
void TestPresne::stiahnutie() {
    QFETCH(QString, pokazeny);
    QFETCH(bool, chyba404);
    QFETCH(QString, sprava);
    TServerModelu server;
    const TModelNaHube model = Model(server);
    if (chyba404) {
        server.Odober(kZaklad + "/" + pokazeny);
    } else if (!pokazeny.isEmpty()) {
        QByteArray b = Bajty(kFixtura + "/" + pokazeny);
        // Flips the lowest bit of the middle byte, 0x61 to 0x60 for example. The length stays the
        // same, so the checksum has to catch it.
        b[b.size() / 2] = char(b[b.size() / 2] ^ 1);
        server.Pridaj(kZaklad + "/" + pokazeny, b);
    }
    // Neither novy nor presny exists yet, so the downloader has to create the whole path.
    const QString priecinok = ciel_.filePath(u"novy/presny"_s);
    TStahovanieModelu s(model, priecinok);
    // Both spies are connected before Zacni(), so that no signal can be missed.
    QSignalSpy koniec(&s, &TStahovanieModelu::Skoncene);
    QSignalSpy posun(&s, &TStahovanieModelu::Posun);
    s.Zacni();
    // QTRY_COMPARE keeps the event loop running while it waits, and the download needs that to
    // move on.
    QTRY_COMPARE(koniec.size(), 1);
    const auto ako = koniec[0][0].value<TStahovanieModelu::TKoniec>();
    if (pokazeny.isEmpty()) {
        QCOMPARE(ako, TStahovanieModelu::TKoniec::Hotovo);
        // Obsah lists hidden files too, so a temporary file left behind would fail this as well.
        QCOMPARE(Obsah(priecinok), QStringList({u"config.json"_s, u"model.safetensors"_s,
                                                u"sentencepiece.bpe.model"_s}));
        for (const QString &f : kSubory)
            QVERIFY2(Bajty(priecinok + "/" + f) == Bajty(kFixtura + "/" + f), qPrintable(f));
        QVERIFY(!posun.isEmpty());
        // The last progress report has to equal the sum of all the file sizes.
        QCOMPARE(posun.last()[0].toLongLong(), model.Velkost());
    } else {
        QCOMPARE(ako, TStahovanieModelu::TKoniec::Chyba);
        const QString text = koniec[0][1].toString();
        QVERIFY2(text.contains(sprava), qPrintable(text));
        // Holds whether the folder was never created or was left empty.
        QCOMPARE(Obsah(priecinok), QStringList());
    }
}

// A file already whole stays and is not asked for; a damaged one is replaced.
void TestPresne::celySuborOstava() {
    TServerModelu server;
    const TModelNaHube model = Model(server);
    const QString priecinok = ciel_.path();
    QVERIFY(QFile::copy(kFixtura + u"/config.json"_s, priecinok + u"/config.json"_s));
    {
        QFile f(priecinok + u"/sentencepiece.bpe.model"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The last byte is replaced, not dropped, so the file keeps its right size and a check of
        // the size alone would take it for whole.
        f.write(Bajty(kFixtura + u"/sentencepiece.bpe.model"_s).chopped(1) + "x");
    }
    TStahovanieModelu s(model, priecinok);
    QSignalSpy koniec(&s, &TStahovanieModelu::Skoncene);
    s.Zacni();
    QTRY_COMPARE(koniec.size(), 1);
    QCOMPARE(koniec[0][0].value<TStahovanieModelu::TKoniec>(), TStahovanieModelu::TKoniec::Hotovo);
    // The intact config.json is missing from the requests, while the damaged file is asked for
    // again.
    QCOMPARE(server.ziadosti, QStringList({kZaklad + u"/model.safetensors"_s,
                                           kZaklad + u"/sentencepiece.bpe.model"_s}));
    for (const QString &f : kSubory)
        QVERIFY2(Bajty(priecinok + "/" + f) == Bajty(kFixtura + "/" + f), qPrintable(f));
}

// Cancelled in the middle of a file, the download leaves nothing behind.
void TestPresne::zrusenie() {
    TServerModelu server;
    const TModelNaHube model = Model(server);
    // Set before Zacni(), so that progress is reported while the first file is still incomplete.
    server.Zadrz(kZaklad + u"/model.safetensors"_s, 4096);
    const QString priecinok = ciel_.path();
    TStahovanieModelu s(model, priecinok);
    QSignalSpy koniec(&s, &TStahovanieModelu::Skoncene);
    // Zrus() is called from inside the downloader's own Posun signal, so cancelling has to work in
    // the middle of its data handling. A report of 0 bytes is passed over, as nothing has arrived
    // by then.
    connect(&s, &TStahovanieModelu::Posun, &s, [&s](qint64 hotovo) {
        if (hotovo > 0) s.Zrus();
    });
    s.Zacni();
    QTRY_COMPARE(koniec.size(), 1);
    QCOMPARE(koniec[0][0].value<TStahovanieModelu::TKoniec>(), TStahovanieModelu::TKoniec::Zrusene);
    QCOMPARE(Obsah(priecinok), QStringList());
}

// The pinned model, from the hub that HF_ENDPOINT names.
void TestPresne::modelNaHube() {
    // The variable belongs to the whole process, so its value is kept and put back at the end. A
    // null value means it was not set, and it is then unset again, not left as an empty string.
    const QByteArray povodny = qgetenv("HF_ENDPOINT");
    qunsetenv("HF_ENDPOINT");
    TModelNaHube m = PresnyModelNaHube();
    QCOMPARE(m.zaklad.toString(),
             u"https://huggingface.co/FacebookAI/xlm-roberta-base/resolve/"
             "e73636d4f797dec63c3081bb6ed5c7b0bb3f2089"_s);
    QCOMPARE(m.subory.size(), 3);
    // Agrees with the "asi 1,1 GB" that the question promises in odmietnutie.
    QVERIFY(m.Velkost() > 1'100'000'000 && m.Velkost() < 1'150'000'000);
    // The slash at the end must not be doubled: the address has to go on as /hub/FacebookAI/.
    qputenv("HF_ENDPOINT", "http://zrkadlo.example:8080/hub/");
    m = PresnyModelNaHube();
    QVERIFY2(m.zaklad.toString().startsWith(u"http://zrkadlo.example:8080/hub/FacebookAI/"_s),
             qPrintable(m.zaklad.toString()));
    if (povodny.isNull())
        qunsetenv("HF_ENDPOINT");
    else
        qputenv("HF_ENDPOINT", povodny);
}

// Declined, the question said what it would fetch, and nothing changed. Without restoring's
// own models nothing is asked at all.
void TestPresne::odmietnutie() {
    // An empty folder in place of restoring's own models: the error box has to come before any
    // question about the precise one.
    QTemporaryDir prazdny;
    W->NastavAdresarModelov(prazdny.path().toStdString());
    Konvertuj({u"Zlty kon"_s});
    QCOMPARE(D->chyby.size(), 1);
    QVERIFY(D->otazkyModelu.isEmpty());
    // Cleared so that the check for no errors further down speaks of the second conversion alone.
    D->chyby.clear();
    W->NastavAdresarModelov(modely_.path().toStdString());

    D->zdrojeModelu = {TZdrojModelu::Nic};
    // Known text in the result pane, so that an untouched pane can be told from one emptied or
    // rewritten.
    Dest->NahradRiadky(Riadky({u"predtým"_s}));
    Konvertuj({u"Zlty kon"_s});
    QCOMPARE(D->otazkyModelu.size(), 1);
    const QString otazka = D->otazkyModelu[0];
    for (const QString &cast : {u"asi 1,1 GB"_s, u"huggingface.co"_s, Predvoleny()})
        QVERIFY2(otazka.contains(cast), qPrintable(otazka));
    QCOMPARE(D->upozornenia.size(), 1);
    QVERIFY2(D->upozornenia[0].contains(u"nedoplnila"_s), qPrintable(D->upozornenia[0]));
    QVERIFY(D->chyby.isEmpty());
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"predtým"_s});
    // A null override cursor shows that no wait cursor was left on along this path.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!QDir(Predvoleny()).exists());
}

// A folder that holds the model: the window restores with it, keeps it loaded for the next
// conversion and remembers the folder in config.cfg.
void TestPresne::zvolenyPriecinok() {
    D->zdrojeModelu = {TZdrojModelu::Priecinok};
    D->priecinky = {kFixtura};
    const QStringList vstup = {u"Zlty kon upel pri ceste."_s, u"Chci byt doma."_s};
    Konvertuj(vstup);
    QVERIFY2(D->chyby.isEmpty(), qPrintable(D->chyby.join('\n')));
    // The input has no accents, so the result stripped of them must equal it; the next check shows
    // that some accents were added.
    QCOMPARE(Bez(Dest->Riadky()), vstup);
    QVERIFY(Zoznam(Dest->Riadky()) != vstup);
    QCOMPARE(W->Volby.PresnyModel, QFile::encodeName(kFixtura).toStdString());
    // One answer was scripted and one question is still the total after this second conversion, so
    // the window did not ask again.
    Konvertuj({u"Zlty kon"_s});
    QCOMPARE(D->otazkyModelu.size(), 1);
    QCOMPARE(D->navyse, 0);
    // The window is destroyed before config.cfg is read, so that its settings are on disk. The
    // reset in cleanup then finds an empty pointer and does nothing.
    W.reset();
    const QByteArray cfg = Bajty(u"config.cfg"_s);
    QVERIFY2(cfg.contains("[Presne]\r\nAno\r\n"), cfg.constData());
    QVERIFY2(cfg.contains("[Priecinok Presneho Modelu]\r\n" + QFile::encodeName(kFixtura) + "\r\n"),
             cfg.constData());
}

void TestPresne::zlyPriecinok_data() {
    QTest::addColumn<bool>("poskodeny");
    QTest::addColumn<QString>("sprava");
    QTest::newRow("prazdny") << false << u"nie je presný model"_s;
    QTest::newRow("poskodeny") << true << u"model.safetensors"_s;
}

// A folder without the model, or with a damaged one: an error box, and nothing changed.
void TestPresne::zlyPriecinok() {
    QFETCH(bool, poskodeny);
    QFETCH(QString, sprava);
    // The damaged case has all three files, with the weights cut to their first 5000 bytes, so the
    // folder looks like a model until it is loaded. Otherwise the folder stays empty, as init left
    // it.
    if (poskodeny) {
        for (const QString &f : {u"config.json"_s, u"sentencepiece.bpe.model"_s})
            QVERIFY(QFile::copy(kFixtura + "/" + f, ciel_.filePath(f)));
        QFile f(ciel_.filePath(u"model.safetensors"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Bajty(kFixtura + u"/model.safetensors"_s).left(5000));
    }
    D->zdrojeModelu = {TZdrojModelu::Priecinok};
    D->priecinky = {ciel_.path()};
    Dest->NahradRiadky(Riadky({u"predtým"_s}));
    Konvertuj({u"Zlty kon"_s});
    QCOMPARE(D->chyby.size(), 1);
    QVERIFY2(D->chyby[0].contains(sprava), qPrintable(D->chyby[0]));
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"predtým"_s});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // A damaged model's folder is still remembered, while a folder without a model is not.
    QCOMPARE(W->Volby.PresnyModel.empty(), !poskodeny);
}

// Downloaded into the default folder, with its progress shown, the model restores at once.
void TestPresne::stiahnutieZOkna() {
    TServerModelu server;
    W->NastavZdrojPresnehoModelu(Model(server));
    // Points the setting at an empty folder, so the question still comes. After the download the
    // setting must be empty again, which stands for the default folder.
    W->Volby.PresnyModel = QFile::encodeName(ciel_.path()).toStdString();
    D->zdrojeModelu = {TZdrojModelu::Stiahnut};
    const QStringList vstup = {u"Zlty kon upel pri ceste."_s};
    Konvertuj(vstup);
    QVERIFY2(D->chyby.isEmpty(), qPrintable(D->chyby.join('\n')));
    // value(0) gives an empty string when no question was asked, so the check fails without
    // reading past the end of the list.
    QVERIFY2(D->otazkyModelu.value(0).contains(u"127.0.0.1"_s),
             qPrintable(D->otazkyModelu.value(0)));
    QCOMPARE(Bez(Dest->Riadky()), vstup);
    for (const QString &f : kSubory)
        QVERIFY2(Bajty(Predvoleny() + "/" + f) == Bajty(kFixtura + "/" + f), qPrintable(f));
    QVERIFY(W->Volby.PresnyModel.empty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// "Zrušiť" in the download's progress: the folder stays as it was, the panes too, and the
// window says why nothing was restored.
void TestPresne::zrusenieVOkne() {
    TServerModelu server;
    W->NastavZdrojPresnehoModelu(Model(server));
    server.Zadrz(kZaklad + u"/model.safetensors"_s, 4096);
    D->zdrojeModelu = {TZdrojModelu::Stiahnut};
    Dest->NahradRiadky(Riadky({u"predtým"_s}));
    // Has to be set up before Konvertuj, which does not return while the progress dialog is open.
    PriModalnom([](QWidget *m) {
        auto *p = qobject_cast<QProgressDialog *>(m);
        QVERIFY(p);
        // Waits for the first progress, so that the click lands in the middle of the download and
        // not before it.
        QTRY_VERIFY(p->value() > 0);
        // Searched by type alone, so the text is checked before the click to make sure this is the
        // cancel button.
        auto *zrusit = p->findChild<QPushButton *>();
        QVERIFY(zrusit);
        QCOMPARE(zrusit->text(), u"Zrušiť"_s);
        zrusit->click();
    });
    Konvertuj({u"Zlty kon"_s});
    // Cancelling is reported as a warning, and the list of errors has to stay empty.
    QCOMPARE(D->upozornenia.size(), 1);
    QVERIFY2(D->upozornenia[0].contains(u"zrušené"_s), qPrintable(D->upozornenia[0]));
    QVERIFY(D->chyby.isEmpty());
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"predtým"_s});
    QCOMPARE(Obsah(Predvoleny()), QStringList());
}

// Lets a runner outside this class start it; qExec returns 0 when no test failed.
int TestPresneSpusti(int argc, char **argv) {
    TestPresne t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_presne.moc"
