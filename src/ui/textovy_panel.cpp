#include "ui/textovy_panel.h"

#include <algorithm>
#include <string>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "ui/pusteny_subor.h"
#include "ui/rozlozenie_panela.h"
#include "ui/win1250_text.h"

namespace {

// The clipboard's plain text turns an LF inside a line into a line break, so a copy also
// carries the exact lines for pasting back into a pane.
const QString kFormatRiadkov = QStringLiteral("application/x-lexadra-riadky");

// The length of the longest line of a pasted text.
qsizetype NajdlhsiUsek(const QString &text) {
    qsizetype najviac = 0;
    qsizetype od = 0;
    for (qsizetype i; (i = text.indexOf(u'\n', od)) >= 0; od = i + 1)
        najviac = std::max(najviac, i - od);
    return std::max(najviac, text.size() - od);
}

// A block shorter than this costs little to lay out anew; one longer than the other keeps
// to Qt's way, as its layout would take too much memory.
constexpr int kDlhyBlok = 1 << 16;
constexpr int kNajdlhsiDrzanyBlok = 1 << 23;

}  // namespace

EDlhyRiadok::EDlhyRiadok()
    : std::length_error("Text má riadok dlhší ako " + std::to_string(kNajdlhsiRiadok) +
                        " znakov, aký okno nezobrazí; previesť ho dokáže lexadra-convert") {}

TTextovyPanel::TTextovyPanel(QWidget *vlastnik) : QPlainTextEdit(vlastnik) {
    // A document of our own, for a layout that wraps long runs without a break in time.
    auto *dokument = new QTextDocument(this);
    dokument->setDocumentLayout(new TRozlozeniePanela(dokument));
    setDocument(dokument);  // the first document goes with it
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TTextovyPanel::DrzRozlozenie);
    connect(dokument, &QTextDocument::contentsChanged, this, &TTextovyPanel::DrzRozlozenie);
}

void TTextovyPanel::DrzRozlozenie() {
    const QTextBlock blok = textCursor().block();
    const bool drzat =
        hasFocus() && blok.length() > kDlhyBlok && blok.length() <= kNajdlhsiDrzanyBlok;
    const int cislo = drzat ? blok.blockNumber() : -1;
    if (drzanyBlok_ >= 0 && drzanyBlok_ != cislo) {
        // Dropped at its next drawing.
        const QTextBlock b = document()->findBlockByNumber(drzanyBlok_);
        if (b.isValid()) b.layout()->setCacheEnabled(false);
        viewport()->update();
    }
    drzanyBlok_ = cislo;
    if (drzat) blok.layout()->setCacheEnabled(true);
}

void TTextovyPanel::focusInEvent(QFocusEvent *e) {
    QPlainTextEdit::focusInEvent(e);
    DrzRozlozenie();
}

void TTextovyPanel::focusOutEvent(QFocusEvent *e) {
    QPlainTextEdit::focusOutEvent(e);
    DrzRozlozenie();
}

TRiadky TTextovyPanel::Riadky() const {
    TRiadky riadky;
    riadky.reserve(static_cast<std::size_t>(PocetRiadkov()));
    PreRiadky([&riadky](std::u16string_view r) { riadky.emplace_back(r); });
    return riadky;
}

void TTextovyPanel::PreRiadky(const std::function<void(std::u16string_view)> &riadok) const {
    const QTextDocument *d = document();
    const QTextBlock posledny = d->lastBlock();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        if (b == posledny && b.length() <= 1) break;
        // A fresh copy of the block's text, so the LF comes back in place.
        QString text = b.text();
        text.replace(QChar::LineSeparator, u'\n');
        riadok(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                   static_cast<std::size_t>(text.size())));
    }
}

int TTextovyPanel::PocetRiadkov() const {
    const QTextDocument *d = document();
    return d->lastBlock().length() <= 1 ? d->blockCount() - 1 : d->blockCount();
}

QString TextPanela(const TRiadky &riadky) {
    qsizetype dlzka = 0;
    for (const std::u16string &r : riadky) dlzka += static_cast<qsizetype>(r.size()) + 1;
    QString text(dlzka, Qt::Uninitialized);
    char16_t *z = reinterpret_cast<char16_t *>(text.data());
    for (const std::u16string &r : riadky) {
        z = std::replace_copy(r.begin(), r.end(), z, u'\n', char16_t(QChar::LineSeparator));
        *z++ = u'\n';
    }
    return text;
}

void TTextovyPanel::NahradRiadky(const TRiadky &riadky) {
    for (const std::u16string &r : riadky)
        if (r.size() > kNajdlhsiRiadok) throw EDlhyRiadok();
    setPlainText(TextPanela(riadky));
    document()->setModified(!riadky.empty());
}

bool TTextovyPanel::Zmeneny() const {
    return document()->isModified();
}

void TTextovyPanel::NastavZmeneny(bool zmeneny) {
    document()->setModified(zmeneny);
}

void TTextovyPanel::NastavZalamovanie(bool zapnute) {
    const LineWrapMode rezim = zapnute ? WidgetWidth : NoWrap;
    if (lineWrapMode() != rezim) setLineWrapMode(rezim);
}

void TTextovyPanel::NastavPosuvniky(bool ibaZvisly) {
    const Qt::ScrollBarPolicy vodorovny =
        ibaZvisly ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
    if (horizontalScrollBarPolicy() != vodorovny) setHorizontalScrollBarPolicy(vodorovny);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TTextovyPanel::keyPressEvent(QKeyEvent *e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would put U+2028, an LF inside the line, into the text; it starts a new
        // line as Enter does.
        QKeyEvent bezShift(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(),
                           e->isAutoRepeat(), static_cast<ushort>(e->count()));
        QPlainTextEdit::keyPressEvent(&bezShift);
        e->setAccepted(bezShift.isAccepted());
        return;
    }
    const QString text = Utf8() ? e->text() : NaWin1250(e->text());
    if (text == e->text()) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    QKeyEvent upravena(e->type(), e->key(), e->modifiers(), text, e->isAutoRepeat(),
                       static_cast<ushort>(e->count()));
    QPlainTextEdit::keyPressEvent(&upravena);
    e->setAccepted(upravena.isAccepted());
}

void TTextovyPanel::inputMethodEvent(QInputMethodEvent *e) {
    const QString text = VkladanyText(e->commitString(), format_.kodovanie);
    if (text == e->commitString()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent upravena(e->preeditString(), e->attributes());
    upravena.setCommitString(text, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&upravena);
    e->setAccepted(upravena.isAccepted());
}

bool TTextovyPanel::canInsertFromMimeData(const QMimeData *zdroj) const {
    // A file dropped here goes on to the window, which opens it.
    if (PustenySubor(zdroj)) return false;
    return zdroj->hasFormat(kFormatRiadkov) || zdroj->hasText();
}

void TTextovyPanel::insertFromMimeData(const QMimeData *zdroj) {
    QString text;
    if (zdroj->hasFormat(kFormatRiadkov))
        text = QString::fromUtf8(zdroj->data(kFormatRiadkov));
    else if (zdroj->hasText())
        text = zdroj->text();
    text = VkladanyText(text, format_.kodovanie);
    if (text.isEmpty()) return;
    // The pasted text joins the line at the cursor; the whole line is counted, as if the
    // paste took no selected text away.
    const qsizetype okolie = textCursor().block().length() - 1;
    if (okolie + NajdlhsiUsek(text) > static_cast<qsizetype>(kNajdlhsiRiadok)) {
        QApplication::beep();
        return;
    }
    QMimeData upravene;
    upravene.setText(text);
    QPlainTextEdit::insertFromMimeData(&upravene);
}

QMimeData *TTextovyPanel::createMimeDataFromSelection() const {
    QMimeData *data = QPlainTextEdit::createMimeDataFromSelection();
    QString riadky = textCursor().selectedText();
    riadky.replace(QChar::ParagraphSeparator, u'\n');
    data->setData(kFormatRiadkov, riadky.toUtf8());
    return data;
}
