#pragma once

#include <string>
#include <string_view>

#include "platform/atomicky_zapis.h"

// Writes a text file line by line as the lines come, never holding the whole text: each line
// encoded to Windows-1250 (a character that the code page cannot hold becomes "?") and followed
// by CR LF. The file is replaced atomically by Dokonci(); until then, and after any failure,
// the old file keeps its bytes. Every failure throws EInOutError.
class TZapisovacRiadkov {
public:
    explicit TZapisovacRiadkov(const std::string &cesta);

    void Zapis(std::u16string_view riadok);
    void Dokonci();

private:
    TAtomickyZapis zapis_;
    std::string kus_;  // encoded lines not yet handed on, reused
};
