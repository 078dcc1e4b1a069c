/*
 * Checks the text conversion from two sides. Whole texts go through KonvertujText, which fills one
 * list with the lines it took and another with the result, and the result is compared with lines
 * written out here. Other tests drive TBehKonverzie directly: pieces of a line arrive through
 * Pridaj, UkonciRiadok closes the line, and Dokonci ends the run after the last one. There a run
 * fed in pieces is compared with one fed whole lines, and long runs of blanks pass through a store
 * outside the run.
 */
#include "conversion/konvertuj_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Output setting 0 makes the run ignore the previous result; tests that append set it to 1 on the
// returned copy.
TNastavenie Volby(int diakritika, bool mobil = false, int velkost = 0) {
    TNastavenie n;
    n.VystupKonvertovanehoTextu = 0;
    n.Diakritika = static_cast<std::uint8_t>(diakritika);
    n.FormatMobil = mobil;
    n.VelkostPisma = static_cast<std::uint8_t>(velkost);
    return n;
}

// `pocet` is signed because a count below zero is accepted input: -3 gives the same as 0, no blank
// line at all.
TNastavenie Nahradzanie(std::int32_t pocet) {
    TNastavenie n = Volby(0);
    n.NahraditPrazdneRiadky = true;
    n.PocetPrazdnychRiadkov = pocet;
    return n;
}

// A refused run is reported but does not stop the caller, which then gets an empty list.
TRiadky Konvertuj(const TRiadky &zdroj, const TNastavenie &volby, const TRiadky &predosle = {}) {
    TRiadky src, dest;
    EXPECT_TRUE(KonvertujText(zdroj, predosle, volby, src, dest));
    return dest;
}

// `nazov` becomes part of the test's name, so it must be unique in the suite and hold only
// letters, digits and underscores.
struct Pripad {
    const char *nazov;
    TRiadky zdroj;
    TNastavenie volby;
    TRiadky ocakavane;
};

// GoogleTest shows a case by its name, not by the bytes of the record.
void PrintTo(const Pripad &p, std::ostream *os) {
    *os << p.nazov;
}

class KonvertujTextPripady : public testing::TestWithParam<Pripad> {};

TEST_P(KonvertujTextPripady, Converts) {
    const Pripad &p = GetParam();
    EXPECT_EQ(Konvertuj(p.zdroj, p.volby), p.ocakavane);
}

// A run of two, a run of one and a run at the end; the line of three spaces counts as blank.
// Replacing with 2 makes both inner runs two lines long and drops the last, since no text follows
// it.
const TRiadky kPrazdneRiadky = {u"A", u"", u"   ", u"B", u"", u"C", u"", u""};

// In the mobile format a space or tab disappears and leaves a capital pending until a letter takes
// it: in "a 2b" the 2 passes it on, giving "A2B", and in "źle" the ź does, giving "źLe". A line
// break alone sets nothing pending, but a blank before it does. Title case passes a capital on in
// the same way, so "ßeta" gives "ßEta"; a no-break space starts no new word in either.
INSTANTIATE_TEST_SUITE_P(
    KonvertujText, KonvertujTextPripady,
    testing::Values(
        Pripad{"MobileSentences", {u"Ahoj. Ako sa máš?"}, Volby(1, true), {u"Ahoj.AkoSaMas?"}},
        Pripad{"MobileLineBreakIsNoBoundary",
               {u"Dobrý deň", u"svet"},
               Volby(0, true),
               {u"DobrýDeňsvet"}},
        Pripad{"MobileTrailingSpace", {u"Ahoj ", u"svet"}, Volby(0, true), {u"AhojSvet"}},
        Pripad{"MobileAccentedStart", {u"ahoj čau"}, Volby(0, true), {u"AhojČau"}},
        Pripad{"MobileDigitKeepsStartPending", {u"a 2b"}, Volby(0, true), {u"A2B"}},
        Pripad{"MobilePunctuation", {u"áno, nie"}, Volby(0, true), {u"Áno,Nie"}},
        Pripad{"MobileHyphen", {u"e-mail je ok"}, Volby(0, true), {u"E-mailJeOk"}},
        Pripad{"MobileLetterOutsidePismena", {u"ja a źle"}, Volby(0, true), {u"JaAźLe"}},
        Pripad{"MobileSentenceMarks", {u"Áno?no!ok.tak"}, Volby(0, true), {u"Áno?No!Ok.Tak"}},
        Pripad{"MobileTab", {u"a\tb"}, Volby(0, true), {u"AB"}},
        Pripad{"MobileNoBreakSpaceIsOther", {u"a\u00A0b"}, Volby(0, true), {u"A\u00A0b"}},
        Pripad{"MobileIgnoresCase", {u"ahoj SVET"}, Volby(0, true, 2), {u"AhojSVET"}},
        Pripad{"MobileOnlyBlanks", {u"   ", u""}, Volby(0, true), {u""}},
        Pripad{
            "ReplaceTwo", kPrazdneRiadky, Nahradzanie(2), {u"A", u"", u"", u"B", u"", u"", u"C"}},
        Pripad{"ReplaceOff", kPrazdneRiadky, Volby(0), kPrazdneRiadky},
        Pripad{"ReplaceZero", kPrazdneRiadky, Nahradzanie(0), {u"A", u"B", u"C"}},
        Pripad{"ReplaceNegative", kPrazdneRiadky, Nahradzanie(-3), {u"A", u"B", u"C"}},
        Pripad{"ReplaceLeadingRun", {u"", u"", u"A"}, Nahradzanie(1), {u"", u"A"}},
        Pripad{"ReplaceOnlyBlanks", {u"", u"  "}, Nahradzanie(1), {}},
        Pripad{"ReplaceKeepsOuterSpaces",
               {u" A ", u"\t", u"B\t"},
               Nahradzanie(1),
               {u" A ", u"", u"B\t"}},
        Pripad{"UpperAfterMarks", {u"väčší"}, Volby(2, false, 1), {u"VA:C~S~I'"}},
        Pripad{"LowerAfterUnmarks", {u"VA:C~S~I'"}, Volby(3, false, 2), {u"väčší"}},
        Pripad{"UpperKeepsAccents", {u"Žltý kôň"}, Volby(0, false, 1), {u"ŽLTÝ KÔŇ"}},
        Pripad{"UpperKeepsBlankLines",
               {u"Prvý riadok", u"  ", u"Druhý"},
               Volby(1, false, 1),
               {u"PRVY RIADOK", u"  ", u"DRUHY"}},
        Pripad{
            "UpperOtherPairs", {u"ąśźłżşţőű ß ÿ µ ÷"}, Volby(0, false, 1), {u"ĄŚŹŁŻŞŢŐŰ ß ÿ µ ÷"}},
        Pripad{"LowerOtherPairs", {u"ĄŚŹŁŻŞŢŐŰ × Ÿ"}, Volby(0, false, 2), {u"ąśźłżşţőű × Ÿ"}},
        Pripad{"TitleCase",
               {u"väčší pes, 1.máj a ŽLTÝ"},
               Volby(0, false, 3),
               {u"Väčší Pes, 1.Máj A Žltý"}},
        Pripad{"TitleCaseAfterMarks",
               {u"väčší pes, 1.máj a ŽLTÝ"},
               Volby(2, false, 3),
               {u"Va:c~s~i' Pes, 1.Ma'j A Z~lty'"}},
        Pripad{"TitleCaseTabsAndOtherLetters",
               {u"\tßeta ôsmy\u00A0deň"},
               Volby(0, false, 3),
               {u"\tßEta Ôsmy\u00A0deň"}}),
    [](const testing::TestParamInfo<Pripad> &i) { return i.param.nazov; });

// In append mode the previous result would still give lines to convert, yet an empty source alone
// stops the run, and both lists keep their old content.
TEST(KonvertujText, EmptySourceDoesNotRun) {
    TNastavenie pripojit = Volby(1);
    pripojit.VystupKonvertovanehoTextu = 1;
    TRiadky src = {u"stary"}, dest = {u"vysledok"};
    EXPECT_FALSE(KonvertujText({}, {u"Stará veta"}, pripojit, src, dest));
    EXPECT_EQ(src, TRiadky{u"stary"});
    EXPECT_EQ(dest, TRiadky{u"vysledok"});
}

// The previous result is converted again together with the source, while `src` receives the joined
// lines as they were before conversion.
TEST(KonvertujText, AppendConvertsPreviousResultFirst) {
    TNastavenie n = Volby(1);
    n.VystupKonvertovanehoTextu = 1;
    TRiadky src, dest;
    ASSERT_TRUE(KonvertujText({u"Nová veta"}, {u"Stará veta"}, n, src, dest));
    EXPECT_EQ(dest, (TRiadky{u"Stara veta", u"Nova veta"}));
    EXPECT_EQ(src, (TRiadky{u"Stará veta", u"Nová veta"}));
}

// The old and the new line join without a gap, and the line break calls for no capital, so "ako"
// keeps its small a.
TEST(KonvertujText, AppendInMobileFormat) {
    TNastavenie n = Volby(0, true);
    n.VystupKonvertovanehoTextu = 1;
    EXPECT_EQ(Konvertuj({u"ako sa máš"}, n, {u"AhojSvet"}), TRiadky{u"AhojSvetakoSaMáš"});
}

TEST(KonvertujText, OverwriteIgnoresPreviousResult) {
    TRiadky src, dest;
    ASSERT_TRUE(KonvertujText({u"nový"}, {u"starý"}, Volby(1), src, dest));
    EXPECT_EQ(src, TRiadky{u"nový"});
    EXPECT_EQ(dest, TRiadky{u"novy"});
}

// A run given for a mode this layer does not know gets every line of SrcList, the previous
// result first in append mode, writes over the old DestList, and progress counts each line.
TEST(KonvertujText, GivenRunAndProgress) {
    // Reverses each line so that the result can only have come from this run, and adds "koniec" in
    // Dokonci, whose place in the result shows that Dokonci is called once, after the last line.
    class TOpak final : public TBehRiadkov {
    public:
        explicit TOpak(TCielVysledku &ciel) : ciel_(ciel) {}
        void Spracuj(std::u16string_view r) override {
            ciel_.Pridaj(std::u16string(r.rbegin(), r.rend()));
            ciel_.UkonciRiadok();
        }
        void Dokonci() override {
            ciel_.Pridaj(u"koniec");
            ciel_.UkonciRiadok();
        }

    private:
        TCielVysledku &ciel_;
    };
    TNastavenie n = Volby(1);
    n.VystupKonvertovanehoTextu = 1;
    std::vector<std::size_t> posun;
    TPriebehKonverzie p;
    p.beh = [](TCielVysledku &ciel) { return std::make_unique<TOpak>(ciel); };
    p.posun = [&posun](std::size_t hotovo) { posun.push_back(hotovo); };
    // Five old lines against four new ones: a run that only wrote over the first lines would leave
    // "v" behind.
    TRiadky src, dest = {u"x", u"y", u"z", u"w", u"v"};
    ASSERT_TRUE(KonvertujText({u"abc", u"dé"}, {u"Stará"}, n, src, dest, p));
    EXPECT_EQ(dest, (TRiadky{u"áratS", u"cba", u"éd", u"koniec"}));
    // Each call gives the total so far, one previous line and two new; the line added by Dokonci
    // is not counted.
    EXPECT_EQ(posun, (std::vector<std::size_t>{1, 2, 3}));
}

// A line in pieces gives what the line gives whole, in every mode: blank lines kept or
// replaced (their blanks cut apart too, in runs long and short), each letter case, the
// mobile format, a run of letters cut apart, marks read back across the cut.
TEST(BehKonverzie, RiadokPoKusochAkoCely) {
    const TRiadky zdroj{u"  \t ",
                        u"",
                        u"  zlty kon,  UPEL.\tĎalej",
                        u" \t",
                        u"",
                        u"  aB  cD ",
                        u"",
                        u"va:c~s~i' c~c~ a'' e'e'",
                        u"          \t\t\t\t\t \t \t        x",
                        u"                                        ",
                        u"x"};
    // `riadky` picks the treatment of lines: 0 keeps blank ones, 1 replaces runs of them with two,
    // 2 turns on the mobile format.
    for (int d = 0; d <= 4; ++d)
        for (int velkost = 0; velkost < 4; ++velkost)
            for (int riadky = 0; riadky < 3; ++riadky)
                for (const std::size_t kus : {1, 2, 3}) {
                    TNastavenie v = riadky == 1 ? Nahradzanie(2) : Volby(0);
                    v.Diakritika = static_cast<std::uint8_t>(d);
                    v.VelkostPisma = static_cast<std::uint8_t>(velkost);
                    v.FormatMobil = riadky == 2;
                    SCOPED_TRACE(testing::Message()
                                 << d << " " << velkost << " " << riadky << " " << kus);
                    TRiadky cele, poKusoch;
                    TZoznamVysledku cielCele(cele), cielKusy(poKusoch);
                    // Each run lives for the whole text, because a pending capital or a run of
                    // blank lines carries over from line to line.
                    TBehKonverzie a(v, cielCele), b(v, cielKusy);
                    for (const std::u16string &r : zdroj) {
                        a.Spracuj(r);
                        // An empty line makes no call of Pridaj at all, only UkonciRiadok, which
                        // must still count as a line.
                        for (std::size_t i = 0; i < r.size(); i += kus)
                            b.Pridaj(std::u16string_view(r).substr(i, kus));
                        b.UkonciRiadok();
                    }
                    a.Dokonci();
                    b.Dokonci();
                    EXPECT_EQ(poKusoch, cele);
                }
}

TEST(KonvertujText, StartValuesAppendAndKeepEverything) {
    const TNastavenie n = StartoveNastavenie(1024, 768, 380, 300);
    EXPECT_EQ(Konvertuj({u"  Nový text", u""}, n, {u"Starý"}),
              (TRiadky{u"Starý", u"  Nový text", u""}));
}

// Holds what a run puts aside and gives it back in pieces of 1 to 7 bytes, so that every
// record of the blanks is cut somewhere.
class TOdkladiskoVPamati final : public TOdkladisko {
public:
    void Zapis(std::string_view bajty) override {
        bajty_.append(bajty);
        ++zapisov;
    }
    void Vydaj(const std::function<void(std::string_view)> &kus) override {
        std::string_view b = bajty_;
        // The sizes go from 1 up to 7 and start again at 1. At the end substr shortens the piece
        // by itself, but remove_prefix must not be given more than is left, hence the min.
        for (std::size_t n = 1; !b.empty(); n = n % 7 + 1) {
            kus(b.substr(0, n));
            b.remove_prefix(std::min(n, b.size()));
        }
        bajty_.clear();
    }
    void Zahod() override { bajty_.clear(); }
    int zapisov = 0;

private:
    std::string bajty_;
};

// The blanks that start a line, put aside beyond a megabyte, come back as they were when
// the line proves not blank, and go when it proves blank.
TEST(BehKonverzie, DrzanePrazdneMimoPamate) {
    std::u16string prazdne;
    // Runs of up to ten spaces alternate with pairs of tabs, so the order of the blanks has to
    // survive as well as their number.
    for (std::size_t i = 0; prazdne.size() < 3 * TBehKonverzie::kNajviacDrzanych; ++i)
        prazdne += i % 3 == 0 ? std::u16string(i % 11, u' ') : std::u16string(1, u'\t');
    TNastavenie v;
    v.NahraditPrazdneRiadky = true;
    v.PocetPrazdnychRiadkov = 1;
    TRiadky riadky;
    TZoznamVysledku ciel(riadky);
    TOdkladiskoVPamati odkladisko;
    TBehKonverzie beh(v, ciel);
    beh.NastavOdkladisko(&odkladisko);
    // The same blanks twice: "a" makes the first line text, so they are given back, while the
    // empty ending leaves the second line blank, so one empty line stands for it.
    for (const std::u16string_view koniec : {u"a", u""}) {
        for (std::size_t i = 0; i < prazdne.size(); i += 4096)
            beh.Pridaj(std::u16string_view(prazdne).substr(i, 4096));
        beh.Pridaj(koniec);
        beh.UkonciRiadok();
    }
    // Replaced blank lines come out only when text follows, so without this line the second would
    // vanish.
    beh.Spracuj(u"b");
    beh.Dokonci();
    EXPECT_GT(odkladisko.zapisov, 1);
    ASSERT_EQ(riadky.size(), 3u);
    EXPECT_TRUE(riadky[0] == prazdne + u"a");
    EXPECT_EQ(riadky[1], u"");
    EXPECT_EQ(riadky[2], u"b");
}

}  // namespace
