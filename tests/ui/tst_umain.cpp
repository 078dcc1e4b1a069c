/*
 * Drives the main window through its menu actions, keys and mouse, with scripted dialogs in place
 * of real ones, and checks the two text panes, the settings and the messages raised. Each test
 * gets a new window: init() builds it over a temporary folder and cleanup() takes it apart again.
 * Text goes into the source pane, the "Konvertovat" action turns it into the result pane's lines
 * as `W->Volby` directs, and the test compares those lines and the panes' modified and enabled
 * state. Tests that send keys or mouse events call Ukaz() first, because focus and shortcuts
 * depend on an active window.
 */
#include <memory>
#include <new>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include "pomocky.h"
#include "ui/UMain.h"
#include "ui/settings_dialog/UNastavenie.h"
#include "ui/textovy_panel.h"

using namespace Qt::StringLiterals;

namespace {

// A menu's items as "caption<TAB>shortcut", a separator as "-".
QStringList Polozky(const QList<QAction *> &akcie) {
    QStringList z;
    for (const QAction *a : akcie) {
        // An item without a shortcut keeps its tab: the word wrap item comes out as "Lámanie
        // textu\t". The expected lists rely on that.
        if (a->isSeparator())
            z << u"-"_s;
        else
            z << a->text() + u"\t"_s + a->shortcut().toString(QKeySequence::NativeText);
    }
    return z;
}

}  // namespace

// The fixture holds one window with its two panes. Tests set `W->Volby` directly where they need
// other than the default settings, so a conversion can be tried without passing through the
// settings dialog.
class TestUMain : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this pair around each test function, and around each data row of nastavenie(),
    // so no text or setting carries over from one to the next.
    void init();
    void cleanup();

    void startBezKonfiguracie();
    void menu();
    void rozlozenie();
    void rozdelovac();
    void konverzia();
    void prazdnyZdrojNicNemeni();
    void pripajanie();
    void vysledokBezRiadkov();
    void altK();
    void delACtrlACezMenu();
    void vystrihnutAPrilepit();
    void klikNaVypnutyVysledok();
    void tabVkladaTabulator();
    void lamanieDvakrat();
    void nastavenie_data();
    void nastavenie();
    void chybaPriZapiseKonfiguracie();
    void nedostatokPamate();

private:
    bool Ukaz();
    // Gives null when the window has no action of that name. menu() checks the names; the other
    // tests use the result at once.
    QAction *Akcia(const char *meno) { return W->findChild<QAction *>(QString::fromLatin1(meno)); }

    // The order matters: members are destroyed from the last to the first, so the window goes
    // before the dialogs it refers to and before the folder.
    std::unique_ptr<TDocasnyPriecinok> dir_;
    std::unique_ptr<TSkriptovaneDialogy> D;
    std::unique_ptr<TFLexadra> W;
    // Both panes belong to the window and are only borrowed here. They dangle once `W` is reset,
    // so nothing may touch them after that.
    TTextovyPanel *Src = nullptr;
    TTextovyPanel *Dest = nullptr;
};

void TestUMain::init() {
    dir_ = std::make_unique<TDocasnyPriecinok>();
    D = std::make_unique<TSkriptovaneDialogy>();
    // The window receives the dialogs by dereferencing `D`, so `D` has to exist already. It is
    // built in the temporary folder but not shown; tests that need it on screen call Ukaz().
    W = std::make_unique<TFLexadra>(*D);
    Src = W->findChild<TTextovyPanel *>(u"MSrcFile"_s);
    Dest = W->findChild<TTextovyPanel *>(u"MDestFile"_s);
    QVERIFY(Src && Dest);
}

void TestUMain::cleanup() {
    // Destroying the window tries to write config.cfg and may report an error through `D`. It
    // therefore goes first, while the dialogs and the folder still exist, and the count is
    // compared only afterwards so that it covers the closing too.
    W.reset();
    QCOMPARE(D->navyse, 0);
    D.reset();
    dir_.reset();
}

// Shows the window and makes it active, as on a desktop.
bool TestUMain::Ukaz() {
    W->show();
    QApplication::setActiveWindow(W.get());
    // False when the window has not become active in time. Callers wrap the call in QVERIFY, so a
    // test stops there instead of sending keys to a window without focus.
    return QTest::qWaitForWindowActive(W.get());
}

void TestUMain::startBezKonfiguracie() {
    QVERIFY(!QFile::exists(u"config.cfg"_s));
    // The mark is still off here and on after the window is shown: showing it is what brings the
    // menu and the panes in line with the settings.
    QVERIFY(!Akcia("Lmanietextu1")->isChecked());
    QVERIFY(Ukaz());
    QCOMPARE(W->windowTitle(), u"Lexadra"_s);
    QVERIFY(!W->windowIcon().isNull());
    for (TTextovyPanel *p : {Src, Dest}) {
        QCOMPARE(p->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(p->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(p->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(p->PocetRiadkov(), 0);
    }
    QVERIFY(Akcia("Lmanietextu1")->isChecked());
    QVERIFY(Src->isEnabled());
    QVERIFY(!Dest->isEnabled());
    // The middle of the empty, disabled pane holds no text, so the pixel there is the background
    // colour.
    const QImage obraz = Dest->viewport()->grab().toImage();
    QCOMPARE(obraz.pixelColor(obraz.width() / 2, obraz.height() / 2), QColor(192, 192, 192));
    QCOMPARE(QApplication::focusWidget(), Src);
    QCOMPARE(Src->toolTip(), u"Zdrojový text."_s);
    QCOMPARE(Dest->toolTip(), u"Konvertovaný text."_s);
    QCOMPARE(Dest->toolTipDuration(), 2500);
    QVERIFY(D->chyby.isEmpty());
    QVERIFY(D->otazky.empty());

    // The settings dialog waits, hidden, centred on the screen with the frame it will get:
    // the main window's, the only one known before it shows.
    auto *n = W->findChild<TFNastavenie *>();
    QVERIFY(n && !n->isVisible());
    const QMargins ram = W->windowHandle()->frameMargins();
    // With empty margins the position check below could not tell the frame's corner from that of
    // the contents.
    QVERIFY(!ram.isNull());
    const QSize obrazovka = QGuiApplication::primaryScreen()->geometry().size();
    const QSize dialog = n->size().grownBy(ram);
    // `Left` and `Top` place the corner of the frame, while geometry() starts inside it, hence the
    // margins added below. On a screen 1920 wide, a dialog 400 wide with its frame gets Left =
    // (1920 - 400) / 2 = 760; with a left margin of 4 its contents start at 764.
    QCOMPARE(W->Volby.Left, (obrazovka.width() - dialog.width()) / 2);
    QCOMPARE(W->Volby.Top, (obrazovka.height() - dialog.height()) / 2);
    QCOMPARE(n->geometry().topLeft(), QPoint(W->Volby.Left + ram.left(), W->Volby.Top + ram.top()));
    TNastavenie ostatne = W->Volby;
    // The position depends on the screen, so it is set to zero before the rest is compared with
    // the default settings.
    ostatne.Left = ostatne.Top = 0;
    QCOMPARE(ostatne, TNastavenie{});
}

void TestUMain::menu() {
    QStringList lista;
    // The mark " >" tells items that open a submenu from those that act at once, as the last three
    // do.
    for (QAction *a : W->menuBar()->actions()) lista << a->text() + (a->menu() ? u" >"_s : u""_s);
    QCOMPARE(lista, (QStringList{u"&Súbor >"_s, u"Úpr&avy >"_s, u"&Konvertovať"_s, u"&Nastavenie"_s,
                                 u"&Pomoc"_s}));
    const QList<QAction *> bar = W->menuBar()->actions();
    QCOMPARE(
        Polozky(bar[0]->menu()->actions()),
        (QStringList{u"&Otvoriť\tCtrl+O"_s, u"-"_s, u"U&ložiť zdrojový text\t"_s,
                     u"Uložiť &zdrojový text ako...\t"_s, u"&Uložiť konvertovaný text\tCtrl+S"_s,
                     u"Uložiť konvertovaný text &ako...\t"_s, u"-"_s, u"&Koniec\t"_s}));
    QCOMPARE(Polozky(bar[1]->menu()->actions()),
             (QStringList{u"Vystrihnúť\tCtrl+X"_s, u"Kopírovať\tCtrl+C"_s, u"Prilepiť\tCtrl+V"_s,
                          u"Odstrániť\tDel"_s, u"Vybrať všetko\tCtrl+A"_s, u"-"_s,
                          u"Ďalší neistý výraz\tF8"_s, u"Zabudnúť zapamätané tvary\t"_s, u"-"_s,
                          u"Lámanie textu\t"_s}));
    QVERIFY(Akcia("Lmanietextu1")->isCheckable());
    for (const char *meno :
         {"Otvorit", "Uloizdrojovtext1", "UlozitZdrojovyText", "Uloikonvertovantext1",
          "UlozitKonvertovanyText", "Koniec1", "Vystrihnut", "Kopirovat", "Prilepit", "Odstranit",
          "VybratVsetko", "Lmanietextu1", "Konvertovat", "Nastavenie", "Pomoc"}) {
        QVERIFY2(Akcia(meno) && Akcia(meno)->isEnabled(), meno);
    }
}

void TestUMain::rozlozenie() {
    QVERIFY(Ukaz());
    QCOMPARE(W->frameGeometry(), QRect(214, 93, 577, 460));
    auto *s = W->findChild<QSplitter *>(u"Splitter"_s);
    QCOMPARE(s->handleWidth(), 3);
    QVERIFY(s->opaqueResize());
    // The source pane's height is compared again after the window grows by 100: it must stay at
    // 148.
    QCOMPARE(Src->height(), 148);
    QCOMPARE(Src->minimumHeight(), 8);
    QCOMPARE(Dest->minimumHeight(), 8);
    // A taller window gives its height to the result pane.
    W->resize(W->width(), W->height() + 100);
    QCOMPARE(Src->height(), 148);
    QCOMPARE(Src->font().pointSize(), 11);
}

// The bar resizes live; Esc stops the drag where it is.
void TestUMain::rozdelovac() {
    QVERIFY(Ukaz());
    auto *s = W->findChild<QSplitter *>(u"Splitter"_s);
    // Handle 1 is the bar between the two panes; QSplitter keeps handle 0 hidden.
    QSplitterHandle *uchytka = s->handle(1);
    const QPoint stred = uchytka->rect().center();
    QTest::mousePress(uchytka, Qt::LeftButton, {}, stred);
    QTest::mouseMove(uchytka, stred + QPoint(0, 40));
    const int vyska = Src->height();
    // The source pane starts at 148 and the bar moves down by 40, so 188 is expected, give or take
    // a pixel.
    QVERIFY(qAbs(vyska - 188) <= 1);
    QTest::keyClick(uchytka, Qt::Key_Escape);
    // The button is still down, but after Esc neither this move nor the release may change the
    // height.
    QTest::mouseMove(uchytka, stred + QPoint(0, 80));
    QTest::mouseRelease(uchytka, Qt::LeftButton, {}, stred + QPoint(0, 80));
    QCOMPARE(Src->height(), vyska);
    // Never below the pane's minimum height.
    QTest::mousePress(uchytka, Qt::LeftButton, {}, stred);
    // 500 is far more than the pane's height. A QSplitter lets a pane collapse to nothing by
    // default; the result of 8 shows that this one stops at its minimum.
    QTest::mouseMove(uchytka, stred - QPoint(0, 500));
    QTest::mouseRelease(uchytka, Qt::LeftButton, {}, stred - QPoint(0, 500));
    QCOMPARE(Src->height(), 8);
}

void TestUMain::konverzia() {
    Src->NahradRiadky(Riadky({u"Žltý kôň"_s, u""_s, u"Áno"_s}));
    // With this value the letters lose their diacritics, "Žltý kôň" becoming "Zlty kon". The 0 on
    // the next line selects overwriting; pripajanie() uses 1 to append.
    W->Volby.Diakritika = 1;
    W->Volby.VystupKonvertovanehoTextu = 0;
    Akcia("Konvertovat")->trigger();
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Zlty kon"_s, u""_s, u"Ano"_s}));
    QVERIFY(Dest->isEnabled());
    QVERIFY(Dest->Zmeneny());
    // `DestList` has to hold the same lines as the pane after a conversion.
    QCOMPARE(Zoznam(W->DestList), Zoznam(Dest->Riadky()));
    // Overwrite mode: a second run replaces the result.
    Src->NahradRiadky(Riadky({u"ďalší"_s}));
    Akcia("Konvertovat")->trigger();
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"dalsi"_s});
}

void TestUMain::prazdnyZdrojNicNemeni() {
    Akcia("Konvertovat")->trigger();
    QVERIFY(!Dest->isEnabled());
    QCOMPARE(Dest->PocetRiadkov(), 0);

    // The result pane gets a line and a cleared modified flag while it is still disabled. A
    // conversion that ran in spite of the empty source would show in the text, the flag or the
    // enabled state.
    Dest->NahradRiadky(Riadky({u"Stará veta"_s}));
    Dest->NastavZmeneny(false);
    Src->NahradRiadky({});
    W->Volby.VystupKonvertovanehoTextu = 1;
    Akcia("Konvertovat")->trigger();
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"Stará veta"_s});
    QVERIFY(!Dest->Zmeneny());
    QVERIFY(!Dest->isEnabled());
}

void TestUMain::pripajanie() {
    W->Volby.Diakritika = 1;
    W->Volby.VystupKonvertovanehoTextu = 1;
    Dest->NahradRiadky(Riadky({u"Stará veta"_s}));
    Src->NahradRiadky(Riadky({u"Nová veta"_s}));
    Akcia("Konvertovat")->trigger();
    // The earlier result comes out converted as well: "Stará veta" has become "Stara veta" beside
    // the appended line.
    QCOMPARE(Zoznam(Dest->Riadky()), (QStringList{u"Stara veta"_s, u"Nova veta"_s}));
}

// A run that yields no line empties the result pane and leaves it unmodified.
void TestUMain::vysledokBezRiadkov() {
    W->Volby.VystupKonvertovanehoTextu = 0;
    W->Volby.NahraditPrazdneRiadky = true;
    W->Volby.PocetPrazdnychRiadkov = 1;
    Dest->NahradRiadky(Riadky({u"stary"_s}));
    // The source has two lines, so the conversion does run, unlike in prazdnyZdrojNicNemeni(), and
    // the result pane is enabled. The line of two spaces counts as blank too, which leaves
    // nothing.
    Src->NahradRiadky(Riadky({u""_s, u"  "_s}));
    Akcia("Konvertovat")->trigger();
    QCOMPARE(Dest->PocetRiadkov(), 0);
    QVERIFY(!Dest->Zmeneny());
    QVERIFY(Dest->isEnabled());
}

void TestUMain::altK() {
    QVERIFY(Ukaz());
    QTest::keyClicks(Src, "ahoj");
    // Alt+K is the mnemonic of "&Konvertovať" in the menu bar. The letters typed are plain ASCII,
    // and the default settings leave them as they are.
    QTest::keyClick(Src, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"ahoj"_s});
}

void TestUMain::delACtrlACezMenu() {
    QVERIFY(Ukaz());
    QTest::keyClicks(Src, "hello");
    Src->NastavZmeneny(false);
    // With the cursor before "h", a Delete handled by the editor itself would remove that letter.
    // The menu's command takes only a selection, so the text and its flag stay as they were.
    Src->moveCursor(QTextCursor::Start);
    QTest::keyClick(Src, Qt::Key_Delete);
    QCOMPARE(Src->toPlainText(), u"hello"_s);
    QVERIFY(!Src->Zmeneny());
    QTest::keyClick(Src, Qt::Key_Delete, Qt::KeypadModifier);
    QCOMPARE(Src->toPlainText(), u"hello"_s);

    QTest::keyClick(Src, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Src->textCursor().selectedText(), u"hello"_s);
    QTest::keyClick(Src, Qt::Key_Delete);
    QCOMPARE(Src->toPlainText(), QString());
    QVERIFY(Src->Zmeneny());
}

void TestUMain::vystrihnutAPrilepit() {
    QVERIFY(Ukaz());
    QTest::keyClicks(Src, "ab");
    // Selects the "b" just typed, so the cut leaves "a". Pasting after Home puts "b" in front,
    // giving "ba".
    QTest::keyClick(Src, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(Src, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"b"_s);
    QCOMPARE(Src->toPlainText(), u"a"_s);
    QTest::keyClick(Src, Qt::Key_Home);
    QTest::keyClick(Src, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Src->toPlainText(), u"ba"_s);
    // Copying with nothing selected leaves the clipboard alone.
    QApplication::clipboard()->setText(u"x"_s);
    QTest::keyClick(Src, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"x"_s);

    // A saved (unmodified) result pane is modified again by a paste.
    Akcia("Konvertovat")->trigger();
    Dest->NastavZmeneny(false);
    // A disabled pane cannot take the focus; the conversion above has enabled this one.
    Dest->setFocus();
    QTest::keyClick(Dest, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(Dest->Zmeneny());
}

// Before the first conversion the result pane takes neither the focus nor Ctrl+A.
void TestUMain::klikNaVypnutyVysledok() {
    QVERIFY(Ukaz());
    QTest::keyClicks(Src, "zdroj");
    // The click goes to the viewport, the widget that receives mouse events in a scrolling editor.
    QTest::mouseClick(Dest->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Src);
    // Sent to whatever has the focus rather than to `Src`, so the selection below shows where
    // Ctrl+A really lands.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Src->textCursor().selectedText(), u"zdroj"_s);
}

void TestUMain::tabVkladaTabulator() {
    QVERIFY(Ukaz());
    QTest::keyClicks(Src, "a");
    QTest::keyClick(Src, Qt::Key_Tab);
    QTest::keyClicks(Src, "b");
    QCOMPARE(Src->toPlainText(), u"a\tb"_s);
    QCOMPARE(QApplication::focusWidget(), Src);
}

void TestUMain::lamanieDvakrat() {
    QVERIFY(Ukaz());
    Src->NahradRiadky(Riadky({u"zdroj"_s}));
    // Only the source's flag is cleared. The two panes then differ, and the checks at the end show
    // that switching the wrapping twice disturbs neither flag.
    Src->NastavZmeneny(false);
    Dest->NahradRiadky(Riadky({u"vysledok"_s}));
    QAction *lamanie = Akcia("Lmanietextu1");

    lamanie->trigger();
    QVERIFY(!W->Volby.LamanieTextu);
    QVERIFY(!lamanie->isChecked());
    for (TTextovyPanel *p : {Src, Dest}) {
        QCOMPARE(p->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(p->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(p->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    lamanie->trigger();
    QVERIFY(W->Volby.LamanieTextu);
    QVERIFY(lamanie->isChecked());
    for (TTextovyPanel *p : {Src, Dest}) {
        QCOMPARE(p->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(p->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    QCOMPARE(Zoznam(Src->Riadky()), QStringList{u"zdroj"_s});
    QCOMPARE(Zoznam(Dest->Riadky()), QStringList{u"vysledok"_s});
    QVERIFY(!Src->Zmeneny());
    QVERIFY(Dest->Zmeneny());
}

void TestUMain::nastavenie_data() {
    QTest::addColumn<QString>("tlacidlo");
    QTest::addColumn<bool>("prevzate");
    QTest::newRow("Použiť") << u"BPouzit"_s << true;
    QTest::newRow("Späť") << u"BSpat"_s << false;
}

// The dialog edits a copy: only "&Použiť" brings it back; word wrap and the check mark follow
// the settings either way.
void TestUMain::nastavenie() {
    QFETCH(QString, tlacidlo);
    QFETCH(bool, prevzate);
    QVERIFY(Ukaz());
    W->Volby.Diakritika = 2;
    const TNastavenie pred = W->Volby;
    // setChecked() does not emit triggered(), so the mark is now out of step with `Volby`, where
    // wrapping is still on. Closing the dialog has to bring them together again, even through
    // "BSpat".
    Akcia("Lmanietextu1")->setChecked(false);
    // Has to be arranged before the action is triggered: the modal dialog holds up trigger() until
    // one of its buttons closes it.
    PriModalnom([tlacidlo](QWidget *m) {
        m->findChild<QCheckBox *>(u"CBLamanieTextu"_s)->click();
        m->findChild<QPushButton *>(tlacidlo)->click();
    });
    Akcia("Nastavenie")->trigger();
    TNastavenie ocakavane = pred;
    // The click turned the box from on to off. "BPouzit" therefore gives false, and "BSpat" leaves
    // the earlier true. The rest, `Diakritika` at 2 included, has to match `pred` in both rows.
    if (prevzate) ocakavane.LamanieTextu = false;
    QCOMPARE(W->Volby, ocakavane);
    QCOMPARE(Akcia("Lmanietextu1")->isChecked(), ocakavane.LamanieTextu);
    QCOMPARE(Src->lineWrapMode() == QPlainTextEdit::WidgetWidth, ocakavane.LamanieTextu);
    QVERIFY(!W->findChild<TFNastavenie *>()->isVisible());
}

// The settings cannot be written at exit: one error box, and the window still goes.
void TestUMain::chybaPriZapiseKonfiguracie() {
    // A folder of that name cannot be opened as a file, so the write fails. It is made after
    // init() has built the window, and so affects only the closing.
    QVERIFY(QDir().mkdir(u"config.cfg"_s));
    // The settings are written as the window is destroyed. cleanup() resets `W` once more, which
    // does nothing on an empty pointer.
    W.reset();
    QCOMPARE(D->chyby, QStringList{u"File access denied."_s});
}

// Out of memory in a command: the error box says so in the window's words, the panes keep
// what they showed, and the window goes on working.
void TestUMain::nedostatokPamate() {
    // A file dialog that runs out of memory, as any step of a command may.
    class TBezPamate final : public TDialogy {
    public:
        TOdpoved Otazka(const QString &, bool) override { return TOdpoved::Zrusit; }
        void Chyba(const QString &sprava) override { chyby << sprava; }
        std::optional<QString> Subor(TSuborovyDialog, TKodovanie &) override {
            throw std::bad_alloc();
        }
        QStringList chyby;
    } dialogy;
    // A second window beside the one from init(), with dialogs of its own. `dialogy` is declared
    // first and so outlives it.
    TFLexadra okno(dialogy);
    auto *zdroj = okno.findChild<TTextovyPanel *>(u"MSrcFile"_s);
    auto *vysledok = okno.findChild<TTextovyPanel *>(u"MDestFile"_s);
    zdroj->NahradRiadky({u"Žltý kôň"});
    vysledok->NahradRiadky({u"predtým"});
    // The exception has to be caught inside the window's command. If it left trigger(), the test
    // would not reach the comparisons below.
    okno.findChild<QAction *>(u"Otvorit"_s)->trigger();
    QCOMPARE(dialogy.chyby, QStringList{u"Nedostatok pamäte."_s});
    QCOMPARE(zdroj->Riadky(), TRiadky{u"Žltý kôň"});
    QCOMPARE(vysledok->Riadky(), TRiadky{u"predtým"});
    okno.Volby.Diakritika = 1;
    okno.Volby.VystupKonvertovanehoTextu = 0;
    okno.findChild<QAction *>(u"Konvertovat"_s)->trigger();
    // The same window still converts, and in overwrite mode "predtým" gives way to the new line.
    QCOMPARE(vysledok->Riadky(), TRiadky{u"Zlty kon"});
}

int TestUMainSpusti(int argc, char **argv) {
    // Creates no widgets yet, as the pointers start out empty and init() fills them. The value
    // returned below is 0 when no test fails.
    TestUMain t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_umain.moc"
