#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QStyleOptionTab;

// A tab bar whose tabs wrap into as many rows as the width needs, so that every caption stays
// readable (Qt's own tab bar only scrolls). As on Windows, the row holding the current tab is
// drawn next to the page, the rows are stretched to the full width, the tab under the mouse
// is highlighted, and the bar is operated from the keyboard like a tab bar.
class TListaZaloziek : public QWidget {
    Q_OBJECT
public:
    explicit TListaZaloziek(QWidget *rodic = nullptr);

    // Adds a tab at the end and returns its index; the first tab added becomes current.
    int PridajZalozku(const QString &text);
    int Pocet() const { return Texty.size(); }
    QString Text(int i) const { return Texty.value(i); }

    int Aktualna() const { return AktualnyIndex; }
    // Makes tab i current and emits AktualnaZmenena when it was not; an index out of range
    // is ignored.
    void NastavAktualnu(int i);

    // The tab under the mouse, or -1.
    int PodMysou() const { return IndexPodMysou; }
    // Where tab i is drawn at the present width; an empty rectangle for an unknown index.
    QRect ObdlznikZalozky(int i) const;
    int PocetRiadkov() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int sirka) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void AktualnaZmenena(int i);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    struct TRozlozenie {
        QList<QRect> Obdlzniky;  // one per tab
        int Riadkov = 0;
    };

    QSize VelkostZalozky(int i) const;
    int VyskaRiadku() const;
    TRozlozenie Rozloz(int sirka) const;
    int ZalozkaNa(const QPoint &bod) const;
    void NastavPodMysou(int i);
    void PripravVolbu(QStyleOptionTab &volba, int i, const TRozlozenie &r) const;

    QStringList Texty;
    int AktualnyIndex = -1;
    int IndexPodMysou = -1;
};
