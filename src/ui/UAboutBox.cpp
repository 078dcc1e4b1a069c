/*
 * Builds a fixed-size dialog of labels on a bevelled panel, laid out in design coordinates scaled
 * by Mierka. The constructor places the labels, moves down those that wrapped text would overlap,
 * and only then sizes the panel and window and places the button by the extra height. Keys pressed
 * on the button pass through the event filter first, other keys through keyPressEvent; Esc on both
 * paths ends in ESCExit, which rejects, while a click on OK accepts.
 */
#include "ui/UAboutBox.h"

#include <algorithm>
#include <utility>

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "ui/ikona.h"
#include "ui/mierka.h"

namespace {

// The ASCII escape code. Qt::Key_Escape is a different number, so the key handlers translate it
// before calling ESCExit.
constexpr int kEsc = 27;

// With `sirka` 0 the label takes the natural size of its unwrapped text; a positive width turns
// wrapping on, and adjustSize then finds the height. That height must be settled here, since the
// constructor stacks labels by their geometry.
QLabel *Popis(QWidget *rodic, const char *meno, const QString &text, int x, int y, int sirka = 0) {
    auto *l = new QLabel(text, rodic);
    l->setObjectName(QString::fromLatin1(meno));
    if (sirka > 0) {
        l->setWordWrap(true);
        l->setFixedWidth(Mierka(sirka));
    }
    l->adjustSize();
    l->move(Mierka(x), Mierka(y));
    return l;
}

}  // namespace

TAboutBox::TAboutBox(QWidget *vlastnik, std::size_t zapamatanych, const QString &lexikon)
    : QDialog(vlastnik, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("O programe Lexadra.exe"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // A lowered outer and a raised inner bevel: Qt draws that as a sunken box.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setGeometry(0, 0, Mierka(484), Mierka(249));

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(Mierka(34), Mierka(26), Mierka(41), Mierka(44));
    ProgramIcon->setPixmap(IkonaProgramu().pixmap(QSize(64, 64)));
    ProgramIcon->setScaledContents(true);

    ProductName = Popis(Panel1, "ProductName", QStringLiteral("Program Lexadra.exe"), 108, 20);
    Version = Popis(Panel1, "Version", QStringLiteral("Verzia 0"), 108, 49);
    Comments = Popis(Panel1, "Comments",
                     QStringLiteral("Toto je skúšobná verzia programu Lexadra.exe. Program slúži "
                                    "na prevod textov napísaných v Slovenčine alebo Češtine na "
                                    "text bez mäkčeňov a dĺžňov."),
                     10, 128, 432);
    Label1 = Popis(Panel1, "Label1",
                   QStringLiteral("Vývoj programu ešte nie je ukončený, preto prosím prípadné "
                                  "návrhy a pripomienky zasielajte na dole uvedenú mailovú "
                                  "adresu."),
                   10, 169, 415);
    Label2 = Popis(Panel1, "Label2", QStringLiteral("E-mail: lexadra@example.org"), 10, 210);
    Label3 = Popis(Panel1, "Label3", QStringLiteral("http://www.example.org/lexadra/"), 10, 226);
    QString tvary = QStringLiteral("Zapamätané tvary slov pre dopĺňanie diakritiky: %1")
                        .arg(static_cast<qulonglong>(zapamatanych));
    // The path is appended after arg(), so a "%1" inside it is not taken for a place marker.
    if (!lexikon.isEmpty()) tvary += QStringLiteral(" (súbor ") + lexikon + u')';
    Label4 = Popis(Panel1, "Label4", tvary + u'.', 10, 242, 415);
    // The design's font is narrower than what the desktop offers in its place: a text that
    // wraps onto more lines pushes what follows down, and the box grows to fit.
    // The gaps above each label keep the paragraphs apart as designed.
    const std::pair<QLabel *, int> poradie[] = {
        {Comments, 0}, {Label1, 9}, {Label2, 9}, {Label3, 0}, {Label4, 9}};
    int spodok = 0;
    for (auto [l, medzera] : poradie) {
        // `spodok` is the first free row under the labels placed so far. If Mierka left numbers
        // unchanged and Comments at 128 were 50 high, it would end at 178, the gap of 9 would give
        // 187, and Label1 would move from 169 to 187. A label already lower stays put.
        spodok += Mierka(medzera);
        if (l->y() < spodok) l->move(l->x(), spodok);
        spodok = l->geometry().bottom() + 1;
    }
    // Keeps 8 units free under the last label: one ending at 270 gives 270 + 8 - 249 = 29 extra.
    // The clamp holds the box at its designed height when the text is short.
    const int navyse = std::max(0, spodok + Mierka(8) - Mierka(249));
    Panel1->setFixedHeight(Mierka(249) + navyse);
    setFixedSize(Mierka(484), Mierka(302) + navyse);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(Mierka(204), Mierka(262) + navyse, Mierka(93), Mierka(30));
    OKButton->setDefault(true);
    OKButton->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    OKButton->setFocus();
}

void TAboutBox::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // Centred on the screen, not on the main window.
    const QRect obrazovka = screen()->geometry();
    // The difference of the centres is how far the frame must travel; adding pos(), the frame's
    // own corner, turns it into a target for move().
    move(obrazovka.center() - frameGeometry().center() + pos());
}

void TAboutBox::keyPressEvent(QKeyEvent *e) {
    FormKeyPress(e);
}

bool TAboutBox::eventFilter(QObject *objekt, QEvent *e) {
    if (objekt == OKButton && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        OKButtonKeyPress(k);
        // Returning true keeps an accepted key from the button; other keys go on to it, so Space
        // still presses it.
        if (k->isAccepted()) return true;
    }
    return QDialog::eventFilter(objekt, e);
}

void TAboutBox::OKButtonClick() {
    accept();
}

void TAboutBox::OKButtonKeyPress(QKeyEvent *e) {
    // Key events arrive accepted, so without this eventFilter would swallow every key pressed on
    // the button.
    e->ignore();
    if (e->key() == Qt::Key_Escape) {
        ESCExit(kEsc);
        e->accept();
    }
}

// Keys other than Esc keep QDialog's handling, such as Enter pressing the default button.
void TAboutBox::FormKeyPress(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape)
        ESCExit(kEsc);
    else
        QDialog::keyPressEvent(e);
}

void TAboutBox::ESCExit(int kluc) {
    if (kluc == kEsc) reject();
}
