#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

// Each test file defines one of these; it runs its Qt Test class and returns the failures.
// Add a line here for every new test class.
using TSpustenie = int (*)(int, char **);
int TestUNastavenieSpusti(int, char **);
int TestTextovyPanelSpusti(int, char **);
int TestUMainSpusti(int, char **);
int TestUAboutBoxSpusti(int, char **);
int TestQtDialogySpusti(int, char **);
int TestUMainSuborySpusti(int, char **);
int TestNepriatelskeSuborySpusti(int, char **);
int TestChybyUkladaniaSpusti(int, char **);
int TestUMainKodovanieSpusti(int, char **);
int TestDoplnanieSpusti(int, char **);
int TestPresneSpusti(int, char **);
// clang-format off
static const TSpustenie kTesty[] = {
    TestUNastavenieSpusti,
    TestTextovyPanelSpusti,
    TestUMainSpusti,
    TestUMainSuborySpusti,
    TestUAboutBoxSpusti,
    TestQtDialogySpusti,
    TestNepriatelskeSuborySpusti,
    TestChybyUkladaniaSpusti,
    TestUMainKodovanieSpusti,
    TestDoplnanieSpusti,
    TestPresneSpusti,
};
// clang-format on

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's file dialogs keep their folder, columns and history in Qt's own settings file: one of
    // this run's own keeps other runs, earlier or at the same time, out of the tests.
    const QTemporaryDir nastaveniaQt;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(nastaveniaQt.path()));
    // Nor does any test find the user's precise model (1.1 GB) in the default folder.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    int chyby = 0;
    for (TSpustenie t : kTesty) chyby += t(argc, argv);
    return chyby == 0 ? 0 : 1;
}
