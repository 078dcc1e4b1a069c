#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

#include "pomocky.h"
#include "ui/textovy_panel.h"

using namespace Qt::StringLiterals;

namespace {

const QChar kLs = QChar::LineSeparator;

}  // namespace

class TestTextovyPanel : public QObject {
    Q_OBJECT

private slots:
    void init() { P = new TTextovyPanel; }
    void cleanup() {
        delete P;
        P = nullptr;
    }

    void nahradRiadky_data();
    void nahradRiadky();
    void riadkyTextu_data();
    void riadkyTextu();
    void vkladanie_data();
    void vkladanie();
    void kopiaZachovaLfVRiadku();
    void vkladanieNadHranicuRiadku();
    void pisanie_data();
    void pisanie();
    void shiftEnterZacinaRiadok();
    void pretiahnutie();

private:
    TTextovyPanel *P = nullptr;
};

void TestTextovyPanel::nahradRiadky_data() {
    QTest::addColumn<QStringList>("riadky");
    QTest::addColumn<QString>("prvyBlok");
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("one empty") << QStringList{""} << QString();
    QTest::newRow("last empty kept") << QStringList{"A", ""} << QStringLiteral("A");
    QTest::newRow("two empty") << QStringList{"", ""} << QString();
    QTest::newRow("lone LF") << QStringList{"a\nb", "c"} << (u"a"_s + kLs + u"b"_s);
    QTest::newRow("LF at the end") << QStringList{"a\n"} << (u"a"_s + kLs);
    QTest::newRow("tab and nul") << QStringList{QString::fromUtf16(u"a\tb\0c", 5)}
                                 << QString::fromUtf16(u"a\tb\0c", 5);
}

// Lines put in come back unchanged; the flag is raised exactly when a line went in.
void TestTextovyPanel::nahradRiadky() {
    QFETCH(QStringList, riadky);
    QFETCH(QString, prvyBlok);
    QTest::keyClicks(P, "stary text");
    QVERIFY(P->Zmeneny());
    P->NahradRiadky(Riadky(riadky));
    QCOMPARE(Zoznam(P->Riadky()), riadky);
    QCOMPARE(P->PocetRiadkov(), riadky.size());
    QCOMPARE(P->Zmeneny(), !riadky.isEmpty());
    QCOMPARE(P->document()->firstBlock().text(), prvyBlok);
    QVERIFY(!P->document()->isUndoAvailable());
}

void TestTextovyPanel::riadkyTextu_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("riadky");
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("no line break") << u"A"_s << QStringList{"A"};
    QTest::newRow("line break at end") << u"A\n"_s << QStringList{"A"};
    QTest::newRow("empty line at end") << u"A\n\n"_s << QStringList{"A", ""};
    QTest::newRow("only a line break") << u"\n"_s << QStringList{""};
    QTest::newRow("U+2028 is LF") << (u"a"_s + kLs + u"b\nc"_s) << QStringList{"a\nb", "c"};
}

void TestTextovyPanel::riadkyTextu() {
    QFETCH(QString, text);
    QFETCH(QStringList, riadky);
    P->setPlainText(text);
    QCOMPARE(Zoznam(P->Riadky()), riadky);
    QCOMPARE(P->PocetRiadkov(), riadky.size());
}

void TestTextovyPanel::vkladanie_data() {
    QTest::addColumn<QString>("schranka");
    QTest::addColumn<QStringList>("riadky");
    QTest::newRow("Slovak kept") << u"Žltý kôň ďábel € „ú“"_s
                                 << QStringList{u"Žltý kôň ďábel € „ú“"_s};
    QTest::newRow("accent dropped") << u"mañana ā ǩ"_s << QStringList{"manana a k"};
    QTest::newRow("combining accent") << u"e\u0301 z\u030C"_s << QStringList{u"é ž"_s};
    QTest::newRow("no base letter") << u"ø Ω ✓"_s << QStringList{"? ? ?"};
    QTest::newRow("outside 16 bits") << u"a😀b"_s << QStringList{"a?b"};
    QTest::newRow("CR LF, CR, LF") << u"a\r\nb\rc\nd"_s << QStringList{"a", "b", "c", "d"};
    QTest::newRow("paragraph separator") << u"x\u2029y"_s << QStringList{"x", "y"};
}

// Pasted text keeps to Windows-1250 and never leaves a CR in a line.
void TestTextovyPanel::vkladanie() {
    QFETCH(QString, schranka);
    QFETCH(QStringList, riadky);
    QApplication::clipboard()->setText(schranka);
    P->paste();
    QCOMPARE(Zoznam(P->Riadky()), riadky);
    QVERIFY(P->Zmeneny());
}

// The clipboard's plain text has no LF inside a line; a copy pasted back keeps the lines.
void TestTextovyPanel::kopiaZachovaLfVRiadku() {
    const QStringList riadky{"a\nb", "c"};
    P->NahradRiadky(Riadky(riadky));
    P->selectAll();
    P->copy();
    QCOMPARE(QApplication::clipboard()->text(), u"a\nb\nc\n"_s);
    P->clear();
    P->paste();
    QCOMPARE(Zoznam(P->Riadky()), riadky);
}

// Qt's layout crashes on a line of some 140 million characters: a paste that would make the
// line longer than the pane takes is refused whole.
void TestTextovyPanel::vkladanieNadHranicuRiadku() {
    P->NahradRiadky({u"ab"});
    P->moveCursor(QTextCursor::End);
    P->moveCursor(QTextCursor::Up);
    P->moveCursor(QTextCursor::EndOfLine);
    QApplication::clipboard()->setText(QString(qsizetype(kNajdlhsiRiadok) - 1, u'y'));
    P->paste();
    QCOMPARE(Zoznam(P->Riadky()), QStringList{u"ab"_s});
}

void TestTextovyPanel::pisanie_data() {
    QTest::addColumn<QString>("znak");
    QTest::addColumn<QString>("text");
    QTest::newRow("in the code page") << u"ľ"_s << u"ľ"_s;
    QTest::newRow("accent dropped") << u"ā"_s << u"a"_s;
    QTest::newRow("no base letter") << u"Ω"_s << u"?"_s;
}

void TestTextovyPanel::pisanie() {
    QFETCH(QString, znak);
    QFETCH(QString, text);
    QTest::sendKeyEvent(QTest::Click, P, Qt::Key_unknown, znak, Qt::NoModifier);
    QCOMPARE(P->toPlainText(), text);
}

void TestTextovyPanel::shiftEnterZacinaRiadok() {
    QTest::keyClicks(P, "a");
    QTest::keyClick(P, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(P, "b");
    QCOMPARE(Zoznam(P->Riadky()), (QStringList{"a", "b"}));
}

void TestTextovyPanel::pretiahnutie() {
    P->resize(200, 100);
    QMimeData data;
    data.setText(u"ø\r\nā"_s);
    QDragEnterEvent vstup(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(P->viewport(), &vstup);
    QDragMoveEvent pohyb(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(P->viewport(), &pohyb);
    QDropEvent pustenie(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(P->viewport(), &pustenie);
    QCOMPARE(Zoznam(P->Riadky()), (QStringList{"?", "a"}));
}

int TestTextovyPanelSpusti(int argc, char **argv) {
    TestTextovyPanel t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_textovy_panel.moc"
