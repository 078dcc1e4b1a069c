/*
 * Opens the about box from the main window's menu action, as a user would, and checks its look and
 * the ways to close it. The box runs modally, so the checks cannot follow the trigger: Pomoc()
 * hands them to PriModalnom() first and then triggers the action, which returns once the box is
 * gone. A test passes its checks as a function and reads one result, which covers both that the
 * box appeared and that it closed.
 */
#include <memory>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "pomocky.h"
#include "ui/UAboutBox.h"
#include "ui/UMain.h"

using namespace Qt::StringLiterals;

class TestUAboutBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void vzhlad();
    void zatvorenie_data();
    void zatvorenie();

private:
    // Chooses "&Pomoc" and runs `akcia` on the box while it is shown; true when it closed.
    bool Pomoc(const std::function<void(TAboutBox *)> &akcia);

    // The order matters: members are destroyed from the last up, so W goes before the dialogs it
    // was given by reference, and the directory goes last. cleanup() keeps the same order.
    std::unique_ptr<TDocasnyPriecinok> dir_;
    std::unique_ptr<TSkriptovaneDialogy> D;
    std::unique_ptr<TFLexadra> W;
};

void TestUAboutBox::init() {
    dir_ = std::make_unique<TDocasnyPriecinok>();
    D = std::make_unique<TSkriptovaneDialogy>();
    W = std::make_unique<TFLexadra>(*D);
    W->show();
    QApplication::setActiveWindow(W.get());
    QVERIFY(QTest::qWaitForWindowActive(W.get()));
}

void TestUAboutBox::cleanup() {
    W.reset();
    D.reset();
    dir_.reset();
}

// The flags start out so that a box that never appeared also gives false. They are captured by
// reference, which works because the trigger below does not return while the box is up.
bool TestUAboutBox::Pomoc(const std::function<void(TAboutBox *)> &akcia) {
    bool zobrazeny = false;
    bool ostal = false;
    PriModalnom([&zobrazeny, &ostal, akcia](QWidget *m) {
        auto *box = qobject_cast<TAboutBox *>(m);
        if (!box) return;
        zobrazeny = true;
        akcia(box);
        // A box that did not close (or a failed check) must not leave exec() waiting.
        ostal = box->isVisible();
        if (ostal) box->reject();
    });
    // Blocks in the box's own event loop, so the function above must already be registered by now.
    W->findChild<QAction *>(u"Pomoc"_s)->trigger();
    // The box is freed once its showing ends.
    return zobrazeny && !ostal && !W->findChild<TAboutBox *>();
}

void TestUAboutBox::vzhlad() {
    QVERIFY(Pomoc([](TAboutBox *box) {
        QCOMPARE(box->windowTitle(), u"O programe Lexadra.exe"_s);
        // Equal minimum and maximum sizes are what makes the box impossible to resize.
        QCOMPARE(box->minimumSize(), box->maximumSize());
        QCOMPARE(box->width(), 387);
        QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(box->windowFlags() & Qt::WindowCloseButtonHint);
        const QPoint stred = box->screen()->geometry().center();
        // The allowance is for rounding: halving odd widths and heights can move the centre by a
        // pixel, and one pixel off on both axes gives a distance of 2.
        QVERIFY((box->frameGeometry().center() - stred).manhattanLength() <= 2);

        auto *ok = box->findChild<QPushButton *>(u"OKButton"_s);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(ok->isDefault());
        QCOMPARE(box->focusWidget(), ok);
        QCOMPARE(ok->size(), QSize(74, 24));
        // OK is the only control that takes the focus.
        for (QWidget *w : box->findChildren<QWidget *>())
            if (w != ok) QCOMPARE(w->focusPolicy(), Qt::NoFocus);

        const auto text = [box](const char *meno) {
            return box->findChild<QLabel *>(QString::fromLatin1(meno))->text();
        };
        QCOMPARE(text("ProductName"), u"Program Lexadra.exe"_s);
        QCOMPARE(text("Version"), u"Verzia 0"_s);
        QVERIFY(text("Comments").endsWith(u"na text bez mäkčeňov a dĺžňov."_s));
        QVERIFY(text("Label1").startsWith(u"Vývoj programu ešte nie je ukončený"_s));
        QVERIFY(text("Label2").startsWith(u"E-mail: "_s));
        QVERIFY(text("Label2").endsWith(u"example.org"_s));
        QVERIFY(text("Label3").contains(u"example.org"_s));
        QVERIFY(!box->findChild<QLabel *>(u"ProgramIcon"_s)->pixmap().isNull());

        // Every text is whole: inside the panel, and no label over another.
        const QWidget *panel = box->findChild<QWidget *>(u"Panel1"_s);
        // A null rectangle intersects nothing, so the first label passes; after that each label is
        // compared with the one before it.
        QRect predosly;
        for (const char *meno : {"Comments", "Label1", "Label2", "Label3"}) {
            auto *l = box->findChild<QLabel *>(QString::fromLatin1(meno));
            // The wrapped text needs heightForWidth() pixels at the label's width; a lower label
            // would cut off its last rows.
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), meno);
            QVERIFY2(panel->rect().contains(l->geometry()), meno);
            QVERIFY2(!l->geometry().intersects(predosly), meno);
            predosly = l->geometry();
        }
        QVERIFY(panel->geometry().bottom() < ok->geometry().top());
        // Reached when all the checks passed. A failed one returns from this function early, and
        // Pomoc() then closes the box itself and reports false.
        box->reject();
    }));
}

// A key of 0 stands for a mouse click on OK. naBox picks the widget that gets the key: Esc sent to
// OK has to pass up to the box, while the other row sends it to the box directly.
void TestUAboutBox::zatvorenie_data() {
    QTest::addColumn<int>("kluc");
    QTest::addColumn<bool>("naBox");
    QTest::newRow("Esc on OK") << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc on the box") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("OK clicked") << 0 << false;
}

// Every way out closes the box; the next "&Pomoc" shows a new one.
void TestUAboutBox::zatvorenie() {
    QFETCH(int, kluc);
    QFETCH(bool, naBox);
    // The second pass shows that the action works again after the first box was closed and freed.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(Pomoc([kluc, naBox](TAboutBox *box) {
            auto *ok = box->findChild<QPushButton *>(u"OKButton"_s);
            if (kluc == 0)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(naBox ? static_cast<QWidget *>(box) : ok, Qt::Key(kluc));
        }));
    }
    QVERIFY(W->isEnabled());
}

int TestUAboutBoxSpusti(int argc, char **argv) {
    TestUAboutBox t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_uaboutbox.moc"
