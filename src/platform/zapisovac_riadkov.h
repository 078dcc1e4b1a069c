#pragma once

#include <string>
#include <string_view>

#include "platform/atomicky_zapis.h"
#include "platform/kodovanie.h"

// Writes a text file line by line as the lines come, never holding the whole text, in
// `format`: each line encoded to Windows-1250 (a character that the code page cannot hold
// becomes "?") or to UTF-8 (after the byte-order mark when the format has one), and followed
// by CR LF, or by LF in a format with LF line ends. The file is replaced atomically by
// Dokonci(); until then, and after any failure, the old file keeps its bytes. Every failure
// throws EInOutError.
class TZapisovacRiadkov {
public:
    explicit TZapisovacRiadkov(const std::string &cesta, TFormatSuboru format = {});

    // False when the line held a character that the encoding cannot hold.
    bool Zapis(std::u16string_view riadok);
    void Dokonci();

private:
    TAtomickyZapis zapis_;
    bool utf8_;
    std::string_view koniecRiadku_;
    std::string kus_;  // encoded lines not yet handed on, reused
};
