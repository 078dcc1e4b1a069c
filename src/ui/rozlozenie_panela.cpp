#include "ui/rozlozenie_panela.h"

#include <string_view>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include "ui/usek_bez_zlomu.h"

namespace {

bool ZalomitKdekolvek(const QTextBlock &blok) {
    if (!blok.isValid() || blok.length() <= static_cast<int>(kNajdlhsiUsekBezZlomu)) return false;
    const QString text = blok.text();
    return MaDlhyUsekBezZlomu(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())));
}

}  // namespace

TRozlozeniePanela::TRozlozeniePanela(QTextDocument *dokument)
    : QPlainTextDocumentLayout(dokument) {}

// Qt lays a block out the first time it asks for its place, unless an edit inside the block
// laid it out already (documentChanged).
QRectF TRozlozeniePanela::blockBoundingRect(const QTextBlock &blok) const {
    if (blok.isValid() && blok.layout()->lineCount() == 0 && ZalomitKdekolvek(blok)) {
        QRectF obdlznik;
        const_cast<TRozlozeniePanela *>(this)->ZalomKdekolvek(
            [&] { obdlznik = QPlainTextDocumentLayout::blockBoundingRect(blok); });
        return obdlznik;
    }
    return QPlainTextDocumentLayout::blockBoundingRect(blok);
}

void TRozlozeniePanela::documentChanged(int od, int odobratych, int pridanych) {
    if (menimVolby_) return;  // our own change of the wrap mode: the text stays laid out
    // An edit inside one block lays that block out at once.
    const QTextBlock blok = document()->findBlock(od);
    if (blok.contains(od + pridanych) && ZalomitKdekolvek(blok))
        ZalomKdekolvek(
            [&] { QPlainTextDocumentLayout::documentChanged(od, odobratych, pridanych); });
    else
        QPlainTextDocumentLayout::documentChanged(od, odobratych, pridanych);
}

void TRozlozeniePanela::ZalomKdekolvek(const std::function<void()> &rozloz) {
    QTextDocument *d = document();
    const QTextOption volby = d->defaultTextOption();
    const QTextOption::WrapMode rezim = volby.wrapMode();
    if (rezim != QTextOption::WrapAtWordBoundaryOrAnywhere && rezim != QTextOption::WordWrap) {
        rozloz();
        return;
    }
    QTextOption kdekolvek = volby;
    kdekolvek.setWrapMode(QTextOption::WrapAnywhere);
    menimVolby_ = true;
    d->setDefaultTextOption(kdekolvek);
    menimVolby_ = false;
    rozloz();
    menimVolby_ = true;
    d->setDefaultTextOption(volby);
    menimVolby_ = false;
}
