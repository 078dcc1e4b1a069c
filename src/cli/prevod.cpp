#include "cli/prevod.h"

#include <unistd.h>

#include <memory>
#include <string_view>

#include "conversion/konvertuj_text.h"
#include "platform/atomicky_zapis.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

namespace {

constexpr std::size_t kKus = 1 << 16;

// Encodes result lines and hands them to the output in large pieces.
class TBajtovyCiel final : public TCielVysledku {
public:
    TBajtovyCiel(const TMoznosti &m, TZapisovac *zapisovac, TAtomickyZapis *subor)
        : kodovanie_(m.kodovanie), koniecRiadku_(m.koniecRiadku), zapisovac_(zapisovac),
          subor_(subor) {}

    void Pridaj(std::u16string_view text) override {
        if (kodovanie_ == TKodovanie::Utf8)
            KodujUtf8(text, kus_);
        else
            KodujWin1250(text, kus_);
        if (kus_.size() >= kKus) Odovzdaj();
    }
    void UkonciRiadok() override {
        kus_ += koniecRiadku_;
        if (kus_.size() >= kKus) Odovzdaj();
    }
    void Odovzdaj() {
        if (subor_)
            subor_->Zapis(kus_);
        else
            zapisovac_->Zapis(kus_);
        kus_.clear();
    }

private:
    TKodovanie kodovanie_;
    std::string_view koniecRiadku_;
    TZapisovac *zapisovac_;
    TAtomickyZapis *subor_;
    std::string kus_;
};

// Reads lines of one input and decodes them into a reused buffer.
class TVstup {
public:
    TVstup(const std::string &cesta, TKodovanie kodovanie)
        : citac_(cesta == "-" ? std::make_unique<TCitacRiadkov>(STDIN_FILENO, "-")
                              : std::make_unique<TCitacRiadkov>(cesta)),
          cesta_(cesta), kodovanie_(kodovanie) {}

    // The next line, valid until the next call; false at the end of the text.
    bool Dalsi(std::u16string_view &riadok) {
        std::string_view bajty;
        if (!citac_->CitajRiadok(bajty, zasobnik_)) return false;
        ++cislo_;
        text_.clear();
        if (kodovanie_ == TKodovanie::Utf8) {
            if (!DekodujUtf8(bajty, text_)) throw EChybaKodovania{cesta_, cislo_};
        } else {
            DekodujWin1250(bajty, text_);
        }
        riadok = text_;
        return true;
    }

private:
    std::unique_ptr<TCitacRiadkov> citac_;
    std::string cesta_;
    TKodovanie kodovanie_;
    std::string zasobnik_;
    std::u16string text_;
    std::size_t cislo_ = 0;
};

}  // namespace

void Preved(const TMoznosti &m) {
    TVstup vstup(m.vstup, m.kodovanie);
    std::u16string_view riadok;
    // The pass does not run without source lines, append mode included.
    if (!vstup.Dalsi(riadok)) return;
    const std::u16string prvy(riadok);

    std::unique_ptr<TAtomickyZapis> subor;
    std::unique_ptr<TZapisovac> standardny;
    if (m.vystup)
        subor = std::make_unique<TAtomickyZapis>(*m.vystup);
    else
        standardny = std::make_unique<TZapisovac>(STDOUT_FILENO, "-");
    TBajtovyCiel ciel(m, standardny.get(), subor.get());
    TBehKonverzie beh(m.volby, ciel);
    if (m.pripojit) {
        TVstup predchadzajuci(*m.pripojit, m.kodovanie);
        std::u16string_view r;
        while (predchadzajuci.Dalsi(r)) beh.Spracuj(r);
    }
    beh.Spracuj(prvy);
    while (vstup.Dalsi(riadok)) beh.Spracuj(riadok);
    beh.Dokonci();
    ciel.Odovzdaj();
    if (subor)
        subor->Dokonci();
    else
        standardny->Vyprazdni();
}
