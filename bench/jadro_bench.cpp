// The conversion core and the codecs on a 10 MB text (10^7 characters: 10 MB in
// Windows-1250, 20 MB of UTF-16). Rates count UTF-16 input bytes (bytes_per_second) and
// characters (items_per_second, the same number as Windows-1250 bytes).
#include <benchmark/benchmark.h>

#include "conversion/konvertuj_riadok.h"
#include "conversion/konvertuj_text.h"
#include "platform/utf8.h"
#include "platform/win1250.h"
#include "text.h"

namespace {

// The size asked of the generator; the rates use the length that Znakov counts in the lines
// themselves.
constexpr std::size_t kZnakov = 10'000'000;

// Built once, on the first call, and then shared by the benchmarks, so they all measure the same
// lines. A benchmark that needs to change or move them must take a copy, as Konverzia does.
const TRiadky &Text() {
    static const TRiadky t = VytvorText(kZnakov);
    return t;
}

// The text in marks, the input that reading marks back meets in practice.
const TRiadky &TextSoZnamienkami() {
    static const TRiadky t = [] {
        TRiadky r;
        for (const std::u16string &riadok : Text()) r.push_back(KonvertujRiadok(riadok, 2));
        return r;
    }();
    return t;
}

// Counts UTF-16 units inside the lines; line ends are not included.
std::int64_t Znakov(const TRiadky &riadky) {
    std::int64_t n = 0;
    for (const std::u16string &r : riadky) n += static_cast<std::int64_t>(r.size());
    return n;
}

// Both totals cover all iterations, and the library divides them by the time. Twenty iterations
// over 10,000,000 characters report 200,000,000 items and, at two bytes a unit, 400,000,000 bytes.
void Rychlost(benchmark::State &s, std::int64_t znakov) {
    s.SetItemsProcessed(s.iterations() * znakov);
    s.SetBytesProcessed(s.iterations() * znakov * 2);
}

// KonvertujText in overwrite mode; the source lines are moved in and taken back from
// SrcList, so that no copy of the text is timed.
void Konverzia(benchmark::State &s, TNastavenie volby, const TRiadky &text) {
    volby.VystupKonvertovanehoTextu = 0;
    TRiadky zdroj = text, src, dest;
    for (auto _ : s) {
        KonvertujText(std::move(zdroj), {}, volby, src, dest);
        // KonvertujText has taken the lines out of zdroj; without this step the next iteration
        // would not have the text to convert.
        zdroj = std::move(src);
        benchmark::DoNotOptimize(dest.data());
    }
    Rychlost(s, Znakov(text));
}

// Fields not set here keep the defaults of TNastavenie. The casts narrow to eight bits, so values
// must stay within 0 to 255: 258 would silently become 2.
TNastavenie Volby(int diakritika, int velkost = 0, bool mobil = false) {
    TNastavenie n;
    n.Diakritika = static_cast<std::uint8_t>(diakritika);
    n.VelkostPisma = static_cast<std::uint8_t>(velkost);
    n.FormatMobil = mobil;
    return n;
}

void Diakritika0(benchmark::State &s) {
    Konverzia(s, Volby(0), Text());
}
void Diakritika1(benchmark::State &s) {
    Konverzia(s, Volby(1), Text());
}
void Diakritika2(benchmark::State &s) {
    Konverzia(s, Volby(2), Text());
}
void Diakritika3(benchmark::State &s) {
    Konverzia(s, Volby(3), TextSoZnamienkami());
}
// Differs from Diakritika0 only in the mobile format, so the gap between the two is the cost of
// that format. Mobil1 pairs with Diakritika1 in the same way.
void Mobil0(benchmark::State &s) {
    Konverzia(s, Volby(0, 0, true), Text());
}
void Mobil1(benchmark::State &s) {
    Konverzia(s, Volby(1, 0, true), Text());
}
void Velke(benchmark::State &s) {
    Konverzia(s, Volby(0, 1), Text());
}
// Uses diacritics mode 1, unlike Velke and PrvePismena, so its baseline is Diakritika1 and not
// Diakritika0.
void Male(benchmark::State &s) {
    Konverzia(s, Volby(1, 2), Text());
}
void PrvePismena(benchmark::State &s) {
    Konverzia(s, Volby(0, 3), Text());
}
// Volby has no parameters for these two fields, so they are set afterwards; everything else
// matches Diakritika1.
void PrazdneRiadky(benchmark::State &s) {
    TNastavenie n = Volby(1);
    n.NahraditPrazdneRiadky = true;
    n.PocetPrazdnychRiadkov = 1;
    Konverzia(s, n, Text());
}

// The codecs, one line at a time into a reused buffer as lexadra-convert uses them.
std::vector<std::string> Kodovane(bool utf8) {
    std::vector<std::string> v;
    for (const std::u16string &r : Text()) {
        v.emplace_back();
        if (utf8)
            KodujUtf8(r, v.back());
        else
            KodujWin1250(r, v.back());
    }
    return v;
}

void DekodujWin1250Riadky(benchmark::State &s) {
    // Encoded before the loop, so that only decoding is timed.
    const auto bajty = Kodovane(false);
    std::u16string t;
    for (auto _ : s)
        for (const std::string &b : bajty) {
            t.clear();
            DekodujWin1250(b, t);
            benchmark::DoNotOptimize(t.data());
        }
    Rychlost(s, Znakov(Text()));
}

void KodujWin1250Riadky(benchmark::State &s) {
    std::string b;
    for (auto _ : s)
        for (const std::u16string &r : Text()) {
            // The encoders append to their output, so without clear the buffer would grow with
            // every line.
            b.clear();
            KodujWin1250(r, b);
            benchmark::DoNotOptimize(b.data());
        }
    Rychlost(s, Znakov(Text()));
}

void DekodujUtf8Riadky(benchmark::State &s) {
    const auto bajty = Kodovane(true);
    std::u16string t;
    for (auto _ : s)
        for (const std::string &b : bajty) {
            t.clear();
            // The returned flag is consumed so that the call can't be optimised away; it is not
            // checked.
            benchmark::DoNotOptimize(DekodujUtf8(b, t));
        }
    // Counts characters of the decoded text, not UTF-8 bytes, so the rate compares directly with
    // the Windows-1250 one: á is two bytes in UTF-8 but counts once.
    Rychlost(s, Znakov(Text()));
}

void KodujUtf8Riadky(benchmark::State &s) {
    std::string b;
    for (auto _ : s)
        for (const std::u16string &r : Text()) {
            b.clear();
            KodujUtf8(r, b);
            benchmark::DoNotOptimize(b.data());
        }
    Rychlost(s, Znakov(Text()));
}

}  // namespace

// The unit changes only how times are printed. A benchmark function that is not registered here
// does not run.
BENCHMARK(Diakritika0)->Unit(benchmark::kMillisecond);
BENCHMARK(Diakritika1)->Unit(benchmark::kMillisecond);
BENCHMARK(Diakritika2)->Unit(benchmark::kMillisecond);
BENCHMARK(Diakritika3)->Unit(benchmark::kMillisecond);
BENCHMARK(Mobil0)->Unit(benchmark::kMillisecond);
BENCHMARK(Mobil1)->Unit(benchmark::kMillisecond);
BENCHMARK(Velke)->Unit(benchmark::kMillisecond);
BENCHMARK(Male)->Unit(benchmark::kMillisecond);
BENCHMARK(PrvePismena)->Unit(benchmark::kMillisecond);
BENCHMARK(PrazdneRiadky)->Unit(benchmark::kMillisecond);
BENCHMARK(DekodujWin1250Riadky)->Unit(benchmark::kMillisecond);
BENCHMARK(KodujWin1250Riadky)->Unit(benchmark::kMillisecond);
BENCHMARK(DekodujUtf8Riadky)->Unit(benchmark::kMillisecond);
BENCHMARK(KodujUtf8Riadky)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
