#include "ui/panel_vysledku.h"

#include <functional>
#include <limits>
#include <memory>

#include <QAbstractUndoItem>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/win1250_text.h"

namespace {

// A step of the text's undo history with no text of its own: undoing it runs `spat`.
class TKrokSpat final : public QAbstractUndoItem {
public:
    explicit TKrokSpat(std::function<void()> spat) : spat_(std::move(spat)) {}
    void undo() override { spat_(); }
    void redo() override {}

private:
    std::function<void()> spat_;
};

// A step of the text's undo history that changes marks alone: undoing it runs `spat`,
// redoing it `znova`.
class TKrokZnaciek final : public QAbstractUndoItem {
public:
    TKrokZnaciek(std::function<void()> spat, std::function<void()> znova)
        : spat_(std::move(spat)), znova_(std::move(znova)) {}
    void undo() override { spat_(); }
    void redo() override { znova_(); }

private:
    std::function<void()> spat_, znova_;
};

}  // namespace

TPanelVysledku::TPanelVysledku(QWidget *vlastnik) : TTextovyPanel(vlastnik) {
    connect(document(), &QTextDocument::contentsChange, this, &TPanelVysledku::Zmena);
}

void TPanelVysledku::NastavNeiste(std::vector<TZnacka> znacky) {
    znacky_.Nastav(std::move(znacky));
    ++verzia_;
    viewport()->update();
    emit NeisteZmenene();
}

void TPanelVysledku::Zmena(int pozicia, int odobrane, int pridane) {
    std::optional<TZnacka> vratit;
    vratit.swap(vratit_);
    // Undoing a chosen form gives the marked word back in its place: the form chosen goes as
    // a marked word replaced goes, taking no other mark, and the word's mark comes back.
    if (vratit && (vratit->zaciatok != static_cast<std::size_t>(pozicia) ||
                   vratit->dlzka != static_cast<std::size_t>(pridane)))
        vratit.reset();
    if (vratit) znacky_.Pridaj({vratit->zaciatok, static_cast<std::size_t>(odobrane), {}});
    if (znacky_.Pocet() == 0) return;
    const QTextDocument *d = document();
    bool zmenene =
        znacky_.Zmena(static_cast<std::size_t>(pozicia), static_cast<std::size_t>(odobrane),
                      static_cast<std::size_t>(pridane), [d](std::size_t p) {
                          const QChar c = d->characterAt(static_cast<int>(p));
                          return c.isLetterOrNumber() || c.isMark();
                      });
    if (vratit) zmenene = znacky_.Pridaj(std::move(*vratit));
    ++verzia_;
    if (zmenene) emit NeisteZmenene();
}

bool TPanelVysledku::VyberNeisty(bool dalsi) {
    const QTextCursor kurzor = textCursor();
    const auto start = static_cast<std::size_t>(kurzor.selectionStart());
    const auto pozicia = static_cast<std::size_t>(kurzor.position());
    // From a selected mark on to the one after it; from the cursor to the nearest one.
    const TZnacka *z = dalsi ? znacky_.Dalsia(kurzor.hasSelection() ? start + 1 : pozicia)
                             : znacky_.Predchadzajuca(kurzor.hasSelection() ? start : pozicia);
    if (!z) return false;
    QTextCursor vyber(document());
    vyber.setPosition(static_cast<int>(z->zaciatok));
    vyber.setPosition(static_cast<int>(z->Koniec()), QTextCursor::KeepAnchor);
    setTextCursor(vyber);
    ensureCursorVisible();
    return true;
}

void TPanelVysledku::Nahrad(std::size_t zaciatok, std::size_t dlzka, const QString &tvar) {
    // The mark may have gone since the menu was opened.
    const TZnacka *z = znacky_.Na(zaciatok);
    if (!z || z->zaciatok != zaciatok || z->dlzka != dlzka) return;
    QTextCursor kurzor(document());
    kurzor.beginEditBlock();
    // Undone with the form in the same step, before the text tells what changed.
    document()->appendUndoItem(new TKrokSpat([this, znacka = *z] { vratit_ = znacka; }));
    kurzor.setPosition(static_cast<int>(zaciatok));
    kurzor.setPosition(static_cast<int>(zaciatok + dlzka), QTextCursor::KeepAnchor);
    kurzor.insertText(VkladanyText(tvar, Format().kodovanie));
    kurzor.endEditBlock();
    setTextCursor(kurzor);
    emit TvarZvoleny(tvar);
}

void TPanelVysledku::Ponechaj(std::size_t zaciatok, std::size_t dlzka) {
    const TZnacka *z = znacky_.Na(zaciatok);
    if (!z || z->zaciatok != zaciatok || z->dlzka != dlzka) return;
    const auto Zmenene = [this] {
        ++verzia_;
        viewport()->update();
        emit NeisteZmenene();
    };
    // Undone, the mark comes back; redone, it goes again. The text is as it was, so the step
    // does not count as a change of it.
    const bool zmeneny = Zmeneny();
    document()->appendUndoItem(new TKrokZnaciek(
        [this, Zmenene, znacka = *z] {
            if (znacky_.Pridaj(znacka)) Zmenene();
        },
        [this, Zmenene, zaciatok, dlzka] {
            if (znacky_.Odober(zaciatok, dlzka)) Zmenene();
        }));
    NastavZmeneny(zmeneny);
    znacky_.Odober(zaciatok, dlzka);
    Zmenene();
    QTextCursor kurzor(document());
    kurzor.setPosition(static_cast<int>(zaciatok));
    kurzor.setPosition(static_cast<int>(zaciatok + dlzka), QTextCursor::KeepAnchor);
    emit TvarZvoleny(kurzor.selectedText());
}

void TPanelVysledku::contextMenuEvent(QContextMenuEvent *e) {
    const int pozicia = e->reason() == QContextMenuEvent::Mouse
                            ? cursorForPosition(e->pos()).position()
                            : textCursor().position();
    std::unique_ptr<QMenu> menu(createStandardContextMenu(e->pos()));
    if (const TZnacka *z = znacky_.Na(static_cast<std::size_t>(pozicia))) {
        QAction *prva = menu->actions().value(0);
        auto *ponechat = new QAction(QStringLiteral("ponechať"), menu.get());
        connect(ponechat, &QAction::triggered, this,
                [this, zaciatok = z->zaciatok, dlzka = z->dlzka] { Ponechaj(zaciatok, dlzka); });
        menu->insertAction(prva, ponechat);
        for (const std::u16string &tvar : z->ine) {
            auto *a = new QAction(QString::fromStdU16String(tvar), menu.get());
            connect(a, &QAction::triggered, this,
                    [this, zaciatok = z->zaciatok, dlzka = z->dlzka, text = a->text()] {
                        Nahrad(zaciatok, dlzka, text);
                    });
            menu->insertAction(prva, a);
        }
        menu->insertSeparator(prva);
        menu->setActiveAction(menu->actions().value(0));
    }
    menu->exec(e->globalPos());
}

void TPanelVysledku::changeEvent(QEvent *e) {
    if (e->type() == QEvent::PaletteChange) ++verzia_;
    TTextovyPanel::changeEvent(e);
}

void TPanelVysledku::paintEvent(QPaintEvent *e) {
    // Set before painting, so that this very paint shows them.
    ZobrazViditelne();
    TTextovyPanel::paintEvent(e);
}

std::pair<std::size_t, std::size_t> TPanelVysledku::ViditelnyUsek() const {
    const QRectF okno(viewport()->rect());
    const QPointF posun = contentOffset();
    // With word wrap each line in view shows whole, as its start and length tell; without
    // it, only the part between the pane's edges counts, found from x positions, which Qt
    // finds by laying out the block's whole text once more.
    const bool cele = lineWrapMode() != NoWrap;
    std::size_t od = std::numeric_limits<std::size_t>::max();
    std::size_t po = 0;
    for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
        if (!b.isVisible()) continue;
        const QRectF blok = blockBoundingGeometry(b).translated(posun);
        if (blok.top() > okno.bottom()) break;
        const QTextLayout *l = b.layout();
        const QPointF poloha = blok.topLeft() + l->position();
        // The block of a long line has many lines: the first one in view is found by halving.
        int i = 0;
        for (int n = l->lineCount(); n > 0;) {
            const int polovica = n / 2;
            const QTextLine riadok = l->lineAt(i + polovica);
            if (poloha.y() + riadok.y() + riadok.height() < okno.top()) {
                i += polovica + 1;
                n -= polovica + 1;
            } else {
                n = polovica;
            }
        }
        for (; i < l->lineCount(); ++i) {
            const QTextLine riadok = l->lineAt(i);
            if (poloha.y() + riadok.y() > okno.bottom()) break;
            const int z = cele ? riadok.textStart() : riadok.xToCursor(okno.left() - poloha.x());
            const int k = cele ? riadok.textStart() + riadok.textLength()
                               : riadok.xToCursor(okno.right() - poloha.x());
            od = std::min(od, static_cast<std::size_t>(b.position() + z));
            po = std::max(po, static_cast<std::size_t>(b.position() + k + 1));
        }
    }
    return od < po ? std::pair{od, po} : std::pair<std::size_t, std::size_t>{0, 0};
}

void TPanelVysledku::ZobrazViditelne() {
    std::size_t od = 0, po = 0;
    if (znacky_.Pocet() > 0) {
        const auto [z, k] = ViditelnyUsek();
        const auto v = znacky_.V(z, k);
        od = static_cast<std::size_t>(v.data() - znacky_.Vsetky().data());
        po = od + v.size();
    }
    if (zobrazene_.verzia == verzia_ && zobrazene_.od == od && zobrazene_.po == po) return;
    zobrazene_ = {verzia_, od, po};
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(palette().color(QPalette::Link));
    QList<QTextEdit::ExtraSelection> vyber;
    vyber.reserve(static_cast<qsizetype>(po - od));
    for (std::size_t i = od; i < po; ++i) {
        const TZnacka &m = znacky_.Vsetky()[i];
        QTextCursor kurzor(document());
        kurzor.setPosition(static_cast<int>(m.zaciatok));
        kurzor.setPosition(static_cast<int>(m.Koniec()), QTextCursor::KeepAnchor);
        vyber.append({kurzor, format});
    }
    setExtraSelections(vyber);
}
