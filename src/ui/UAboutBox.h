#pragma once

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

// The About box: the program's name, version and purpose and the maker's addresses. Created
// for one showing and freed afterwards; OK, Enter, Space and Esc close it.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *vlastnik);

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
    QPushButton *OKButton;
};
