/*
 * Counts UTF-16 units since the last break in one pass: 500 in a row pass, the 501st returns true.
 */
#include "ui/usek_bez_zlomu.h"

bool MaDlhyUsekBezZlomu(std::u16string_view riadok) {
    if (riadok.size() <= kNajdlhsiUsekBezZlomu) return false;
    std::size_t usek = 0;
    for (char16_t z : riadok) {
        if (z == u' ' || z == u'\t' || z == u'\u2028')
            usek = 0;
        else if (++usek > kNajdlhsiUsekBezZlomu)
            return true;
    }
    return false;
}
