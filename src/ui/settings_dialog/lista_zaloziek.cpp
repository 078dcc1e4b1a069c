/*
 * Draws a bar of tabs that breaks into several rows when the captions do not fit its width, and
 * lets mouse and keyboard choose the current one. Rozloz computes the row count and the tab
 * rectangles from a width, the captions and AktualnyIndex; nothing of it is stored, so painting,
 * hit tests and height queries agree as long as these inputs do. Clicks and keys change the
 * current tab through NastavAktualnu, which emits AktualnaZmenena. IndexPodMysou holds the tab
 * under the pointer, or -1, and has to be found again whenever the rows move.
 */
#include "ui/settings_dialog/lista_zaloziek.h"

#include <algorithm>
#include <vector>

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

TListaZaloziek::TListaZaloziek(QWidget *rodic) : QWidget(rodic) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and hovering would not
    // highlight a tab.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int TListaZaloziek::PridajZalozku(const QString &text) {
    Texty.append(text);
    // The first tab becomes current without AktualnaZmenena being emitted.
    if (AktualnyIndex < 0) AktualnyIndex = 0;
    updateGeometry();
    update();
    return Texty.size() - 1;
}

void TListaZaloziek::NastavAktualnu(int i) {
    // Out-of-range indices are dropped here, so callers may pass the current index plus or minus
    // one unchecked; choosing the current tab again emits nothing.
    if (i < 0 || i >= Texty.size() || i == AktualnyIndex) return;
    AktualnyIndex = i;
    // The rows may have rotated under a resting mouse.
    IndexPodMysou = ZalozkaNa(mapFromGlobal(QCursor::pos()));
    // The position test knows only geometry: the pointer may be within the bar's rectangle while
    // another window covers it.
    if (!underMouse()) IndexPodMysou = -1;
    update();
    emit AktualnaZmenena(i);
}

QRect TListaZaloziek::ObdlznikZalozky(int i) const {
    // An index out of range yields a null rectangle.
    return Rozloz(width()).Obdlzniky.value(i);
}

int TListaZaloziek::PocetRiadkov() const {
    return Rozloz(width()).Riadkov;
}

int TListaZaloziek::heightForWidth(int sirka) const {
    // A bar without tabs has zero rows but still takes the height of one.
    return std::max(1, Rozloz(sirka).Riadkov) * VyskaRiadku();
}

QSize TListaZaloziek::sizeHint() const {
    int sirka = 0;
    // The preferred width puts all the tabs in one row.
    for (int i = 0; i < Texty.size(); ++i) sirka += VelkostZalozky(i).width();
    return {sirka, VyskaRiadku()};
}

QSize TListaZaloziek::minimumSizeHint() const {
    int sirka = 0;
    for (int i = 0; i < Texty.size(); ++i) sirka = std::max(sirka, VelkostZalozky(i).width());
    return {sirka, VyskaRiadku()};
}

// The size a QTabBar would give the same caption, so the tabs look like the style's own.
QSize TListaZaloziek::VelkostZalozky(int i) const {
    QStyleOptionTab volba;
    volba.initFrom(this);
    volba.shape = QTabBar::RoundedNorth;
    volba.text = Texty.value(i);
    const int hRamcek = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &volba, this);
    const int vRamcek = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &volba, this);
    const QSize obsah(fontMetrics().size(Qt::TextShowMnemonic, volba.text).width() + hRamcek,
                      fontMetrics().height() + vRamcek);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &volba, obsah, this);
}

int TListaZaloziek::VyskaRiadku() const {
    // Index -1 measures an empty caption, which gives a height even when there are no tabs.
    int vyska = VelkostZalozky(-1).height();
    for (int i = 0; i < Texty.size(); ++i) vyska = std::max(vyska, VelkostZalozky(i).height());
    return vyska;
}

TListaZaloziek::TRozlozenie TListaZaloziek::Rozloz(int sirka) const {
    TRozlozenie r;
    if (Texty.isEmpty()) return r;
    sirka = std::max(sirka, 1);

    // Fill the rows in order; a tab wider than the bar gets a row of its own.
    std::vector<std::vector<int>> riadky(1);
    std::vector<int> sirky;
    int obsadene = 0;
    for (int i = 0; i < Texty.size(); ++i) {
        // Cutting a tab to the bar's width keeps each row's sum within it, so the surplus shared
        // out below is never negative.
        const int s = std::min(VelkostZalozky(i).width(), sirka);
        // With a width of 200, tabs of 100, 80 and 90 give the rows {0, 1} and {2}, since 180 + 90
        // exceeds 200.
        if (!riadky.back().empty() && obsadene + s > sirka) {
            riadky.emplace_back();
            obsadene = 0;
        }
        riadky.back().push_back(i);
        sirky.push_back(s);
        obsadene += s;
    }

    const int n = int(riadky.size());
    const int vyska = VyskaRiadku();
    int riadokAktualnej = 0;
    for (int k = 0; k < n; ++k)
        if (std::find(riadky[k].begin(), riadky[k].end(), AktualnyIndex) != riadky[k].end())
            riadokAktualnej = k;

    r.Riadkov = n;
    r.Obdlzniky.resize(Texty.size());
    for (int k = 0; k < n; ++k) {
        // The current tab's row sits at the bottom, next to the page; the others keep their
        // cyclic order above it.
        const int odSpodu = (k - riadokAktualnej + n) % n;
        // With three rows and the current tab in row 0, rows 0, 1 and 2 get odSpodu 0, 1 and 2,
        // and so stand at the bottom, in the middle and at the top.
        const int y = (n - 1 - odSpodu) * vyska;
        int spolu = 0;
        for (int i : riadky[k]) spolu += sirky[i];
        // Several rows are stretched to the full width, so their ends line up.
        const int navyse = n > 1 ? sirka - spolu : 0;
        const int m = int(riadky[k].size());
        int x = 0;
        for (int j = 0; j < m; ++j) {
            const int i = riadky[k][j];
            // Taking differences of running shares loses no pixel to rounding: a surplus of 20
            // over three tabs adds 6, 7 and 7.
            const int s = sirky[i] + navyse * (j + 1) / m - navyse * j / m;
            r.Obdlzniky[i] = QRect(x, y, s, vyska);
            x += s;
        }
    }
    return r;
}

int TListaZaloziek::ZalozkaNa(const QPoint &bod) const {
    const TRozlozenie r = Rozloz(width());
    for (int i = 0; i < r.Obdlzniky.size(); ++i)
        if (r.Obdlzniky[i].contains(bod)) return i;
    // A single row is not stretched, so the space to the right of its last tab belongs to no tab.
    return -1;
}

void TListaZaloziek::NastavPodMysou(int i) {
    if (i == IndexPodMysou) return;
    IndexPodMysou = i;
    update();
}

void TListaZaloziek::PripravVolbu(QStyleOptionTab &volba, int i, const TRozlozenie &r) const {
    volba.initFrom(this);
    // initFrom describes the whole widget; hover and focus are cleared here and given back below
    // just to the tab they belong to. The caller reuses one option for all tabs, so whatever is
    // set for one must be reset for the next.
    volba.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    volba.shape = QTabBar::RoundedNorth;
    volba.text = Texty[i];
    volba.rect = r.Obdlzniky[i];

    const QRect &o = volba.rect;
    // Rows hold consecutive indices, so a neighbour in the row is the previous or next index with
    // the same top edge.
    auto vRiadku = [&](int j) {
        return j >= 0 && j < r.Obdlzniky.size() && r.Obdlzniky[j].top() == o.top();
    };
    const bool prva = !vRiadku(i - 1), posledna = !vRiadku(i + 1);
    volba.position = prva && posledna ? QStyleOptionTab::OnlyOneTab
                     : prva           ? QStyleOptionTab::Beginning
                     : posledna       ? QStyleOptionTab::End
                                      : QStyleOptionTab::Middle;
    volba.selectedPosition = QStyleOptionTab::NotAdjacent;
    if (vRiadku(i - 1) && i - 1 == AktualnyIndex)
        volba.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    if (vRiadku(i + 1) && i + 1 == AktualnyIndex)
        volba.selectedPosition = QStyleOptionTab::NextIsSelected;

    if (i == AktualnyIndex) {
        volba.state |= QStyle::State_Selected;
        if (hasFocus()) volba.state |= QStyle::State_HasFocus;
    }
    if (i == IndexPodMysou) {
        // Hot tracking as on Windows: the caption under the mouse takes the highlight colour.
        volba.state |= QStyle::State_MouseOver;
        volba.palette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    }
}

void TListaZaloziek::paintEvent(QPaintEvent *) {
    QStylePainter p(this);
    const TRozlozenie r = Rozloz(width());
    QStyleOptionTab volba;
    // The current tab last, so that it overlaps its neighbours.
    for (int i = 0; i < Texty.size(); ++i) {
        if (i == AktualnyIndex) continue;
        PripravVolbu(volba, i, r);
        p.drawControl(QStyle::CE_TabBarTab, volba);
    }
    if (AktualnyIndex >= 0) {
        PripravVolbu(volba, AktualnyIndex, r);
        p.drawControl(QStyle::CE_TabBarTab, volba);
    }
}

void TListaZaloziek::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const int i = ZalozkaNa(e->position().toPoint());
    // A press beside the tabs keeps the current one.
    if (i >= 0) NastavAktualnu(i);
    // The rows may have rotated under the mouse.
    NastavPodMysou(ZalozkaNa(e->position().toPoint()));
}

void TListaZaloziek::mouseMoveEvent(QMouseEvent *e) {
    NastavPodMysou(ZalozkaNa(e->position().toPoint()));
}

void TListaZaloziek::leaveEvent(QEvent *) {
    NastavPodMysou(-1);
}

void TListaZaloziek::keyPressEvent(QKeyEvent *e) {
    // Arrow keys on the numeric pad carry KeypadModifier, so it counts as no modifier; other
    // combinations are left to the parent widget.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) {
        e->ignore();
        return;
    }
    switch (e->key()) {
        case Qt::Key_Left:
        // At either end the new index is out of range and NastavAktualnu ignores it, so the arrows
        // do not wrap around.
        case Qt::Key_Up: NastavAktualnu(AktualnyIndex - 1); break;
        case Qt::Key_Right:
        case Qt::Key_Down: NastavAktualnu(AktualnyIndex + 1); break;
        case Qt::Key_Home: NastavAktualnu(0); break;
        case Qt::Key_End: NastavAktualnu(Texty.size() - 1); break;
        default: e->ignore();
    }
}

void TListaZaloziek::focusInEvent(QFocusEvent *e) {
    update();
    QWidget::focusInEvent(e);
}

void TListaZaloziek::focusOutEvent(QFocusEvent *e) {
    update();
    QWidget::focusOutEvent(e);
}

void TListaZaloziek::changeEvent(QEvent *e) {
    // The tab sizes come from the font and the style, so the layout must ask for the size hints
    // again.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) updateGeometry();
    QWidget::changeEvent(e);
}
