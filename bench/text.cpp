/*
 * Makes repeatable imitation Slovak and Czech text from a seed, cut into lines, sentences and
 * paragraphs. VytvorText asks a generator for lines until there are enough characters; Riadok
 * fills each line with words from DalsieSlovo, which picks them from the two lists and adds
 * capitals, quotes and punctuation. The random choices all come from one running state, so an
 * added, removed or reordered draw changes the text that follows for the same seed. Counters kept
 * between calls carry the current sentence, the paragraph and a word that did not fit over to the
 * next line.
 */
#include "text.h"

#include <array>
#include <cmath>
#include <string_view>

#include "conversion/tabulky.h"

namespace {

// Common words, the most frequent first: the generator picks early words more often.
constexpr std::u16string_view kSlovenske[] = {
    u"a",          u"v",        u"sa",        u"na",          u"je",          u"to",
    u"že",         u"s",        u"z",         u"do",          u"ako",         u"by",
    u"som",        u"ale",      u"aj",        u"pre",         u"o",           u"ktorý",
    u"ktorá",      u"ktoré",    u"bol",       u"bola",        u"boli",        u"už",
    u"len",        u"tak",      u"keď",       u"ešte",        u"môže",        u"má",
    u"mať",        u"byť",      u"všetko",    u"veľmi",       u"ľudia",       u"človek",
    u"deň",        u"rok",      u"čas",       u"práca",       u"mesto",       u"život",
    u"dieťa",      u"žena",     u"muž",       u"ruka",        u"oko",         u"hlava",
    u"slovo",      u"otázka",   u"vláda",     u"štát",        u"krajina",     u"Slovensko",
    u"Bratislava", u"Košice",   u"kniha",     u"škola",       u"dom",         u"svet",
    u"voda",       u"zem",      u"cesta",     u"hodina",      u"týždeň",      u"mesiac",
    u"ráno",       u"večer",    u"dnes",      u"zajtra",      u"včera",       u"teraz",
    u"potom",      u"preto",    u"pretože",   u"však",        u"ani",         u"alebo",
    u"iba",        u"veľký",    u"malý",      u"nový",        u"starý",       u"dobrý",
    u"zlý",        u"prvý",     u"druhý",     u"posledný",    u"vlastný",     u"každý",
    u"žiadny",     u"celý",     u"slovenský", u"hovoriť",     u"povedať",     u"robiť",
    u"urobiť",     u"vedieť",   u"chcieť",    u"musieť",      u"ísť",         u"prísť",
    u"vidieť",     u"dať",      u"nájsť",     u"myslieť",     u"písať",       u"čítať",
    u"učiť",       u"pracovať", u"žiť",       u"počuť",       u"začať",       u"skončiť",
    u"vrátiť",     u"dostať",   u"mládež",    u"učiteľ",      u"riaditeľ",    u"zámok",
    u"hrad",       u"rieka",    u"Dunaj",     u"Tatry",       u"jazero",      u"les",
    u"strom",      u"kvet",     u"pole",      u"obec",        u"dedina",      u"ulica",
    u"námestie",   u"kostol",   u"nemocnica", u"lekár",       u"zdravie",     u"peniaze",
    u"cena",       u"obchod",   u"trh",       u"firma",       u"zamestnanec", u"úrad",
    u"zákon",      u"súd",      u"právo",     u"rozhodnutie", u"zmluva",      u"návrh",
    u"riešenie",   u"problém",  u"výsledok",  u"príklad",     u"spôsob",      u"dôvod",
    u"účel",       u"úloha",    u"prípad",    u"časť",        u"strana",      u"miesto",
    u"priestor",   u"oblasť",   u"počet",     u"ďalší",       u"niektorý",    u"iný",
    u"rovnaký",    u"dôležitý", u"možný",     u"potrebný",    u"známy",       u"ťažký",
    u"ľahký",      u"krásny",   u"šťastný",   u"múdry",       u"tichý",       u"hlasný",
    u"rýchly",     u"pomalý",   u"čerstvý",   u"teplý",       u"studený",     u"ôsmy",
    u"päť",        u"šesť",     u"sedem",     u"desať",       u"dvadsať",     u"tisíc",
    u"ďakujem",    u"prosím",   u"áno",       u"nie",         u"počasie",     u"sneh",
    u"dážď",       u"slnko",    u"vietor",    u"jeseň",       u"jar",         u"leto",
    u"zima",       u"chlieb",   u"mlieko",    u"mäso",        u"ryba",        u"jablko",
    u"hruška",     u"káva",     u"čaj",       u"pivo",        u"víno",        u"večera",
    u"obed",       u"raňajky",  u"kôň",       u"pes",         u"mačka",       u"vták",
    u"včela",      u"motýľ",    u"medveď",    u"líška",       u"vlk",         u"zajac",
    u"hríb",       u"Ľubomír",  u"Žilina",    u"Poľsko",      u"Rakúsko",     u"Maďarsko",
    u"sĺz",        u"vŕba",     u"dĺžka",     u"kŕdeľ",       u"ňou",         u"ťava",
};

// The place in the list sets how often a word is picked, so reordering or inserting words changes
// the generated text. Entries must not be empty, because DalsieSlovo capitalises the first
// character without a check.
constexpr std::u16string_view kCeske[] = {
    u"a",       u"v",          u"se",       u"na",          u"je",       u"to",      u"že",
    u"s",       u"z",          u"do",       u"jako",        u"by",       u"jsem",    u"ale",
    u"i",       u"pro",        u"o",        u"který",       u"která",    u"které",   u"byl",
    u"byla",    u"byli",       u"už",       u"jen",         u"tak",      u"když",    u"ještě",
    u"může",    u"má",         u"mít",      u"být",         u"všechno",  u"velmi",   u"lidé",
    u"člověk",  u"den",        u"rok",      u"čas",         u"práce",    u"město",   u"život",
    u"dítě",    u"žena",       u"muž",      u"ruka",        u"oko",      u"hlava",   u"slovo",
    u"otázka",  u"vláda",      u"stát",     u"země",        u"Česko",    u"Praha",   u"Brno",
    u"Ostrava", u"kniha",      u"škola",    u"dům",         u"svět",     u"voda",    u"cesta",
    u"hodina",  u"týden",      u"měsíc",    u"ráno",        u"večer",    u"dnes",    u"zítra",
    u"včera",   u"teď",        u"potom",    u"proto",       u"protože",  u"však",    u"ani",
    u"nebo",    u"pouze",      u"velký",    u"malý",        u"nový",     u"starý",   u"dobrý",
    u"špatný",  u"první",      u"druhý",    u"poslední",    u"vlastní",  u"každý",   u"žádný",
    u"celý",    u"český",      u"říkat",    u"říct",        u"dělat",    u"udělat",  u"vědět",
    u"chtít",   u"muset",      u"jít",      u"přijít",      u"vidět",    u"dát",     u"najít",
    u"myslet",  u"psát",       u"číst",     u"učit",        u"pracovat", u"žít",     u"slyšet",
    u"začít",   u"skončit",    u"vrátit",   u"dostat",      u"mládež",   u"učitel",  u"ředitel",
    u"zámek",   u"hrad",       u"řeka",     u"Vltava",      u"Šumava",   u"rybník",  u"les",
    u"strom",   u"květ",       u"pole",     u"obec",        u"vesnice",  u"ulice",   u"náměstí",
    u"kostel",  u"nemocnice",  u"lékař",    u"zdraví",      u"peníze",   u"koruna",  u"cena",
    u"obchod",  u"trh",        u"firma",    u"zaměstnanec", u"úřad",     u"zákon",   u"soud",
    u"právo",   u"rozhodnutí", u"smlouva",  u"návrh",       u"řešení",   u"problém", u"výsledek",
    u"příklad", u"způsob",     u"důvod",    u"účel",        u"úkol",     u"případ",  u"část",
    u"strana",  u"místo",      u"prostor",  u"oblast",      u"počet",    u"další",   u"některý",
    u"jiný",    u"stejný",     u"důležitý", u"možný",       u"potřebný", u"známý",   u"těžký",
    u"lehký",   u"krásný",     u"šťastný",  u"moudrý",      u"tichý",    u"hlasitý", u"rychlý",
    u"pomalý",  u"čerstvý",    u"teplý",    u"studený",     u"pět",      u"šest",    u"sedm",
    u"deset",   u"dvacet",     u"tisíc",    u"děkuji",      u"prosím",   u"ano",     u"ne",
    u"počasí",  u"sníh",       u"déšť",     u"slunce",      u"vítr",     u"podzim",  u"jaro",
    u"léto",    u"zima",       u"chléb",    u"mléko",       u"maso",     u"ryba",    u"jablko",
    u"hruška",  u"káva",       u"čaj",      u"pivo",        u"víno",     u"večeře",  u"oběd",
    u"snídaně", u"kůň",        u"pes",      u"kočka",       u"pták",     u"včela",   u"motýl",
    u"medvěd",  u"liška",      u"vlk",      u"zajíc",       u"houba",    u"dvůr",    u"kůže",
    u"růže",    u"úterý",      u"čtvrtek",  u"pátek",       u"Plzeň",    u"Ďáblice", u"Ústí",
    u"Třeboň",  u"ňadro",      u"ťukat",
};

// Repeated entries act as weights: four of the seven are full stops, so a sentence mark is a full
// stop in about 4 of 7 cases.
constexpr std::u16string_view kInterpunkcia[] = {u".", u".", u".", u".", u"?", u"!", u"…"};

// The longest line in UTF-16 units, the spaces between words included and the line end not.
constexpr std::size_t kSirka = 78;

// Holds for 0 to 9 only; a larger n would give the characters that follow '9'.
char16_t Cislica(std::size_t n) {
    return static_cast<char16_t>(u'0' + n);
}

}  // namespace

// The language choice has to be stored before the body runs, because DalsiCesky reads it.
TGeneratorTextu::TGeneratorTextu(std::uint64_t semienko, TJazyky jazyky)
    : stav_(semienko), jazyky_(jazyky) {
    // Sets 2 to 9 lines for the first paragraph. That is a minimum, as Riadok does not count off
    // the last line while its sentence is still open.
    riadkovOdstavca_ = 2 + Do(8);
    cesky_ = DalsiCesky();
}

// The draw is made even when the language is fixed, so the setting does not shift the random
// numbers that come after it.
bool TGeneratorTextu::DalsiCesky() {
    const bool nahodne = Do(2) == 0;
    return jazyky_ == TJazyky::Oba ? nahodne : jazyky_ == TJazyky::Cestina;
}

// splitmix64: fast, and good enough to make a text look varied.
std::uint64_t TGeneratorTextu::Nahodne() {
    // Only this sum is kept as state; the mixing below works on a copy. The unsigned addition and
    // the multiplications wrap modulo 2^64, so overflow is harmless here and a seed of 0 works
    // like any other.
    std::uint64_t z = (stav_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// `slovVety_` is the number of words still to come in the sentence. Zero on entry means that this
// call opens a sentence; zero after the decrement means that this word closes it, which Riadok
// also reads after the call.
void TGeneratorTextu::DalsieSlovo(std::u16string &slovo) {
    slovo.clear();
    const bool zaciatokVety = slovVety_ == 0;
    // A sentence gets 4 to 17 words, numbers and dashes counted among them.
    if (zaciatokVety) slovVety_ = 4 + Do(14);
    --slovVety_;

    // Of 100 values, 0 and 1 give a number and 2 a dash; the rest give a word from the list. At
    // the start of a sentence 2 gives a word too, so no sentence opens with a dash.
    const std::size_t druh = Do(100);
    if (druh < 2) {
        // The first digit is 1 to 9 and up to three more follow, so numbers run from 1 to 9999
        // without a leading zero.
        slovo += Cislica(1 + Do(9));
        for (std::size_t i = Do(4); i > 0; --i) slovo += Cislica(Do(10));
    } else if (druh < 3 && !zaciatokVety) {
        // The dash has used up one word of the sentence, but it leaves before the quotes and the
        // comma could be attached to it.
        slovo = u"–";
        return;
    } else {
        // u^1.5 of a uniform u favours the first, short and frequent words.
        const std::size_t pocet = cesky_ ? std::size(kCeske) : std::size(kSlovenske);
        // Dropping 11 bits leaves 53, which a double holds exactly; divided by 2^53 they give a
        // number from 0 up to but not including 1.
        const double u = static_cast<double>(Nahodne() >> 11) / 9007199254740992.0;
        // For u = 0.25 this is 0.25 * 0.5 = 0.125 of the list, so a quarter of the draws fall into
        // its first eighth. As u stays below 1, the index stays below `pocet`.
        const std::size_t i =
            static_cast<std::size_t>(u * std::sqrt(u) * static_cast<double>(pocet));
        slovo = cesky_ ? kCeske[i] : kSlovenske[i];
    }
    // Must come before the quotes are added, or the first character would be the quotation mark
    // instead of the letter.
    if (zaciatokVety) slovo[0] = VelkePismeno(slovo[0]);
    if (Do(40) == 0) slovo = u"„" + slovo + u"“";
    // Punctuation is added last and so stands behind a closing quotation mark. The last word of a
    // sentence gets an end mark; about one in nine of the others gets a comma.
    if (slovVety_ == 0)
        slovo += kInterpunkcia[Do(std::size(kInterpunkcia))];
    else if (Do(9) == 0)
        slovo += u',';
}

// Replaces `riadok` with the next line, without a line end. An empty result is a normal line, the
// gap between paragraphs, and does not mean the end of the text.
void TGeneratorTextu::Riadok(std::u16string &riadok) {
    riadok.clear();
    if (riadkovOdstavca_ == 0) {
        // A paragraph ends: a blank line, now and then a wider gap, and a new language.
        riadkovOdstavca_ = 2 + Do(8);
        // The language is chosen here and not per word, so a paragraph keeps to one language. With
        // both allowed, the same one may come up again.
        cesky_ = DalsiCesky();
        slovVety_ = 0;
        cakajuce_.clear();
        const std::size_t druh = Do(20);
        // One gap in twenty is four spaces instead of an empty line, and one in twenty is followed
        // by a second blank line on the next call.
        if (druh == 0) riadok = u"    ";
        if (druh == 1) pocetPrazdnych_ = 1;
        return;
    }
    // The extra blank line leaves `riadkovOdstavca_` alone, so the new paragraph keeps its full
    // number of lines.
    if (pocetPrazdnych_ > 0) {
        --pocetPrazdnych_;
        return;
    }
    std::u16string slovo;
    for (;;) {
        if (!cakajuce_.empty()) {
            // The waiting word was already drawn and counted in `slovVety_`, so it is used before
            // a new one is asked for. Clearing the member keeps it from being taken again.
            slovo.swap(cakajuce_);
            cakajuce_.clear();
        } else {
            DalsieSlovo(slovo);
        }
        // The 1 is the space before the word: with 70 characters in the line a word of 7 still
        // fits at 78, and one of 8 waits for the next line. An empty line takes a word of any
        // length, so the loop always gets on.
        if (!riadok.empty() && riadok.size() + 1 + slovo.size() > kSirka) {
            cakajuce_ = slovo;
            break;
        }
        if (!riadok.empty()) riadok += u' ';
        riadok += slovo;
        // On the paragraph's last line the end of the sentence also ends the line. If the waiting
        // word was itself the end of a sentence, that line consists of this one word.
        if (riadkovOdstavca_ == 1 && slovVety_ == 0) break;
    }
    // The last line of a paragraph goes on until its sentence ends.
    if (riadkovOdstavca_ > 1 || slovVety_ == 0) --riadkovOdstavca_;
}

// Counts UTF-16 units without line ends, so empty lines add nothing. Lines are kept whole and the
// total may pass `znakov` by up to 77; for 100, lines of 76 and 78 give 154. Zero gives no lines.
TRiadky VytvorText(std::size_t znakov, std::uint64_t semienko) {
    TGeneratorTextu generator(semienko);
    TRiadky riadky;
    std::size_t spolu = 0;
    while (spolu < znakov) {
        riadky.emplace_back();
        generator.Riadok(riadky.back());
        spolu += riadky.back().size();
    }
    return riadky;
}
