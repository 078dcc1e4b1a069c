#include <fstream>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "pomocky.h"
#include "restoration/fixturne_modely.h"
#include "ui/UMain.h"
#include "ui/panel_vysledku.h"
#include "ui/priebeh.h"
#include "ui/settings_dialog/UNastavenie.h"

using namespace Qt::StringLiterals;

namespace {

// The words that the result pane marks, in order.
QStringList Oznacene(const TPanelVysledku *p) {
    QStringList z;
    const QString text = p->document()->toRawText();
    for (const TZnacka &m : p->Neiste().Vsetky())
        z << text.mid(qsizetype(m.zaciatok), qsizetype(m.dlzka));
    return z;
}

// The words underlined in the pane's view.
QStringList Podciarknute(const TPanelVysledku *p) {
    QStringList z;
    for (const QTextEdit::ExtraSelection &s : p->extraSelections())
        if (s.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            z << s.cursor.selectedText();
    return z;
}

// Runs `akcia` on the popup menu once it shows, then closes it.
void PriPonuke(std::function<void(QMenu *)> akcia) {
    auto *t = new QTimer(qApp);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, akcia] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m || !m->isVisible()) return;
        t->stop();
        t->deleteLater();
        akcia(m);
        if (m->isVisible()) m->close();
    });
    t->start();
}

}  // namespace

// Restoring diacritics in the window: the dialog's choice, the doubtful words marked in the
// result pane, their other forms and the command that goes from one to the next. The models
// are small ones built from the fixture texts.
class TestDoplnanie : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void volbaVDialoguPrezijeKonfiguraciu();
    void znackyPoKonverzii();
    void ponukaTvarov_data();
    void ponukaTvarov();
    void mobilnyFormat();
    void dalsiNeistyVyraz();
    void upravaBerieZnacku_data();
    void upravaBerieZnacku();
    void novaKonverziaBerieZnacky();
    void chybajuciModel();
    void zrusenieDoplnania();
    void suborZLinuxu();
    void zapamataneTvary();
    void necitatelnyLexikon();

private:
    bool Ukaz();
    // Chooses item `polozka` of the menu of the marked word at `pozicia` of the result pane.
    void Zvol(int pozicia, int polozka);
    void Konvertuj(const QStringList &riadky);
    QAction *Akcia(const char *meno) { return W->findChild<QAction *>(QString::fromLatin1(meno)); }

    QTemporaryDir modely_;
    std::unique_ptr<TDocasnyPriecinok> dir_;
    std::unique_ptr<TSkriptovaneDialogy> D;
    std::unique_ptr<TFLexadra> W;
    TTextovyPanel *Src = nullptr;
    TPanelVysledku *Dest = nullptr;
};

void TestDoplnanie::initTestCase() {
    QVERIFY(ZapisFixturneModely(modely_.path()));
}

void TestDoplnanie::init() {
    dir_ = std::make_unique<TDocasnyPriecinok>();
    D = std::make_unique<TSkriptovaneDialogy>();
    W = std::make_unique<TFLexadra>(*D);
    W->NastavAdresarModelov(modely_.path().toStdString());
    Src = W->findChild<TTextovyPanel *>(u"MSrcFile"_s);
    Dest = W->findChild<TPanelVysledku *>(u"MDestFile"_s);
    QVERIFY(Src && Dest);
}

void TestDoplnanie::cleanup() {
    W.reset();
    QCOMPARE(D->navyse, 0);
    D.reset();
    dir_.reset();
}

bool TestDoplnanie::Ukaz() {
    W->show();
    QApplication::setActiveWindow(W.get());
    return QTest::qWaitForWindowActive(W.get());
}

void TestDoplnanie::Zvol(int pozicia, int polozka) {
    Dest->setFocus();
    QTextCursor k = Dest->textCursor();
    k.setPosition(pozicia);
    Dest->setTextCursor(k);
    PriPonuke([polozka](QMenu *m) { m->actions().value(polozka)->trigger(); });
    const QPoint bod = Dest->cursorRect().center();
    QContextMenuEvent e(QContextMenuEvent::Keyboard, bod, Dest->viewport()->mapToGlobal(bod));
    QApplication::sendEvent(Dest, &e);
}

// "&Konvertovať" of `riadky` in the restoring mode, Slovak, overwriting the result.
void TestDoplnanie::Konvertuj(const QStringList &riadky) {
    W->Volby.Diakritika = 4;
    W->Volby.Jazyk = 0;
    W->Volby.VystupKonvertovanehoTextu = 0;
    Src->NahradRiadky(Riadky(riadky));
    Akcia("Konvertovat")->trigger();
}

// The fifth choice and its language go from the dialog into the settings, into config.cfg
// at exit and back into the next window and its dialog.
void TestDoplnanie::volbaVDialoguPrezijeKonfiguraciu() {
    QVERIFY(Ukaz());
    PriModalnom([](QWidget *m) {
        auto *jazyk = m->findChild<QComboBox *>(u"CBJazyk"_s);
        auto *skupina = m->findChild<QGroupBox *>(u"RGDiakritika"_s);
        QVERIFY(!jazyk->isEnabled());
        const auto volby = skupina->findChildren<QRadioButton *>();
        QCOMPARE(volby.size(), 5);
        QCOMPARE(volby[4]->text(), u"doplniť diakritiku"_s);
        QVERIFY(!volby[4]->toolTip().isEmpty());
        QVERIFY(!jazyk->toolTip().isEmpty());
        QStringList jazyky;
        for (int i = 0; i < jazyk->count(); ++i) jazyky << jazyk->itemText(i);
        QCOMPARE(jazyky, (QStringList{u"slovenčina"_s, u"čeština"_s, u"rozpoznať automaticky"_s}));
        QCOMPARE(jazyk->currentIndex(), 2);
        volby[4]->click();
        QVERIFY(jazyk->isEnabled());
        jazyk->setCurrentIndex(1);
        m->findChild<QPushButton *>(u"BPouzit"_s)->click();
    });
    Akcia("Nastavenie")->trigger();
    QCOMPARE(W->Volby.Diakritika, 4);
    QCOMPARE(W->Volby.Jazyk, 1);

    W.reset();
    QFile f(u"config.cfg"_s);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray cfg = f.readAll();
    QVERIFY(cfg.contains("Doplnit"));
    QVERIFY(cfg.contains("[Jazyk]\r\nCesky"));

    W = std::make_unique<TFLexadra>(*D);
    QCOMPARE(W->Volby.Diakritika, 4);
    QCOMPARE(W->Volby.Jazyk, 1);
    QVERIFY(Ukaz());
    PriModalnom([](QWidget *m) {
        auto *jazyk = m->findChild<QComboBox *>(u"CBJazyk"_s);
        QVERIFY(m->findChild<QGroupBox *>(u"RGDiakritika"_s)
                    ->findChildren<QRadioButton *>()[4]
                    ->isChecked());
        QCOMPARE(jazyk->currentIndex(), 1);
        QVERIFY(jazyk->isEnabled());
        m->findChild<QPushButton *>(u"BSpat"_s)->click();
    });
    Akcia("Nastavenie")->trigger();
}

// The doubtful words are marked where the result holds them, underlined in view, and never
// saved.
void TestDoplnanie::znackyPoKonverzii() {
    QVERIFY(Ukaz());
    QVERIFY(!Akcia("DalsiNeistyVyraz")->isEnabled());
    Konvertuj({u"Je to byt"_s, u"Zlty kon upel."_s, u"Sa byt."_s});
    QCOMPARE(Zoznam(Dest->Riadky()),
             (QStringList{u"Je to byť"_s, u"Žltý kôň úpel."_s, u"Sa byt."_s}));
    QCOMPARE(Oznacene(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));
    std::vector<std::vector<std::u16string>> ine;
    for (const TZnacka &m : Dest->Neiste().Vsetky()) ine.push_back(m.ine);
    QVERIFY(ine == (std::vector<std::vector<std::u16string>>{{u"byt"}, {u"Ša"}, {u"byť"}}));
    QVERIFY(Akcia("DalsiNeistyVyraz")->isEnabled());
    QVERIFY(Akcia("PredchadzajuciNeistyVyraz")->isEnabled());

    Dest->viewport()->repaint();
    QCOMPARE(Podciarknute(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));
    const QTextEdit::ExtraSelection s = Dest->extraSelections().value(0);
    QCOMPARE(s.format.underlineColor(), Dest->palette().color(QPalette::Link));

    D->subory.push_back(dir_->Cesta(u"vysledok.txt"_s));
    Akcia("UlozitKonvertovanyText")->trigger();
    QFile f(dir_->Cesta(u"vysledok.txt"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(),
             QByteArray("Je to by\x9D\r\n\x8Elt\xFD k\xF4\xF2 \xFApel.\r\nSa byt.\r\n"));
}

void TestDoplnanie::ponukaTvarov_data() {
    QTest::addColumn<bool>("mys");
    QTest::newRow("pravé tlačidlo") << true;
    QTest::newRow("kláves ponuky") << false;
}

// "ponechať" and the other forms head the pane's menu; a form chosen replaces the word in one
// undo step and takes its mark, the rest of the usual menu stays below.
void TestDoplnanie::ponukaTvarov() {
    QFETCH(bool, mys);
    QVERIFY(Ukaz());
    Konvertuj({u"Je to byt"_s, u"Sa byt."_s});
    QCOMPARE(Oznacene(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));
    Dest->setFocus();
    // Into the middle of the first line's "byť".
    QTextCursor k = Dest->textCursor();
    k.setPosition(7);
    Dest->setTextCursor(k);

    QStringList polozky;
    PriPonuke([&polozky](QMenu *m) {
        for (const QAction *a : m->actions()) polozky << (a->isSeparator() ? u"-"_s : a->text());
        m->actions().value(1)->trigger();
    });
    if (mys) {
        const QPoint bod = Dest->cursorRect(k).center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, bod, Dest->viewport()->mapToGlobal(bod));
        QApplication::sendEvent(Dest->viewport(), &e);
    } else {
        // The menu key: the platform sends the focused pane a keyboard context menu event.
        k.setPosition(9);  // the end of the word counts as in it
        Dest->setTextCursor(k);
        const QPoint bod = Dest->cursorRect().center();
        QContextMenuEvent e(QContextMenuEvent::Keyboard, bod, Dest->viewport()->mapToGlobal(bod));
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    }
    QVERIFY(polozky.size() > 3);
    QCOMPARE(polozky.mid(0, 3), (QStringList{u"ponechať"_s, u"byt"_s, u"-"_s}));

    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to byt"_s, u"Sa byt."_s}));
    QCOMPARE(Oznacene(Dest), (QStringList{u"Sa"_s, u"byt"_s}));
    // Undone, the word comes back with its mark, so F8 finds it again; redone, it goes.
    Dest->undo();
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to byť"_s, u"Sa byt."_s}));
    QCOMPARE(Oznacene(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));
    Dest->redo();
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to byt"_s, u"Sa byt."_s}));
    QCOMPARE(Oznacene(Dest), (QStringList{u"Sa"_s, u"byt"_s}));
    Dest->undo();
    QCOMPARE(Oznacene(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));
    k.setPosition(0);
    Dest->setTextCursor(k);
    Akcia("DalsiNeistyVyraz")->trigger();
    QCOMPARE(Dest->textCursor().selectedText(), u"byť"_s);
    Dest->viewport()->repaint();
    QCOMPARE(Podciarknute(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));

    // Off the marked words the menu is the usual one.
    polozky.clear();
    PriPonuke([&polozky](QMenu *m) {
        for (const QAction *a : m->actions()) polozky << (a->isSeparator() ? u"-"_s : a->text());
    });
    k.setPosition(1);
    Dest->setTextCursor(k);
    const QPoint bod = Dest->cursorRect().center();
    QContextMenuEvent e(QContextMenuEvent::Keyboard, bod, Dest->viewport()->mapToGlobal(bod));
    QApplication::sendEvent(Dest, &e);
    QVERIFY(!polozky.isEmpty());
    QVERIFY(!polozky.contains(u"byt"_s));
    QVERIFY(!polozky.contains(u"Ša"_s));
}

// In the mobile format the words touch: a form chosen for one, and undoing it, leave its
// neighbours marked.
void TestDoplnanie::mobilnyFormat() {
    QVERIFY(Ukaz());
    W->Volby.FormatMobil = true;
    Konvertuj({u"Je to byt"_s, u"Sa byt."_s});
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"JeToByťSaByt."_s});
    QCOMPARE(Oznacene(Dest), (QStringList{u"Byť"_s, u"Sa"_s, u"Byt"_s}));
    Dest->setFocus();
    QTextCursor k = Dest->textCursor();
    k.setPosition(8);
    Dest->setTextCursor(k);
    PriPonuke([](QMenu *m) {
        QCOMPARE(m->actions().value(1)->text(), u"Ša"_s);
        m->actions().value(1)->trigger();
    });
    const QPoint bod = Dest->cursorRect().center();
    QContextMenuEvent e(QContextMenuEvent::Keyboard, bod, Dest->viewport()->mapToGlobal(bod));
    QApplication::sendEvent(Dest, &e);
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"JeToByťŠaByt."_s});
    QCOMPARE(Oznacene(Dest), (QStringList{u"Byť"_s, u"Byt"_s}));
    // Undone, the word and its mark come back between the neighbours' marks.
    Dest->undo();
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"JeToByťSaByt."_s});
    QCOMPARE(Oznacene(Dest), (QStringList{u"Byť"_s, u"Sa"_s, u"Byt"_s}));
}

// F8 selects the next marked word, Shift+F8 the previous one, both wrapping around; with no
// mark left the command is disabled.
void TestDoplnanie::dalsiNeistyVyraz() {
    QVERIFY(Ukaz());
    Konvertuj({u"Je to byt"_s, u"Sa byt."_s});
    Src->setFocus();
    auto Stlac = [this](Qt::KeyboardModifiers m) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8, m);
        return Dest->textCursor().selectedText();
    };
    QCOMPARE(Stlac(Qt::NoModifier), u"byť"_s);
    QCOMPARE(QApplication::focusWidget(), Dest);
    QCOMPARE(Dest->textCursor().selectionStart(), 6);
    QCOMPARE(Stlac(Qt::NoModifier), u"Sa"_s);
    QCOMPARE(Stlac(Qt::NoModifier), u"byt"_s);
    QCOMPARE(Dest->textCursor().selectionStart(), 13);
    QCOMPARE(Stlac(Qt::NoModifier), u"byť"_s);
    QCOMPARE(Stlac(Qt::ShiftModifier), u"byt"_s);
    QCOMPARE(Stlac(Qt::ShiftModifier), u"Sa"_s);

    // The menu item is the same command.
    QCOMPARE(Akcia("DalsiNeistyVyraz")->shortcut(), QKeySequence(Qt::Key_F8));
    Akcia("DalsiNeistyVyraz")->trigger();
    QCOMPARE(Dest->textCursor().selectedText(), u"byt"_s);

    // Typing over each selected word takes its mark.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(Akcia("DalsiNeistyVyraz")->isEnabled());
        Akcia("DalsiNeistyVyraz")->trigger();
        QTest::keyClicks(Dest, "x");
    }
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to x"_s, u"x x."_s}));
    QVERIFY(!Akcia("DalsiNeistyVyraz")->isEnabled());
    QVERIFY(!Akcia("PredchadzajuciNeistyVyraz")->isEnabled());
    const QString pred = Dest->textCursor().selectedText();
    QTest::keyClick(Dest, Qt::Key_F8);
    QCOMPARE(Dest->textCursor().selectedText(), pred);
}

void TestDoplnanie::upravaBerieZnacku_data() {
    QTest::addColumn<int>("pozicia");
    QTest::addColumn<int>("odobrat");
    QTest::addColumn<QString>("vlozit");
    QTest::addColumn<QStringList>("oznacene");
    // "Je to byť\nSa byt." with "byť", "Sa" and "byt" marked.
    QTest::newRow("písmeno v slove") << 7 << 0 << u"x"_s << QStringList{u"Sa"_s, u"byt"_s};
    QTest::newRow("písmeno za slovom") << 9 << 0 << u"a"_s << QStringList{u"Sa"_s, u"byt"_s};
    QTest::newRow("spojené slová") << 12 << 1 << QString() << QStringList{u"byť"_s};
    QTest::newRow("riadok rozdelený v slove")
        << 11 << 0 << u"\n"_s << QStringList{u"byť"_s, u"byt"_s};
    QTest::newRow("zmena pred slovami posúva")
        << 0 << 2 << u"Toto"_s << QStringList{u"byť"_s, u"Sa"_s, u"byt"_s};
    QTest::newRow("zmena medzi slovami")
        << 10 << 0 << u"A tu.\n"_s << QStringList{u"byť"_s, u"Sa"_s, u"byt"_s};
    QTest::newRow("medzera za slovom")
        << 9 << 0 << u" "_s << QStringList{u"byť"_s, u"Sa"_s, u"byt"_s};
    QTest::newRow("riadky spojené medzerou")
        << 9 << 1 << u" "_s << QStringList{u"byť"_s, u"Sa"_s, u"byt"_s};
    QTest::newRow("riadky spojené bez medzery") << 9 << 1 << QString() << QStringList{u"byt"_s};
}

// An edit that touches a marked word takes its mark; the later marks move with the text.
void TestDoplnanie::upravaBerieZnacku() {
    QFETCH(int, pozicia);
    QFETCH(int, odobrat);
    QFETCH(QString, vlozit);
    QFETCH(QStringList, oznacene);
    QVERIFY(Ukaz());
    Konvertuj({u"Je to byt"_s, u"Sa byt."_s});
    QCOMPARE(Oznacene(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));
    QTextCursor k(Dest->document());
    k.setPosition(pozicia);
    k.setPosition(pozicia + odobrat, QTextCursor::KeepAnchor);
    k.insertText(vlozit);
    QCOMPARE(Oznacene(Dest), oznacene);
    Dest->viewport()->repaint();
    QCOMPARE(Podciarknute(Dest), oznacene);
}

// A new conversion (any mode) and an opened-over pane start without the old marks.
void TestDoplnanie::novaKonverziaBerieZnacky() {
    QVERIFY(Ukaz());
    Konvertuj({u"Je to byt"_s});
    Konvertuj({u"Sa byt."_s});
    QCOMPARE(Oznacene(Dest), (QStringList{u"Sa"_s, u"byt"_s}));
    Dest->viewport()->repaint();
    QCOMPARE(Podciarknute(Dest), (QStringList{u"Sa"_s, u"byt"_s}));

    W->Volby.Diakritika = 1;
    Akcia("Konvertovat")->trigger();
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"Sa byt."_s});
    QVERIFY(Oznacene(Dest).isEmpty());
    QVERIFY(!Akcia("DalsiNeistyVyraz")->isEnabled());
    Dest->viewport()->repaint();
    QVERIFY(Dest->extraSelections().isEmpty());

    // Appending restores the previous result again with the new lines: a word that already
    // has its diacritics is kept, and so no longer doubtful; the rest are marked where the
    // whole result holds them.
    Konvertuj({u"Je to byt"_s});
    W->Volby.VystupKonvertovanehoTextu = 1;
    Src->NahradRiadky(Riadky({u"Sa byt."_s}));
    Akcia("Konvertovat")->trigger();
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to byť"_s, u"Sa byt."_s}));
    QCOMPARE(Oznacene(Dest), (QStringList{u"Sa"_s, u"byt"_s}));
    QCOMPARE(Dest->Neiste().Vsetky()[0].zaciatok, 10u);
}

// A model that cannot be found: the error box names the file, nothing changes, and the other
// modes still convert.
void TestDoplnanie::chybajuciModel() {
    QTemporaryDir prazdny;
    W->NastavAdresarModelov(prazdny.path().toStdString());
    Dest->NahradRiadky(Riadky({u"predtým"_s}));
    Konvertuj({u"Zlty kon"_s});
    QCOMPARE(D->chyby.size(), 1);
    QVERIFY2(D->chyby[0].contains(prazdny.filePath(u"sk.model"_s)), qPrintable(D->chyby[0]));
    QVERIFY(D->chyby[0].endsWith(u'.'));
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"predtým"_s});
    QVERIFY(W->SrcList.empty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    W->Volby.Diakritika = 1;
    Akcia("Konvertovat")->trigger();
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"Zlty kon"_s});
    QCOMPARE(D->chyby.size(), 1);
}

// Restoring's progress has "Zrušiť": once pressed (or Esc), the next step of the work stops it. A
// file command's progress has no such button.
void TestDoplnanie::zrusenieDoplnania() {
    QWidget okno;
    for (int ako : {0, 1, 2}) {  // the button, Esc, no button
        const bool zrusitelny = ako < 2;
        TPriebeh priebeh(&okno, u"Dopĺňa sa diakritika..."_s, zrusitelny);
        priebeh.Etapa(100, 100);
        QProgressDialog *dialog = nullptr;
        for (auto *d : okno.findChildren<QProgressDialog *>())
            if (d->labelText() == u"Dopĺňa sa diakritika..."_s && !d->wasCanceled()) dialog = d;
        QVERIFY(dialog);
        auto *tlacidlo = dialog->findChild<QPushButton *>();
        QCOMPARE(tlacidlo != nullptr, zrusitelny);
        if (!zrusitelny) break;
        QCOMPARE(tlacidlo->text(), u"Zrušiť"_s);
        priebeh.Posun(10);
        priebeh.Posun(20);
        if (ako == 0)
            tlacidlo->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY_THROWS_EXCEPTION(TZrusenie, priebeh.Posun(50));
    }
}

// A plain file from Linux (ASCII, LF line ends), opened as the desktop opens it, restored
// and saved: UTF-8 with LF line ends, which a Linux editor shows as it is.
void TestDoplnanie::suborZLinuxu() {
    const QString zdroj = dir_->Cesta(u"sprava.txt"_s);
    {
        QFile f(zdroj);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Zlty kon upel\n");
    }
    QVERIFY(W->Otvor(zdroj));
    QCOMPARE(W->windowTitle(), u"sprava.txt (UTF-8) - Lexadra"_s);
    W->Volby.Diakritika = 4;
    W->Volby.Jazyk = 0;
    W->Volby.VystupKonvertovanehoTextu = 0;
    Akcia("Konvertovat")->trigger();
    const QString ciel = dir_->Cesta(u"vysledok.txt"_s);
    D->subory = {ciel};
    Akcia("Uloikonvertovantext1")->trigger();
    QFile f(ciel);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), u"Žltý kôň úpel\n"_s.toUtf8());
    QCOMPARE(W->windowTitle(), u"vysledok.txt (UTF-8) - Lexadra"_s);
}

// A form chosen for a doubtful word, and one kept by "ponechať", go into the lexicon beside
// config.cfg; after a restart restoring gives them by itself and marks them no longer, until
// the lexicon is forgotten, after a question.
void TestDoplnanie::zapamataneTvary() {
    QVERIFY(Ukaz());
    QVERIFY(!Akcia("ZabudnutZapamataneTvary")->isEnabled());
    Konvertuj({u"Je to byt"_s, u"Sa byt."_s});
    QCOMPARE(Oznacene(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));
    Zvol(7, 1);  // "byt" for "byť"
    Dest->NastavZmeneny(false);
    Zvol(10, 0);  // "ponechať" for "Sa"
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to byt"_s, u"Sa byt."_s}));
    QCOMPARE(Oznacene(Dest), QStringList{u"byt"_s});
    // Keeping changes no text; undone, the mark comes back, and redone, it goes again.
    QVERIFY(!Dest->Zmeneny());
    Dest->undo();
    QCOMPARE(Oznacene(Dest), (QStringList{u"Sa"_s, u"byt"_s}));
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to byt"_s, u"Sa byt."_s}));
    Dest->redo();
    QCOMPARE(Oznacene(Dest), QStringList{u"byt"_s});
    QVERIFY(D->chyby.isEmpty());
    QFile f(u"lexadra-lexikon.txt"_s);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("byt\tbyt\nsa\tSa\n"));
    f.close();
    QVERIFY(Akcia("ZabudnutZapamataneTvary")->isEnabled());
    // A line that the user spoiled by hand is told of once, and the rest still counts.
    QVERIFY(f.open(QIODevice::Append));
    f.write("byt byt\n");
    f.close();

    W.reset();
    W = std::make_unique<TFLexadra>(*D);
    W->NastavAdresarModelov(modely_.path().toStdString());
    Src = W->findChild<TTextovyPanel *>(u"MSrcFile"_s);
    Dest = W->findChild<TPanelVysledku *>(u"MDestFile"_s);
    QVERIFY(Ukaz());
    QTRY_COMPARE(D->upozornenia.size(), 1);
    QVERIFY2(D->upozornenia[0].contains(u"riadok 3 nie je"_s), qPrintable(D->upozornenia[0]));
    QVERIFY(D->upozornenia[0].contains(QDir::current().filePath(u"lexadra-lexikon.txt"_s)));
    Konvertuj({u"Je to byt"_s, u"Sa byt."_s});
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to byt"_s, u"Sa byt."_s}));
    QVERIFY(Oznacene(Dest).isEmpty());
    // The context that is sure of another form still wins, and offers the recorded one.
    Konvertuj({u"Chcem byt doma."_s});
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"Chcem byť doma."_s});
    QCOMPARE(Dest->Neiste().Vsetky().size(), 1u);
    QVERIFY(Dest->Neiste().Vsetky()[0].ine == std::vector<std::u16string>{u"byt"});
    // Choosing again rewrites the file, and the line that restoring cannot read stays as the
    // user wrote it, as does a note.
    QVERIFY(f.open(QIODevice::Append));
    f.write("# moje slova\n");
    f.close();
    Zvol(7, 0);  // "ponechať" for "byť"
    QVERIFY(D->chyby.isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("byt\tbyť\nsa\tSa\nbyt byt\n# moje slova\n"));
    f.close();

    QString oBoxe;
    PriModalnom([&oBoxe](QWidget *m) {
        oBoxe = m->findChild<QLabel *>(u"Label4"_s)->text();
        qobject_cast<QDialog *>(m)->reject();
    });
    Akcia("Pomoc")->trigger();
    QVERIFY2(oBoxe.contains(u": 2 (súbor "_s), qPrintable(oBoxe));

    // Asked first; "&No" keeps them.
    D->odpovede = {TOdpoved::Nie, TOdpoved::Ano};
    Akcia("ZabudnutZapamataneTvary")->trigger();
    QCOMPARE(D->otazky.size(), 1u);
    QVERIFY(D->otazky[0].text.startsWith(u"Zabudnúť všetky zapamätané tvary slov (2)?"_s));
    QVERIFY(!D->otazky[0].soZrusenim);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().isEmpty());
    f.close();
    Akcia("ZabudnutZapamataneTvary")->trigger();
    QCOMPARE(D->otazky.size(), 2u);
    // Forgetting takes the forms away, and leaves what restoring never read.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("byt byt\n# moje slova\n"));
    f.close();
    QVERIFY(!Akcia("ZabudnutZapamataneTvary")->isEnabled());
    Konvertuj({u"Je to byt"_s, u"Sa byt."_s});
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Je to byť"_s, u"Sa byt."_s}));
    QCOMPARE(Oznacene(Dest), (QStringList{u"byť"_s, u"Sa"_s, u"byt"_s}));
}

// A lexicon that cannot be read is named in the error box once the window is up; the window
// restores without it, and a choice that cannot be recorded says so too.
void TestDoplnanie::necitatelnyLexikon() {
    W.reset();
    QVERIFY(QDir().mkdir(u"lexadra-lexikon.txt"_s));
    W = std::make_unique<TFLexadra>(*D);
    W->NastavAdresarModelov(modely_.path().toStdString());
    Src = W->findChild<TTextovyPanel *>(u"MSrcFile"_s);
    Dest = W->findChild<TPanelVysledku *>(u"MDestFile"_s);
    QVERIFY(D->chyby.isEmpty());
    QVERIFY(Ukaz());
    QTRY_COMPARE(D->chyby.size(), 1);
    QCOMPARE(D->chyby[0], u"Súbor zapamätaných tvarov "_s +
                              QDir::current().filePath(u"lexadra-lexikon.txt"_s) +
                              u" sa nedá prečítať: File access denied."_s);
    Konvertuj({u"Je to byt"_s});
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"Je to byť"_s});
    Zvol(7, 1);
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"Je to byt"_s});
    QCOMPARE(D->chyby.size(), 2);
}

int TestDoplnanieSpusti(int argc, char **argv) {
    TestDoplnanie t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_doplnanie.moc"
