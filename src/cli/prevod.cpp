#include "cli/prevod.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

#include "cli/ciele_behu.h"
#include "cli/odkladisko.h"
#include "cli/utf8_bajty.h"
#include "conversion/konvertuj_text.h"
#include "platform/atomicky_zapis.h"
#include "platform/ciel_zapisu.h"
#include "platform/kodovanie.h"
#include "platform/nfc.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"
#include "platform/win1250.h"
#include "restoration/presny/presne_prehodnotenie.h"
#include "restoration/umiestnenie.h"
#include "settings/lexikon_suboru.h"

namespace {

constexpr std::size_t kKus = 1 << 16;

std::unique_ptr<TCitacRiadkov> Otvor(const std::string &cesta) {
    return cesta == "-" ? std::make_unique<TCitacRiadkov>(STDIN_FILENO, "-")
                        : std::make_unique<TCitacRiadkov>(cesta);
}

// Where the result or the doubtful list goes: a file, replaced at the end, or an open stream
// (standard output when there is no target).
class TVystup {
public:
    TVystup(const std::optional<TCielZapisu> &ciel, const std::string &meno) {
        if (!ciel)
            standardny_ = std::make_unique<TZapisovac>(STDOUT_FILENO, "-");
        else if (ciel->deskriptor >= 0)
            standardny_ = std::make_unique<TZapisovac>(ciel->deskriptor, meno);
        else
            subor_ = std::make_unique<TAtomickyZapis>(ciel->cesta, meno);
    }
    void Zapis(std::string_view bajty) {
        if (subor_)
            subor_->Zapis(bajty);
        else
            standardny_->Zapis(bajty);
    }
    // Writes out the rest; a file keeps its old bytes until Nahrad().
    void Uzavri() {
        if (subor_)
            subor_->Uzavri();
        else
            standardny_->Vyprazdni();
    }
    void Nahrad() {
        if (subor_) subor_->Nahrad();
    }

private:
    std::unique_ptr<TAtomickyZapis> subor_;
    std::unique_ptr<TZapisovac> standardny_;
};

// Encodes result lines and hands them on in large pieces.
class TBajtovyCiel final : public TCielVysledku {
public:
    TBajtovyCiel(const TMoznosti &m, const TPrevod::TVon &von)
        : kodovanie_(m.kodovanie), koniecRiadku_(m.koniecRiadku), von_(von) {}

    void Pridaj(std::u16string_view text) override {
        if (text.empty()) return;
        // A character beyond 16 bits that the pieces cut goes whole into UTF-8: its first
        // half waits for the second.
        if (vysoky_) {
            const char16_t par[2] = {vysoky_, text[0]};
            const bool cely = JeNizkySurogat(text[0]);
            Koduj(std::u16string_view(par, cely ? 2 : 1));
            if (cely) text.remove_prefix(1);
            vysoky_ = 0;
        }
        if (!text.empty() && JeVysokySurogat(text.back())) {
            vysoky_ = text.back();
            text.remove_suffix(1);
        }
        Koduj(text);
        if (kus_.size() >= kKus) Odovzdaj();
    }
    void UkonciRiadok() override {
        if (vysoky_) Koduj(std::u16string_view(&vysoky_, 1));
        vysoky_ = 0;
        kus_ += koniecRiadku_;
        if (kus_.size() >= kKus) Odovzdaj();
    }
    void Odovzdaj() {
        von_(kus_);
        kus_.clear();
    }

private:
    static bool JeVysokySurogat(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
    static bool JeNizkySurogat(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
    void Koduj(std::u16string_view text) {
        if (kodovanie_ == TKodovanie::Utf8)
            KodujUtf8(text, kus_);
        else
            KodujWin1250(text, kus_);
    }

    TKodovanie kodovanie_;
    std::string_view koniecRiadku_;
    const TPrevod::TVon &von_;
    std::string kus_;
    char16_t vysoky_ = 0;  // a high surrogate at the end of the last piece
};

// Reads one input in pieces of its lines and decodes them into a reused buffer, so that no
// line is held whole however long it is. UTF-8 is checked and composed to form C as it
// comes, before it is cut into lines (composing never reaches across a CR or LF).
class TVstupPoCastiach {
public:
    // `lf`: the text's lines end at LF.
    TVstupPoCastiach(TCitacRiadkov &citac, const std::string &cesta, const TMoznosti &m, bool lf)
        : citac_(citac),
          utf8_(m.kodovanie == TKodovanie::Utf8),
          oddelovac_(lf ? '\n' : '\r'),
          kodek_(cesta, oddelovac_) {}

    // The next piece of the current line, valid until the next call, and whether it ends
    // the line; false at the end of the text.
    bool Dalsia(std::u16string_view &cast, bool &koniec) {
        for (;;) {
            if (poz_ == bajty_.size()) {
                if (Nacitaj()) continue;
                // Characters after the last line end form one more line.
                if (!vRiadku_) return false;
                vRiadku_ = false;
                text_.clear();
                cast = text_;
                koniec = true;
                return true;
            }
            if (preskocLF_) {
                preskocLF_ = false;
                if (bajty_[poz_] == '\n') {
                    ++poz_;
                    continue;
                }
            }
            const std::size_t k = bajty_.find(oddelovac_, poz_);
            const std::size_t po = std::min(k, bajty_.size());
            text_.clear();
            if (utf8_)
                DekodujUtf8(bajty_.substr(poz_, po - poz_), text_);
            else
                DekodujWin1250(bajty_.substr(poz_, po - poz_), text_);
            koniec = k != std::string_view::npos;
            poz_ = koniec ? k + 1 : po;
            preskocLF_ = koniec && oddelovac_ == '\r';
            vRiadku_ = !koniec;
            cast = text_;
            return true;
        }
    }

private:
    // The next block of bytes into bajty_; false at the end of the text.
    bool Nacitaj() {
        poz_ = 0;
        bajty_ = {};
        if (dokoncene_) return false;
        std::string_view kus;
        if (!citac_.CitajKus(kus)) {
            dokoncene_ = true;
            if (!utf8_) return false;
            kodek_.Dokonci();
            zlozene_.assign(zlozenie_.Dokonci());
            bajty_ = zlozene_;
            return !bajty_.empty();
        }
        if (!utf8_) {
            bajty_ = kus;
            return true;
        }
        zlozene_.clear();
        for (const std::string_view cast : kodek_.CeleZnaky(kus))
            for (const std::string_view z : zlozenie_.Zloz(cast)) zlozene_.append(z);
        bajty_ = zlozene_;
        return true;
    }

    TCitacRiadkov &citac_;
    bool utf8_;
    char oddelovac_;
    TUtf8Bajty kodek_;
    TZlozenieUtf8 zlozenie_;
    std::string zlozene_;
    std::string_view bajty_;
    std::size_t poz_ = 0;
    std::u16string text_;
    bool preskocLF_ = false;
    bool vRiadku_ = false;  // a line has begun and not ended
    bool dokoncene_ = false;
};

// Runs `citaj`, which reads the --append file: an encoding error there is that file's.
template <class F>
void CitajPripojeny(F citaj) {
    try {
        citaj();
    } catch (EChybaKodovania &e) {
        e.pripojeny = true;
        throw;
    }
}

// Runs the lines of `vstup` through `beh` in pieces.
template <class TBeh>
void PrejdiPoCastiach(TVstupPoCastiach &vstup, TBeh &beh) {
    std::u16string_view cast;
    bool koniec = false;
    while (vstup.Dalsia(cast, koniec)) {
        beh.Pridaj(cast);
        if (koniec) beh.UkonciRiadok();
    }
}

}  // namespace

TPrevod::~TPrevod() = default;
TPrevod::TPrevod(TPrevod &&) noexcept = default;
TPrevod &TPrevod::operator=(TPrevod &&) noexcept = default;

TPrevod::TPrevod(const TMoznosti &moznosti) : moznosti_(moznosti) {
    if (moznosti.volby.Diakritika == 4) {
        modely_ = NacitajModely(JazykNastavenia(moznosti.volby.Jazyk), moznosti.modely);
        if (moznosti.lexikon) {
            TNacitanyLexikon n = NacitajSuborLexikonu(*moznosti.lexikon, false, &suborLexikonu_);
            zleRiadkyLexikonu_ = std::move(n.zleRiadky);
            modely_.lexikon = std::make_shared<const TLexikon>(std::move(n.lexikon));
        }
        if (moznosti.presny) {
            presnyModel_ = OtvorPresnyModel(moznosti.presnyModel);
            presne_ =
                std::make_unique<TPresnePrehodnotenie>(presnyModel_->model, presnyModel_->vlakna);
        }
    }
    if (TBajtovyPrevod::Zvladne(moznosti.volby))
        bajtovy_.emplace(moznosti.volby, moznosti.koniecRiadku, moznosti.kodovanie,
                         moznosti.vstupLF);
}

std::unique_ptr<TCitacRiadkov> TPrevod::OtvorPredchadzajuci(bool &lf) const {
    auto citac = Otvor(*moznosti_.pripojit);
    // The previous result was written in the input's encoding, maybe after the mark, and
    // with the line ends that the output had then, which its bytes tell.
    if (moznosti_.bom && citac->Nahliadni().starts_with(kBom)) citac->Preskoc(kBom.size());
    TRozpoznavacFormatu r;
    r.Pridaj(citac->Nahliadni());
    lf = r.KoniecLF(moznosti_.kodovanie);
    if (lf) citac->NastavKoniecLF();
    citac->NastavKoniecCtrlZ(moznosti_.kodovanie == TKodovanie::Win1250);
    return citac;
}

void TPrevod::Preved(TCitacRiadkov &vstup, const TVon &von) {
    if (moznosti_.vstupLF) vstup.NastavKoniecLF();
    vstup.NastavKoniecCtrlZ(moznosti_.kodovanie == TKodovanie::Win1250);
    if (bajtovy_)
        PrevedBajty(vstup, von);
    else
        PrevedRiadky(vstup, von);
}

void TPrevod::PrevedBajty(TCitacRiadkov &vstup, const TVon &von) {
    std::span<char> prvy;
    // The pass does not run without source lines, append mode included.
    if (!vstup.CitajKus(prvy)) return;
    try {
        // The previous result is a text of its own: its last line ends with the file.
        if (moznosti_.pripojit) {
            bool lf = false;
            const auto predchadzajuci = OtvorPredchadzajuci(lf);
            CitajPripojeny([&] { TextBajtov(*predchadzajuci, *moznosti_.pripojit, {}, lf, von); });
        }
        TextBajtov(vstup, moznosti_.vstup, prvy, moznosti_.vstupLF, von);
    } catch (...) {
        bajtovy_->Zahod();
        von_.clear();
        throw;
    }
}

void TPrevod::TextBajtov(TCitacRiadkov &citac, const std::string &cesta, std::span<char> prvy,
                         bool lf, const TVon &von) {
    using enum TBajtovyPrevod::TCesta;
    TBajtovyPrevod &prevod = *bajtovy_;
    prevod.NastavVstupLF(lf);
    const TBajtovyPrevod::TCesta sposob = prevod.Cesta();
    TUtf8Bajty kodek(cesta, lf ? '\n' : '\r');
    // UTF-8 is checked, composed to form C, then converted.
    TZlozenieUtf8 zlozenie;
    const auto prevedUtf8 = [&](std::string_view znaky) {
        prevod.Preved(sposob == Utf8 ? znaky : kodek.NaBajty(znaky), von_);
    };
    const auto odovzdaj = [&] {
        von(sposob == Utf8CezBajty ? kodek.Koduj(von_) : std::string_view(von_));
        von_.clear();
    };
    std::span<char> kus = prvy;
    if (kus.empty() && !citac.CitajKus(kus)) return;
    do {
        const std::string_view bajty(kus.data(), kus.size());
        switch (sposob) {
            case NaMieste: prevod.PrevedNaMieste(kus, von); break;
            case Bajty: prevod.Preved(bajty, von_); break;
            case Utf8:
            case Utf8CezBajty:
                for (const std::string_view cast : kodek.CeleZnaky(bajty))
                    for (const std::string_view zlozene : zlozenie.Zloz(cast)) prevedUtf8(zlozene);
                break;
        }
        odovzdaj();
    } while (citac.CitajKus(kus));
    if (sposob == Utf8 || sposob == Utf8CezBajty) {
        kodek.Dokonci();
        prevedUtf8(zlozenie.Dokonci());
    }
    prevod.Dokonci(von_);
    odovzdaj();
}

void TPrevod::PrevedRiadky(TCitacRiadkov &citac, const TVon &von) {
    TVstupPoCastiach vstup(citac, moznosti_.vstup, moznosti_, moznosti_.vstupLF);
    std::u16string_view cast;
    bool koniec = false;
    // The pass does not run without source lines, append mode included.
    if (!vstup.Dalsia(cast, koniec)) return;
    const std::u16string prva(cast);

    TBajtovyCiel ciel(moznosti_, von);
    const auto prejdi = [&](auto &beh) {
        if (moznosti_.pripojit) {
            bool lf = false;
            const auto citacPredch = OtvorPredchadzajuci(lf);
            TVstupPoCastiach predch(*citacPredch, *moznosti_.pripojit, moznosti_, lf);
            CitajPripojeny([&] { PrejdiPoCastiach(predch, beh); });
        }
        beh.Pridaj(prva);
        if (koniec) beh.UkonciRiadok();
        PrejdiPoCastiach(vstup, beh);
        beh.Dokonci();
    };
    // A run of blanks that starts a line waits, while blank lines are replaced, until the line
    // shows whether it is blank: beyond a megabyte it waits in a file, whatever its blanks.
    TOdkladiskoSuboru odkladisko;
    if (moznosti_.volby.Diakritika == 4) {
        TBehSDoplnanim beh(moznosti_.volby, modely_, ciel, neiste_, presne_.get());
        beh.NastavOdkladisko(&odkladisko);
        prejdi(beh);
    } else {
        TBehKonverzie beh(moznosti_.volby, ciel);
        beh.NastavOdkladisko(&odkladisko);
        prejdi(beh);
    }
    ciel.Odovzdaj();
}

namespace {

// Writes the doubtful words of a restoring run, a line each: the result's line and column
// (from 1), the word as written, its other forms; tab-separated, in the output's encoding
// and line end.
class TZoznamNeistych final : public TCielNeistych {
public:
    TZoznamNeistych(const TMoznosti &m, const TCielZapisu &ciel)
        : zapis_(ciel, *m.neiste),
          utf8_(m.kodovanie == TKodovanie::Utf8),
          koniec_(m.koniecRiadku) {}
    void Neisty(TNeistyVyraz v) override {
        riadok_ = std::to_string(v.riadok + 1) + '\t' + std::to_string(v.stlpec + 1);
        Pridaj(v.zvolene);
        for (const std::u16string &f : v.ine) Pridaj(f);
        riadok_ += koniec_;
        zapis_.Zapis(riadok_);
    }
    void Uzavri() { zapis_.Uzavri(); }
    void Nahrad() { zapis_.Nahrad(); }

private:
    void Pridaj(std::u16string_view tvar) {
        riadok_ += '\t';
        if (utf8_)
            KodujUtf8(tvar, riadok_);
        else
            KodujWin1250(tvar, riadok_);
    }
    TVystup zapis_;
    bool utf8_;
    std::string koniec_;
    std::string riadok_;
};

// Watches an input whose first block was ASCII alone, taken for Windows-1250, up to its first
// character beyond ASCII: UTF-8 there means the guess was wrong. It judges what a file's
// reads of whole blocks would show, the bytes up to the end of the block of the first block's
// size that holds the character (or the next, when that block's end cuts it), or the end of
// the input; so however a pipe's reads cut the text, the verdict is the same.
class TStrazUtf8 {
public:
    TStrazUtf8(std::string cesta, std::string_view prvy, bool lf)
        : cesta_(std::move(cesta)),
          koniec_(lf ? '\n' : '\r'),
          blok_(std::max<std::size_t>(prvy.size(), 1)) {
        Pocitaj(prvy);
    }
    void operator()(std::string_view kus) {
        if (hotovo_) return;
        if (kus.empty()) return Rozhodni(true);  // the end of the input
        while (!kus.empty() && !hotovo_) {
            const std::size_t n = std::min(kus.size(), blok_ - vBloku_);
            Pridaj(kus.substr(0, n));
            kus.remove_prefix(n);
            vBloku_ += n;
            if (vBloku_ == blok_) {
                vBloku_ = 0;
                Rozhodni(false);
            }
        }
    }

private:
    void Pridaj(std::string_view blok) {
        if (!mimoAscii_) {
            const auto vysoky = std::find_if(blok.begin(), blok.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            });
            Pocitaj(std::string_view(blok.begin(), vysoky));
            mimoAscii_ = vysoky != blok.end();
        }
        rozpoznavac_.Pridaj(blok);
    }
    void Rozhodni(bool koniec) {
        // A character cut by the block's end waits for the rest of it.
        if (rozpoznavac_.Ascii() || (!koniec && rozpoznavac_.ChybajuceBajty() > 0)) return;
        hotovo_ = true;
        if (rozpoznavac_.Format(koniec).kodovanie == TKodovanie::Utf8)
            throw EChybaKodovania{cesta_, riadok_, true, true};
    }
    void Pocitaj(std::string_view ascii) {
        riadok_ += static_cast<std::size_t>(std::count(ascii.begin(), ascii.end(), koniec_));
    }
    std::string cesta_;
    char koniec_;
    std::size_t blok_;
    std::size_t vBloku_ = 0;  // bytes of the current block so far
    TRozpoznavacFormatu rozpoznavac_;
    std::size_t riadok_ = 1;
    bool mimoAscii_ = false;  // the first byte beyond ASCII has come
    bool hotovo_ = false;
};

}  // namespace

void Rozpoznaj(TCitacRiadkov &vstup, TMoznosti &m) {
    TRozpoznavacFormatu prvy;
    prvy.Pridaj(NahliadniCele(vstup));
    if (m.rozpoznat) {
        const TFormatSuboru format = prvy.Format(vstup.Precitany());
        m.kodovanie = format.kodovanie;
        m.bom = format.bom;
        if (format.bom) vstup.Preskoc(kBom.size());
        if (format.kodovanie == TKodovanie::Win1250 && prvy.Ascii())
            vstup.NastavStraz(TStrazUtf8(m.vstup, vstup.Nahliadni(), prvy.KoniecLF(m.kodovanie)));
    }
    m.vstupLF = prvy.KoniecLF(m.kodovanie);
    if (m.vstupLF && !m.koniecZadany) m.koniecRiadku = std::string(1, '\n');
}

void Preved(const TMoznosti &zadane) {
    const auto vstup = Otvor(zadane.vstup);
    TMoznosti m = zadane;
    Rozpoznaj(*vstup, m);
    // A missing model stops the run before any output is touched.
    TPrevod prevod(m);
    // Every file that the run reads is open or read by now, so that a name of an output that
    // leads to one of them (through a descriptor that it took, say) is found.
    std::vector<TCitanySubor> citane = {{m.vstup == "-" ? "štandardný vstup" : "vstup",
                                         IdentitaDeskriptora(vstup->Deskriptor()), true}};
    if (m.pripojit)
        citane.push_back(
            {"--append",
             *m.pripojit == "-" ? IdentitaDeskriptora(STDIN_FILENO) : IdentitaCesty(*m.pripojit),
             true});
    if (m.lexikon) citane.push_back({"--lexicon", prevod.SuborLexikonu()});
    if (m.konfiguracia) citane.push_back({"--config", m.suborKonfiguracie});
    for (const auto &model : {prevod.Modely().slovencina, prevod.Modely().cestina})
        if (model) citane.push_back({"jazykový model", model->Subor()});
    if (const TPresnyModel *presny = prevod.PresnyModel())
        for (const char *f : {"config.json", "model.safetensors", "sentencepiece.bpe.model"})
            citane.push_back({"presný model", IdentitaCesty(presny->priecinok + "/" + f)});
    std::optional<TCielZapisu> cielVystupu, cielNeistych;
    if (m.vystup) cielVystupu = KamVedie(*m.vystup);
    if (m.neiste) cielNeistych = KamVedie(*m.neiste);
    if (std::string chyba = SkontrolujCiele(m, cielVystupu, cielNeistych, citane); !chyba.empty())
        throw EChybaPouzitia{std::move(chyba)};

    if (!prevod.ZleRiadkyLexikonu().empty())
        std::fprintf(stderr, "lexadra-convert: %s: %s.\n", m.lexikon->c_str(),
                     SpravaOZlychRiadkoch(prevod.ZleRiadkyLexikonu()).c_str());
    std::unique_ptr<TZoznamNeistych> neiste;
    if (cielNeistych) neiste = std::make_unique<TZoznamNeistych>(m, *cielNeistych);
    prevod.NastavNeiste(neiste.get());
    TVystup vystup(cielVystupu, m.vystup.value_or("-"));
    // The mark stays, as with every UTF-8 file, also before an empty result.
    if (m.bom) vystup.Zapis(kBom);
    try {
        prevod.Preved(*vstup, [&](std::string_view bajty) {
            if (!bajty.empty()) vystup.Zapis(bajty);
        });
    } catch (EChybaKodovania &e) {
        e.rozpoznane = m.rozpoznat;
        throw;
    }
    // The list and the output replace their files only once both are written, so that a
    // failure of either leaves both as they were. Two renames cannot be one step: the output
    // goes first, so that a run ended between them leaves a new output beside an old list,
    // never a list of an output that was not written.
    if (neiste) neiste->Uzavri();
    vystup.Uzavri();
    vystup.Nahrad();
    if (neiste) neiste->Nahrad();
    // A Windows-1250 text that a Ctrl+Z ended before more bytes: they were not converted.
    if (const auto z = vstup->ZaCtrlZ(); z && !z->lenCtrlZ)
        std::fprintf(stderr, "lexadra-convert: %s: %s.\n", m.vstup.c_str(),
                     PoznamkaCtrlZ({z->poloha, z->bajtov}, "neprevedie", "neprevedú").c_str());
}
