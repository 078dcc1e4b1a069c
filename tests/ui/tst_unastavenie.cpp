/*
 * Tests the settings dialog with simulated keys and clicks: its look and layout, how it fills its
 * controls, what it stores and how it is left. The caller puts settings into Kopia and shows the
 * dialog, the bound controls write changes straight back into Kopia, and the result code says
 * whether they are to be taken over. Most tests drive a lone dialog that init makes anew for each
 * row, shown through Ukaz so that focus works. Near the end the tab bar is tested by itself, and
 * the last test goes through the main window.
 */
#include <climits>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "pomocky.h"
#include "ui/UMain.h"
#include "ui/settings_dialog/UNastavenie.h"
#include "ui/settings_dialog/lista_zaloziek.h"
#include "ui/settings_dialog/stranky.h"
#include "ui/textovy_panel.h"

namespace {

// Settings that differ from the start values in every field the dialog shows.
TNastavenie Ine() {
    TNastavenie v;
    v.Left = -7;
    v.Top = 12345;
    // Item 3 leaves the controls for Jazyk and Presne disabled, yet both fields differ from the
    // start values below, so the tests also see that values behind disabled controls survive.
    v.Diakritika = 3;
    v.VelkostPisma = 2;
    v.VystupKonvertovanehoTextu = 0;
    v.NahraditPrazdneRiadky = true;
    // Negative counts are allowed and must come through unchanged.
    v.PocetPrazdnychRiadkov = -4;
    v.LamanieTextu = false;
    v.FormatMobil = true;
    v.Jazyk = 0;
    v.Presne = true;
    return v;
}

// Gives the index of the chosen item, or -1 when none is chosen. The button ids count from 0 in
// the order of the items and match the numbers stored in the settings.
int Vybrana(QGroupBox *skupina) {
    return skupina->findChild<QButtonGroup *>()->checkedId();
}

// Gives a null pointer for an index the group does not have.
QRadioButton *Polozka(QGroupBox *skupina, int i) {
    return qobject_cast<QRadioButton *>(skupina->findChild<QButtonGroup *>()->button(i));
}

}  // namespace

// The tests share just the dialog pointer below. As init and cleanup run around each data row,
// what the dialog remembers between showings can be tested only within one test.
class TestUNastavenie : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void vzhlad();
    void rozmiestnenieBezOrezania();
    void plniOvladaceZKopie_data();
    void plniOvladaceZKopie();
    void odchod_data();
    void odchod();
    void execVraciVysledok();
    void zahodeneZmenySaNevratia();
    void esc_data();
    void esc();
    void enterNaZaskrtavacomPoliNicNerobi();
    void mobilnyFormatVypinaVelkostPisma();
    void presneLenPriDoplnani();
    void spinEdit_data();
    void spinEdit();
    void spinEditSipkamiANajmensiaHodnota();
    void spinEditUkazeCeleCislo_data();
    void spinEditUkazeCeleCislo();
    void tabNaZvolenuPolozku_data();
    void tabNaZvolenuPolozku();
    void povolovanieNahradzovania_data();
    void povolovanieNahradzovania();
    void neviazaneOvladacePrezijuZnovuzobrazenie();
    void prvaStrankaAFokusNaZalozkach();
    void otvaraSaNaPoslednejStranke();
    void zalozkyKlavesnicou();
    void zalozkyMysou();
    void zalozkyZalamuju();
    void nastavenieZHlavnehoOkna_data();
    void nastavenieZHlavnehoOkna();

private:
    // False when the window did not become active; callers wrap the call in QVERIFY, since the
    // focus checks mean nothing without an active window.
    bool Ukaz(const TNastavenie &v);
    void Stlac(int kluc, Qt::KeyboardModifiers m = Qt::NoModifier);
    template <class T>
    T *Ovladac(const char *meno) {
        // Looks through all descendants by object name and type. A wrong name stops the whole run
        // at once with a message, instead of a crash on a null pointer later.
        T *w = D->findChild<T *>(QString::fromLatin1(meno));
        if (!w) qFatal("no control %s", meno);
        return w;
    }

    // The dialog has no parent, so cleanup has to delete it.
    TFNastavenie *D = nullptr;
};

void TestUNastavenie::init() {
    D = new TFNastavenie(nullptr);
}

void TestUNastavenie::cleanup() {
    delete D;
    D = nullptr;
}

// Shows the dialog as the main window would, filled from v, and makes it the active window
// so that the keyboard focus behaves as on a desktop.
bool TestUNastavenie::Ukaz(const TNastavenie &v) {
    // The copy must be set before show(), because the dialog fills its controls from it when it
    // appears. A later change of the copy would not reach them.
    D->Kopia = v;
    D->show();
    QApplication::setActiveWindow(D);
    return QTest::qWaitForWindowActive(D);
}

// A key goes where the keyboard would send it: to the focused control.
void TestUNastavenie::Stlac(int kluc, Qt::KeyboardModifiers m) {
    // With no focused widget the key goes to the dialog itself.
    QWidget *ciel = QApplication::focusWidget() ? QApplication::focusWidget() : D;
    QTest::keyClick(ciel, Qt::Key(kluc), m);
}

void TestUNastavenie::vzhlad() {
    QVERIFY(Ukaz(TNastavenie{}));
    QCOMPARE(D->windowTitle(), QStringLiteral("Nastavenie"));
    const Qt::WindowFlags f = D->windowFlags();
    QVERIFY(f & Qt::WindowMinimizeButtonHint);
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes make the window fixed, so the layout has to fit exactly this
    // area.
    QCOMPARE(D->minimumSize(), QSize(379, 276));
    QCOMPARE(D->maximumSize(), QSize(379, 276));

    auto *pc = Ovladac<TStranky>("PCSettings");
    // The pages end at 238, which leaves 38 pixels for the buttons; these take up 246 to 270.
    QCOMPARE(pc->geometry(), QRect(0, 0, 379, 238));
    const QStringList zalozky = {"Diakritika",          "Veľkosť písma",
                                 "Nahradzovanie",       "Výstup konvertovaného textu",
                                 "Špeciálne konverzie", "Ďalšie nastavenia"};
    QCOMPARE(pc->Lista()->Pocet(), zalozky.size());
    for (int i = 0; i < zalozky.size(); ++i) QCOMPARE(pc->Lista()->Text(i), zalozky[i]);

    auto *pouzit = Ovladac<QPushButton>("BPouzit");
    auto *spat = Ovladac<QPushButton>("BSpat");
    QCOMPARE(pouzit->text(), QStringLiteral("&Použiť"));
    QCOMPARE(spat->text(), QStringLiteral("&Späť"));
    QCOMPARE(pouzit->geometry(), QRect(99, 246, 74, 24));
    QCOMPARE(spat->geometry(), QRect(208, 246, 74, 24));
    // In a QDialog push buttons are autoDefault unless told otherwise, and Enter in another
    // control would then press one of them. Both properties must be off for
    // enterNaZaskrtavacomPoliNicNerobi to hold.
    for (QPushButton *b : {pouzit, spat}) {
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
    }

    // Each group fills its left column first.
    const struct {
        const char *meno;
        QStringList polozky;
    } skupiny[] = {
        {"RGDiakritika",
         {"väčší -> väčší", "väčší -> vacsi", "väčší -> va:c~s~i'", "va:c~s~i' -> väčší",
          "doplniť diakritiku"}},
        {"RGVelkostPisma",
         {"Zachovať", "VEĽKÉ PÍSMENÁ", "malé písmená", "Prvé Písmená Slov Veľké"}},
        {"RGKonvertovanyText", {"prepísať konvertovaným textom", "pripojiť konvertovaný text"}},
    };
    for (const auto &s : skupiny) {
        auto *g = Ovladac<QGroupBox>(s.meno);
        // Turns to the page that holds the group, found by ancestry and not by a fixed number.
        // Items on a page that has not been shown need not have been laid out, and their positions
        // are compared below.
        for (int i = 0; i < pc->Pocet(); ++i)
            if (pc->Stranka(i)->isAncestorOf(g)) pc->NastavAktualnu(i);
        QVERIFY(g->isVisible());
        QVERIFY(g->title().isEmpty());
        const int n = s.polozky.size();
        for (int i = 0; i < n; ++i) QCOMPARE(Polozka(g, i)->text(), s.polozky[i]);
        // Rows per column with two columns, rounded up: five items give three rows (0 to 2 on the
        // left, 3 and 4 on the right), four give two, and two give one, side by side.
        const int riadkov = (n + 1) / 2;
        for (int i = 1; i < n; ++i) {
            const QPoint a = Polozka(g, i - 1)->pos(), b = Polozka(g, i)->pos();
            // An index divisible by the number of rows starts the next column and must lie further
            // right. The others lie under their predecessor at the same x.
            if (i % riadkov == 0)
                QVERIFY2(b.x() > a.x(), s.meno);
            else
                QVERIFY2(b.y() > a.y() && b.x() == a.x(), s.meno);
        }
    }

    const struct {
        const char *meno;
        const char *text;
        const char *hint;
    } polia[] = {
        {"ChBMobilFormat", "TextPreviesťNaFormátMobil", ""},
        {"ChBPresne", "presnejšie (pomalšie)",
         "Najtesnejšie rozhodnutia overí veľkým jazykovým modelom: doplní diakritiku presnejšie, "
         "no oveľa pomalšie. Model (asi 1,1 GB) sa raz stiahne."},
        {"CBLamanieTextu", "Lámanie textu pri zobrazení",
         "Povolí alebo zakáže zalomenie riadkov, ktoré sú dlhé a nezmestia sa do okna."},
        {"CBPrazdneRiadky", "Prázdne riadky nahradiť",
         "Povolí nahradenie prázdnych riadkov v zdrojovom súbore zadaným počtom riadkov."},
        {"ChBOdstranitMedzery", "ChBOdstranitMedzery", ""},
        {"ChBOdstranitZalomeneRiadky", "ChBOdstranitZalomeneRiadky", ""},
    };
    for (const auto &p : polia) {
        auto *c = Ovladac<QCheckBox>(p.meno);
        QCOMPARE(c->text(), QString::fromUtf8(p.text));
        // An empty hint in the table means that the control must have no tooltip.
        QCOMPARE(c->toolTip(), QString::fromUtf8(p.hint));
    }
    const QString hintPoctu = QStringLiteral(
        "Udáva počet prázdnych riadkov, ktorými nahradí pôvodné prázdne riadky v zdrojovom "
        "súbore.");
    QCOMPARE(Ovladac<QSpinBox>("SENPrazdnychRiadkov")->toolTip(), hintPoctu);
    QCOMPARE(Ovladac<QLabel>("Label1")->toolTip(), hintPoctu);
    QCOMPARE(Ovladac<QLabel>("Label1")->text(), QStringLiteral("prázdnymi riadkami"));
    QCOMPARE(Ovladac<QLabel>("LZnakSlovo")->text(), QStringLiteral("znak/slovo"));
    QCOMPARE(Ovladac<QLabel>("LZnakomSlovom")->text(), QStringLiteral("znakom/slovom"));

    const struct {
        const char *meno;
        QStringList polozky;
        bool editovatelny;
    } zoznamy[] = {
        {"CBNahradzovanieVyber", {"Nahradiť", "Nepoužiť", "Odstrániť"}, false},
        {"CBZnakSlovo", {"'>'", "' '"}, true},
        {"CBLZnakomSlovom", {"prázdny riadok"}, true},
    };
    for (const auto &z : zoznamy) {
        auto *cb = Ovladac<QComboBox>(z.meno);
        QStringList polozky;
        for (int i = 0; i < cb->count(); ++i) polozky << cb->itemText(i);
        QCOMPARE(polozky, z.polozky);
        QCOMPARE(cb->isEditable(), z.editovatelny);
        // Nothing is chosen at first. QComboBox selects the first item by itself when items are
        // added to an empty list, so the dialog has to undo that on purpose.
        QCOMPARE(cb->currentIndex(), -1);
        QVERIFY(cb->currentText().isEmpty());
    }
}

// Every page at the dialog's fixed size: all captions on the tabs, and no control cut off by
// its page or lying over another one.
void TestUNastavenie::rozmiestnenieBezOrezania() {
    QVERIFY(Ukaz(TNastavenie{}));
    auto *pc = Ovladac<TStranky>("PCSettings");
    auto *skupina = Ovladac<QGroupBox>("RGDiakritika");
    // The distance of the radio items from the right edge of their group, the frame's margin and
    // the layout's added up. It is the measure for the other controls below.
    const int okraj =
        skupina->contentsMargins().right() + skupina->layout()->contentsMargins().right();
    // With a margin of zero the comparison below would prove next to nothing.
    QVERIFY(okraj > 0);
    TListaZaloziek *lista = pc->Lista();
    for (int s = 0; s < pc->Pocet(); ++s) {
        pc->NastavAktualnu(s);
        // The layout of the page just turned to has to be finished before its geometry is read.
        QApplication::processEvents();
        const QString stranka = lista->Text(s);

        // The six captions do not fit in one row at this width, so the bar must have wrapped here.
        QVERIFY(lista->PocetRiadkov() > 1);
        for (int i = 0; i < lista->Pocet(); ++i) {
            const QRect r = lista->ObdlznikZalozky(i);
            QVERIFY2(lista->rect().contains(r), qPrintable(lista->Text(i)));
            // Wider than the bare text, so that the caption is not cut off and some room is left
            // around it.
            QVERIFY2(r.width() > lista->fontMetrics().horizontalAdvance(lista->Text(i)),
                     qPrintable(lista->Text(i)));
            for (int j = i + 1; j < lista->Pocet(); ++j)
                QVERIFY(!r.intersects(lista->ObdlznikZalozky(j)));
        }
        // The current tab's row touches the page.
        QCOMPARE(lista->ObdlznikZalozky(s).bottom(), lista->height() - 1);

        QWidget *p = pc->Stranka(s);
        QVERIFY(p->isVisible());
        // Direct children share the page as parent, so their geometries can be compared with each
        // other. The items of a radio group lie in the group's own coordinates and are checked in
        // the inner loop.
        const auto ovladace = p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // Guards against a page where the loop below would check nothing.
        QVERIFY(!ovladace.isEmpty());
        for (QWidget *w : ovladace) {
            const QString meno = stranka + "/" + w->objectName();
            QVERIFY2(p->rect().contains(w->geometry()), qPrintable(meno));
            // A radio group spans the page, its items inside its frame; any other control keeps
            // from the page's right edge as far as those items do.
            if (!qobject_cast<QGroupBox *>(w))
                QVERIFY2(w->geometry().right() < p->width() - okraj, qPrintable(meno));
            // Below its minimum size hint a widget cannot show its whole content.
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(meno));
            QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(meno));
            for (QWidget *v : ovladace)
                if (v != w) QVERIFY2(!w->geometry().intersects(v->geometry()), qPrintable(meno));
            // Inside a radio group every item must fit as well.
            for (QRadioButton *rb : w->findChildren<QRadioButton *>()) {
                // Measured against the full size hint, which has room for the indicator and the
                // whole text.
                QVERIFY2(rb->width() >= rb->sizeHint().width(), qPrintable(rb->text()));
                QVERIFY2(w->rect().contains(rb->geometry()), qPrintable(rb->text()));
            }
        }
    }
    for (const char *meno : {"BPouzit", "BSpat"}) {
        auto *b = Ovladac<QPushButton>(meno);
        QVERIFY(D->rect().contains(b->geometry()));
        QVERIFY(!b->geometry().intersects(pc->geometry()));
        // Some room beyond the text: 4 pixels in height and 16 in width. The ampersand is taken
        // out of the text first, as it marks the access key and is not drawn.
        QVERIFY(b->height() >= b->fontMetrics().height() + 4);
        QVERIFY(b->width() >= b->fontMetrics().horizontalAdvance(b->text().remove('&')) + 16);
    }
}

void TestUNastavenie::plniOvladaceZKopie_data() {
    QTest::addColumn<TNastavenie>("v");
    QTest::newRow("start") << TNastavenie{};
    QTest::newRow("ine") << Ine();
    // The largest count together with the mobile format off, so that the letter-case group is also
    // seen enabled with a value other than the start one.
    TNastavenie kraj = Ine();
    kraj.PocetPrazdnychRiadkov = INT_MAX;
    kraj.FormatMobil = false;
    kraj.Diakritika = 1;
    QTest::newRow("INT_MAX") << kraj;
    // Item 4 is the one that enables the language and the precise mode; the other rows see these
    // two disabled.
    TNastavenie doplnanie;
    doplnanie.Diakritika = 4;
    doplnanie.Jazyk = 1;
    QTest::newRow("doplnanie") << doplnanie;
    doplnanie.Presne = true;
    QTest::newRow("presne") << doplnanie;
}

// The bound controls show the copy, and filling them writes nothing new to it.
void TestUNastavenie::plniOvladaceZKopie() {
    QFETCH(TNastavenie, v);
    // A first showing with other values, so that every control really changes.
    TNastavenie opak = v;
    // Each field the dialog shows gets another valid value than in v. A control that already had
    // the right value could otherwise pass without being filled.
    opak.Diakritika = v.Diakritika == 0 ? 2 : 0;
    opak.VelkostPisma = v.VelkostPisma == 0 ? 1 : 0;
    // The field holds 0 or 1, so this swaps them.
    opak.VystupKonvertovanehoTextu = 1 - v.VystupKonvertovanehoTextu;
    opak.NahraditPrazdneRiadky = !v.NahraditPrazdneRiadky;
    // One more than in v, except at the largest value, where adding would overflow a signed
    // number.
    opak.PocetPrazdnychRiadkov =
        v.PocetPrazdnychRiadkov == INT32_MAX ? 0 : v.PocetPrazdnychRiadkov + 1;
    opak.LamanieTextu = !v.LamanieTextu;
    opak.FormatMobil = !v.FormatMobil;
    opak.Jazyk = v.Jazyk == 2 ? 0 : 2;
    opak.Presne = !v.Presne;
    QVERIFY(Ukaz(opak));
    // Setting a control from code also emits its change signals. The copy must come out of that
    // unchanged, even while some controls still hold older values.
    QCOMPARE(D->Kopia, opak);
    // The dialog has to be hidden first, as it fills its controls when it is shown again.
    Ovladac<QPushButton>("BSpat")->click();

    QVERIFY(Ukaz(v));
    QCOMPARE(D->Kopia, v);
    // The fields are narrower than int, and QCOMPARE wants the same type on both sides.
    QCOMPARE(Vybrana(Ovladac<QGroupBox>("RGDiakritika")), int(v.Diakritika));
    QCOMPARE(Vybrana(Ovladac<QGroupBox>("RGVelkostPisma")), int(v.VelkostPisma));
    QCOMPARE(Vybrana(Ovladac<QGroupBox>("RGKonvertovanyText")), int(v.VystupKonvertovanehoTextu));
    QCOMPARE(Ovladac<QCheckBox>("CBPrazdneRiadky")->isChecked(), v.NahraditPrazdneRiadky);
    QCOMPARE(Ovladac<QSpinBox>("SENPrazdnychRiadkov")->value(), v.PocetPrazdnychRiadkov);
    // The text is checked as well as the value, since a spin box can hold a number and show
    // something else.
    QCOMPARE(Ovladac<QSpinBox>("SENPrazdnychRiadkov")->text(),
             QString::number(v.PocetPrazdnychRiadkov));
    QCOMPARE(Ovladac<QCheckBox>("CBLamanieTextu")->isChecked(), v.LamanieTextu);
    QCOMPARE(Ovladac<QCheckBox>("ChBMobilFormat")->isChecked(), v.FormatMobil);
    // The mobile format decides the letter case itself, so the group is disabled while it is on
    // but still shows the stored choice.
    QCOMPARE(Ovladac<QGroupBox>("RGVelkostPisma")->isEnabled(), !v.FormatMobil);
    QCOMPARE(Ovladac<QComboBox>("CBJazyk")->currentIndex(), int(v.Jazyk));
    QCOMPARE(Ovladac<QCheckBox>("ChBPresne")->isChecked(), v.Presne);
    // The language and the precise mode are greyed out unless the diacritics are restored.
    QCOMPARE(Ovladac<QComboBox>("CBJazyk")->isEnabled(), v.Diakritika == 4);
    QCOMPARE(Ovladac<QCheckBox>("ChBPresne")->isEnabled(), v.Diakritika == 4);
}

void TestUNastavenie::odchod_data() {
    // A small script: the first word is the way of leaving, the second the button's name or the
    // access key. "zavriet" stands alone.
    QTest::addColumn<QString>("ako");
    QTest::addColumn<bool>("prijate");
    QTest::newRow("Použiť myšou") << "klik BPouzit" << true;
    QTest::newRow("Použiť Enterom") << "enter BPouzit" << true;
    QTest::newRow("Použiť medzerníkom") << "medzera BPouzit" << true;
    QTest::newRow("Alt+P") << "alt P" << true;
    QTest::newRow("Späť myšou") << "klik BSpat" << false;
    QTest::newRow("Späť Enterom") << "enter BSpat" << false;
    QTest::newRow("Alt+S") << "alt S" << false;
    QTest::newRow("Esc z tlačidla") << "esc BPouzit" << false;
    QTest::newRow("zatváracie políčko") << "zavriet" << false;
}

// The user's changes land in the copy at once; the result tells whether the main window
// takes them.
void TestUNastavenie::odchod() {
    QFETCH(QString, ako);
    QFETCH(bool, prijate);
    QVERIFY(Ukaz(TNastavenie{}));
    // Simulated clicks are sent straight to the given widget, so the page it lies on need not be
    // the current one.
    QTest::mouseClick(Polozka(Ovladac<QGroupBox>("RGDiakritika"), 2), Qt::LeftButton);
    QTest::mouseClick(Ovladac<QCheckBox>("CBLamanieTextu"), Qt::LeftButton);
    // Already stored, before any button was pressed. Leaving by Späť therefore does not restore
    // the copy; the caller has to ignore it.
    QCOMPARE(D->Kopia.Diakritika, 2);
    QCOMPARE(D->Kopia.LamanieTextu, false);

    const QStringList slova = ako.split(' ');
    if (slova[0] == "zavriet") {
        D->close();
    } else if (slova[0] == "alt") {
        // A Latin capital letter has the same number as its Qt::Key, so the character from the row
        // can be used as the key.
        QTest::keyClick(D, Qt::Key(slova[1][0].unicode()), Qt::AltModifier);
    } else {
        auto *b = Ovladac<QPushButton>(qPrintable(slova[1]));
        if (slova[0] == "klik") {
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            // The focus is checked before the key is sent, or a button that refuses focus would
            // make the key go to another control.
            b->setFocus();
            QCOMPARE(QApplication::focusWidget(), b);
            Stlac(slova[0] == "enter"     ? Qt::Key_Return
                  : slova[0] == "medzera" ? Qt::Key_Space
                                          : Qt::Key_Escape);
        }
    }
    // An access key clicks its button after a short animation.
    QTRY_VERIFY(!D->isVisible());
    QCOMPARE(D->result(), prijate ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void TestUNastavenie::execVraciVysledok() {
    D->Kopia = Ine();
    // exec() blocks until the dialog closes, so the click is queued beforehand and arrives once
    // the dialog's own event loop runs.
    QTimer::singleShot(0, D, [this] { Ovladac<QPushButton>("BPouzit")->click(); });
    QCOMPARE(D->exec(), int(QDialog::Accepted));
    // Opening and accepting without a change must give back exactly the settings that were put in.
    QCOMPARE(D->Kopia, Ine());
    QTimer::singleShot(0, D, [this] { Ovladac<QPushButton>("BSpat")->click(); });
    QCOMPARE(D->exec(), int(QDialog::Rejected));
}

// After a cancelled showing the main window hands in its unchanged settings again, and the
// dialog shows those, not the abandoned changes.
void TestUNastavenie::zahodeneZmenySaNevratia() {
    QVERIFY(Ukaz(Ine()));
    auto *mobil = Ovladac<QCheckBox>("ChBMobilFormat");
    // The mobile format is on in these settings, so this first click falls on a disabled group and
    // has no effect. The same click works after the format has been switched off by the next one.
    QTest::mouseClick(Polozka(Ovladac<QGroupBox>("RGVelkostPisma"), 0), Qt::LeftButton);
    QTest::mouseClick(mobil, Qt::LeftButton);
    QTest::mouseClick(Polozka(Ovladac<QGroupBox>("RGVelkostPisma"), 0), Qt::LeftButton);
    QTest::mouseClick(Ovladac<QCheckBox>("CBPrazdneRiadky"), Qt::LeftButton);
    QCOMPARE(D->Kopia.VelkostPisma, 0);
    // Makes sure the copy really differs, as the showing below would otherwise prove nothing.
    QVERIFY(!(D->Kopia == Ine()));
    Ovladac<QPushButton>("BSpat")->click();

    QVERIFY(Ukaz(Ine()));
    QCOMPARE(D->Kopia, Ine());
    // Item 2 comes from the settings handed in again, not item 0, which was clicked before the
    // cancel.
    QCOMPARE(Vybrana(Ovladac<QGroupBox>("RGVelkostPisma")), 2);
    QVERIFY(mobil->isChecked());
    QVERIFY(Ovladac<QCheckBox>("CBPrazdneRiadky")->isChecked());
}

void TestUNastavenie::esc_data() {
    QTest::addColumn<QString>("fokus");
    // Whether Esc in this control closes the dialog. It does from the buttons, the spin edit and
    // the form itself, but not from the tabs, the lists, the check box or a radio item.
    QTest::addColumn<bool>("zavrie");
    QTest::newRow("Použiť") << "BPouzit" << true;
    QTest::newRow("Späť") << "BSpat" << true;
    QTest::newRow("spin edit") << "SENPrazdnychRiadkov" << true;
    QTest::newRow("formulár") << "" << true;
    QTest::newRow("záložky") << "PCSettings" << false;
    QTest::newRow("rozbaľovací zoznam") << "CBNahradzovanieVyber" << false;
    QTest::newRow("editovateľný zoznam") << "CBZnakSlovo" << false;
    QTest::newRow("zaškrtávacie pole") << "CBPrazdneRiadky" << false;
    QTest::newRow("prepínač") << "RGDiakritika" << false;
}

void TestUNastavenie::esc() {
    QFETCH(QString, fokus);
    QFETCH(bool, zavrie);
    QVERIFY(Ukaz(Ine()));
    // The radio group is not on the page the dialog opens with, and a hidden widget cannot take
    // the focus.
    if (fokus == "RGDiakritika") Ovladac<TStranky>("PCSettings")->NastavAktualnu(0);
    QWidget *w = fokus.isEmpty() ? D : D->findChild<QWidget *>(fokus);
    QVERIFY(w);
    // A group box and the page control only hold the widget that takes keys, so the focus goes to
    // item 3, the chosen one in these settings, or to the tab bar.
    if (auto *g = qobject_cast<QGroupBox *>(w)) w = Polozka(g, 3);
    if (auto *pc = qobject_cast<TStranky *>(w)) w = pc->Lista();
    w->setFocus();
    // Without this check a control that did not take the focus could pass the rows that expect
    // nothing to happen.
    QCOMPARE(D->focusWidget(), w);

    Stlac(Qt::Key_Escape);
    QCOMPARE(!D->isVisible(), zavrie);
    if (zavrie) QCOMPARE(D->result(), int(QDialog::Rejected));
    // Esc changes no setting, whether it closes the dialog or not.
    QCOMPARE(D->Kopia, Ine());
}

void TestUNastavenie::enterNaZaskrtavacomPoliNicNerobi() {
    QVERIFY(Ukaz(TNastavenie{}));
    auto *cb = Ovladac<QCheckBox>("CBPrazdneRiadky");
    cb->setFocus();
    // Return neither toggles the check box nor presses a button, which works only as long as no
    // button is a default one.
    Stlac(Qt::Key_Return);
    QVERIFY(D->isVisible());
    QVERIFY(!cb->isChecked());
    Ovladac<QSpinBox>("SENPrazdnychRiadkov")->setFocus();
    // The Enter key of the number pad has its own key code and is tried as well.
    Stlac(Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(D->isVisible());
}

void TestUNastavenie::mobilnyFormatVypinaVelkostPisma() {
    TNastavenie v;
    v.FormatMobil = true;
    // Item 3 must still be chosen and stored after the group has been disabled, enabled and
    // disabled again.
    v.VelkostPisma = 3;
    QVERIFY(Ukaz(v));
    auto *velkost = Ovladac<QGroupBox>("RGVelkostPisma");
    auto *mobil = Ovladac<QCheckBox>("ChBMobilFormat");
    QVERIFY(!velkost->isEnabled());
    QCOMPARE(Vybrana(velkost), 3);

    QTest::mouseClick(mobil, Qt::LeftButton);
    QVERIFY(velkost->isEnabled());
    QCOMPARE(Vybrana(velkost), 3);
    QCOMPARE(D->Kopia.FormatMobil, false);
    QCOMPARE(D->Kopia.VelkostPisma, 3);

    QTest::mouseClick(mobil, Qt::LeftButton);
    // Switching the format on disables the group but does not reset the choice, so that switching
    // it off brings the choice back.
    QVERIFY(!velkost->isEnabled());
    QCOMPARE(D->Kopia.FormatMobil, true);
    QCOMPARE(D->Kopia.VelkostPisma, 3);

    // A showing whose copy has the mobile format off enables the group again.
    Ovladac<QPushButton>("BSpat")->click();
    QVERIFY(Ukaz(TNastavenie{}));
    QVERIFY(velkost->isEnabled());
}

// The precise mode stands under the language, inside restoring's group, and is greyed out
// with it, keeping its value.
void TestUNastavenie::presneLenPriDoplnani() {
    QVERIFY(Ukaz(TNastavenie{}));
    Ovladac<TStranky>("PCSettings")->NastavAktualnu(0);
    auto *skupina = Ovladac<QGroupBox>("RGDiakritika");
    auto *presne = Ovladac<QCheckBox>("ChBPresne");
    auto *jazyk = Ovladac<QComboBox>("CBJazyk");
    // On its indicator: a click beyond an item's text misses it.
    const auto Zvol = [skupina](int i) {
        // The point lies inside the item, 4 pixels from its left edge, where the indicator is
        // drawn.
        QTest::mouseClick(Polozka(skupina, i), Qt::LeftButton, {}, QPoint(4, 8));
    };
    QVERIFY(presne->isVisible());
    // Positions count from the parent widget, so these comparisons hold only while the check box,
    // the list and the items are all placed directly in the group.
    QVERIFY(skupina->rect().contains(presne->geometry()));
    QVERIFY(presne->width() >= presne->sizeHint().width());
    QCOMPARE(presne->x(), jazyk->x());
    QVERIFY(presne->y() >= jazyk->geometry().bottom());
    for (QRadioButton *rb : skupina->findChildren<QRadioButton *>())
        QVERIFY2(!rb->geometry().intersects(presne->geometry()), qPrintable(rb->text()));
    QVERIFY(!presne->isEnabled());

    // Item 4 restores diacritics and is the one choice that enables the precise mode.
    Zvol(4);
    QVERIFY(presne->isEnabled());
    QTest::mouseClick(presne, Qt::LeftButton);
    QCOMPARE(D->Kopia.Presne, true);
    Zvol(1);
    QVERIFY(!presne->isEnabled());
    // Disabled but still checked, and still true in the copy: another choice must not erase what
    // the user set.
    QVERIFY(presne->isChecked());
    QCOMPARE(D->Kopia.Presne, true);
    // Back at item 4 the check box can be used again, and the click clears the kept value.
    Zvol(4);
    QTest::mouseClick(presne, Qt::LeftButton);
    QCOMPARE(D->Kopia.Presne, false);
}

void TestUNastavenie::spinEdit_data() {
    QTest::addColumn<QString>("text");
    // The count that must be stored. Text that is not a whole number within 32 bits counts as 0:
    // "1.5" is not cut to 1, and a number that is too large is not limited to the greatest one.
    QTest::addColumn<int>("pocet");
    QTest::newRow("mínus a číslica") << "-5" << -5;
    QTest::newRow("vymazané") << "" << 0;
    QTest::newRow("iba mínus") << "-" << 0;
    QTest::newRow("desatinné") << "1.5" << 0;
    QTest::newRow("za 32 bitmi") << "99999999999" << 0;
    QTest::newRow("INT_MAX") << "2147483647" << INT_MAX;
    QTest::newRow("INT_MIN") << "-2147483648" << INT_MIN;
    QTest::newRow("väčšie") << "123" << 123;
}

// Typed text is stored as it is typed; leaving with "&Použiť" keeps what was stored.
void TestUNastavenie::spinEdit() {
    QFETCH(QString, text);
    QFETCH(int, pocet);
    TNastavenie v;
    // A start value that is not zero, so that clearing the field visibly changes the copy.
    v.PocetPrazdnychRiadkov = 7;
    QVERIFY(Ukaz(v));
    auto *spin = Ovladac<QSpinBox>("SENPrazdnychRiadkov");
    spin->setFocus();
    // Selects the whole text so that one Backspace empties the field; an empty field is stored as
    // 0 at once.
    Stlac(Qt::Key_A, Qt::ControlModifier);
    Stlac(Qt::Key_Backspace);
    QCOMPARE(D->Kopia.PocetPrazdnychRiadkov, 0);
    QTest::keyClicks(spin, text);
    // The text stays as typed, even a lone minus or "1.5": the field does not refuse or correct
    // characters on the way.
    QCOMPARE(spin->findChild<QLineEdit *>()->text(), text);
    QCOMPARE(D->Kopia.PocetPrazdnychRiadkov, pocet);
    // Moving the focus away makes a spin box interpret its text again. The stored value has to
    // survive that step too.
    Ovladac<QPushButton>("BPouzit")->setFocus();
    Stlac(Qt::Key_Return);
    QCOMPARE(D->result(), int(QDialog::Accepted));
    QCOMPARE(D->Kopia.PocetPrazdnychRiadkov, pocet);
}

void TestUNastavenie::spinEditSipkamiANajmensiaHodnota() {
    TNastavenie v;
    v.PocetPrazdnychRiadkov = INT_MIN;
    QVERIFY(Ukaz(v));
    auto *spin = Ovladac<QSpinBox>("SENPrazdnychRiadkov");
    QCOMPARE(spin->text(), QStringLiteral("-2147483648"));
    spin->setFocus();
    Stlac(Qt::Key_Up);
    QCOMPARE(D->Kopia.PocetPrazdnychRiadkov, INT_MIN + 1);
    // The first Down returns to the smallest value and the second must stop there, without
    // wrapping round or overflowing.
    Stlac(Qt::Key_Down);
    Stlac(Qt::Key_Down);
    QCOMPARE(D->Kopia.PocetPrazdnychRiadkov, INT_MIN);
}

void TestUNastavenie::spinEditUkazeCeleCislo_data() {
    QTest::addColumn<int>("pocet");
    QTest::newRow("100") << 100;
    QTest::newRow("INT_MIN") << INT_MIN;
    QTest::newRow("INT_MAX") << INT_MAX;
}

// Every 32-bit count shows whole, "-2147483648" included; the row still fits the page.
void TestUNastavenie::spinEditUkazeCeleCislo() {
    QFETCH(int, pocet);
    TNastavenie v;
    v.PocetPrazdnychRiadkov = pocet;
    QVERIFY(Ukaz(v));
    // The page is made current and laid out so that the widths measured below are real.
    Ovladac<TStranky>("PCSettings")->NastavAktualnu(2);
    QApplication::processEvents();
    auto *pole = Ovladac<QSpinBox>("SENPrazdnychRiadkov")->findChild<QLineEdit *>();
    QCOMPARE(pole->text(), QString::number(pocet));
    // A line edit keeps 2 px free on either side of its text.
    QVERIFY2(
        pole->contentsRect().width() - 4 >= pole->fontMetrics().horizontalAdvance(pole->text()),
        qPrintable(QString::number(pole->contentsRect().width())));
    // The label follows the field in the same row. A field wide enough for eleven characters must
    // not push it off the page or squeeze its text.
    auto *popis = Ovladac<QLabel>("Label1");
    QVERIFY(popis->parentWidget()->rect().contains(popis->geometry()));
    QVERIFY(popis->width() >= popis->fontMetrics().horizontalAdvance(popis->text()));
}

void TestUNastavenie::tabNaZvolenuPolozku_data() {
    QTest::addColumn<int>("stranka");
    QTest::addColumn<QString>("skupina");
    // The chosen item, put into all three groups at once in the test, so it must be valid in each
    // of them.
    QTest::addColumn<int>("zvolena");
    QTest::addColumn<int>("sipka");
    QTest::addColumn<int>("potom");  // the item the arrow moves to
    QTest::newRow("diacritics, second") << 0 << "RGDiakritika" << 1 << int(Qt::Key_Up) << 0;
    // The four items stand in two columns, 0 and 1 on the left, 2 and 3 on the right. The right
    // arrow therefore goes from 1 to its neighbour 3 and not to 2.
    QTest::newRow("letter case, second") << 1 << "RGVelkostPisma" << 1 << int(Qt::Key_Right) << 3;
    QTest::newRow("output, append") << 3 << "RGKonvertovanyText" << 1 << int(Qt::Key_Left) << 0;
}

// Tab from the tabs lands on the chosen item, where Space changes nothing; an arrow moves to
// the next item and chooses it, and Tab comes back to that one.
void TestUNastavenie::tabNaZvolenuPolozku() {
    QFETCH(int, stranka);
    QFETCH(QString, skupina);
    QFETCH(int, zvolena);
    QFETCH(int, sipka);
    QFETCH(int, potom);
    TNastavenie v;
    // Sets the three groups together, so the test need not know which field belongs to the group
    // in the row.
    v.Diakritika = v.VelkostPisma = v.VystupKonvertovanehoTextu = std::uint8_t(zvolena);
    QVERIFY(Ukaz(v));
    auto *pc = Ovladac<TStranky>("PCSettings");
    pc->NastavAktualnu(stranka);
    pc->Lista()->setFocus();
    auto *box = Ovladac<QGroupBox>(qPrintable(skupina));

    Stlac(Qt::Key_Tab);
    // The focus must land on the chosen item and not on the first of the group, where Space would
    // choose another one.
    QCOMPARE(QApplication::focusWidget(), Polozka(box, zvolena));
    Stlac(Qt::Key_Space);
    QCOMPARE(Vybrana(box), zvolena);
    Stlac(sipka);
    QCOMPARE(QApplication::focusWidget(), Polozka(box, potom));
    QCOMPARE(Vybrana(box), potom);
    // Backwards from any item leads to the tabs in one step: the group counts as a single stop.
    Stlac(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), pc->Lista());
    Stlac(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Polozka(box, potom));
}

void TestUNastavenie::povolovanieNahradzovania_data() {
    QTest::addColumn<int>("vyber");
    QTest::addColumn<bool>("znak");
    QTest::addColumn<bool>("znakom");
    // With nothing chosen yet all the controls are enabled, the same as for the first item.
    QTest::newRow("nič nevybraté") << -1 << true << true;
    QTest::newRow("Nahradiť") << 0 << true << true;
    QTest::newRow("Nepoužiť") << 1 << false << false;
    QTest::newRow("Odstrániť") << 2 << true << false;
}

void TestUNastavenie::povolovanieNahradzovania() {
    QFETCH(int, vyber);
    QFETCH(bool, znak);
    QFETCH(bool, znakom);
    QVERIFY(Ukaz(Ine()));
    auto *vyberCB = Ovladac<QComboBox>("CBNahradzovanieVyber");
    // Go through "Nepoužiť" first, so that enabling again is seen too.
    vyberCB->setFocus();
    // From no choice the two Downs lead to index 0 and then 1, where both pairs are disabled. Home
    // returns to 0, and the loop then goes down to the wanted item, for example twice for index 2.
    if (vyber >= 0) {
        Stlac(Qt::Key_Down);
        Stlac(Qt::Key_Down);
        Stlac(Qt::Key_Home);
        for (int i = 0; i < vyber; ++i) Stlac(Qt::Key_Down);
    }
    QCOMPARE(vyberCB->currentIndex(), vyber);
    QCOMPARE(Ovladac<QLabel>("LZnakSlovo")->isEnabled(), znak);
    QCOMPARE(Ovladac<QComboBox>("CBZnakSlovo")->isEnabled(), znak);
    QCOMPARE(Ovladac<QLabel>("LZnakomSlovom")->isEnabled(), znakom);
    QCOMPARE(Ovladac<QComboBox>("CBLZnakomSlovom")->isEnabled(), znakom);
    // The choice in this list is not part of the settings, so the copy has not changed.
    QCOMPARE(D->Kopia, Ine());
}

// Controls that store nothing keep what the user left in them, also after "&Späť", and
// never reach the settings.
void TestUNastavenie::neviazaneOvladacePrezijuZnovuzobrazenie() {
    QVERIFY(Ukaz(TNastavenie{}));
    // Typed into a list that can be edited; the text stays in its field and, as the count at the
    // end shows, does not become a new item.
    QTest::keyClicks(Ovladac<QComboBox>("CBLZnakomSlovom"), "xy");
    auto *vyber = Ovladac<QComboBox>("CBNahradzovanieVyber");
    vyber->setFocus();
    Stlac(Qt::Key_Down);
    Stlac(Qt::Key_Down);
    QCOMPARE(vyber->currentIndex(), 1);
    QTest::mouseClick(Ovladac<QCheckBox>("ChBOdstranitMedzery"), Qt::LeftButton);
    // Three controls have been changed by now, but none of them is bound to the settings.
    QCOMPARE(D->Kopia, TNastavenie{});
    Ovladac<QPushButton>("BSpat")->click();

    QVERIFY(Ukaz(TNastavenie{}));
    QCOMPARE(vyber->currentIndex(), 1);
    // The enabled state has to match the kept choice "Nepoužiť" after the second showing too, not
    // just right after the key press.
    QVERIFY(!Ovladac<QComboBox>("CBZnakSlovo")->isEnabled());
    QVERIFY(!Ovladac<QLabel>("LZnakomSlovom")->isEnabled());
    QVERIFY(Ovladac<QCheckBox>("ChBOdstranitMedzery")->isChecked());
    QCOMPARE(Ovladac<QComboBox>("CBLZnakomSlovom")->currentText(), QStringLiteral("xy"));
    QCOMPARE(Ovladac<QComboBox>("CBLZnakomSlovom")->count(), 1);
}

void TestUNastavenie::prvaStrankaAFokusNaZalozkach() {
    QVERIFY(Ukaz(TNastavenie{}));
    auto *pc = Ovladac<TStranky>("PCSettings");
    // A new dialog opens on its third page, counted from 0, with the focus on the tabs so that the
    // arrows work at once.
    QCOMPARE(pc->Aktualna(), 2);
    QVERIFY(pc->Stranka(2)->isVisible());
    QCOMPARE(QApplication::focusWidget(), pc->Lista());
}

// Page, focus and place stay where the user left them.
void TestUNastavenie::otvaraSaNaPoslednejStranke() {
    QVERIFY(Ukaz(TNastavenie{}));
    auto *pc = Ovladac<TStranky>("PCSettings");
    // The rectangle is in the bar's own coordinates, the same ones the click uses.
    QTest::mouseClick(pc->Lista(), Qt::LeftButton, {}, pc->Lista()->ObdlznikZalozky(5).center());
    auto *lamanie = Ovladac<QCheckBox>("CBLamanieTextu");
    lamanie->setFocus();
    // An unusual place, so that a dialog positioned anew at the second showing would be noticed.
    D->move(123, 77);
    Ovladac<QPushButton>("BSpat")->click();

    QVERIFY(Ukaz(TNastavenie{}));
    QCOMPARE(D->pos(), QPoint(123, 77));
    QCOMPARE(pc->Aktualna(), 5);
    QVERIFY(lamanie->isVisible());
    QCOMPARE(QApplication::focusWidget(), lamanie);
}

void TestUNastavenie::zalozkyKlavesnicou() {
    QVERIFY(Ukaz(TNastavenie{}));
    auto *pc = Ovladac<TStranky>("PCSettings");
    QCOMPARE(QApplication::focusWidget(), pc->Lista());
    // Each step starts from the page the previous one reached, the first from page 2. The arrows
    // stop at the ends (Right stays on 5, Left on 0), while Ctrl+Tab goes round from 5 to 0 and
    // backwards from 0 to 5. Up and Down move by one tab like Left and Right, however the tabs are
    // split into rows.
    const struct {
        int kluc;
        Qt::KeyboardModifiers m;
        int stranka;
    } kroky[] = {
        {Qt::Key_Right, Qt::NoModifier, 3},
        {Qt::Key_Down, Qt::NoModifier, 4},
        {Qt::Key_Right, Qt::NoModifier, 5},
        {Qt::Key_Right, Qt::NoModifier, 5},
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_Left, Qt::NoModifier, 0},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 5},
        {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::NoModifier, 5},
        {Qt::Key_Up, Qt::NoModifier, 4},
        {Qt::Key_PageDown, Qt::ControlModifier, 5},
        {Qt::Key_PageUp, Qt::ControlModifier, 4},
    };
    for (const auto &k : kroky) {
        Stlac(k.kluc, k.m);
        QCOMPARE(pc->Aktualna(), k.stranka);
        QVERIFY(pc->Stranka(k.stranka)->isVisible());
    }
    // Turning pages from the tabs leaves the focus there; otherwise the next arrow would go to a
    // control on the page.
    QCOMPARE(QApplication::focusWidget(), pc->Lista());

    // Ctrl+Tab turns the pages from a control on a page and from a button as well.
    Ovladac<QCheckBox>("ChBMobilFormat")->setFocus();
    // The last step above ended on page 4, so this leads to 5 and the next one round to 0.
    Stlac(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pc->Aktualna(), 5);
    Ovladac<QPushButton>("BSpat")->setFocus();
    Stlac(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pc->Aktualna(), 0);
    QVERIFY(D->isVisible());

    // Plain Tab leaves the tabs for the page's first control.
    pc->Lista()->setFocus();
    // Page 0 is current here, and its first stop is the radio group with the start choice, item 0.
    Stlac(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Polozka(Ovladac<QGroupBox>("RGDiakritika"), 0));
}

void TestUNastavenie::zalozkyMysou() {
    QVERIFY(Ukaz(TNastavenie{}));
    auto *pc = Ovladac<TStranky>("PCSettings");
    TListaZaloziek *lista = pc->Lista();
    // Counts the change signals. Each of the four clicks goes to a page other than the current one
    // (2, then 0, 4, 1, 3), so exactly four are expected.
    QSignalSpy zmeny(pc, &TStranky::AktualnaZmenena);
    for (int i : {0, 4, 1, 3}) {
        QTest::mouseClick(lista, Qt::LeftButton, {}, lista->ObdlznikZalozky(i).center());
        QCOMPARE(pc->Aktualna(), i);
        QVERIFY(pc->Stranka(i)->isVisible());
    }
    QCOMPARE(zmeny.size(), 4);

    // The tab under the mouse is highlighted until the mouse leaves it.
    const QPoint nad = lista->ObdlznikZalozky(5).center();
    // Sent through the window and not to the bar, so that Qt itself works out which widget the
    // mouse enters or leaves. The point has to be converted to the dialog's coordinates first.
    QTest::mouseMove(D->windowHandle(), lista->mapTo(D, nad));
    // The move is handled in the event loop, so the check waits for it.
    QTRY_COMPARE(lista->PodMysou(), 5);
    QTest::mouseMove(D->windowHandle(), Ovladac<QPushButton>("BSpat")->geometry().center());
    // -1 means that no tab is under the mouse.
    QTRY_COMPARE(lista->PodMysou(), -1);
}

// At any width: every tab inside the bar and clear of the others, the current tab's row next
// to the page, several rows stretched to the full width, one row left at natural widths.
void TestUNastavenie::zalozkyZalamuju() {
    TListaZaloziek lista;
    for (const char *t :
         {"Diakritika", "Veľkosť písma", "Nahradzovanie", "Výstup konvertovaného textu",
          "Špeciálne konverzie", "Ďalšie nastavenia"})
        lista.PridajZalozku(QString::fromUtf8(t));
    // The size hint describes one row: the width at which all the tabs just fit side by side, and
    // the height of that row.
    const int plna = lista.sizeHint().width();
    const int vyskaRiadku = lista.sizeHint().height();
    // Widths on both sides of the limit: at the natural width there is still one row, one pixel
    // less must wrap. 379 is the width inside the dialog, and the last is the narrowest the bar
    // accepts.
    for (int sirka : {plna + 50, plna, plna - 1, 379, 250, lista.minimumSizeHint().width()}) {
        // The height depends on the width, so it is asked for again at each size, as a layout
        // would do.
        lista.resize(sirka, lista.heightForWidth(sirka));
        const int riadkov = lista.PocetRiadkov();
        QCOMPARE(lista.height(), riadkov * vyskaRiadku);
        QCOMPARE(riadkov == 1, sirka >= plna);
        for (int aktualna = 0; aktualna < lista.Pocet(); ++aktualna) {
            lista.NastavAktualnu(aktualna);
            // Choosing a tab may move its row to the bottom but must not change the number of
            // rows, or the page under the bar would jump.
            QCOMPARE(lista.PocetRiadkov(), riadkov);
            // QRect::bottom() is the last pixel inside the rectangle, hence the height less one.
            QCOMPARE(lista.ObdlznikZalozky(aktualna).bottom(), lista.height() - 1);
            // Adds up the tab widths row by row, with the top edge as the key. This works because
            // tabs in the same row have the same top, and the number of keys must then equal the
            // number of rows.
            QMap<int, int> sirkaRiadku;
            for (int i = 0; i < lista.Pocet(); ++i) {
                const QRect r = lista.ObdlznikZalozky(i);
                QVERIFY(lista.rect().contains(r));
                for (int j = i + 1; j < lista.Pocet(); ++j)
                    QVERIFY(!r.intersects(lista.ObdlznikZalozky(j)));
                sirkaRiadku[r.top()] += r.width();
            }
            QCOMPARE(sirkaRiadku.size(), riadkov);
            // A single row keeps its natural total even when the bar is 50 pixels wider. With
            // several rows each must fill the bar to the pixel, so no rounding remainder may be
            // lost.
            for (int s : sirkaRiadku) QCOMPARE(s, riadkov == 1 ? plna : sirka);
        }
    }
}

void TestUNastavenie::nastavenieZHlavnehoOkna_data() {
    QTest::addColumn<QString>("ako");
    QTest::addColumn<bool>("prijate");
    QTest::newRow("Použiť") << "BPouzit" << true;
    QTest::newRow("Späť") << "BSpat" << false;
    QTest::newRow("Esc z tlačidla") << "esc" << false;
    QTest::newRow("zatváracie políčko") << "zavriet" << false;
}

// "&Nastavenie" in the main window: the settings change only through "&Použiť", word wrap
// follows at once either way, and the result pane keeps its text. The next showing shows
// the main window's settings.
void TestUNastavenie::nastavenieZHlavnehoOkna() {
    QFETCH(QString, ako);
    QFETCH(bool, prijate);
    // Declared before the window so that it is destroyed after it; the same goes for the dialogs,
    // which the window uses by reference.
    TDocasnyPriecinok priecinok;
    TSkriptovaneDialogy dialogy;
    TFLexadra okno(dialogy);
    okno.show();
    QApplication::setActiveWindow(&okno);
    QVERIFY(QTest::qWaitForWindowActive(&okno));
    auto *src = okno.findChild<TTextovyPanel *>("MSrcFile");
    auto *dest = okno.findChild<TTextovyPanel *>("MDestFile");
    auto *lamanie = okno.findChild<QAction *>("Lmanietextu1");
    auto *nastavenie = okno.findChild<QAction *>("Nastavenie");
    QVERIFY(src && dest && lamanie && nastavenie);
    dest->NahradRiadky({u"väčší"});
    // Replacing the lines marks the pane as modified. The flag is cleared so that the last checks
    // can see whether the settings touched the text.
    dest->NastavZmeneny(false);
    // A copy of the settings from before, on which the expected ones are built.
    const TNastavenie pred = okno.Volby;
    // The test switches word wrap off with one click, so it has to be on at the start.
    QVERIFY(pred.LamanieTextu);

    // Prepared before the action is triggered, as trigger() does not return until the settings
    // dialog has been closed. The function therefore has to close it on each path.
    PriModalnom([&](QWidget *m) {
        auto *d = qobject_cast<TFNastavenie *>(m);
        if (!d) qFatal("not the settings dialog");
        // Turns to the page of the control about to be clicked, as a user would have to.
        d->findChild<TStranky *>("PCSettings")->NastavAktualnu(5);
        QTest::mouseClick(d->findChild<QCheckBox *>("CBLamanieTextu"), Qt::LeftButton);
        d->findChild<TStranky *>("PCSettings")->NastavAktualnu(0);
        QTest::mouseClick(Polozka(d->findChild<QGroupBox *>("RGDiakritika"), 1), Qt::LeftButton);
        if (ako == "zavriet") {
            d->close();
        } else if (ako == "esc") {
            // Esc closes the dialog from a button but not from a check box or a radio item, so the
            // focus is moved first.
            d->findChild<QPushButton *>("BPouzit")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(d->findChild<QPushButton *>(ako), Qt::LeftButton);
        }
    });
    nastavenie->trigger();

    TNastavenie ocakavane = pred;
    // Without Použiť both clicks are lost, although they did reach the dialog's own copy.
    if (prijate) {
        ocakavane.LamanieTextu = false;
        ocakavane.Diakritika = 1;
    }
    QCOMPARE(okno.Volby, ocakavane);
    const auto zalamovanie = prijate ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth;
    // Both panes and the menu item have to agree with the settings; the mode is set by the main
    // window, not by the dialog.
    QCOMPARE(src->lineWrapMode(), zalamovanie);
    QCOMPARE(dest->lineWrapMode(), zalamovanie);
    QCOMPARE(lamanie->isChecked(), !prijate);
    QCOMPARE(dest->Riadky(), TRiadky{u"väčší"});
    QVERIFY(!dest->Zmeneny());

    // Starts as false, so that it also fails the test when the function below is never run. A
    // QVERIFY inside the function would only return from it and leave the dialog open, so the
    // result is carried out in this variable.
    bool ukazuje = false;
    PriModalnom([&](QWidget *m) {
        // The second showing must start from the window's settings: after a cancel word wrap is
        // checked and item 0 chosen, after Použiť it is unchecked and item 1 chosen.
        ukazuje = m->findChild<QCheckBox *>("CBLamanieTextu")->isChecked() == !prijate &&
                  Vybrana(m->findChild<QGroupBox *>("RGDiakritika")) == (prijate ? 1 : 0);
        QTest::mouseClick(m->findChild<QPushButton *>("BSpat"), Qt::LeftButton);
    });
    nastavenie->trigger();
    QVERIFY(ukazuje);
    // Leaving by Späť changes nothing, whichever way the first showing ended.
    QCOMPARE(okno.Volby, ocakavane);
}

// Needs a QApplication made beforehand and gives back the result of QTest::qExec, zero when no
// test failed.
int TestUNastavenieSpusti(int argc, char **argv) {
    TestUNastavenie t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_unastavenie.moc"
