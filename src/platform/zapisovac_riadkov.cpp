#include "platform/zapisovac_riadkov.h"

#include "platform/win1250.h"

namespace {

// Pieces this large skip the writer's own buffer, so the bytes are copied only once.
constexpr std::size_t kVelkostKusa = 1 << 19;

}  // namespace

TZapisovacRiadkov::TZapisovacRiadkov(const std::string &cesta) : zapis_(cesta) {
    kus_.reserve(kVelkostKusa + 4096);
}

void TZapisovacRiadkov::Zapis(std::u16string_view riadok) {
    KodujWin1250(riadok, kus_);
    kus_ += "\r\n";
    if (kus_.size() >= kVelkostKusa) {
        zapis_.Zapis(kus_);
        kus_.clear();
    }
}

void TZapisovacRiadkov::Dokonci() {
    zapis_.Zapis(kus_);
    kus_.clear();
    zapis_.Dokonci();
}
