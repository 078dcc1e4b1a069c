#pragma once

#include <QWidget>

class QStackedWidget;
class TListaZaloziek;

// A page control: a multi-row tab bar over a stack of pages, framed like QTabWidget.
// Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the previous
// one, both wrapping around, while the focus is anywhere inside.
class TStranky : public QWidget {
    Q_OBJECT
public:
    explicit TStranky(QWidget *rodic = nullptr);

    // Appends a page (which this control takes over) with its tab caption.
    void PridajStranku(QWidget *stranka, const QString &titulok);
    int Pocet() const;
    int Aktualna() const;
    void NastavAktualnu(int i);
    // The next page (or the previous one), wrapping around at the ends.
    void PrepniSusednu(bool dopredu);

    TListaZaloziek *Lista() const { return ListaZaloziek; }
    QWidget *Stranka(int i) const;

signals:
    void AktualnaZmenena(int i);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void Rozmiestni();
    QRect RamStranok() const;

    TListaZaloziek *ListaZaloziek;
    QStackedWidget *Zasobnik;
};
