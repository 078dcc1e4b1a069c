#pragma once

#include <cstddef>

#include <QDialog>
#include <QString>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

// The About box: the program's name, version and purpose, the maker's addresses, and how
// many forms of words the user's lexicon remembers, in which file. Created for one showing
// and freed afterwards; OK, Enter, Space and Esc close it.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *vlastnik, std::size_t zapamatanych = 0,
                       const QString &lexikon = {});

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void OKButtonClick();
    void OKButtonKeyPress(QKeyEvent *e);
    void FormKeyPress(QKeyEvent *e);
    void ESCExit(int kluc);

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Comments;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QPushButton *OKButton;
};
