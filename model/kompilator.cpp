#include "model/kompilator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "conversion/tabulky.h"
#include "restoration/format_modelu.h"
#include "restoration/model.h"
#include "restoration/pismena.h"
#include "restoration/zakoncenie.h"

namespace fm = format_modelu;

namespace {

// Tokens of word pairs: 0 and 1 are the sentence's edges and form t is t + 2, so form 5 is token
// 7.
constexpr std::uint32_t kZaciatok = 0, kKoniec = 1, kPrvyTvar = 2;

// A word of two letters or more, all of them capitals.
bool VoVelkych(std::u16string_view slovo) {
    // A single capital does not count, since any one-letter word that opens a sentence looks like
    // that.
    return slovo.size() >= 2 &&
           std::all_of(slovo.begin(), slovo.end(), [](char16_t c) { return VelkePismeno(c) == c; });
}
// Applied after the forms are sorted by probability, so only the least probable ones are lost.
constexpr std::size_t kNajviacTvarov = 32;
constexpr std::size_t kNajdlhsiaPripona = 7;

// A probability as a one-byte cost, lower being likelier: 0.1 costs one kKrokNaDekadu, 0.01 twice
// that, up to the cap of 255.
std::uint8_t Cena(double p) {
    // Written as a negation so that NaN also ends at the highest cost.
    if (!(p > 0)) return 255;
    const double c = std::round(-std::log10(p) * fm::kKrokNaDekadu);
    return static_cast<std::uint8_t>(std::clamp(c, 0.0, 255.0));
}

// The accents of a lower-case form over its key: pairs {position, code}.
std::string Vzor(std::u16string_view tvar) {
    // Positions come out ascending, which PravidlaPripon relies on, and the size is twice the
    // number of accents. "mačka" gives the single pair {2, code of č}.
    std::string v;
    for (std::size_t i = 0; i < tvar.size(); ++i)
        if (const std::uint8_t k = KodDiakritiky(tvar[i])) {
            v.push_back(static_cast<char>(i));
            v.push_back(static_cast<char>(k));
        }
    return v;
}

// A character 4-gram model over the 26 letters, the 20 accented ones and the word's edge,
// with add-one back-off from each order to the next lower one.
class TZnakovyModel {
public:
    // Order n needs 47^(n+1) counters and 47^n totals; the highest order alone takes 4,879,681
    // counters, about 39 MB.
    TZnakovyModel() : c_(4), t_(4) {
        for (int n = 0; n < 4; ++n) {
            c_[n].assign(Mocnina(n + 1), 0);
            t_[n].assign(Mocnina(n), 0);
        }
    }
    // One pass trains all four orders. The history starts as three edges and the loop runs one
    // step past the last letter, so beginnings and endings of words are learned too.
    void Pridaj(std::u16string_view tvar, std::uint64_t vaha) {
        std::array<int, 3> h{0, 0, 0};
        for (std::size_t i = 0; i <= tvar.size(); ++i) {
            const int x = i < tvar.size() ? Symbol(tvar[i]) : 0;
            for (int n = 0; n < 4; ++n) {
                const std::size_t kontext = Kontext(h, n);
                c_[n][kontext * kSymbolov + x] += vaha;
                t_[n][kontext] += vaha;
            }
            h = {h[1], h[2], x};
        }
    }
    // The natural logarithm of the form's probability, its closing edge included. It stays finite,
    // because the uniform start of 1/47 keeps every estimate above zero.
    double LogP(std::u16string_view tvar) const {
        double s = 0;
        std::array<int, 3> h{0, 0, 0};
        for (std::size_t i = 0; i <= tvar.size(); ++i) {
            const int x = i < tvar.size() ? Symbol(tvar[i]) : 0;
            double p = 1.0 / kSymbolov;
            for (int n = 0; n < 4; ++n) {
                const std::size_t kontext = Kontext(h, n);
                // A context never seen gives (0 + p) / 1, so the lower order's estimate passes
                // through unchanged. With 4 hits in 9 and a lower estimate of 0.2 the result is
                // 4.2 / 10 = 0.42.
                p = (double(c_[n][kontext * kSymbolov + x]) + p) / (double(t_[n][kontext]) + 1.0);
            }
            s += std::log(p);
            h = {h[1], h[2], x};
        }
        return s;
    }

private:
    static constexpr int kSymbolov = 47;
    static std::size_t Mocnina(int n) {
        std::size_t r = 1;
        while (n-- > 0) r *= kSymbolov;
        return r;
    }
    // Letters a to z give 1 to 26 and accented ones 26 plus their code, which must not exceed 20
    // or the index leaves its row. Any other character shares 0 with the word's edge.
    static int Symbol(char16_t c) {
        if (const std::uint8_t k = KodDiakritiky(c)) return 26 + k;
        const char z = KlucovePismeno(c);
        return z ? z - 'a' + 1 : 0;
    }
    // The last n symbols of h as one number.
    static std::size_t Kontext(const std::array<int, 3> &h, int n) {
        // Base 47 with the newest symbol lowest: for h = {3, 1, 2} and n = 2 it is 1 * 47 + 2 =
        // 49. For n = 0 it is 0, the single empty context.
        std::size_t k = 0;
        for (int i = 3 - n; i < 3; ++i) k = k * kSymbolov + static_cast<std::size_t>(h[i]);
        return k;
    }
    // Counts by context and next symbol, and their totals by context; t_[n][k] equals the sum of
    // row k of c_[n], so both must be raised together.
    std::vector<std::vector<std::uint64_t>> c_, t_;
};

// Lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void PridajU32(std::vector<unsigned char> &b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Overwrites bytes that must already exist; it does not grow the buffer.
void ZapisU32(std::vector<unsigned char> &b, std::size_t kde, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[kde + i] = static_cast<unsigned char>(v >> (8 * i));
}
void ZapisU64(std::vector<unsigned char> &b, std::size_t kde, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[kde + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Sekcia::HoleKluce from the bare keys, in byte order, each with its form's unigram cost.
std::vector<unsigned char> SekciaHolychKlucov(
    const std::vector<std::pair<std::string_view, std::uint8_t>> &kluce) {
    std::vector<unsigned char> offsety, blob;
    std::string_view predch;
    for (std::size_t i = 0; i < kluce.size(); ++i) {
        const auto &[kluc, cena] = kluce[i];
        std::size_t spolocne = 0;
        if (i % fm::kKlucovVBloku == 0) {
            PridajU32(offsety, static_cast<std::uint32_t>(blob.size()));
        } else {
            while (spolocne < predch.size() && spolocne < kluc.size() &&
                   predch[spolocne] == kluc[spolocne])
                ++spolocne;
        }
        blob.push_back(static_cast<unsigned char>(spolocne));
        blob.push_back(static_cast<unsigned char>(kluc.size() - spolocne));
        blob.insert(blob.end(), kluc.begin() + long(spolocne), kluc.end());
        blob.push_back(cena);
        predch = kluc;
    }
    const auto blokov = static_cast<std::uint32_t>(offsety.size() / 4);
    PridajU32(offsety, static_cast<std::uint32_t>(blob.size()));
    std::vector<unsigned char> sekcia;
    PridajU32(sekcia, blokov);
    PridajU32(sekcia, 0);
    sekcia.insert(sekcia.end(), offsety.begin(), offsety.end());
    sekcia.insert(sekcia.end(), blob.begin(), blob.end());
    return sekcia;
}

// One form under its key. Vytvor fills in `p` and `cena` once the whole key is known, and `id`
// only if the form takes part in a kept pair.
struct TForma {
    std::uint32_t tvar;  // index into the compiler's forms
    std::string vzor;
    std::uint8_t cena;
    double p;
    std::uint32_t id = TTvar::kBezId;
};
// A key with its forms, at least one. After scoring they stand from the most to the least
// probable, so front() is the best form.
struct TKlucInfo {
    std::string kluc;
    std::vector<TForma> formy;
};

// Suffix rules: for each suffix of keys, the accents over it that nearly all keys with
// that suffix take (what comes before the suffix stays bare). Where no pattern is so sure,
// the patterns that a good share of the keys take, each with its cost, for the context to
// choose among; the bare word always among them, as names and foreign words are bare.
struct TPravidloPripony {
    std::string pripona;  // the suffix's letters from the last one backwards
    std::string vzor;     // the confident accents, or "" to leave the word
    std::vector<std::pair<std::uint8_t, std::string>> varianty;  // {cost, accents}
    bool operator==(const TPravidloPripony &) const = default;
};

constexpr std::size_t kNajviacVariantov = fm::kNajviacVariantov;
constexpr double kNajmensiPodielVariantu = 0.1;

std::vector<std::pair<std::uint8_t, std::string>> VariantyPripony(
    std::uint32_t spolu, const std::map<std::string, std::uint32_t> &vzory) {
    std::vector<std::pair<std::uint32_t, std::string>> podla;
    for (const auto &[vzor, p] : vzory)
        if (p >= spolu * kNajmensiPodielVariantu || vzor.empty()) podla.emplace_back(p, vzor);
    std::stable_sort(podla.begin(), podla.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    if (podla.size() > kNajviacVariantov) podla.resize(kNajviacVariantov);
    if (std::none_of(podla.begin(), podla.end(), [](const auto &v) { return v.second.empty(); }))
        podla.back() = {vzory.contains("") ? vzory.at("") : 0, std::string()};
    std::vector<std::pair<std::uint8_t, std::string>> varianty;
    if (podla.size() < 2) return varianty;
    // A share of a hundredth at least: the bare word is never ruled out.
    const double najlepsi = podla.front().first;
    for (const auto &[p, vzor] : podla) {
        const double podiel = std::max<double>(p, spolu / 100.0);
        varianty.emplace_back(Cena(podiel / najlepsi), vzor);
    }
    return varianty;
}

std::vector<TPravidloPripony> PravidlaPripon(const std::vector<TKlucInfo> &kluce) {
    struct TStat {
        std::uint32_t spolu = 0;
        std::map<std::string, std::uint32_t> vzory;
    };
    std::map<std::string, TStat> stat;
    for (const TKlucInfo &k : kluce) {
        const std::string &vzor = k.formy.front().vzor;
        const std::size_t n = k.kluc.size();
        for (std::size_t d = 2; d <= std::min(n, kNajdlhsiaPripona); ++d) {
            TStat &s = stat[std::string(k.kluc.rbegin(), k.kluc.rbegin() + long(d))];
            ++s.spolu;
            // The accents over the suffix alone, from the word's end backwards.
            std::string odKonca;
            for (std::size_t i = vzor.size(); i >= 2; i -= 2) {
                const std::size_t odzadu = n - 1 - static_cast<unsigned char>(vzor[i - 2]);
                if (odzadu >= d) break;
                odKonca.push_back(static_cast<char>(odzadu));
                odKonca.push_back(vzor[i - 1]);
            }
            ++s.vzory[odKonca];
        }
    }
    // The decision of each suffix: a confident accent pattern, or "" to leave the word or
    // to let the context choose among its patterns.
    std::map<std::string, TPravidloPripony> rozhodnutie;
    for (const auto &[pripona, s] : stat) {
        std::string najlepsi;
        std::uint32_t pocet = 0;
        for (const auto &[vzor, p] : s.vzory)
            if (p > pocet) najlepsi = vzor, pocet = p;
        TPravidloPripony r{pripona, {}, {}};
        if (s.spolu >= 8 && pocet * 20 >= s.spolu * 19 && !najlepsi.empty())
            r.vzor = najlepsi;
        else if (s.spolu >= 8)
            r.varianty = VariantyPripony(s.spolu, s.vzory);
        rozhodnutie.emplace(pripona, std::move(r));
    }
    // Only rules that decide otherwise than their next shorter suffix are needed.
    std::vector<TPravidloPripony> pravidla;
    for (const auto &[pripona, r] : rozhodnutie) {
        const auto rodic = rozhodnutie.find(pripona.substr(0, pripona.size() - 1));
        const bool ako = rodic != rozhodnutie.end()
                             ? rodic->second.vzor == r.vzor && rodic->second.varianty == r.varianty
                             : r.vzor.empty() && r.varianty.empty();
        if (!ako) pravidla.push_back(r);
    }
    return pravidla;
}

// How word endings follow each other (the section Triedy): the commonest endings of the
// text's words, of one to three letters, are the classes; a word takes the class of its
// longest ending among them. Each pair of classes gets what a word of the second costs
// after one of the first beyond its own unigram cost: -log of P(b | a) / P(b), where
// P(b | a) is smoothed toward P(b).
std::vector<unsigned char> TriedyZakonceni(
    const std::vector<std::uint32_t> &zakoncenia, const std::vector<std::uint64_t> &pocty,
    const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint64_t>> &pary) {
    // Measured on held-out text: fewer classes and stronger smoothing overfit less.
    constexpr std::size_t k = 256;
    // The unigram share weighs as much as 100 observed pairs, so a rare first class stays near the
    // neutral cost.
    constexpr double kBeta = 100;
    constexpr std::size_t s = kSymbolovZakoncenia;
    // An ending of `d` letters of the full ending z, as a number of its own.
    const auto Koniec = [&](std::uint32_t z, int d) -> std::uint32_t {
        // The remainder keeps the last d base-s digits of z, and the multiple of kZakonceni keeps
        // endings of different lengths from sharing a number.
        const std::uint32_t m = d == 1 ? s : d == 2 ? s * s : s * s * s;
        return std::uint32_t(d) * kZakonceni + z % m;
    };
    std::map<std::uint32_t, std::uint64_t> vyskyt;
    // A word votes once per occurrence for each of its three endings; forms the text never showed
    // have no vote.
    for (std::size_t t = 0; t < zakoncenia.size(); ++t)
        if (pocty[t] > 0)
            for (int d = 1; d <= 3; ++d) vyskyt[Koniec(zakoncenia[t], d)] += pocty[t];
    std::vector<std::pair<std::uint64_t, std::uint32_t>> poradie;
    for (const auto &[koniec, n] : vyskyt) poradie.emplace_back(n, koniec);
    // Equal counts are ordered by the ending's number, so that the classes do not depend on
    // chance.
    std::sort(poradie.begin(), poradie.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Of the 256 classes at most 254 go to endings, numbered from 2, which leaves 0 and 1 out of
    // their range.
    if (poradie.size() > k - 2) poradie.resize(k - 2);
    std::unordered_map<std::uint32_t, std::uint16_t> triedaKonca;
    for (std::size_t i = 0; i < poradie.size(); ++i)
        triedaKonca[poradie[i].second] = static_cast<std::uint16_t>(i + 2);
    // Full endings that match no chosen ending at any length stay in kTriedaIna.
    std::vector<std::uint16_t> trieda(kZakonceni, fm::kTriedaIna);
    for (std::uint32_t z = 0; z < kZakonceni; ++z)
        for (int d = 3; d >= 1; --d)
            if (const auto it = triedaKonca.find(Koniec(z, d)); it != triedaKonca.end()) {
                trieda[z] = it->second;
                break;
            }

    std::vector<double> n(k * k, 0), riadok(k, 0), stlpec(k, 0);
    double spolu = 0;
    // The first token may be the sentence start, but the second must be a form: a lower token
    // would wrap around in the subtraction.
    for (const auto &[a, b, c] : pary) {
        const std::size_t ta =
            a == kZaciatok ? fm::kTriedaZaciatku : trieda[zakoncenia[a - kPrvyTvar]];
        const std::size_t tb = trieda[zakoncenia[b - kPrvyTvar]];
        n[ta * k + tb] += double(c);
        riadok[ta] += double(c);
        stlpec[tb] += double(c);
        spolu += double(c);
    }
    std::vector<unsigned char> sekcia;
    // Layout: the class count, a zero word, two bytes of class per full ending, then k * k signed
    // costs in rows by the preceding class.
    PridajU32(sekcia, static_cast<std::uint32_t>(k));
    PridajU32(sekcia, 0);
    for (std::uint16_t t : trieda) {
        sekcia.push_back(static_cast<unsigned char>(t));
        sekcia.push_back(static_cast<unsigned char>(t >> 8));
    }
    for (std::size_t a = 0; a < k; ++a)
        for (std::size_t b = 0; b < k; ++b) {
            double c = 0;
            // A class that never comes second has pb = 0 and would divide zero by zero; its cost
            // stays neutral.
            if (spolu > 0 && stlpec[b] > 0) {
                const double pb = stlpec[b] / spolu;
                // A first class without data gives exactly pb, hence cost 0. With pb = 0.01, 900
                // pairs in the row and 99 of them here, pba is 100 / 1000 = 0.1, ten times chance,
                // which makes the cost negative.
                const double pba = (n[a * k + b] + kBeta * pb) / (riadok[a] + kBeta);
                c = std::clamp(std::round(-std::log10(pba / pb) * fm::kKrokNaDekadu), -127.0,
                               127.0);
            }
            sekcia.push_back(static_cast<unsigned char>(static_cast<std::int8_t>(c)));
        }
    return sekcia;
}

}  // namespace

std::uint64_t OdtlacokBezCislic(std::u16string_view segment) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char16_t c : segment)
        if (c < u'0' || c > u'9') h = (h ^ c) * 0x100000001b3ULL;
    return h;
}

TKompilator::TKompilator(std::string jazyk) : jazyk_(std::move(jazyk)) {}

namespace {

// A command or a function called ("stat()", "open(2)"), an option ("--help", "-v") or a
// program's name with a case ending joined by a hyphen ("stat-u"): what a program is called,
// not a word of the language, so no evidence of a form ("stat" is Slovak "štát").
bool JeKodove(std::u16string_view segment, const TSlovo &s) {
    const std::size_t koniec = s.zaciatok + s.dlzka;
    if (koniec < segment.size() && segment[koniec] == u'(') return true;
    if (koniec < segment.size() && segment[koniec] == u'-') {
        std::size_t n = 0;
        while (koniec + 1 + n < segment.size() && KlucovePismeno(segment[koniec + 1 + n])) ++n;
        if (n >= 1 && n <= 3) return true;
    }
    std::size_t token = s.zaciatok;
    while (token > 0 && segment[token - 1] > u' ') --token;
    return segment[token] == u'-' && token + 1 < segment.size() &&
           (segment[token + 1] == u'-' || KlucovePismeno(segment[token + 1]));
}

}  // namespace

// Finds or adds a form, ignoring case: "Mama" and "mama" share one index. Callers record capitals
// themselves, as they are lost here.
std::uint32_t TKompilator::Tvar(std::u16string_view slovo) {
    std::u16string male(slovo);
    for (char16_t &c : male) c = MalePismeno(c);
    const auto [it, novy] = indexTvarov_.try_emplace(male, std::uint32_t(tvary_.size()));
    if (novy) tvary_.push_back({male, KlucSlova(male)});
    return it->second;
}

// Adds or marks a dictionary form without raising its text count. A word with any character that
// is neither a base letter nor an accented one is dropped whole.
void TKompilator::PridajSlovo(std::u16string_view tvar, std::span<const std::uint32_t> rodiny) {
    for (char16_t c : tvar)
        if (DruhZnaku(c) != TDruhZnaku::Zakladne && DruhZnaku(c) != TDruhZnaku::Diakriticke) return;
    // The test for an empty form also protects the reads of tvar[0] below.
    if (tvar.empty() || tvar.size() > fm::kNajdlhsiKluc) return;
    const std::uint32_t t = Tvar(tvar);
    tvary_[t].slovnik = true;
    tvary_[t].male |= MalePismeno(tvar[0]) == tvar[0];
    tvary_[t].velkych += VoVelkych(tvar);
    tvary_[t].malych += MalePismeno(tvar[0]) == tvar[0];
    for (std::uint32_t r : rodiny) rodiny_.emplace_back(t, r);
}

// Keeps the lower-case form for looking up while scoring, and the original for Vytvor, which may
// hand it to PridajSlovo, where capitals matter.
void TKompilator::PridajCasteSlovo(std::u16string_view tvar) {
    std::u16string male(tvar);
    for (char16_t &c : male) c = MalePismeno(c);
    caste_.insert(std::move(male));
    casteTvary_.emplace_back(tvar);
}

void TKompilator::PridajFrekvenciu(std::u16string_view tvar, double podiel) {
    std::u16string male(tvar);
    for (char16_t &c : male) c = MalePismeno(c);
    frekvencie_[male] += podiel;
}

void TKompilator::PocitajPar(std::uint32_t a, std::uint32_t b) {
    // The first token sits in the upper half, so sorting the packed numbers groups the pairs by
    // context.
    ++pary_[(std::uint64_t(a) << 32) | b];
}

void TKompilator::PridajSegment(std::u16string_view segment) {
    // Strings that differ only in their numbers ("Statné drevo1", "Statné drevo2") count
    // once, so that a numbered list does not make its words common.
    if (!videneSegmenty_.insert(OdtlacokBezCislic(segment)).second) return;
    delenie_.ZacniText();
    delenie_.Rozdel(segment, slova_);
    // Capitals among small letters mark an abbreviation (VLC, DVD), not a heading.
    const bool male = std::any_of(segment.begin(), segment.end(), [](char16_t c) {
        return MaVelkostPisma(c) && MalePismeno(c) == c;
    });
    std::uint32_t predch = kZaciatok;
    bool platny = true;
    for (const TSlovo &s : slova_) {
        if (s.druh == TDruhSlova::Cudzie || s.dlzka > fm::kNajdlhsiKluc || JeKodove(segment, s)) {
            platny = false;
            continue;
        }
        if (s.nadvaznost == TNadvaznost::Veta) {
            if (platny && predch != kZaciatok) {
                PocitajPar(predch, kKoniec);
                ++koncov_;
            }
            predch = kZaciatok;
            platny = true;
        } else if (s.nadvaznost == TNadvaznost::Prerusena) {
            platny = false;
        }
        const std::uint32_t t = Tvar(segment.substr(s.zaciatok, s.dlzka));
        ++tvary_[t].pocet;
        tvary_[t].male |= MalePismeno(segment[s.zaciatok]) == segment[s.zaciatok];
        tvary_[t].velkych += male && VoVelkych(segment.substr(s.zaciatok, s.dlzka));
        tvary_[t].malych += MalePismeno(segment[s.zaciatok]) == segment[s.zaciatok];
        ++slov_;
        if (platny) PocitajPar(predch, t + kPrvyTvar);
        predch = t + kPrvyTvar;
        platny = true;
    }
    if (platny && predch != kZaciatok) {
        PocitajPar(predch, kKoniec);
        ++koncov_;
    }
}

std::vector<unsigned char> TKompilator::Vytvor() {
    // The common forms of keys that the dictionary lacks count as its forms ("elfský",
    // "streamovať").
    std::unordered_set<std::string> kluceSlovnika;
    for (const TTvarInfo &f : tvary_)
        if (f.slovnik) kluceSlovnika.insert(f.kluc);
    for (const std::u16string &t : casteTvary_)
        if (const std::string k = KlucSlova(t); !k.empty() && !kluceSlovnika.contains(k))
            PridajSlovo(t);
    // A frequent form of a key that the dictionary lacks: a name, a word of today.
    constexpr double kCastaFrekvencia = 1e-6;
    std::vector<std::u16string> nove;
    for (const auto &[t, podiel] : frekvencie_)
        if (const std::string k = KlucSlova(t);
            podiel >= kCastaFrekvencia && !k.empty() && !kluceSlovnika.contains(k))
            nove.push_back(t);
    std::sort(nove.begin(), nove.end());
    for (const std::u16string &t : nove) PridajSlovo(t);
    const auto Zpusobily = [&](std::uint32_t t) {
        const TTvarInfo &f = tvary_[t];
        return !f.kluc.empty() && (f.slovnik || f.pocet >= 2) &&
               std::count_if(f.tvar.begin(), f.tvar.end(), KodDiakritiky) <= fm::kNajviacZmien;
    };

    // The forms of each key, keys in byte order.
    std::vector<std::uint32_t> poradie;
    for (std::uint32_t t = 0; t < tvary_.size(); ++t)
        if (Zpusobily(t)) poradie.push_back(t);
    std::sort(poradie.begin(), poradie.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::tie(tvary_[a].kluc, tvary_[a].tvar) < std::tie(tvary_[b].kluc, tvary_[b].tvar);
    });
    std::vector<TKlucInfo> kluce;
    std::vector<std::uint32_t> klucTvaru(tvary_.size(), TTvar::kBezId);
    for (std::uint32_t t : poradie) {
        if (kluce.empty() || kluce.back().kluc != tvary_[t].kluc)
            kluce.push_back({tvary_[t].kluc, {}});
        kluce.back().formy.push_back({t, Vzor(tvary_[t].tvar), 0, 0});
        klucTvaru[t] = static_cast<std::uint32_t>(kluce.size() - 1);
    }

    TZnakovyModel znaky;
    for (const TTvarInfo &f : tvary_)
        if (!f.kluc.empty()) znaky.Pridaj(f.tvar, f.pocet + (f.slovnik ? 1 : 0));

    // How often the text used each form's dictionary entries: the most used entry counts.
    std::vector<std::uint64_t> vyuzitie(tvary_.size(), 0);
    {
        std::uint32_t najviac = 0;
        for (const auto &[t, r] : rodiny_) najviac = std::max(najviac, r);
        std::vector<std::uint64_t> rodina(rodiny_.empty() ? 0 : najviac + 1, 0);
        for (const auto &[t, r] : rodiny_) rodina[r] += tvary_[t].pocet;
        for (std::uint32_t t = 0; t < tvary_.size(); ++t) vyuzitie[t] = tvary_[t].pocet;
        for (const auto &[t, r] : rodiny_) vyuzitie[t] = std::max(vyuzitie[t], rodina[r]);
    }

    // Unigram probabilities: the key's share of the text times the form's share of the key.
    // The frequency list counts as vahaFrekvencii_ times the running text.
    const double n = double(slov_), pocetKlucov = double(kluce.size());
    const double textuFrekvencii = frekvencie_.empty() ? 0.0 : vahaFrekvencii_ * n;
    std::vector<double> poctySFrekvenciami(tvary_.size());
    for (std::uint32_t t = 0; t < tvary_.size(); ++t) {
        const auto f = frekvencie_.find(tvary_[t].tvar);
        poctySFrekvenciami[t] =
            double(tvary_[t].pocet) + (f == frekvencie_.end() ? 0.0 : f->second * textuFrekvencii);
    }
    constexpr double kMu = 1.0, kAlfa = 0.1, kBeta = 0.5;
    // A form that no list of common forms holds: measured on held-out text.
    const double mimoZoznamu = caste_.empty() ? 0.0 : std::log(0.004);
    for (TKlucInfo &k : kluce) {
        double spolu = 0;
        for (const TForma &f : k.formy) spolu += poctySFrekvenciami[f.tvar];
        const double pKluca = (spolu + kAlfa) / (n + textuFrekvencii + kAlfa * pocetKlucov);
        std::vector<double> q(k.formy.size(), 1.0);
        if (k.formy.size() > 1) {
            double suma = 0, najviac = -1e300;
            for (std::size_t i = 0; i < q.size(); ++i)
                najviac = std::max(
                    najviac,
                    q[i] = (caste_.contains(tvary_[k.formy[i].tvar].tvar) ? 0.0 : mimoZoznamu) +
                           znaky.LogP(tvary_[k.formy[i].tvar].tvar) +
                           std::log(double(vyuzitie[k.formy[i].tvar]) + kBeta));
            for (double &x : q) suma += x = std::exp(x - najviac);
            for (double &x : q) x /= suma;
        }
        for (std::size_t i = 0; i < q.size(); ++i) {
            TForma &f = k.formy[i];
            f.p = pKluca * (poctySFrekvenciami[f.tvar] + kMu * q[i]) / (spolu + kMu);
            f.cena = Cena(f.p);
        }
        std::stable_sort(k.formy.begin(), k.formy.end(),
                         [](const TForma &a, const TForma &b) { return a.p > b.p; });
        if (k.formy.size() > kNajviacTvarov) k.formy.resize(kNajviacTvarov);
    }
    const double pKonca = double(koncov_) / std::max(1.0, n + double(koncov_));

    // Word pairs: the totals of every context, and the pairs where a key of several forms
    // takes part.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> pary(pary_.begin(), pary_.end());
    std::sort(pary.begin(), pary.end());
    std::vector<std::uint64_t> sucet(tvary_.size() + kPrvyTvar, 0);
    std::vector<std::uint32_t> nasledovnikov(tvary_.size() + kPrvyTvar, 0);
    for (const auto &[par, c] : pary) {
        sucet[par >> 32] += c;
        ++nasledovnikov[par >> 32];
    }
    const auto Viacznacny = [&](std::uint32_t token) {
        if (token < kPrvyTvar) return false;
        const std::uint32_t k = klucTvaru[token - kPrvyTvar];
        return k != TTvar::kBezId && kluce[k].formy.size() > 1;
    };
    const auto Znamy = [&](std::uint32_t token) {
        return token < kPrvyTvar || klucTvaru[token - kPrvyTvar] != TTvar::kBezId;
    };
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> ulozene;
    std::vector<char> maId(tvary_.size() + kPrvyTvar, 0);
    maId[kZaciatok] = maId[kKoniec] = 1;
    for (const auto &[par, c] : pary) {
        const auto a = std::uint32_t(par >> 32), b = std::uint32_t(par);
        if (!Znamy(a) || !Znamy(b) || !(Viacznacny(a) || Viacznacny(b))) continue;
        ulozene.emplace_back(a, b, c);
        maId[a] = maId[b] = 1;
    }
    // Context ids: the sentence's edges, then the forms in pairs in key order.
    std::vector<std::uint32_t> idTokenu(tvary_.size() + kPrvyTvar, TTvar::kBezId);
    std::vector<std::uint32_t> tokenId{kZaciatok, kKoniec};
    idTokenu[kZaciatok] = 0;
    idTokenu[kKoniec] = 1;
    std::vector<double> pUni(tvary_.size() + kPrvyTvar, 0);
    pUni[kKoniec] = pKonca;
    for (TKlucInfo &k : kluce)
        for (TForma &f : k.formy) {
            pUni[f.tvar + kPrvyTvar] = f.p;
            if (!maId[f.tvar + kPrvyTvar]) continue;
            f.id = idTokenu[f.tvar + kPrvyTvar] = static_cast<std::uint32_t>(tokenId.size());
            tokenId.push_back(f.tvar + kPrvyTvar);
        }
    // A form cut from its key's list loses its pairs.
    std::erase_if(ulozene, [&](const auto &u) {
        return idTokenu[std::get<0>(u)] == TTvar::kBezId ||
               idTokenu[std::get<1>(u)] == TTvar::kBezId;
    });
    for (auto &[a, b, c] : ulozene) a = idTokenu[a], b = idTokenu[b];
    std::sort(ulozene.begin(), ulozene.end());

    std::vector<unsigned char> odvrat, riadky, bigramy;
    for (std::uint32_t t : tokenId) {
        const double c = double(sucet[t]), tt = double(nasledovnikov[t]);
        odvrat.push_back(c > 0 ? Cena(tt / (c + tt)) : 0);
    }
    std::size_t u = 0;
    for (std::uint32_t id = 0; id < tokenId.size(); ++id) {
        PridajU32(riadky, static_cast<std::uint32_t>(bigramy.size() / 4));
        const std::uint32_t t = tokenId[id];
        const double c = double(sucet[t]), tt = double(nasledovnikov[t]);
        for (; u < ulozene.size() && std::get<0>(ulozene[u]) == id; ++u) {
            const auto [a, b, pocet] = ulozene[u];
            const double p = (double(pocet) + tt * pUni[tokenId[b]]) / (c + tt);
            PridajU32(bigramy, (b << 8) | Cena(p));
        }
    }
    PridajU32(riadky, static_cast<std::uint32_t>(bigramy.size() / 4));

    // Keys: those with an accented form, several forms or a context id. The others, a bare
    // word of one form that restoring leaves as it is, only tell what the language holds.
    std::vector<unsigned char> bloky, blob;
    std::vector<std::pair<std::string_view, std::uint8_t>> holeKluce;
    std::uint32_t pocetUlozenych = 0;
    std::string predch;
    for (const TKlucInfo &k : kluce) {
        const bool treba = k.formy.size() > 1 || !k.formy.front().vzor.empty() ||
                           k.formy.front().id != TTvar::kBezId;
        if (!treba) {
            holeKluce.emplace_back(k.kluc, k.formy.front().cena);
            continue;
        }
        std::size_t spolocne = 0;
        if (pocetUlozenych % fm::kKlucovVBloku == 0) {
            PridajU32(bloky, static_cast<std::uint32_t>(blob.size()));
        } else {
            while (spolocne < predch.size() && spolocne < k.kluc.size() &&
                   predch[spolocne] == k.kluc[spolocne])
                ++spolocne;
        }
        blob.push_back(static_cast<unsigned char>(spolocne));
        blob.push_back(static_cast<unsigned char>(k.kluc.size() - spolocne));
        blob.insert(blob.end(), k.kluc.begin() + long(spolocne), k.kluc.end());
        for (const TForma &f : k.formy) {
            const bool id = f.id != TTvar::kBezId;
            const bool dalsi = &f != &k.formy.back();
            blob.push_back(static_cast<unsigned char>(
                f.vzor.size() / 2 | (id ? fm::kMaId : 0) |
                (tvary_[f.tvar].male ? 0 : fm::kVlastne) |
                (tvary_[f.tvar].Skratka() ? fm::kSkratka : 0) | (dalsi ? fm::kDalsiTvar : 0)));
            blob.insert(blob.end(), f.vzor.begin(), f.vzor.end());
            blob.push_back(f.cena);
            if (id)
                for (int i = 0; i < 3; ++i)
                    blob.push_back(static_cast<unsigned char>(f.id >> (8 * i)));
        }
        predch = k.kluc;
        ++pocetUlozenych;
    }
    const auto pocetBlokov = static_cast<std::uint32_t>(bloky.size() / 4);
    PridajU32(bloky, static_cast<std::uint32_t>(blob.size()));

    const std::vector<unsigned char> hole = SekciaHolychKlucov(holeKluce);

    // Suffix rules, learned from every key.
    std::vector<unsigned char> pripony, pravidlaBlob;
    const auto pravidla = PravidlaPripon(kluce);
    for (const TPravidloPripony &r : pravidla) {
        PridajU32(pripony, static_cast<std::uint32_t>(pravidlaBlob.size()));
        pravidlaBlob.push_back(static_cast<unsigned char>(r.pripona.size()));
        pravidlaBlob.insert(pravidlaBlob.end(), r.pripona.begin(), r.pripona.end());
        pravidlaBlob.push_back(
            static_cast<unsigned char>(r.vzor.size() / 2 | (r.vzor.empty() ? 0 : fm::kIsta)));
        pravidlaBlob.insert(pravidlaBlob.end(), r.vzor.begin(), r.vzor.end());
        if (r.varianty.empty()) continue;
        pravidlaBlob.push_back(static_cast<unsigned char>(r.varianty.size()));
        for (const auto &[cena, vzor] : r.varianty) {
            pravidlaBlob.push_back(cena);
            pravidlaBlob.push_back(static_cast<unsigned char>(vzor.size() / 2));
            pravidlaBlob.insert(pravidlaBlob.end(), vzor.begin(), vzor.end());
        }
    }
    PridajU32(pripony, static_cast<std::uint32_t>(pravidlaBlob.size()));
    pripony.insert(pripony.end(), pravidlaBlob.begin(), pravidlaBlob.end());

    std::vector<std::uint32_t> zakoncenia(tvary_.size());
    std::vector<std::uint64_t> pocty(tvary_.size());
    for (std::size_t t = 0; t < tvary_.size(); ++t) {
        zakoncenia[t] = Zakoncenie(tvary_[t].tvar);
        pocty[t] = tvary_[t].pocet;
    }
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint64_t>> paryTried;
    for (const auto &[par, c] : pary)
        if (std::uint32_t(par) >= kPrvyTvar)
            paryTried.emplace_back(std::uint32_t(par >> 32), std::uint32_t(par), c);
    const std::vector<unsigned char> triedy = TriedyZakonceni(zakoncenia, pocty, paryTried);

    // The file: header, section table, sections at multiples of 8.
    std::vector<unsigned char> subor(fm::kVelkostHlavicky + 16 * fm::kPocetSekcii, 0);
    std::memcpy(subor.data(), fm::kMagia.data(), 8);
    ZapisU32(subor, 8, fm::kVerziaFormatu);
    ZapisU32(subor, 12, fm::kPocetSekcii);
    std::memcpy(subor.data() + 16, jazyk_.data(), std::min<std::size_t>(jazyk_.size(), 3));
    ZapisU32(subor, 20, pocetUlozenych);
    ZapisU32(subor, 40, pocetBlokov);
    ZapisU32(subor, 44, static_cast<std::uint32_t>(tokenId.size()));
    ZapisU32(subor, 48, static_cast<std::uint32_t>(bigramy.size() / 4));
    ZapisU32(subor, 52, static_cast<std::uint32_t>(pravidla.size()));
    subor[56] = Cena(pKonca);
    const std::vector<unsigned char> zdroje(zdroje_.begin(), zdroje_.end());
    const std::vector<unsigned char> *sekcie[fm::kPocetSekcii] = {
        &bloky, &blob, &odvrat, &riadky, &bigramy, &pripony, &zdroje, &triedy, &kontext_, &hole};
    for (std::uint32_t s = 0; s < fm::kPocetSekcii; ++s) {
        subor.resize((subor.size() + 7) / 8 * 8, 0);
        ZapisU64(subor, fm::kVelkostHlavicky + 16 * s, subor.size());
        ZapisU64(subor, fm::kVelkostHlavicky + 16 * s + 8, sekcie[s]->size());
        subor.insert(subor.end(), sekcie[s]->begin(), sekcie[s]->end());
    }
    ZapisU64(subor, 24, subor.size());
    ZapisU64(subor, fm::kPoziciaSuctu, fm::KontrolnySucet(subor.data(), subor.size()));
    return subor;
}
