/*
 * Collects encoded lines in one buffer and hands it on whenever a line brings it to 512 KiB or
 * more; Dokonci passes on the remainder before it completes the file.
 */
#include "platform/zapisovac_riadkov.h"

#include "platform/utf8.h"
#include "platform/win1250.h"

namespace {

// Pieces this large skip the writer's own buffer, so the bytes are copied only once.
constexpr std::size_t kVelkostKusa = 1 << 19;

}  // namespace

TZapisovacRiadkov::TZapisovacRiadkov(const std::string &cesta, TFormatSuboru format)
    : zapis_(cesta),
      utf8_(format.kodovanie == TKodovanie::Utf8),
      koniecRiadku_(format.koniecLF ? "\n" : "\r\n") {
    // The extra 4096 bytes let a line of ordinary length cross the threshold without a
    // reallocation.
    kus_.reserve(kVelkostKusa + 4096);
    if (utf8_ && format.bom) kus_ = kBom;
}

bool TZapisovacRiadkov::Zapis(std::u16string_view riadok) {
    bool cely = true;
    if (utf8_)
        KodujUtf8(riadok, kus_);
    else
        cely = KodujWin1250(riadok, kus_);
    kus_ += koniecRiadku_;
    if (kus_.size() >= kVelkostKusa) {
        zapis_.Zapis(kus_);
        kus_.clear();
    }
    return cely;
}

void TZapisovacRiadkov::Dokonci() {
    zapis_.Zapis(kus_);
    kus_.clear();
    zapis_.Dokonci();
}
