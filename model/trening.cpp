/*
 * Stores candidate lattices in flat arrays and learns from them a table of weights that is written
 * as a model's section. TTrening::Pridaj appends the lattice of one segment, turning its local
 * indices into indices of the shared arrays. Vytvor then runs a TUcenie over the stored sentences:
 * it decodes the cheapest path, compares it with the text's own and moves the weights where they
 * differ. Scores are costs, so a lower sum wins. Sekcia writes out the averaged weights, and
 * SKontextom appends such a section to a finished model and brings its header up to date.
 */
#include "model/trening.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "conversion/konvertuj_riadok.h"
#include "model/kompilator.h"
#include "restoration/format_modelu.h"

namespace fm = format_modelu;

namespace {

// The most candidates of a word: restoring weighs fewer.
constexpr std::size_t kSirka = 16;

// Lowest byte first, whatever the machine's own byte order: 0x01020304 becomes 04 03 02 01.
void PridajU32(std::vector<unsigned char> &b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void ZapisU64(std::vector<unsigned char> &b, std::size_t kde, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[kde + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A fixed sequence of pseudo-random numbers, the same on every machine.
struct TNahoda {
    // Advances by a fixed odd step at each call, and the result is mixed from it, so the start
    // value alone decides the sequence.
    std::uint64_t stav;
    std::uint64_t operator()() {
        std::uint64_t z = (stav += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
};

}  // namespace

// The weights while they learn, with the sums that give their averages at the end.
class TTrening::TUcenie {
public:
    // Spocitaj comes last because it sizes its counters by w_ and reads the groups of n_.
    TUcenie(const TTrening &t, const TNastavenieTreningu &n)
        : t_(t), n_(n), w_(std::size_t(1) << t.bitov_, 0.0), u_(w_.size(), 0.0) {
        Spocitaj();
    }

    void Ucenie(const TVeta &v) {
        Dekoduj(v);
        // The target path starts as the decoded one and changes only where the text's own
        // candidate is known. A position with zlaty -1 thus keeps the decoded choice and gives no
        // local update.
        zlata_ = volby_;
        bool chyba = false;
        for (std::uint32_t i = 0; i < v.pocetPozicii; ++i) {
            const TPozicia &p = t_.pozicie_[v.prvaPozicia + i];
            if (p.zlaty >= 0 && p.zlaty != volby_[i]) zlata_[i] = p.zlaty, chyba = true;
        }
        if (chyba) Posun(v);
        // Counts sentences decoded without an error too: the average is taken over the weights
        // after every sentence, not only after the updates.
        ++c_;
    }

    std::vector<unsigned char> Sekcia() const {
        std::vector<unsigned char> s;
        PridajU32(s, fm::kVerziaKontextu);
        PridajU32(s, t_.bitov_);
        PridajU32(s, n_.skupiny);
        // Rounds to whole units of 1/kJednotka and clamps before the casts below, so that a large
        // weight stops at the limit instead of wrapping round.
        const auto Jednotky = [](double x, double hranica) {
            return std::clamp(std::round(x * fm::kJednotka), -hranica, hranica);
        };
        PridajU32(s, static_cast<std::uint32_t>(
                         static_cast<std::int32_t>(Jednotky(Priemer(cena_), 1 << 16))));
        PridajU32(s, static_cast<std::uint32_t>(
                         static_cast<std::int32_t>(Jednotky(Priemer(uni_), 1 << 16))));
        PridajU32(s, 0);
        for (std::size_t i = 0; i < w_.size(); ++i) {
            // The table has 2^bitov_ entries of 16 bits, low byte first, written in slot order, so
            // a slot number is also the index of its weight.
            const auto v = static_cast<std::int16_t>(Jednotky(w_[i] - u_[i] / double(c_), 32767));
            s.push_back(static_cast<unsigned char>(v & 0xFF));
            s.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        }
        return s;
    }

private:
    struct TReal {
        double w, u;
    };
    // The average without summing the whole table after each sentence: u holds each move times the
    // c_ at which it was made. A move of +2 at c_ = 1, followed by no other until c_ = 5, gives 2
    // - 2/5 = 1.6, the mean of 0, 2, 2, 2, 2.
    double Priemer(const TReal &r) const { return r.w - r.u / double(c_); }

    const TPozicia &Pozicia(const TVeta &v, std::uint32_t i) const {
        return t_.pozicie_[v.prvaPozicia + i];
    }
    const TKandidat &Kandidat(const TPozicia &p, std::uint32_t k) const {
        return t_.kandidati_[p.prvy + k];
    }
    bool Skupina(std::uint32_t g) const { return (n_.skupiny & g) != 0; }

    double Miestna(const TPozicia &p, std::uint32_t k) const {
        // A lone candidate is on all paths, so its cost could not change the choice.
        if (p.pocet < 2) return 0;
        const TKandidat &c = Kandidat(p, k);
        double s = Skupina(priznaky::kCeny) ? uni_.w * c.unigram : 0;
        for (std::uint32_t j = c.prvySlot; j < c.prvySlot + c.pocetSlotov; ++j)
            if (Skupina(t_.skupiny_[j])) s += w_[t_.sloty_[j]];
        return s;
    }
    // The slot of the pair that a step into candidate b of p makes from candidate a of the
    // position before.
    std::uint32_t SlotParu(const TPozicia &p, const TPozicia *q, std::uint32_t a,
                           std::uint32_t b) const {
        // predch is either a ready value or the mark kKoncovkaPredch, which means the ending of
        // the candidate chosen before; with that mark q must not be null.
        const std::uint32_t predch =
            p.predch == TMriezka::kKoncovkaPredch ? Kandidat(*q, a).koncovka : p.predch;
        return priznaky::SlotParu(predch, Kandidat(p, b).koncovka, t_.bitov_);
    }
    double Krok(const TPozicia &p, const TPozicia *q, std::uint32_t a, std::uint32_t b) const {
        const std::uint32_t nq = q ? q->pocet : 1;
        // The first position has no predecessor and counts as having one. Where neither side has a
        // choice, the step is the same for all paths and is left out.
        if (p.pocet < 2 && nq < 2) return 0;
        // The costs lie in rows by previous candidate: with p.pocet = 3, a = 1 and b = 2 read the
        // entry 1 * 3 + 2 = 5 after prvyPrechod.
        double c = cena_.w * t_.prechody_[p.prvyPrechod + a * p.pocet + b];
        if (Skupina(priznaky::kPar)) c += w_[SlotParu(p, q, a, b)];
        return c;
    }

    // Finds the cheapest path by dynamic programming (Viterbi) and leaves it in volby_. alfa_
    // holds the least cost of reaching a candidate, spat_ the previous candidate on that path.
    // Rows are kSirka wide, so a position may have no more candidates than that, and the sentence
    // needs at least one position.
    void Dekoduj(const TVeta &v) {
        const std::uint32_t n = v.pocetPozicii;
        alfa_.assign(std::size_t(n) * kSirka, 0);
        spat_.assign(std::size_t(n) * kSirka, 0);
        for (std::uint32_t i = 0; i < n; ++i) {
            const TPozicia &p = Pozicia(v, i);
            const TPozicia *q = i > 0 ? &Pozicia(v, i - 1) : nullptr;
            for (std::uint32_t b = 0; b < p.pocet; ++b) {
                double najlepsia = std::numeric_limits<double>::infinity();
                std::uint8_t odkial = 0;
                for (std::uint32_t a = 0; a < (q ? q->pocet : 1u); ++a) {
                    const double c = (q ? alfa_[(i - 1) * kSirka + a] : 0) + Krok(p, q, a, b);
                    // Strictly less, so on a tie the candidate with the lower index stays.
                    if (c < najlepsia) najlepsia = c, odkial = static_cast<std::uint8_t>(a);
                }
                // Every other form is made cheaper by the margin that the text's own form
                // must win by, so that a close win teaches as a loss does.
                const double okraj = p.zlaty >= 0 && std::int8_t(b) != p.zlaty ? n_.okraj : 0;
                // With a margin of 5, an own form at 10 loses to another at 12, which counts here
                // as 7, and the sentence still teaches.
                alfa_[i * kSirka + b] = najlepsia + Miestna(p, b) - okraj;
                spat_[i * kSirka + b] = odkial;
            }
        }
        // The ends' costs are added before the last candidate is picked, since they can overturn
        // the order in alfa_.
        const TPozicia &posledna = Pozicia(v, n - 1);
        std::uint8_t volba = 0;
        double najlepsia = std::numeric_limits<double>::infinity();
        for (std::uint32_t b = 0; b < posledna.pocet; ++b) {
            const double c = alfa_[(n - 1) * kSirka + b] + cena_.w * t_.prechody_[v.prvyKoniec + b];
            if (c < najlepsia) najlepsia = c, volba = static_cast<std::uint8_t>(b);
        }
        volby_.assign(n, 0);
        // Walks back from the last position: the choice at i names, through spat_, the choice at i
        // - 1.
        for (std::uint32_t i = n; i-- > 0;) {
            volby_[i] = volba;
            volba = spat_[i * kSirka + volba];
        }
    }

    // How many times each slot occurs among the candidates: a feature seen fewer than
    // n_.najmenej times would only learn its few sentences by heart, and keeps weight 0.
    void Spocitaj() {
        vyskyty_.assign(w_.size(), 0);
        const auto Zapocitaj = [&](std::uint32_t slot) {
            // Stops at 255, the most that a byte holds; wrapping to 0 would make a frequent
            // feature look rare.
            if (vyskyty_[slot] < 255) ++vyskyty_[slot];
        };
        for (const TVeta &v : t_.vety_)
            for (std::uint32_t i = 0; i < v.pocetPozicii; ++i) {
                const TPozicia &p = Pozicia(v, i);
                const TPozicia *q = i > 0 ? &Pozicia(v, i - 1) : nullptr;
                if (p.pocet > 1)
                    for (std::uint32_t k = 0; k < p.pocet; ++k) {
                        const TKandidat &c = Kandidat(p, k);
                        for (std::uint32_t j = c.prvySlot; j < c.prvySlot + c.pocetSlotov; ++j)
                            if (Skupina(t_.skupiny_[j])) Zapocitaj(t_.sloty_[j]);
                    }
                // The same condition under which Krok reads a pair's weight, so pairs are counted
                // just where they can affect a path.
                if (Skupina(priznaky::kPar) && (p.pocet > 1 || (q && q->pocet > 1)))
                    for (std::uint32_t a = 0; a < (q ? q->pocet : 1u); ++a)
                        for (std::uint32_t b = 0; b < p.pocet; ++b) Zapocitaj(SlotParu(p, q, a, b));
            }
    }

    void PosunVahu(std::uint32_t slot, double o) {
        // A skipped slot stays at 0 in both w_ and u_, so its average is 0 as well.
        if (vyskyty_[slot] < n_.najmenej) return;
        w_[slot] += o;
        // Uses c_ before Ucenie raises it, which is what the formula in Priemer expects.
        u_[slot] += double(c_) * o;
    }
    void PosunReal(TReal &r, double o) {
        r.w += o;
        r.u += double(c_) * o;
    }

    // Moves the weights toward the path zlata_ and away from volby_.
    void Posun(const TVeta &v) {
        double cena = 0, uni = 0;
        const double krok = n_.krok;
        for (std::uint32_t i = 0; i < v.pocetPozicii; ++i) {
            const TPozicia &p = Pozicia(v, i);
            const TPozicia *q = i > 0 ? &Pozicia(v, i - 1) : nullptr;
            const std::uint32_t g = std::uint32_t(zlata_[i]), z = volby_[i];
            // g and z are the text's and the decoded candidate here, ga and za the same at the
            // position before; at the first position both are 0, as in Krok.
            const std::uint32_t ga = q ? std::uint32_t(zlata_[i - 1]) : 0,
                                za = q ? volby_[i - 1] : 0;
            if (g != z && p.pocet > 1) {
                // Lowering a weight makes its candidate cheaper, so the text's form gets -krok and
                // the decoded one +krok. A slot that both share gets -2 and +2 at the default step
                // and ends where it was.
                for (const auto &[k, o] : {std::pair{g, -krok}, std::pair{z, krok}}) {
                    const TKandidat &c = Kandidat(p, k);
                    for (std::uint32_t j = c.prvySlot; j < c.prvySlot + c.pocetSlotov; ++j)
                        if (Skupina(t_.skupiny_[j])) PosunVahu(t_.sloty_[j], o);
                }
                uni += Kandidat(p, g).unigram - Kandidat(p, z).unigram;
            }
            // A step differs when either of its ends does, so a position decoded rightly still
            // takes part if the one before it was wrong.
            if ((g != z || ga != za) && (p.pocet > 1 || (q && q->pocet > 1))) {
                cena += t_.prechody_[p.prvyPrechod + ga * p.pocet + g] -
                        t_.prechody_[p.prvyPrechod + za * p.pocet + z];
                if (Skupina(priznaky::kPar)) {
                    PosunVahu(SlotParu(p, q, ga, g), -krok);
                    PosunVahu(SlotParu(p, q, za, z), krok);
                }
            }
        }
        const std::uint32_t n = v.pocetPozicii;
        cena += t_.prechody_[v.prvyKoniec + std::uint32_t(zlata_[n - 1])] -
                t_.prechody_[v.prvyKoniec + volby_[n - 1]];
        // cena and uni are the text's costs less the decoded path's. If the text's path costs 40
        // more in steps, the weight drops by 0.0005 * 40 = 0.02, from 1.0 to 0.98, and those costs
        // count for less from then on.
        if (Skupina(priznaky::kCeny)) {
            PosunReal(cena_, -n_.krokCeny * cena);
            PosunReal(uni_, -n_.krokCeny * uni);
        }
    }

    const TTrening &t_;
    const TNastavenieTreningu &n_;
    std::vector<double> w_, u_;
    std::vector<std::uint8_t> vyskyty_;
    // Before the first update the steps' costs count in full and the unigrams not at all.
    TReal cena_{1.0, 0.0}, uni_{0.0, 0.0};
    // Starts at 1 so that the start weights count as one term of the average and Priemer never
    // divides by 0.
    std::uint64_t c_ = 1;
    std::vector<double> alfa_;
    std::vector<std::uint8_t> spat_, volby_, zlata_;
};

void TTrening::Pridaj(TDoplnovac &d, std::u16string_view povodny) {
    const std::u16string hole = KonvertujRiadok(povodny, 1);
    // Positions in the lattice of `hole` are used below to cut words out of `povodny`, which holds
    // only while both have the same length.
    if (hole.size() != povodny.size()) return;
    // Strings that differ only in their numbers ("Statné drevo1", "Statné drevo2") teach
    // once: repeated, a rare phrase would weigh as a common one.
    if (!videne_.insert(OdtlacokBezCislic(povodny)).second) return;
    d.ZacniText();
    d.Mriezka(hole, bitov_, mriezka_);
    const TMriezka &m = mriezka_;
    // The text's own candidate of each word of several forms, -1 where it has none. Only a
    // sentence with at least one teaches.
    zlate_.assign(m.pozicie.size(), -1);
    bool uci = false;
    for (std::size_t i = 0; i < m.pozicie.size(); ++i) {
        const TMriezka::TPozicia &p = m.pozicie[i];
        // Wider positions would overrun the rows of alfa_ and spat_, so the whole segment is left
        // out. Up to here nothing has been added to the shared arrays.
        if (p.pocet > kSirka) return;
        if (p.pocet < 2) continue;
        const std::u16string_view vlastne = povodny.substr(p.zaciatok, p.dlzka);
        for (std::uint32_t k = 0; k < p.pocet; ++k)
            if (m.kandidati[p.prvy + k].forma == vlastne) zlate_[i] = static_cast<std::int8_t>(k);
        uci |= zlate_[i] >= 0;
    }
    if (!uci) return;

    // The sizes before appending are the offsets for this segment: with 120 candidates stored, its
    // local candidate 3 becomes 123. They must be read before the arrays grow.
    const std::size_t prvyPrechod = prechody_.size();
    const std::size_t prvySlot = sloty_.size();
    const auto prvyKandidat = static_cast<std::uint32_t>(kandidati_.size());
    // The ends' costs are stored right behind the segment's step costs, hence prvyKoniec is past
    // all of m.prechody.
    vety_.push_back({static_cast<std::uint32_t>(pozicie_.size()),
                     static_cast<std::uint32_t>(m.pozicie.size()),
                     prvyPrechod + m.prechody.size()});
    for (std::size_t i = 0; i < m.pozicie.size(); ++i) {
        const TMriezka::TPozicia &p = m.pozicie[i];
        pozicie_.push_back({prvyKandidat + p.prvy, static_cast<std::uint8_t>(p.pocet), zlate_[i],
                            p.predch, prvyPrechod + p.prvyPrechod});
    }
    for (const TMriezka::TKandidat &k : m.kandidati)
        kandidati_.push_back({static_cast<std::uint32_t>(prvySlot + k.prvySlot),
                              static_cast<std::uint16_t>(k.pocetSlotov),
                              static_cast<std::int16_t>(k.unigram), k.koncovka});
    // sloty_ and skupiny_ run in parallel, the group of a slot under the same index, so both must
    // grow together.
    sloty_.insert(sloty_.end(), m.sloty.begin(), m.sloty.end());
    skupiny_.insert(skupiny_.end(), m.skupiny.begin(), m.skupiny.end());
    // Clamped to 16 bits: a cost of 40000 is kept as 32767. The steps must go in before the ends,
    // as prvyKoniec assumes.
    for (int c : m.prechody)
        prechody_.push_back(static_cast<std::int16_t>(std::clamp(c, -32768, 32767)));
    for (int c : m.konce)
        prechody_.push_back(static_cast<std::int16_t>(std::clamp(c, -32768, 32767)));
}

// Changes nothing in TTrening: the weights live in the local TUcenie, so several calls with
// different settings can run side by side on the same lattices.
std::vector<unsigned char> TTrening::Vytvor(const TNastavenieTreningu &n) const {
    TUcenie u(*this, n);
    std::vector<std::uint32_t> poradie(vety_.size());
    for (std::uint32_t i = 0; i < poradie.size(); ++i) poradie[i] = i;
    TNahoda nahoda{0x4C455841445241ULL};
    for (int e = 0; e < n.epoch; ++e) {
        // A new order each pass, the same in every build.
        for (std::size_t i = poradie.size(); i > 1; --i)
            std::swap(poradie[i - 1], poradie[nahoda() % i]);
        for (std::uint32_t v : poradie) u.Ucenie(vety_[v]);
    }
    return u.Sekcia();
}

std::vector<unsigned char> SKontextom(std::vector<unsigned char> model,
                                      const std::vector<unsigned char> &kontext) {
    // The section Kontext is the file's last and empty in a model made without it.
    const std::size_t zaznam =
        fm::kVelkostHlavicky + 16 * static_cast<std::size_t>(fm::Sekcia::Kontext);
    // Pads with zeros to a multiple of 8, so that the section starts aligned: 1001 bytes become
    // 1008, and 1008 stay.
    model.resize((model.size() + 7) / 8 * 8, 0);
    // The section's record is its offset, then its length, 8 bytes each. The offset must be taken
    // after the padding and before the insert; an empty `kontext` gives length 0.
    ZapisU64(model, zaznam, model.size());
    ZapisU64(model, zaznam + 8, kontext.size());
    model.insert(model.end(), kontext.begin(), kontext.end());
    ZapisU64(model, 24, model.size());
    // Comes last, because the sum is taken over the buffer with the new section, record and total
    // size already in it.
    ZapisU64(model, fm::kPoziciaSuctu, fm::KontrolnySucet(model.data(), model.size()));
    return model;
}
