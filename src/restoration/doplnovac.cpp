#include "restoration/doplnovac.h"

#include <algorithm>
#include <array>
#include <climits>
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
constexpr long long kIstyRozdiel = 20;
// The cost of a word that the model does not hold, when it scores a text's language.
constexpr int kCenaNeznameho = 140;
// A word that costs less is a common word of the language: 4 decades.
constexpr int kCenaCasteho = 80;
// What a name's form costs more when the word is written small: 3 decades.
constexpr int kCenaMena = 60;
// The cost of leaving a word bare when the model knows only accented forms of its key.
constexpr int kCenaHoleho = 255;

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

TDoplnovac::TDoplnovac(std::shared_ptr<const TModel> model, int prah)
    : model_(std::move(model)), prah_(prah) {}

void TDoplnovac::ZacniText() {
    delenie_.ZacniText();
    predchId_ = fm::kIdZaciatku;
    predchTrieda_ = fm::kTriedaZaciatku;
}

TDoplnovac::TCenaTextu TDoplnovac::CenaTextu(std::u16string_view text) {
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
            for (const TTvar &t : *Hladaj(kluc_))
                if (s.druh == TDruhSlova::Hole || RovnakeZmeny(t.zmeny, t.pocetZmien, slovo))
                    najlepsia = std::min<int>(najlepsia, t.cena);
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
        kandidati_.push_back({nullptr, 0, 0, t.id, false, model_->Trieda(Zakoncenie(slovo))});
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

void TDoplnovac::KandidatiKluca(std::u16string_view slovo, const std::vector<TTvar> &tvary,
                                bool velkeSlovo) {
    const std::size_t prvy = kandidati_.size();
    // A word written small is seldom a name, and a word not set in capitals among small
    // letters seldom an abbreviation.
    const bool maleSlovo = MalePismeno(slovo[0]) == slovo[0];
    bool hole = false;
    for (const TTvar &t : tvary) {
        if (kandidati_.size() - prvy == kNajviacKandidatov) break;
        const int meno = (t.vlastne && maleSlovo) || (t.skratka && !velkeSlovo) ? kCenaMena : 0;
        kandidati_.push_back({t.zmeny, t.pocetZmien, t.cena + meno, t.id, false,
                              TriedaTvaru(t.zmeny, t.pocetZmien, false)});
        hole |= t.pocetZmien == 0;
    }
    if (tvary.empty()) {
        // A key the model does not hold: a confident suffix rule, or the word as it is.
        const auto pripona = model_->Pripona(kluc_);
        const auto n = static_cast<std::uint8_t>(pripona.size() / 2);
        kandidati_.push_back(
            {pripona.data(), n, 0, TTvar::kBezId, true, TriedaTvaru(pripona.data(), n, true)});
    } else if (!hole) {
        kandidati_.push_back(
            {nullptr, 0, kCenaHoleho, TTvar::kBezId, false, TriedaTvaru(nullptr, 0, false)});
    }
}

void TDoplnovac::PodlaPamate(const TPozicia &p) {
    if (p.pocet < 2) return;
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
        if (p.pocet < 2 || !z.zmeny) continue;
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

std::uint16_t TDoplnovac::TriedaTvaru(const std::uint8_t *zmeny, std::uint8_t pocetZmien,
                                      bool odKonca) const {
    return model_->Trieda(ZakoncenieTvaru(kluc_, zmeny, pocetZmien, odKonca));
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
    pozicie_.clear();
    kandidati_.clear();
    maleVRiadku_ = MaMalePismeno(riadok);
    for (const TSlovo &s : slova_) Kandidati(riadok, s);
    if (pozicie_.empty()) return;
    for (const TPozicia &p : pozicie_) PodlaPamate(p);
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
        alfa_[b] = prva.pocet > 1 ? CenaZaciatku(kandidati_[b]) + kandidati_[b].pamat : 0;
    for (std::size_t i = 1; i < pozicie_.size(); ++i) {
        const TPozicia &p = pozicie_[i - 1], &q = pozicie_[i];
        for (std::size_t b = q.prvy; b < q.prvy + q.pocet; ++b) {
            long long najlepsia = LLONG_MAX;
            for (std::size_t a = p.prvy; a < p.prvy + p.pocet; ++a) {
                const long long c = alfa_[a] + (p.pocet > 1 || q.pocet > 1
                                                    ? CenaPrechodu(i, kandidati_[a], kandidati_[b])
                                                    : 0);
                cez_[b * kSirkaCez + (a - p.prvy)] = c;
                if (c < najlepsia) najlepsia = c, spat_[b] = static_cast<std::uint32_t>(a);
            }
            alfa_[b] = najlepsia + kandidati_[b].pamat;
        }
    }
    // The end of a sentence weighs the last word too.
    const TPozicia &posledna = pozicie_.back();
    for (std::size_t b = posledna.prvy; b < posledna.prvy + posledna.pocet; ++b)
        beta_[b] = koniecVety && posledna.pocet > 1 ? CenaKonca(kandidati_[b]) : 0;
    std::size_t volba = posledna.prvy;
    for (std::size_t b = posledna.prvy; b < posledna.prvy + posledna.pocet; ++b)
        if (alfa_[b] + beta_[b] < alfa_[volba] + beta_[volba]) volba = b;

    // Backward, for the margins: the cheapest path from each candidate to the line's end.
    // Each step's cost is the forward pass's, read back from cez_ (which holds it on top of
    // alfa_), so that the margins look nothing up again.
    if (neiste)
        for (std::size_t i = pozicie_.size() - 1; i-- > 0;) {
            const TPozicia &p = pozicie_[i], &q = pozicie_[i + 1];
            for (std::size_t a = p.prvy; a < p.prvy + p.pocet; ++a) {
                long long najlepsia = LLONG_MAX;
                for (std::size_t b = q.prvy; b < q.prvy + q.pocet; ++b)
                    najlepsia = std::min<long long>(
                        najlepsia, beta_[b] + kandidati_[b].pamat +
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
}

void TDoplnovac::Neiste(std::u16string_view riadok, const std::vector<std::size_t> &zvolene,
                        std::vector<TNeisteSlovo> &neiste) const {
    std::vector<std::size_t> poradie;
    for (std::size_t i = 0; i < pozicie_.size(); ++i) {
        const TPozicia &p = pozicie_[i];
        if (p.pocet < 2) continue;
        poradie.resize(p.pocet);
        std::iota(poradie.begin(), poradie.end(), p.prvy);
        const auto Cena = [&](std::size_t k) { return alfa_[k] + beta_[k]; };
        std::stable_sort(poradie.begin(), poradie.end(),
                         [&](std::size_t a, std::size_t b) { return Cena(a) < Cena(b); });
        // The chosen form heads the order; a tie goes to it.
        std::rotate(poradie.begin(), std::find(poradie.begin(), poradie.end(), zvolene[i]),
                    std::find(poradie.begin(), poradie.end(), zvolene[i]) + 1);
        const long long rozdiel = Cena(poradie[1]) - Cena(poradie[0]);
        if (rozdiel >= prah_) continue;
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
