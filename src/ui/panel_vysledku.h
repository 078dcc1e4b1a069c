#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/neiste_znacky.h"
#include "ui/textovy_panel.h"

class QContextMenuEvent;
class QPaintEvent;

// The result pane: a text pane that marks the doubtful words of a restoration with a wavy
// underline in the palette's link colour. A right-click on a marked word (or the menu key
// with the cursor in it) offers "ponechať" and its other forms above the pane's usual menu;
// choosing a form replaces the word in one undo step, and undoing that step brings back the
// word with its mark; "ponechať" keeps the word and takes its mark, and undoing it brings the
// mark back. Either tells which form the user chose (TvarZvoleny). Any other edit that touches a marked word takes its mark; replacing
// the whole text takes every mark. Marks are no text: they never reach a file.
//
// Only the marks in view become extra selections, found again whenever the pane is
// painted, so a large text with many marks costs no more to fill, scroll or edit.
class TPanelVysledku : public TTextovyPanel {
    Q_OBJECT
public:
    explicit TPanelVysledku(QWidget *vlastnik = nullptr);

    // Marks the doubtful words of the text just put in, in place of any earlier marks.
    void NastavNeiste(std::vector<TZnacka> znacky);
    const TNeisteZnacky &Neiste() const { return znacky_; }
    // Selects the next marked word after the cursor, or the previous one before it, wrapping
    // around at the ends. False when no word is marked.
    bool VyberNeisty(bool dalsi);

signals:
    // Marks came or went.
    void NeisteZmenene();
    // The user chose `tvar` for a marked word from its menu, or kept it as it is.
    void TvarZvoleny(const QString &tvar);

protected:
    void paintEvent(QPaintEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void Zmena(int pozicia, int odobrane, int pridane);
    void Nahrad(std::size_t zaciatok, std::size_t dlzka, const QString &tvar);
    void Ponechaj(std::size_t zaciatok, std::size_t dlzka);
    // The part of the text in view, as positions [od, po).
    std::pair<std::size_t, std::size_t> ViditelnyUsek() const;
    void ZobrazViditelne();

    TNeisteZnacky znacky_;
    // The mark that the undo step now running puts back, once its text is back.
    std::optional<TZnacka> vratit_;
    std::uint64_t verzia_ = 0;  // raised by every change of the marks or of their look
    // What the extra selections show: the marks [od, po) of version `verzia`.
    struct {
        std::uint64_t verzia = 0;
        std::size_t od = 0, po = 0;
    } zobrazene_;
};
