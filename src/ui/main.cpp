#include <QApplication>

#include "ui/UMain.h"
#include "ui/ikona.h"
#include "ui/qt_dialogy.h"
#include "ui/styl.h"
#include "ui/titulok.h"

int main(int argc, char **argv) {
    // The program reads no command line, not even Qt's own options.
    int bezArgumentov = argc > 0 ? 1 : 0;
    QApplication aplikacia(bezArgumentov, argv);
    QApplication::setApplicationName(QString::fromUtf16(kNazovProgramu));
    QApplication::setStyle(new TStylLexadra);
    QApplication::setWindowIcon(IkonaProgramu());

    TQtDialogy dialogy;
    TFLexadra FLexadra(dialogy);
    dialogy.NastavVlastnika(&FLexadra);
    FLexadra.show();
    return aplikacia.exec();
}
