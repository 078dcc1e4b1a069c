/*
 * Drives a real TTextovyPanel through its public calls, the clipboard, key events and drag events,
 * and compares the lines that Riadky() gives back. A fresh pane stands in P for each test function
 * and data row, so no text, undo history or flag carries over, while the application's clipboard
 * is shared and is set before a paste. The later tests look below the text, at the wrap mode and
 * layout cache of the document's blocks. They need the pane shown, and in the last one also
 * focused, before those values mean anything.
 */
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "pomocky.h"
#include "ui/textovy_panel.h"
#include "ui/usek_bez_zlomu.h"

using namespace Qt::StringLiterals;

namespace {

// An LF inside a line is held in the block's text as this character, because a real LF would start
// a new block: the line "a\nb" is the single block a, U+2028, b.
const QChar kLs = QChar::LineSeparator;

}  // namespace

class TestTextovyPanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and every data row, and cleanup() after it
    // even when a check failed. The pane has no parent, so cleanup() is what frees it.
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
    void usekBezZlomu_data();
    void usekBezZlomu();
    void zalamovanieDlhehoUseku();
    void dlhyRiadokDrziRozlozenie();

private:
    TTextovyPanel *P = nullptr;
};

void TestTextovyPanel::nahradRiadky_data() {
    QTest::addColumn<QStringList>("riadky");
    QTest::addColumn<QString>("prvyBlok");
    // A document has at least one block, so no lines and one empty line both show an empty first
    // block. The two rows differ in the line count, 0 against 1, and in the flag.
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("one empty") << QStringList{""} << QString();
    QTest::newRow("last empty kept") << QStringList{"A", ""} << QStringLiteral("A");
    QTest::newRow("two empty") << QStringList{"", ""} << QString();
    QTest::newRow("lone LF") << QStringList{"a\nb", "c"} << (u"a"_s + kLs + u"b"_s);
    QTest::newRow("LF at the end") << QStringList{"a\n"} << (u"a"_s + kLs);
    // The length 5 is given outright because the text holds a NUL, where a length taken from the
    // terminator would stop after "a\tb".
    QTest::newRow("tab and nul") << QStringList{QString::fromUtf16(u"a\tb\0c", 5)}
                                 << QString::fromUtf16(u"a\tb\0c", 5);
}

// Lines put in come back unchanged; the flag is raised exactly when a line went in.
void TestTextovyPanel::nahradRiadky() {
    QFETCH(QStringList, riadky);
    QFETCH(QString, prvyBlok);
    // Typing raises the flag first, so the row without lines proves that NahradRiadky() lowers it;
    // on a new pane a flag that was left alone could look the same.
    QTest::keyClicks(P, "stary text");
    QVERIFY(P->Zmeneny());
    P->NahradRiadky(Riadky(riadky));
    QCOMPARE(Zoznam(P->Riadky()), riadky);
    QCOMPARE(P->PocetRiadkov(), riadky.size());
    QCOMPARE(P->Zmeneny(), !riadky.isEmpty());
    QCOMPARE(P->document()->firstBlock().text(), prvyBlok);
    // The typed text must not come back by undo: replacing the lines also drops the history.
    QVERIFY(!P->document()->isUndoAvailable());
}

// A line break ends a line rather than separating two, so an empty block after the last break is
// no line: "A" and "A\n" both give one line, and "A\n\n" gives two.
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
    // setPlainText() splits at LF but leaves U+2028 inside the block, so the last row makes two
    // blocks, and the first of them reads back as "a\nb".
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
    // The accents arrive as separate combining characters and must be joined to their letters: e
    // and U+0301 become the one character é, which the code page has.
    QTest::newRow("combining accent") << u"e\u0301 z\u030C"_s << QStringList{u"é ž"_s};
    QTest::newRow("no base letter") << u"ø Ω ✓"_s << QStringList{"? ? ?"};
    // The emoji takes two UTF-16 units, a surrogate pair, yet gives one question mark, not two.
    QTest::newRow("outside 16 bits") << u"a😀b"_s << QStringList{"a?b"};
    // CR LF counts as one break: this row gives four lines, where counting CR and LF apart would
    // add an empty one after "a".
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
    // The text ends in an LF because the selection reaches into the empty block that follows "c".
    QCOMPARE(QApplication::clipboard()->text(), u"a\nb\nc\n"_s);
    P->clear();
    // From the plain text alone this paste would give the three lines a, b, c. Getting two back
    // shows that the copy also carries which LF lies inside a line.
    P->paste();
    QCOMPARE(Zoznam(P->Riadky()), riadky);
}

// Qt's layout crashes on a line of some 140 million characters: a paste that would make the
// line longer than the pane takes is refused whole.
void TestTextovyPanel::vkladanieNadHranicuRiadku() {
    // The cursor has to end up behind "ab": End lands in the empty block after it, Up returns to
    // the line, and EndOfLine goes past the "b".
    P->NahradRiadky({u"ab"});
    P->moveCursor(QTextCursor::End);
    P->moveCursor(QTextCursor::Up);
    P->moveCursor(QTextCursor::EndOfLine);
    // The clipboard alone is one character under the limit; with the two already in the line it
    // makes 2 + (limit - 1) = limit + 1, so the length after the paste is what must be tested.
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
    // The letter travels as the event's text with no key code, since keyClicks() with a char
    // string could not type it. This takes the typing path, apart from the paste tested above.
    QTest::sendKeyEvent(QTest::Click, P, Qt::Key_unknown, znak, Qt::NoModifier);
    QCOMPARE(P->toPlainText(), text);
}

void TestTextovyPanel::shiftEnterZacinaRiadok() {
    QTest::keyClicks(P, "a");
    // QPlainTextEdit by itself answers Shift+Enter with U+2028, which would read back as the one
    // line "a\nb". The pane must start a new block instead.
    QTest::keyClick(P, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(P, "b");
    QCOMPARE(Zoznam(P->Riadky()), (QStringList{"a", "b"}));
}

void TestTextovyPanel::pretiahnutie() {
    // The size puts the point (5, 5) inside the viewport. The events are sent by hand in the order
    // of a real drag, enter, move, drop, and the dropped text must get the same treatment as a
    // paste: CR LF is one break, ø becomes "?" and ā becomes "a".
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

// The limit n is inclusive: a run of n characters passes and n + 1 is long. Two runs of n show
// what ends a run: a space, tab or U+2028 does, while a no-break space joins them into 2n + 1 and
// the three punctuation marks into 2n + 3.
void TestTextovyPanel::usekBezZlomu_data() {
    const qsizetype n = qsizetype(kNajdlhsiUsekBezZlomu);
    QTest::addColumn<QString>("riadok");
    QTest::addColumn<bool>("dlhy");
    QTest::newRow("longest run") << u"x "_s + QString(n, u'a') + u" y"_s << false;
    QTest::newRow("one more") << u"x "_s + QString(n + 1, u'a') << true;
    QTest::newRow("split by a space") << QString(n, u'a') + u' ' + QString(n, u'b') << false;
    QTest::newRow("split by a tab") << QString(n, u'a') + u'\t' + QString(n, u'b') << false;
    QTest::newRow("split by an LF") << QString(n, u'a') + kLs + QString(n, u'b') << false;
    QTest::newRow("no-break space") << QString(n, u'a') + u'\u00a0' + QString(n, u'b') << true;
    QTest::newRow("punctuation") << QString(n, u'a') + u",.-"_s + QString(n, u'b') << true;
}

void TestTextovyPanel::usekBezZlomu() {
    QFETCH(QString, riadok);
    QFETCH(bool, dlhy);
    QCOMPARE(MaDlhyUsekBezZlomu(riadok.toStdU16String()), dlhy);
}

// Qt's word wrap takes time in the square of the length of a run without a break (the mobile
// format of a text without punctuation is one such run): that line wraps anywhere, any other
// still at word boundaries, also after an edit inside the run and after word wrap was off.
void TestTextovyPanel::zalamovanieDlhehoUseku() {
    // Well over two rows at a width of 300, with plenty of spaces to break at; it is the control
    // that must keep wrapping at words.
    QString slova;
    while (slova.size() < 400) slova += u"Žltý kôň úpel ďábelské ódy, "_s;
    // No space or tab anywhere, and long enough to count as a long run.
    QString beh;
    while (beh.size() < 20000) beh += u"ZltyKonUpelDabelskeOdy"_s;
    P->resize(300, 200);
    P->NastavZalamovanie(true);
    P->show();
    P->NahradRiadky(Riadky({slova, beh}));
    // Run after each change with the step's name for the failure message. Every block is laid out
    // first, because Qt does that lazily and the line counts would otherwise be stale or zero.
    const auto over = [this](const char *krok) {
        QTextDocument *d = P->document();
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            d->documentLayout()->blockBoundingRect(b);  // lays the block out, as painting does
        const QTextBlock prvy = d->firstBlock();
        const QTextLayout *l = prvy.layout();
        QVERIFY2(l->lineCount() > 2, krok);
        // The last row is left out, as it ends with the text and not at a wrap. A row's length
        // includes its trailing space, so a row wrapped at a word boundary ends in one.
        for (int i = 0; i + 1 < l->lineCount(); ++i) {
            const QTextLine r = l->lineAt(i);
            QVERIFY2(prvy.text().at(r.textStart() + r.textLength() - 1) == u' ', krok);
        }
        const QTextLayout *dlhy = prvy.next().layout();
        QVERIFY2(dlhy->lineCount() > 2, krok);
        QVERIFY2(dlhy->textOption().wrapMode() == QTextOption::WrapAnywhere, krok);
    };
    over("set");
    QTextCursor c(P->document());
    // 10000 characters into a run of at least 20000, so the edit leaves long runs on both sides.
    // It goes through a cursor on the document, past the pane's key handling.
    c.setPosition(P->document()->firstBlock().next().position() + 10000);
    c.insertText(u"x"_s);
    over("typed");
    // Switching wrap back on must choose the mode anew for the long run instead of giving both
    // blocks the same one.
    P->NastavZalamovanie(false);
    P->NastavZalamovanie(true);
    over("wrap off and on");
}

// While the pane has the focus, the layout of a long line that holds the cursor is kept
// between paintings, and only that one: Qt would lay the whole line out anew at every blink
// of the cursor.
void TestTextovyPanel::dlhyRiadokDrziRozlozenie() {
    QString dlhy;
    while (dlhy.size() < 70000) dlhy += u"Žltý kôň úpel ďábelské ódy, "_s;
    QWidget okno;
    P->setParent(&okno);
    // The window lives on the stack and would delete P as its child, after which cleanup() would
    // delete it again. The guard is declared later than the window, so it detaches P first, also
    // when a check returns early.
    const auto vrat = qScopeGuard([this] { P->setParent(nullptr); });
    // A second widget that can take the focus away from the pane; the window owns it.
    auto *iny = new QPlainTextEdit(&okno);
    iny->move(0, 300);
    okno.show();
    QApplication::setActiveWindow(&okno);
    QVERIFY(QTest::qWaitForWindowActive(&okno));
    P->NahradRiadky(Riadky({u"krátky"_s, dlhy, u"koniec"_s}));
    P->setFocus();
    QVERIFY(P->hasFocus());
    // Gives the numbers of the blocks whose layout is kept. In the first text block 0 is short, 1
    // long and 2 short.
    const auto Drzane = [this] {
        QList<int> cisla;
        for (QTextBlock b = P->document()->begin(); b.isValid(); b = b.next())
            if (b.layout()->cacheEnabled()) cisla << b.blockNumber();
        return cisla;
    };
    // Puts the cursor one character into the block, so that it is clearly inside and not on the
    // edge.
    const auto Kurzor = [this](int blok) {
        QTextCursor c(P->document()->findBlockByNumber(blok));
        c.movePosition(QTextCursor::Right);
        P->setTextCursor(c);
    };
    // The pane has the focus, but its cursor stands in the short block 0, so nothing is kept.
    QCOMPARE(Drzane(), QList<int>{});
    Kurzor(1);
    QCOMPARE(Drzane(), QList<int>{1});
    Kurzor(2);
    QCOMPARE(Drzane(), QList<int>{});
    Kurzor(1);
    QCOMPARE(Drzane(), QList<int>{1});
    // The cursor stays in block 1; losing the focus alone must release the layout, and getting it
    // back must keep it again without a cursor move.
    iny->setFocus();
    QCOMPARE(Drzane(), QList<int>{});
    P->setFocus();
    QCOMPARE(Drzane(), QList<int>{1});
    // A new text in the pane: the cursor at its start, in a long line again.
    P->NahradRiadky(Riadky({dlhy}));
    QCOMPARE(Drzane(), QList<int>{0});
}

// Returns the result of qExec(), which is 0 when everything passed. No QApplication is made here,
// so the caller must have one before the widgets are created.
int TestTextovyPanelSpusti(int argc, char **argv) {
    TestTextovyPanel t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_textovy_panel.moc"
