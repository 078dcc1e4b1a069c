// Hostile files through the window: opened into the source pane and saved again, they come
// back byte for byte when their lines end in CR LF, and nothing crashes on the way.
#include <memory>

#include <QAction>
#include <QFile>
#include <QTest>

#include "platform/textovy_subor.h"
#include "platform/win1250.h"
#include "pomocky.h"
#include "ui/UMain.h"
#include "ui/textovy_panel.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray Bajty(const QString &cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every byte value but the three that end a line or the text, so that the lines end in CR LF
// only; NUL leads, and a line of NULs follows.
QByteArray KazdyBajt() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        if (i != '\r' && i != '\n' && i != 26) b += char(i);
    b += "\r\n";
    b += QByteArray(3, '\0') + "\r\n";
    return b;
}

// All 256 values in order: CR, LF and Ctrl+Z act by the line rules.
QByteArray VsetkyHodnoty() {
    QByteArray b;
    for (int i = 0; i < 256; ++i) b += char(i);
    return b;
}

// Slovak and Czech in Windows-1250, 20 MB without a line end.
QByteArray DlhyRiadok() {
    const QByteArray kus = QByteArray::fromStdString(
        KodujWin1250(u"Príliš žluťoučký kůň úpěl ďábelské ódy; ľúbostný ťah.\t"));
    QByteArray b;
    b.reserve(20 << 20);
    while (b.size() + kus.size() <= (20 << 20)) b += kus;
    b += "\r\n";
    return b;
}

QByteArray PrazdneRiadky() {
    QByteArray b;
    for (int i = 0; i < 2'000'000; ++i) b += "\r\n";
    return b;
}

}  // namespace

class TestNepriatelskeSubory : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void otvorenieAUlozenie_data();
    void otvorenieAUlozenie();
    void riadokNadHranicou();

private:
    void Spusti(const char *akcia) {
        W->findChild<QAction *>(QString::fromLatin1(akcia))->trigger();
    }

    std::unique_ptr<TDocasnyPriecinok> dir_;
    std::unique_ptr<TSkriptovaneDialogy> D;
    std::unique_ptr<TFLexadra> W;
};

void TestNepriatelskeSubory::init() {
    dir_ = std::make_unique<TDocasnyPriecinok>();
    D = std::make_unique<TSkriptovaneDialogy>();
    // Left hidden: painting a 20 MB line adds seconds of Qt's layout and tests nothing of ours.
    W = std::make_unique<TFLexadra>(*D);
}

void TestNepriatelskeSubory::cleanup() {
    W->findChild<TTextovyPanel *>(u"MDestFile"_s)->NastavZmeneny(false);
    W.reset();
    QCOMPARE(D->navyse, 0);
    D.reset();
    dir_.reset();
}

void TestNepriatelskeSubory::otvorenieAUlozenie_data() {
    QTest::addColumn<QByteArray>("subor");
    QTest::addColumn<QByteArray>("ulozene");
    QTest::newRow("every byte value") << KazdyBajt() << KazdyBajt();
    const QByteArray vsetky = VsetkyHodnoty();
    const std::vector<std::string> riadky = RozdelNaRiadky({vsetky.constData(), size_t(256)});
    QTest::newRow("all 256 values in a row")
        << vsetky << QByteArray::fromStdString(SpojRiadky(riadky));
    QTest::newRow("one 20 MB line") << DlhyRiadok() << DlhyRiadok();
    QTest::newRow("2 million empty lines") << PrazdneRiadky() << PrazdneRiadky();
}

void TestNepriatelskeSubory::otvorenieAUlozenie() {
    QFETCH(QByteArray, subor);
    QFETCH(QByteArray, ulozene);
    const QString vstup = dir_->Cesta(u"vstup.txt"_s);
    const QString vystup = dir_->Cesta(u"vystup.txt"_s);
    {
        QFile f(vstup);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(subor), subor.size());
    }
    D->subory = {vstup, vystup};
    Spusti("Otvorit");
    Spusti("Uloizdrojovtext1");
    QVERIFY2(D->chyby.isEmpty(), qPrintable(D->chyby.join(u' ')));
    const QByteArray spat = Bajty(vystup);
    QCOMPARE(spat.size(), ulozene.size());
    QVERIFY(spat == ulozene);

    // A conversion runs through as well, one result line per source line. Filling a pane with
    // the big ones costs Qt itself many seconds, and the converter's own tests take them
    // through every mode, so here they are only opened and saved.
    if (subor.size() > (1 << 20)) return;
    W->Volby.Diakritika = 2;
    W->Volby.VystupKonvertovanehoTextu = 0;
    Spusti("Konvertovat");
    auto *dest = W->findChild<TTextovyPanel *>(u"MDestFile"_s);
    QCOMPARE(dest->PocetRiadkov(), W->findChild<TTextovyPanel *>(u"MSrcFile"_s)->PocetRiadkov());
}

// Qt's text layout crashes on a line of some 140 million characters, so a pane refuses a
// line beyond its limit: the error box, and the window as it was.
void TestNepriatelskeSubory::riadokNadHranicou() {
    const QString vstup = dir_->Cesta(u"vstup.txt"_s);
    {
        QFile f(vstup);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray riadok(qsizetype(kNajdlhsiRiadok) + 1, 'a');
        QCOMPARE(f.write(riadok), riadok.size());
    }
    auto *src = W->findChild<TTextovyPanel *>(u"MSrcFile"_s);
    src->NahradRiadky({u"povodny"});
    const QString titulok = W->windowTitle();
    D->subory = {vstup};
    Spusti("Otvorit");
    QCOMPARE(D->chyby, QStringList{u"Text má riadok dlhší ako 67108864 znakov, aký okno "
                                   u"nezobrazí; previesť ho dokáže lexadra-convert."_s});
    QCOMPARE(Zoznam(src->Riadky()), QStringList{u"povodny"_s});
    QCOMPARE(W->windowTitle(), titulok);
}

int TestNepriatelskeSuborySpusti(int argc, char **argv) {
    TestNepriatelskeSubory t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_nepriatelske_subory.moc"
