#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string_view>

#include <QPlainTextEdit>

#include "conversion/konvertuj_text.h"
#include "platform/kodovanie.h"

// Qt's text layout gives up on a line of some 86 million characters and crashes on one of
// some 140 million; a pane takes lines up to this length and refuses longer ones whole.
inline constexpr std::size_t kNajdlhsiRiadok = std::size_t{1} << 26;

// A text with a line longer than kNajdlhsiRiadok, refused by a pane.
class EDlhyRiadok : public std::length_error {
public:
    EDlhyRiadok();
};

// The text that a pane holds for `riadky`: each line followed by a line break, an LF inside
// a line as U+2028.
QString TextPanela(const TRiadky &riadky);

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;

// A text pane of the main window. Its lines are the blocks of its text, also while it wraps;
// an empty block after the last line break is not a line, so an empty pane has 0 lines. An
// LF inside a line is shown as U+2028 and given back as LF; a line never holds a CR. The pane
// knows the format of its text's file: into a Windows-1250 pane only the Windows-1250
// repertoire enters (typed, pasted or dropped text is mapped to the nearest character
// first), a UTF-8 pane admits every character and composes pasted text to normalization
// form C. A paste or drop that would make a line longer than kNajdlhsiRiadok is refused with
// a beep. Dropped files are left to the window.
class TTextovyPanel : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TTextovyPanel(QWidget *vlastnik = nullptr);

    // The lines of the text, read block by block.
    TRiadky Riadky() const;
    // Hands the lines to `riadok` one by one, first to last, without a copy of the whole text;
    // each view is valid only during its call.
    void PreRiadky(const std::function<void(std::u16string_view)> &riadok) const;
    // The number of lines, at no cost.
    int PocetRiadkov() const;
    // Replaces the whole text in one step, each line followed by a line break, so that []
    // empties the pane and [""] leaves one empty line. Afterwards the modified flag is raised
    // exactly when at least one line was put in; the undo history is gone. A line longer
    // than kNajdlhsiRiadok throws EDlhyRiadok before anything changes.
    void NahradRiadky(const TRiadky &riadky);

    // The format that the pane's text is saved in; Windows-1250 at start.
    TFormatSuboru Format() const { return format_; }
    void NastavFormat(TFormatSuboru format) { format_ = format; }

    bool Zmeneny() const;
    void NastavZmeneny(bool zmeneny);

    // Word wrap at the pane's width, or none. Text, selection and modified flag stay.
    void NastavZalamovanie(bool zapnute);
    // A vertical scroll bar only, or both scroll bars.
    void NastavPosuvniky(bool ibaZvisly);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    bool canInsertFromMimeData(const QMimeData *zdroj) const override;
    void insertFromMimeData(const QMimeData *zdroj) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    bool Utf8() const { return format_.kodovanie == TKodovanie::Utf8; }
    // Qt lays out a block's whole text anew (finding its scripts character by character) each
    // time it draws or measures any part of it, and drops the work afterwards: in a line of
    // millions of characters every blink of the cursor cost a core a tenth of a second and
    // more. While the pane has the focus, the long block holding the cursor keeps its layout
    // (some 35 bytes a character, up to a bound), so that an idle pane stays idle.
    void DrzRozlozenie();

    TFormatSuboru format_;
    int drzanyBlok_ = -1;  // the number of the block whose layout is kept, or -1
};
