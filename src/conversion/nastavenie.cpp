#include "conversion/nastavenie.h"

TNastavenie StartoveNastavenie(int sirkaObrazovky, int vyskaObrazovky, int sirkaDialogu,
                               int vyskaDialogu) {
    TNastavenie n;
    // C++ integer division truncates toward zero, as the position rule asks.
    n.Left = (sirkaObrazovky - sirkaDialogu) / 2;
    n.Top = (vyskaObrazovky - vyskaDialogu) / 2;
    return n;
}
