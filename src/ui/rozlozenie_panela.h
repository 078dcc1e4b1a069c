#pragma once

#include <functional>

#include <QPlainTextDocumentLayout>

// The layout of a pane's text: Qt's own, except that a line with a long run of characters
// without a break (MaDlhyUsekBezZlomu) is wrapped anywhere while word wrap is on, so that
// laying it out takes time in proportion to its length. Every other line wraps at word
// boundaries as before.
class TRozlozeniePanela final : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit TRozlozeniePanela(QTextDocument *dokument);

    QRectF blockBoundingRect(const QTextBlock &blok) const override;

protected:
    void documentChanged(int od, int odobratych, int pridanych) override;

private:
    // Runs `rozloz` with the document's wrap mode set to wrapping anywhere, when word wrap is
    // on; the mode is set back without laying the text out again.
    void ZalomKdekolvek(const std::function<void()> &rozloz);

    bool menimVolby_ = false;
};
