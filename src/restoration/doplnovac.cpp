#include "restoration/doplnovac.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <numeric>
#include <span>

#include "conversion/tabulky.h"
#include "restoration/pismena.h"
#include "restoration/zakoncenie.h"

namespace fm = format_modelu;

namespace {

// Other forms offered for a doubtful word.
constexpr std::size_t kNajviacInych = 6;
// Lookups kept between lines: frequent words are looked up once.
constexpr std::size_t kVelkostCache = 1 << 16;
// A restored form counts as the text's own when the next form is this far behind: a decade.
constexpr long long kIstyRozdiel = 20 * fm::kJednotka;
// The cost of a word that the model does not hold, when it scores a text's language.
constexpr int kCenaNeznameho = 140;
// A word that costs less is a common word of the language: 4 decades.
constexpr int kCenaCasteho = 80;
// What a name's form costs more when the word is written small: 3 decades.
constexpr int kCenaMena = 60;
// The cost of leaving a word bare when the model knows only accented forms of its key.
constexpr int kCenaHoleho = 255;
// An accented pattern of an unknown word's suffix costs two decades more than its share
// says: such words are often names and words of other languages, which stay bare, so the
// context must speak for the accents; its closeness still marks the word doubtful.
constexpr int kCenaVariantu = 40;

// A short word in capitals within a line that has small letters, of a key of which the model
// knows no common word, is most likely an abbreviation (USB): nothing to restore.
constexpr std::size_t kNajdlhsiaSkratka = 4;

bool JeVoVelkych(std::u16string_view slovo) {
    if (slovo.size() < 2) return false;
    for (char16_t c : slovo)
        if (MalePismeno(c) == c) return false;
    return true;
}

bool MaMalePismeno(std::u16string_view riadok) {
    for (char16_t c : riadok)
        if (MaVelkostPisma(c) && MalePismeno(c) == c) return true;
    return false;
}

bool RovnakeZmeny(const std::uint8_t *a, std::size_t n, std::u16string_view slovo) {
    std::size_t diakritickych = 0;
    for (char16_t c : slovo) diakritickych += KodDiakritiky(c) != 0;
    if (diakritickych != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t pozicia = a[2 * i];
        if (pozicia >= slovo.size() || KodDiakritiky(slovo[pozicia]) != a[2 * i + 1]) return false;
    }
    return true;
}

}  // namespace

TDoplnovac::TDoplnovac(std::shared_ptr<const TModel> model, int prah,
                       std::shared_ptr<const TLexikon> lexikon)
    : model_(std::move(model)), prah_(prah) {
    // An empty lexicon is looked up nowhere.
    if (lexikon && !lexikon->Prazdny()) lexikon_ = std::move(lexikon);
}

void TDoplnovac::ZacniText() {
    delenie_.ZacniText();
    predchId_ = fm::kIdZaciatku;
    predchTrieda_ = fm::kTriedaZaciatku;
    predchKoncovka_ = priznaky::kZaciatokVety;
}

TDoplnovac::TCenaTextu TDoplnovac::CenaTextu(std::u16string_view text,
                                             std::vector<TCenaSlova> *slova) {
    TDelenieSlov delenie;
    TCenaTextu cena;
    PreKazdyKus(text, [&](std::size_t od, std::size_t po) {
        const std::u16string_view kus = text.substr(od, po - od);
        delenie.Rozdel(kus, slovaTextu_);
        for (const TSlovo &s : slovaTextu_) {
            const std::u16string_view slovo = kus.substr(s.zaciatok, s.dlzka);
            if (s.druh == TDruhSlova::Cudzie || s.dlzka > fm::kNajdlhsiKluc) continue;
            kluc_ = KlucSlova(slovo);
            int najlepsia = kCenaNeznameho;
            TCenaSlova vlastna;
            bool lenMena = true;
            const std::vector<TTvar> &tvary = *Hladaj(kluc_);
            for (const TTvar &t : tvary)
                if (s.druh == TDruhSlova::Hole || RovnakeZmeny(t.zmeny, t.pocetZmien, slovo)) {
                    najlepsia = std::min<int>(najlepsia, t.cena);
                    if (vlastna.cena == TCenaSlova::kNeznama || t.cena < vlastna.cena)
                        vlastna.cena = t.cena;
                    lenMena = lenMena && (t.vlastne || t.skratka);
                }
            if (slova) {
                vlastna.meno = vlastna.cena != TCenaSlova::kNeznama && lenMena;
                // A key that the model holds as a bare word alone, left out of its forms.
                if (tvary.empty() && s.druh == TDruhSlova::Hole)
                    if (const int c = model_->CenaHoleho(kluc_); c >= 0) vlastna.cena = c;
                slova->push_back(vlastna);
            }
            cena.cena += najlepsia;
            ++cena.slov;
            cena.castych += najlepsia < kCenaCasteho;
        }
        return true;
    });
    return cena;
}

const std::vector<TTvar> *TDoplnovac::Hladaj(const std::string &kluc) {
    if (const auto it = cache_.find(kluc); it != cache_.end()) return &it->second;
    if (cache_.size() >= kVelkostCache) cache_.clear();
    model_->Najdi(kluc, tvary_);
    return &cache_.emplace(kluc, tvary_).first->second;
}

TTvar TDoplnovac::TvarHotoveho(std::u16string_view slovo) {
    kluc_ = KlucSlova(slovo);
    if (kluc_.empty()) return {};
    for (const TTvar &t : *Hladaj(kluc_))
        if (RovnakeZmeny(t.zmeny, t.pocetZmien, slovo)) return t;
    return {};
}

void TDoplnovac::Kandidati(std::u16string_view riadok, const TSlovo &s) {
    const std::u16string_view slovo = riadok.substr(s.zaciatok, s.dlzka);
    TPozicia p{static_cast<std::size_t>(&s - slova_.data()), kandidati_.size(), 0};
    if (s.druh == TDruhSlova::Hotove) {
        const TTvar t = TvarHotoveho(slovo);
        // The form that the text writes itself is the surest sign of its habits.
        if (t.zmeny) NaPamat(t.zmeny);
        const std::uint32_t koncovka = Zakoncenie(slovo);
        kandidati_.push_back({nullptr, 0, 0, t.id, false, model_->Trieda(koncovka), 0, koncovka});
    } else if (s.druh == TDruhSlova::Cudzie) {
        kandidati_.push_back({});
    } else if (s.dlzka > fm::kNajdlhsiKluc) {
        kandidati_.push_back({});  // longer than any word of the language
    } else {
        kluc_ = KlucSlova(slovo);
        const std::vector<TTvar> &tvary = *Hladaj(kluc_);
        // A word in capitals among small letters is an abbreviation, left alone, where the
        // model knows an abbreviation of its key or, short, no word of it but names ("CSA",
        // "USB", "VLC" beside the place Vlč); else it is a word that stands out ("Pozor,
        // ZLTY KON!").
        const bool velkeSlovo = maleVRiadku_ && JeVoVelkych(slovo);
        const auto Skratka = [](const TTvar &t) { return t.skratka; };
        const auto Slovo = [](const TTvar &t) { return !t.vlastne; };
        const bool skratka = velkeSlovo && (std::any_of(tvary.begin(), tvary.end(), Skratka) ||
                                            (slovo.size() <= kNajdlhsiaSkratka &&
                                             std::none_of(tvary.begin(), tvary.end(), Slovo)));
        if (skratka)
            kandidati_.push_back({});
        else
            KandidatiKluca(slovo, tvary, velkeSlovo);
    }
    p.pocet = kandidati_.size() - p.prvy;
    pozicie_.push_back(p);
}

TDoplnovac::TKandidat TDoplnovac::KandidatTvaru(const TTvar &t, bool maleSlovo,
                                                bool velkeSlovo) const {
    const int meno = (t.vlastne && maleSlovo) || (t.skratka && !velkeSlovo) ? kCenaMena : 0;
    const std::uint32_t koncovka = ZakoncenieTvaru(kluc_, t.zmeny, t.pocetZmien, false);
    return {t.zmeny, t.pocetZmien, t.cena + meno, t.id, false, model_->Trieda(koncovka),
            0,       koncovka};
}

void TDoplnovac::KandidatiKluca(std::u16string_view slovo, const std::vector<TTvar> &tvary,
                                bool velkeSlovo) {
    const std::size_t prvy = kandidati_.size();
    // A word written small is seldom a name, and a word not set in capitals among small
    // letters seldom an abbreviation.
    const bool maleSlovo = MalePismeno(slovo[0]) == slovo[0];
    bool hole = false;
    for (const TTvar &t : tvary) {
        if (kandidati_.size() - prvy == kNajviacKandidatov) break;
        kandidati_.push_back(KandidatTvaru(t, maleSlovo, velkeSlovo));
        hole |= t.pocetZmien == 0;
    }
    const std::size_t modelovych = kandidati_.size() - prvy;
    std::size_t holy = kSirkaCez;
    if (tvary.empty()) {
        // A key the model does not hold: a confident suffix rule, the patterns of its
        // suffix for the context to choose among, or the word as it is.
        std::array<TModel::TVariantPripony, fm::kNajviacVariantov> varianty;
        std::size_t n = model_->VariantyPripony(kluc_, varianty);
        if (n == 0) varianty[n++] = {0, model_->Pripona(kluc_)};
        for (const auto &[podiel, zmeny] : std::span(varianty).first(n)) {
            const auto m = static_cast<std::uint8_t>(zmeny.size() / 2);
            const int cena = podiel + (n > 1 && m > 0 ? kCenaVariantu : 0);
            const std::uint32_t koncovka = ZakoncenieTvaru(kluc_, zmeny.data(), m, true);
            kandidati_.push_back({zmeny.data(), m, cena, TTvar::kBezId, true,
                                  model_->Trieda(koncovka), 0, koncovka});
        }
    } else if (!hole) {
        holy = modelovych;
        const std::uint32_t koncovka = ZakoncenieTvaru(kluc_, nullptr, 0, false);
        kandidati_.push_back(
            {nullptr, 0, kCenaHoleho, TTvar::kBezId, false, model_->Trieda(koncovka), 0, koncovka});
    }
    if (lexikon_)
        if (const TZapamatanyTvar *z = lexikon_->Najdi(kluc_))
            PodlaLexikonu(*z, tvary, maleSlovo, velkeSlovo, prvy, modelovych, holy);
}

void TDoplnovac::PodlaLexikonu(const TZapamatanyTvar &z, const std::vector<TTvar> &tvary,
                               bool maleSlovo, bool velkeSlovo, std::size_t prvy,
                               std::size_t modelovych, std::size_t holy) {
    // A form as the accents that it lays on the word's letters, as Zapis lays them.
    const std::size_t n = kluc_.size();
    const auto Akcenty = [&](const std::uint8_t *zmeny, std::size_t pocet, bool odKonca) {
        std::array<std::uint8_t, fm::kNajdlhsiKluc> a{};
        for (std::size_t i = 0; i < pocet; ++i) {
            const std::size_t p = zmeny[2 * i];
            if (p >= n) continue;
            const std::size_t pozicia = odKonca ? n - 1 - p : p;
            if (KodSediNaPismeno(zmeny[2 * i + 1], kluc_[pozicia])) a[pozicia] = zmeny[2 * i + 1];
        }
        return a;
    };
    const auto ziadane = Akcenty(z.zmeny.data(), z.zmeny.size() / 2, false);
    // A form of a key that the model does not hold is as likely as its likeliest pattern.
    int najlacnejsia = INT_MAX;
    for (std::size_t k = prvy; k < kandidati_.size(); ++k)
        if (k - prvy != holy) najlacnejsia = std::min(najlacnejsia, kandidati_[k].cena);
    for (std::size_t k = prvy; k < kandidati_.size(); ++k) {
        TKandidat &c = kandidati_[k];
        if (Akcenty(c.zmeny, c.pocetZmien, c.odKonca) != ziadane) continue;
        c.zapamatany = true;
        // The bare word beside the model's forms has a price of its own making only.
        c.nevazeny = k - prvy == holy;
        return;
    }
    TKandidat novy;
    const auto Tvar = [&](const TTvar &t) {
        return Akcenty(t.zmeny, t.pocetZmien, false) == ziadane;
    };
    if (const auto t = std::find_if(tvary.begin() + static_cast<std::ptrdiff_t>(modelovych),
                                    tvary.end(), Tvar);
        t != tvary.end()) {
        novy = KandidatTvaru(*t, maleSlovo, velkeSlovo);
    } else {
        const auto pocet = static_cast<std::uint8_t>(z.zmeny.size() / 2);
        const std::uint32_t koncovka = ZakoncenieTvaru(kluc_, z.zmeny.data(), pocet, false);
        novy = {z.zmeny.data(),           pocet, najlacnejsia, TTvar::kBezId, false,
                model_->Trieda(koncovka), 0,     koncovka};
        novy.nevazeny = !tvary.empty();
    }
    novy.zapamatany = true;
    // The model's least likely form weighed makes room when every place is taken.
    if (kandidati_.size() - prvy < kSirkaCez)
        kandidati_.push_back(novy);
    else
        kandidati_[prvy + modelovych - 1] = novy;
}

void TDoplnovac::PodlaPamate(const TPozicia &p) {
    // The patterns of a suffix are shared by every key that ends so: no form of one key.
    if (p.pocet < 2 || kandidati_[p.prvy].odKonca) return;
    std::array<const std::uint8_t *, kNajviacKandidatov + 1> formy;
    std::array<int, kNajviacKandidatov + 1> ceny, pamat;
    for (std::size_t k = 0; k < p.pocet; ++k) {
        formy[k] = kandidati_[p.prvy + k].zmeny;
        ceny[k] = kandidati_[p.prvy + k].cena;
    }
    pamat_.Ceny(std::span(formy).first(p.pocet), std::span(ceny).first(p.pocet),
                std::span(pamat).first(p.pocet));
    for (std::size_t k = 0; k < p.pocet; ++k) kandidati_[p.prvy + k].pamat = pamat[k];
}

void TDoplnovac::Zapamataj(const std::vector<std::size_t> &zvolene) {
    // A form won clearly when every other form costs a decade more on the cheapest path to
    // it and on to the chosen next word (or the sentence's end).
    for (std::size_t i = 0; i < pozicie_.size(); ++i) {
        const TPozicia &p = pozicie_[i];
        const TKandidat &z = kandidati_[zvolene[i]];
        if (p.pocet < 2 || !z.zmeny || z.odKonca) continue;
        const auto Cena = [&](std::size_t k) {
            return i + 1 < pozicie_.size() ? cez_[zvolene[i + 1] * kSirkaCez + (k - p.prvy)]
                                           : alfa_[k] + beta_[k];
        };
        const long long vlastna = Cena(zvolene[i]);
        bool jasne = true;
        for (std::size_t k = p.prvy; k < p.prvy + p.pocet && jasne; ++k)
            jasne = k == zvolene[i] || Cena(k) - vlastna >= kIstyRozdiel;
        if (jasne) NaPamat(z.zmeny);
    }
}

int TDoplnovac::Prechod(std::uint32_t predch, std::uint16_t trieda, const TKandidat &k) const {
    // A pair of words that the model holds says most; else the endings of the two words.
    if (predch != TTvar::kBezId && k.id != TTvar::kBezId)
        if (const int c = model_->CenaBigramu(predch, k.id); c >= 0) return c;
    const int odvrat = predch == TTvar::kBezId ? 0 : model_->CenaOdvratu(predch);
    return odvrat + k.cena + model_->CenaTried(trieda, k.trieda);
}

int TDoplnovac::CenaKonca(const TKandidat &k) const {
    if (k.id == TTvar::kBezId) return 0;
    const int c = model_->CenaBigramu(k.id, fm::kIdKonca);
    return c >= 0 ? c : model_->CenaOdvratu(k.id) + model_->CenaKoncaVety();
}

int TDoplnovac::CenaZaciatku(const TKandidat &b) const {
    switch (slova_[pozicie_.front().slovo].nadvaznost) {
        case TNadvaznost::Pokracuje: return Prechod(predchId_, predchTrieda_, b);
        case TNadvaznost::Veta: return Prechod(fm::kIdZaciatku, fm::kTriedaZaciatku, b);
        case TNadvaznost::Prerusena: break;
    }
    return b.cena;
}

int TDoplnovac::CenaPrechodu(std::size_t i, const TKandidat &a, const TKandidat &b) const {
    switch (slova_[pozicie_[i].slovo].nadvaznost) {
        case TNadvaznost::Pokracuje: return Prechod(a.id, a.trieda, b);
        case TNadvaznost::Veta:
            return CenaKonca(a) + Prechod(fm::kIdZaciatku, fm::kTriedaZaciatku, b);
        case TNadvaznost::Prerusena: break;
    }
    return b.cena;
}

std::uint32_t TDoplnovac::KoncovkaPredch(std::size_t i, const TKandidat *a) const {
    switch (slova_[pozicie_[i].slovo].nadvaznost) {
        case TNadvaznost::Pokracuje: return a ? a->koncovka : predchKoncovka_;
        case TNadvaznost::Veta: return priznaky::kZaciatokVety;
        case TNadvaznost::Prerusena: break;
    }
    return priznaky::kPrerusenie;
}

long long TDoplnovac::Krok(std::size_t i, const TKandidat &a, const TKandidat &b) const {
    const TVahyKontextu &v = model_->Kontext();
    long long c = static_cast<long long>(v.vahaCeny) * CenaPrechodu(i, a, b);
    if (v.skupiny & priznaky::kPar)
        c += v.Vaha(priznaky::SlotParu(KoncovkaPredch(i, &a), b.koncovka, v.bitov));
    return c;
}

long long TDoplnovac::Zaciatok(const TKandidat &b) const {
    const TVahyKontextu &v = model_->Kontext();
    long long c = static_cast<long long>(v.vahaCeny) * CenaZaciatku(b);
    if (v.skupiny & priznaky::kPar)
        c += v.Vaha(priznaky::SlotParu(KoncovkaPredch(0, nullptr), b.koncovka, v.bitov));
    return c;
}

void TDoplnovac::Skoruj(std::u16string_view riadok) {
    const TVahyKontextu &v = model_->Kontext();
    constexpr std::uint32_t kMiestne = priznaky::kTvar | priznaky::kSlova | priznaky::kKoncovky |
                                       priznaky::kInterpunkcia | priznaky::kVelkost;
    if (v.bitov == 0) return;
    const bool miestne = v.skupiny & kMiestne;
    bool treba = false;
    for (const TPozicia &p : pozicie_) treba |= p.pocet > 1;
    if (!treba) return;
    if (miestne) priznaky::Okolia(riadok, slova_, okolia_, true);
    std::array<std::uint32_t, priznaky::kNajviacPriznakov> sloty;
    for (const TPozicia &p : pozicie_) {
        if (p.pocet < 2) continue;
        const priznaky::TOkolie *o = miestne ? &okolia_[p.slovo] : nullptr;
        for (std::size_t k = p.prvy; k < p.prvy + p.pocet; ++k) {
            TKandidat &c = kandidati_[k];
            c.lokalna = static_cast<long long>(v.vahaUnigramu) * c.cena;
            if (!o) continue;
            const std::uint64_t tvar =
                priznaky::HashTvaru(o->kluc, c.zmeny, c.pocetZmien, c.odKonca);
            const std::size_t n =
                priznaky::Sloty(*o, tvar, c.koncovka, v.skupiny, v.bitov, sloty.data());
            for (std::size_t j = 0; j < n; ++j) c.lokalna += v.Vaha(sloty[j]);
        }
    }
}

void TDoplnovac::PripravKandidatov(std::u16string_view riadok) {
    pozicie_.clear();
    kandidati_.clear();
    maleVRiadku_ = MaMalePismeno(riadok);
    for (const TSlovo &s : slova_) Kandidati(riadok, s);
}

void TDoplnovac::Mriezka(std::u16string_view riadok, unsigned bitov, TMriezka &m) {
    delenie_.Rozdel(riadok, slova_);
    PripravKandidatov(riadok);
    m = {};
    priznaky::Okolia(riadok, slova_, okolia_);
    const bool koniecVety = delenie_.Dalsia() == TNadvaznost::Veta;
    std::array<std::uint32_t, priznaky::kNajviacPriznakov> sloty;
    for (std::size_t i = 0; i < pozicie_.size(); ++i) {
        const TPozicia &p = pozicie_[i];
        const TSlovo &s = slova_[p.slovo];
        const std::u16string_view slovo = riadok.substr(s.zaciatok, s.dlzka);
        TMriezka::TPozicia mp;
        mp.prvy = static_cast<std::uint32_t>(m.kandidati.size());
        mp.pocet = static_cast<std::uint32_t>(p.pocet);
        mp.zaciatok = s.zaciatok;
        mp.dlzka = s.dlzka;
        mp.predch = s.nadvaznost == TNadvaznost::Pokracuje && i > 0 ? TMriezka::kKoncovkaPredch
                                                                    : KoncovkaPredch(i, nullptr);
        mp.prvyPrechod = m.prechody.size();
        const priznaky::TOkolie &o = okolia_[p.slovo];
        for (std::size_t k = p.prvy; k < p.prvy + p.pocet; ++k) {
            const TKandidat &c = kandidati_[k];
            TMriezka::TKandidat mk;
            mk.unigram = c.cena;
            mk.koncovka = c.koncovka;
            mk.forma = s.druh == TDruhSlova::Hole ? Forma(slovo, c) : std::u16string(slovo);
            mk.prvySlot = static_cast<std::uint32_t>(m.sloty.size());
            if (p.pocet > 1) {
                const std::uint64_t tvar =
                    priznaky::HashTvaru(o.kluc, c.zmeny, c.pocetZmien, c.odKonca);
                for (std::uint32_t g : {priznaky::kTvar, priznaky::kSlova, priznaky::kKoncovky,
                                        priznaky::kInterpunkcia, priznaky::kVelkost}) {
                    const std::size_t n =
                        priznaky::Sloty(o, tvar, c.koncovka, g, bitov, sloty.data());
                    m.sloty.insert(m.sloty.end(), sloty.begin(), sloty.begin() + long(n));
                    m.skupiny.insert(m.skupiny.end(), n, static_cast<std::uint8_t>(g));
                }
            }
            mk.pocetSlotov = static_cast<std::uint32_t>(m.sloty.size()) - mk.prvySlot;
            m.kandidati.push_back(std::move(mk));
        }
        if (i == 0) {
            for (std::size_t b = p.prvy; b < p.prvy + p.pocet; ++b)
                m.prechody.push_back(p.pocet > 1 ? CenaZaciatku(kandidati_[b]) : 0);
        } else {
            const TPozicia &q = pozicie_[i - 1];
            for (std::size_t a = q.prvy; a < q.prvy + q.pocet; ++a)
                for (std::size_t b = p.prvy; b < p.prvy + p.pocet; ++b)
                    m.prechody.push_back(q.pocet > 1 || p.pocet > 1
                                             ? CenaPrechodu(i, kandidati_[a], kandidati_[b])
                                             : 0);
        }
        m.pozicie.push_back(mp);
    }
    if (!pozicie_.empty()) {
        const TPozicia &p = pozicie_.back();
        for (std::size_t b = p.prvy; b < p.prvy + p.pocet; ++b)
            m.konce.push_back(koniecVety && p.pocet > 1 ? CenaKonca(kandidati_[b]) : 0);
    }
}

void TDoplnovac::Dopln(std::u16string &riadok, std::vector<TNeisteSlovo> *neiste) {
    delenie_.Rozdel(riadok, slova_);
    DoplnSlova(riadok, neiste);
    PotvrdPamat();
}

void TDoplnovac::NaPamat(const std::uint8_t *forma) {
    naPamat_.push_back(forma);
    // A line far longer than the window would hold them all: they join the memory every so
    // many, a place that the text decides, as its parts are, not where it was cut.
    if (naPamat_.size() >= TPamatTextu::kNajviacForiem) PotvrdPamat();
}

void TDoplnovac::PotvrdPamat() {
    for (const std::uint8_t *forma : naPamat_) pamat_.Zapamataj(forma);
    naPamat_.clear();
}

void TDoplnovac::Dopln(std::u16string &riadok, const std::vector<TSlovo> &slova,
                       const TDelenieSlov &delenie, std::vector<TNeisteSlovo> *neiste) {
    slova_ = slova;
    delenie_ = delenie;
    DoplnSlova(riadok, neiste);
}

void TDoplnovac::DoplnSlova(std::u16string &riadok, std::vector<TNeisteSlovo> *neiste) {
    if (neiste) neiste->clear();
    PripravKandidatov(riadok);
    if (pozicie_.empty()) return;
    for (const TPozicia &p : pozicie_) PodlaPamate(p);
    Skoruj(riadok);
    const bool koniecVety = delenie_.Dalsia() == TNadvaznost::Veta;
    const std::size_t n = kandidati_.size();
    alfa_.assign(n, 0);
    beta_.assign(n, 0);
    spat_.assign(n, 0);
    cez_.resize(n * kSirkaCez);

    // Forward: the cheapest path to each candidate. Between two words of one form each
    // every path pays the same, so no score is looked up there.
    const TPozicia &prva = pozicie_.front();
    for (std::size_t b = prva.prvy; b < prva.prvy + prva.pocet; ++b)
        alfa_[b] = prva.pocet > 1 ? Zaciatok(kandidati_[b]) + Miestna(kandidati_[b]) : 0;
    for (std::size_t i = 1; i < pozicie_.size(); ++i) {
        const TPozicia &p = pozicie_[i - 1], &q = pozicie_[i];
        for (std::size_t b = q.prvy; b < q.prvy + q.pocet; ++b) {
            long long najlepsia = LLONG_MAX;
            for (std::size_t a = p.prvy; a < p.prvy + p.pocet; ++a) {
                const long long c =
                    alfa_[a] +
                    (p.pocet > 1 || q.pocet > 1 ? Krok(i, kandidati_[a], kandidati_[b]) : 0);
                cez_[b * kSirkaCez + (a - p.prvy)] = c;
                if (c < najlepsia) najlepsia = c, spat_[b] = static_cast<std::uint32_t>(a);
            }
            alfa_[b] = najlepsia + Miestna(kandidati_[b]);
        }
    }
    // The end of a sentence weighs the last word too.
    const TPozicia &posledna = pozicie_.back();
    for (std::size_t b = posledna.prvy; b < posledna.prvy + posledna.pocet; ++b)
        beta_[b] =
            koniecVety && posledna.pocet > 1
                ? static_cast<long long>(model_->Kontext().vahaCeny) * CenaKonca(kandidati_[b])
                : 0;
    std::size_t volba = posledna.prvy;
    for (std::size_t b = posledna.prvy; b < posledna.prvy + posledna.pocet; ++b)
        if (alfa_[b] + beta_[b] < alfa_[volba] + beta_[volba]) volba = b;

    // Backward, for the margins: the cheapest path from each candidate to the line's end.
    // Each step's cost is the forward pass's, read back from cez_ (which holds it on top of
    // alfa_), so that the margins look nothing up again.
    const bool nevazene = std::any_of(kandidati_.begin(), kandidati_.end(),
                                      [](const TKandidat &k) { return k.nevazeny; });
    if (neiste || nevazene)
        for (std::size_t i = pozicie_.size() - 1; i-- > 0;) {
            const TPozicia &p = pozicie_[i], &q = pozicie_[i + 1];
            for (std::size_t a = p.prvy; a < p.prvy + p.pocet; ++a) {
                long long najlepsia = LLONG_MAX;
                for (std::size_t b = q.prvy; b < q.prvy + q.pocet; ++b)
                    najlepsia = std::min<long long>(
                        najlepsia, beta_[b] + Miestna(kandidati_[b]) +
                                       (cez_[b * kSirkaCez + (a - p.prvy)] - alfa_[a]));
                beta_[a] = najlepsia;
            }
        }

    // The chosen forms, from the last word back.
    std::vector<std::size_t> &zvolene = volba_;
    zvolene.assign(pozicie_.size(), 0);
    for (std::size_t i = pozicie_.size(); i-- > 0;) {
        zvolene[i] = volba;
        volba = spat_[volba];
    }
    // A recorded form that the model does not weigh stands where the model's next form would:
    // it wins where the model was unsure of its choice by less than the bonus, as when the
    // user chose it, and loses where the model is surer than that.
    if (nevazene)
        for (std::size_t i = 0; i < pozicie_.size(); ++i) {
            const TPozicia &p = pozicie_[i];
            for (std::size_t k = p.prvy; k < p.prvy + p.pocet; ++k)
                if (kandidati_[k].nevazeny) {
                    const TCenaNevazeneho c = CenaNevazeneho(p, k);
                    if (c.cena < alfa_[c.najlepsi] + beta_[c.najlepsi]) zvolene[i] = k;
                }
        }
    // The other forms of doubtful words are written from the bare words, before the
    // chosen forms go over them.
    if (neiste) Neiste(riadok, zvolene, *neiste);
    Zapamataj(zvolene);
    for (std::size_t i = 0; i < pozicie_.size(); ++i) {
        const TSlovo &s = slova_[pozicie_[i].slovo];
        if (s.druh == TDruhSlova::Hole) Zapis(riadok, s, kandidati_[zvolene[i]]);
    }
    predchId_ = kandidati_[zvolene.back()].id;
    predchTrieda_ = kandidati_[zvolene.back()].trieda;
    predchKoncovka_ = kandidati_[zvolene.back()].koncovka;
}

TDoplnovac::TCenaNevazeneho TDoplnovac::CenaNevazeneho(const TPozicia &p,
                                                       std::size_t nevazeny) const {
    const auto Cena = [&](std::size_t k) { return alfa_[k] + beta_[k]; };
    std::size_t najlepsi = nevazeny;
    long long dalsia = kMimoCesty;
    for (std::size_t k = p.prvy; k < p.prvy + p.pocet; ++k) {
        if (k == nevazeny) continue;
        if (najlepsi == nevazeny || Cena(k) < Cena(najlepsi)) {
            if (najlepsi != nevazeny) dalsia = std::min(dalsia, Cena(najlepsi));
            najlepsi = k;
        } else {
            dalsia = std::min(dalsia, Cena(k));
        }
    }
    const long long bonus = static_cast<long long>(kBonusZapamatanych) * fm::kJednotka;
    return {najlepsi, dalsia < kMimoCesty ? dalsia - bonus : kMimoCesty};
}

void TDoplnovac::Neiste(std::u16string_view riadok, const std::vector<std::size_t> &zvolene,
                        std::vector<TNeisteSlovo> &neiste) const {
    std::vector<std::size_t> poradie;
    for (std::size_t i = 0; i < pozicie_.size(); ++i) {
        const TPozicia &p = pozicie_[i];
        if (p.pocet < 2) continue;
        poradie.resize(p.pocet);
        std::iota(poradie.begin(), poradie.end(), p.prvy);
        std::size_t nevazeny = SIZE_MAX;
        for (std::size_t k = p.prvy; k < p.prvy + p.pocet; ++k)
            if (kandidati_[k].nevazeny) nevazeny = k;
        const long long cenaNevazeneho =
            nevazeny == SIZE_MAX ? 0 : CenaNevazeneho(p, nevazeny).cena;
        const auto Cena = [&](std::size_t k) {
            return k == nevazeny ? cenaNevazeneho : alfa_[k] + beta_[k];
        };
        std::stable_sort(poradie.begin(), poradie.end(),
                         [&](std::size_t a, std::size_t b) { return Cena(a) < Cena(b); });
        // The chosen form heads the order; a tie goes to it.
        std::rotate(poradie.begin(), std::find(poradie.begin(), poradie.end(), zvolene[i]),
                    std::find(poradie.begin(), poradie.end(), zvolene[i]) + 1);
        // In whole cost steps, as the threshold counts them.
        const long long rozdiel = (Cena(poradie[1]) - Cena(poradie[0])) / fm::kJednotka;
        // The user chose the form: only a context that strongly disagrees makes it doubtful.
        const int prah =
            kandidati_[zvolene[i]].zapamatany ? std::min(prah_, kPrahZapamatanych) : prah_;
        // A recorded form that lost is offered among the others however sure the context.
        const bool prehral = !kandidati_[zvolene[i]].zapamatany &&
                             std::any_of(poradie.begin(), poradie.end(),
                                         [&](std::size_t k) { return kandidati_[k].zapamatany; });
        if (rozdiel >= prah && !prehral) continue;
        const TSlovo &s = slova_[p.slovo];
        TNeisteSlovo n{s.zaciatok, s.dlzka, {}, static_cast<int>(std::max(rozdiel, 0LL))};
        const std::u16string_view slovo = riadok.substr(s.zaciatok, s.dlzka);
        for (std::size_t j = 1; j < poradie.size() && n.ine.size() < kNajviacInych; ++j)
            n.ine.push_back(Forma(slovo, kandidati_[poradie[j]]));
        neiste.push_back(std::move(n));
    }
}

std::u16string TDoplnovac::Forma(std::u16string_view slovo, const TKandidat &k) const {
    // Only bare words are restored, so the form is the word with the accents laid over.
    std::u16string f(slovo);
    const TSlovo s{0, f.size(), TDruhSlova::Hole, TNadvaznost::Pokracuje};
    Zapis(f, s, k);
    return f;
}

void TDoplnovac::Zapis(std::u16string &riadok, const TSlovo &s, const TKandidat &k) const {
    for (std::size_t i = 0; i < k.pocetZmien; ++i) {
        const std::size_t z = k.zmeny[2 * i];
        const std::uint8_t kod = k.zmeny[2 * i + 1];
        if (z >= s.dlzka) continue;
        const std::size_t pozicia = k.odKonca ? s.dlzka - 1 - z : z;
        char16_t &c = riadok[s.zaciatok + pozicia];
        if (KodSediNaPismeno(kod, KlucovePismeno(c))) c = PolozDiakritiku(c, kod);
    }
}
