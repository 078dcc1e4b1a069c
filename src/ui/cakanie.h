#pragma once

#include <QApplication>

// The wait cursor for as long as it lives. A command creates one once the user has answered
// every dialog, before work that may take a while; the cursor comes back however the command
// ends, a failure included, so the error box never shows the wait cursor.
class TCakanie {
public:
    TCakanie() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCakanie() { QApplication::restoreOverrideCursor(); }
    TCakanie(const TCakanie &) = delete;
    TCakanie &operator=(const TCakanie &) = delete;
};
