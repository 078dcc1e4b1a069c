#pragma once

#include <QSplitter>

// The bar between the panes. It resizes them live while it is dragged; Esc ends a drag
// where it is, and the bar ignores the pointer until the button is released.
class TRozdelovac : public QSplitter {
    Q_OBJECT
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle *createHandle() override;
};
