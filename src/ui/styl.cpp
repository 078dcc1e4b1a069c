#include "ui/styl.h"

int TStylLexadra::styleHint(StyleHint hint, const QStyleOption *volba, const QWidget *widget,
                            QStyleHintReturn *navrat) const {
    // Every tooltip waits the full delay, also right after another one was shown.
    if (hint == SH_ToolTip_WakeUpDelay) return 500;
    if (hint == SH_ToolTip_FallAsleepDelay) return 0;
    return QProxyStyle::styleHint(hint, volba, widget, navrat);
}
