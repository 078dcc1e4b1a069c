/*
 * Gives the splitter handles whose drag Esc can halt, by holding the keyboard from the left
 * button's press to its release and dropping mouse moves once Esc is pressed.
 */
#include "ui/rozdelovac.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitterHandle>

namespace {

class TUchytka : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void mousePressEvent(QMouseEvent *e) override {
        zastaveny_ = false;
        QSplitterHandle::mousePressEvent(e);
        // The keyboard focus stays in a pane; Esc must reach the bar during a drag.
        if (e->button() == Qt::LeftButton) grabKeyboard();
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (!zastaveny_) QSplitterHandle::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton) releaseKeyboard();
        QSplitterHandle::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (e->key() == Qt::Key_Escape) {
            // The bar stays where the drag had brought it; later moves are ignored until the next
            // press clears the flag.
            zastaveny_ = true;
            return;
        }
        QSplitterHandle::keyPressEvent(e);
    }

private:
    bool zastaveny_ = false;
};

}  // namespace

QSplitterHandle *TRozdelovac::createHandle() {
    return new TUchytka(orientation(), this);
}
