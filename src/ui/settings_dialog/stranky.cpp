/*
 * Keeps a tab bar and a stack of pages in step by index, tab i belonging to page i. The bar holds
 * the current index: a switch is asked of the bar, whose signal then turns the stack, repaints the
 * frame and is passed on. Positions are worked out by hand from the bar's height at the present
 * width, again after a resize, a new page or a font or style change.
 */
#include "ui/settings_dialog/stranky.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include "ui/settings_dialog/lista_zaloziek.h"

TStranky::TStranky(QWidget *rodic)
    : QWidget(rodic), ListaZaloziek(new TListaZaloziek(this)), Zasobnik(new QStackedWidget(this)) {
    setFocusProxy(ListaZaloziek);
    connect(ListaZaloziek, &TListaZaloziek::AktualnaZmenena, this, [this](int i) {
        Zasobnik->setCurrentIndex(i);
        update();
        emit AktualnaZmenena(i);
    });
}

void TStranky::PridajStranku(QWidget *stranka, const QString &titulok) {
    // The page enters the stack before its tab exists, so a signal raised while adding the tab
    // finds it.
    Zasobnik->addWidget(stranka);
    ListaZaloziek->PridajZalozku(titulok);
    Rozmiestni();
}

int TStranky::Pocet() const {
    return Zasobnik->count();
}

int TStranky::Aktualna() const {
    return ListaZaloziek->Aktualna();
}

void TStranky::NastavAktualnu(int i) {
    ListaZaloziek->NastavAktualnu(i);
}

void TStranky::PrepniSusednu(bool dopredu) {
    const int n = Pocet();
    if (n == 0) return;
    // Adding n - 1 steps back without going negative: of 4 pages, from 0 it gives (0 + 3) % 4 = 3.
    NastavAktualnu((Aktualna() + (dopredu ? 1 : n - 1)) % n);
}

QWidget *TStranky::Stranka(int i) const {
    return Zasobnik->widget(i);
}

QRect TStranky::RamStranok() const {
    const int vyskaListy = ListaZaloziek->heightForWidth(width());
    const int prekryv = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    // The frame slides under the bar by the overlap and still ends at the bottom edge: height 300,
    // bar 40, overlap 2 give top 38, height 262.
    return QRect(0, vyskaListy - prekryv, width(), height() - vyskaListy + prekryv);
}

void TStranky::Rozmiestni() {
    ListaZaloziek->setGeometry(0, 0, width(), ListaZaloziek->heightForWidth(width()));
    const int ram = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    Zasobnik->setGeometry(RamStranok().adjusted(ram, ram, -ram, -ram));
    update();
}

void TStranky::resizeEvent(QResizeEvent *) {
    Rozmiestni();
}

void TStranky::paintEvent(QPaintEvent *) {
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame volba;
    volba.initFrom(this);
    volba.rect = RamStranok();
    volba.shape = QTabBar::RoundedNorth;
    volba.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    volba.tabBarSize = ListaZaloziek->size();
    volba.tabBarRect = ListaZaloziek->geometry();
    volba.selectedTabRect = ListaZaloziek->ObdlznikZalozky(Aktualna());
    p.drawPrimitive(QStyle::PE_FrameTabWidget, volba);
}

void TStranky::keyPressEvent(QKeyEvent *e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Shift+Tab may arrive as Backtab, so either sign means backwards.
    if (ctrl && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab))
        PrepniSusednu(!(shift || e->key() == Qt::Key_Backtab));
    else if (ctrl && e->key() == Qt::Key_PageDown)
        PrepniSusednu(true);
    else if (ctrl && e->key() == Qt::Key_PageUp)
        PrepniSusednu(false);
    else
        e->ignore();
}

void TStranky::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Rozmiestni();
    QWidget::changeEvent(e);
}
