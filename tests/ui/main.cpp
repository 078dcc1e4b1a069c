#include <QApplication>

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
};
// clang-format on

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int chyby = 0;
    for (TSpustenie t : kTesty) chyby += t(argc, argv);
    return chyby == 0 ? 0 : 1;
}
