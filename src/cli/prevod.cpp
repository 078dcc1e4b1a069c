#include "cli/prevod.h"

#include <unistd.h>

#include <memory>
#include <span>
#include <string_view>

#include "cli/bajtovy_prevod.h"
#include "cli/utf8_bajty.h"
#include "conversion/konvertuj_text.h"
#include "platform/atomicky_zapis.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

namespace {

constexpr std::size_t kKus = 1 << 16;

std::unique_ptr<TCitacRiadkov> Otvor(const std::string &cesta) {
    return cesta == "-" ? std::make_unique<TCitacRiadkov>(STDIN_FILENO, "-")
                        : std::make_unique<TCitacRiadkov>(cesta);
}

// Where the result goes: the --output file, replaced at the end, or standard output.
class TVystup {
public:
    explicit TVystup(const TMoznosti &m) {
        if (m.vystup)
            subor_ = std::make_unique<TAtomickyZapis>(*m.vystup);
        else
            standardny_ = std::make_unique<TZapisovac>(STDOUT_FILENO, "-");
    }
    void Zapis(std::string_view bajty) {
        if (subor_)
            subor_->Zapis(bajty);
        else
            standardny_->Zapis(bajty);
    }
    void Dokonci() {
        if (subor_)
            subor_->Dokonci();
        else
            standardny_->Vyprazdni();
    }

private:
    std::unique_ptr<TAtomickyZapis> subor_;
    std::unique_ptr<TZapisovac> standardny_;
};

// Encodes result lines and hands them to the output in large pieces.
class TBajtovyCiel final : public TCielVysledku {
public:
    TBajtovyCiel(const TMoznosti &m, TVystup &vystup)
        : kodovanie_(m.kodovanie), koniecRiadku_(m.koniecRiadku), vystup_(vystup) {}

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
        vystup_.Zapis(kus_);
        kus_.clear();
    }

private:
    TKodovanie kodovanie_;
    std::string_view koniecRiadku_;
    TVystup &vystup_;
    std::string kus_;
};

// Input under settings that leave the lines as they are: converted as Windows-1250 bytes,
// piece by piece, in the reader's buffer where each byte stays one byte. UTF-8 is converted
// as it is where the byte path can, else it goes through those bytes and back.
class TBajtovaCesta {
public:
    TBajtovaCesta(const TMoznosti &m, TVystup &vystup)
        : utf8_(m.kodovanie == TKodovanie::Utf8),
          priamo_(utf8_ && TBajtovyPrevod::ZvladneUtf8(m.volby)),
          prevod_(m.volby, m.koniecRiadku, priamo_ ? TKodovanie::Utf8 : TKodovanie::Win1250),
          vystup_(vystup),
          zapis_([this](std::string_view bajty) { vystup_.Zapis(bajty); }) {}

    // Converts one text, whose first piece, when given, has been read already.
    void Text(TCitacRiadkov &citac, const std::string &cesta, std::span<char> prvy = {}) {
        TUtf8Bajty kodek(cesta);
        std::span<char> kus = prvy;
        if (kus.empty() && !citac.CitajKus(kus)) return;
        do {
            const std::string_view bajty(kus.data(), kus.size());
            if (prevod_.NaMieste())
                prevod_.PrevedNaMieste(kus, zapis_);
            else if (priamo_)
                for (const std::string_view cast : kodek.CeleZnaky(bajty))
                    prevod_.Preved(cast, von_);
            else
                prevod_.Preved(utf8_ ? kodek.Dekoduj(bajty) : bajty, von_);
            Odovzdaj(kodek);
        } while (citac.CitajKus(kus));
        if (utf8_) kodek.Dokonci();
        prevod_.Dokonci(von_);
        Odovzdaj(kodek);
    }

private:
    void Odovzdaj(TUtf8Bajty &kodek) {
        vystup_.Zapis(utf8_ && !priamo_ ? kodek.Koduj(von_) : von_);
        von_.clear();
    }

    bool utf8_;
    bool priamo_;  // UTF-8 converted as it is
    TBajtovyPrevod prevod_;
    TVystup &vystup_;
    const TBajtovyPrevod::TZapis zapis_;
    std::string von_;
};

void PrevedBajty(const TMoznosti &m) {
    const auto vstup = Otvor(m.vstup);
    std::span<char> prvy;
    // The pass does not run without source lines, append mode included.
    if (!vstup->CitajKus(prvy)) return;
    TVystup vystup(m);
    TBajtovaCesta cesta(m, vystup);
    // The previous result is a text of its own: its last line ends with the file.
    if (m.pripojit) cesta.Text(*Otvor(*m.pripojit), *m.pripojit);
    cesta.Text(*vstup, m.vstup, prvy);
    vystup.Dokonci();
}

// Reads lines of one input and decodes them into a reused buffer.
class TVstup {
public:
    TVstup(const std::string &cesta, TKodovanie kodovanie)
        : citac_(Otvor(cesta)), cesta_(cesta), kodovanie_(kodovanie) {}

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
    if (TBajtovyPrevod::Zvladne(m.volby)) return PrevedBajty(m);
    TVstup vstup(m.vstup, m.kodovanie);
    std::u16string_view riadok;
    // The pass does not run without source lines, append mode included.
    if (!vstup.Dalsi(riadok)) return;
    const std::u16string prvy(riadok);

    TVystup vystup(m);
    TBajtovyCiel ciel(m, vystup);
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
    vystup.Dokonci();
}
