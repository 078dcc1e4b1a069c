#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "platform/atomicky_zapis.h"
#include "ui/UMain.h"
#include "ui/ikona.h"
#include "ui/preklady_qt.h"
#include "ui/qt_dialogy.h"
#include "ui/styl.h"
#include "ui/titulok.h"

int main(int argc, char **argv) {
    // A save or the settings broken off by a signal leave no temporary file behind.
    OdstranujDocasneNaSignaly();
    // The one argument is a file to open (the desktop passes it); Qt's own options are not
    // read.
    int bezArgumentov = argc > 0 ? 1 : 0;
    QApplication aplikacia(bezArgumentov, argv);
    QApplication::setApplicationName(QString::fromUtf16(kNazovProgramu));
    QApplication::setStyle(new TStylLexadra);
    QApplication::setWindowIcon(IkonaProgramu());
    const std::unique_ptr<QTranslator> prekladyQt = PrekladyQt(QLocale::system());
    if (prekladyQt) QApplication::installTranslator(prekladyQt.get());

    TQtDialogy dialogy;
    TFLexadra FLexadra(dialogy);
    dialogy.NastavVlastnika(&FLexadra);
    FLexadra.show();
    if (argc > 1) {
        const QString subor = QFile::decodeName(argv[1]);
        QTimer::singleShot(0, &FLexadra, [&FLexadra, subor] { FLexadra.Otvor(subor); });
    }
    return aplikacia.exec();
}
