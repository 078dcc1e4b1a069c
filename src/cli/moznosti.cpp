/*
 * Turns the command line into TMoznosti in three steps, which Spusti runs in this order:
 * SpracujMoznosti parses the words, PouziKonfiguraciu fills in from the settings file what they
 * left open, and SkontrolujMoznosti checks the merged result. The flags in `zadane` link the first
 * two, marking the settings that the file must not override. Usage errors travel back as strings,
 * where empty means none, and parsing ends at the first one. getopt keeps its state in global
 * variables, so two parses must not run at the same time.
 */
#include "cli/moznosti.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "settings/konfiguracia.h"

// Written by hand beside kDlheVolby, the short option string and the word lists in
// SpracujMoznosti: a new option or value has to be added here too.
const char *const kPomoc =
    "Použitie: lexadra-convert [VOĽBA]... [SÚBOR]\n"
    "Prevedie slovenský alebo český text zo SÚBORU (alebo zo štandardného vstupu, ak SÚBOR\n"
    "chýba alebo je \"-\") a výsledok zapíše na štandardný výstup.\n"
    "\n"
    "  -d, --diacritics=REŽIM  keep | strip | marks | unmarks | restore, alebo 0..4\n"
    "                          (predvolené keep); restore doplní diakritiku do textu\n"
    "                          napísaného bez nej\n"
    "      --language=JAZYK    jazyk textu pre restore: sk, cs alebo auto (predvolené;\n"
    "                          rozpozná sa v každom odseku zvlášť)\n"
    "      --doubtful=SÚBOR    pri restore zapíše do SÚBORU (nie \"-\", výstupu ani súboru,\n"
    "                          ktorý sa číta) neisté slová: v každom riadku číslo riadku\n"
    "                          a stĺpca výsledku (od 1), zvolený tvar a ďalšie tvary od\n"
    "                          najpravdepodobnejšieho, oddelené tabulátorom\n"
    "      --models=PRIEČINOK  jazykové modely (sk.model, cs.model) z PRIEČINKA\n"
    "      --lexicon=SÚBOR     pri restore uprednostní tvary slov zapamätané v SÚBORE\n"
    "                          (v každom riadku kľúč, tabulátor a tvar, ako ich zapisuje\n"
    "                          okno Lexadra); SÚBOR sa len číta\n"
    "      --precise           pri restore rozhodne najtesnejšie voľby aj podľa veľkého\n"
    "                          jazykového modelu (presnejšie, no oveľa pomalšie)\n"
    "      --precise-model=PRIEČINOK  presný model z PRIEČINKA (predvolený je\n"
    "                          ~/.local/share/lexadra/presny, stiahne ho príkaz\n"
    "                          lexadra-precise-model); zapína --precise\n"
    "                          (--language, --doubtful, --models, --lexicon a --precise\n"
    "                          platia len s restore)\n"
    "  -c, --case=REŽIM        keep | upper | lower | title, alebo 0..3 (predvolené keep)\n"
    "  -b, --blank-lines=N     nahradí každý blok prázdnych riadkov N prázdnymi riadkami\n"
    "  -m, --mobile            formát mobil: celý text v jednom riadku, slová s veľkým\n"
    "                          začiatočným písmenom, bez medzier\n"
    "  -a, --append=SÚBOR      režim pripojenia: SÚBOR obsahuje predchádzajúci výsledok,\n"
    "                          ktorého riadky sa prevedú ako prvé\n"
    "      --config=SÚBOR      začne s nastavením zo SÚBORU vo formáte config.cfg programu\n"
    "                          Lexadra; voľby -d, -c, -b, -m majú prednosť; režim pripojenia\n"
    "                          zo SÚBORU sa nepoužije, zapína ho len --append\n"
    "  -e, --encoding=KÓD      auto (predvolené), cp1250 alebo utf-8, pre vstup, výstup aj\n"
    "                          --append; auto rozpozná kódovanie podľa prvého bloku\n"
    "                          vstupu, z ktorého sa pri každom KÓDE určia konce riadkov\n"
    "      --eol=KONIEC        crlf alebo lf, za každým zapísaným riadkom (predvolené crlf,\n"
    "                          pri vstupe s koncami riadkov LF lf)\n"
    "  -o, --output=SÚBOR      zapíše výsledok do SÚBORU namiesto štandardného výstupu;\n"
    "                          \"-\" je štandardný výstup\n"
    "  -h, --help              zobrazí túto pomoc a skončí\n"
    "      --version           zobrazí verziu a skončí\n"
    "\n"
    "Príklady:\n"
    "  lexadra-convert -d strip list.txt > bez-diakritiky.txt\n"
    "  lexadra-convert -e utf-8 -d marks -c upper --eol=lf < text.txt\n"
    "\n"
    "Návratový kód: 0 hotovo, 1 chyba vstupu alebo výstupu, 2 chybné voľby.\n";

const char *const kVerzia =
    "lexadra-convert (Lexadra) 1.0.0\n"
    "Copyright (C) 2026 Lexadra developers.\n"
    "Licencia GPLv3+: GNU GPL verzie 3 alebo novšej <https://www.gnu.org/licenses/gpl.html>.\n"
    "Toto je slobodný softvér: môžete ho meniť a šíriť ďalej.\n"
    "Poskytuje sa bez akejkoľvek záruky, v rozsahu, ktorý dovoľuje zákon.\n";

namespace {

// Codes of the long options without a short letter. They start above the range of a char, so that
// none can equal a letter, ':' or '?' in the switch over getopt_long's result.
enum : int {
    kVolbaEol = 1000,
    kVolbaVerzia,
    kVolbaKonfiguracia,
    kVolbaJazyk,
    kVolbaNeiste,
    kVolbaModely,
    kVolbaLexikon,
    kVolbaPresny,
    kVolbaPresnyModel
};

// An option that has a short form returns its letter, so that one case serves both spellings.
// ChybnaVolba walks this table too; the entry with a null name ends its loop as well as getopt's
// search.
const option kDlheVolby[] = {
    {"diacritics", required_argument, nullptr, 'd'},
    {"case", required_argument, nullptr, 'c'},
    {"blank-lines", required_argument, nullptr, 'b'},
    {"mobile", no_argument, nullptr, 'm'},
    {"append", required_argument, nullptr, 'a'},
    {"config", required_argument, nullptr, kVolbaKonfiguracia},
    {"encoding", required_argument, nullptr, 'e'},
    {"eol", required_argument, nullptr, kVolbaEol},
    {"language", required_argument, nullptr, kVolbaJazyk},
    {"doubtful", required_argument, nullptr, kVolbaNeiste},
    {"models", required_argument, nullptr, kVolbaModely},
    {"lexicon", required_argument, nullptr, kVolbaLexikon},
    {"precise", no_argument, nullptr, kVolbaPresny},
    {"precise-model", required_argument, nullptr, kVolbaPresnyModel},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVolbaVerzia},
    {nullptr, 0, nullptr, 0},
};

// The index of `text` among the words, or its digit; -1 when it is neither.
template <int N>
int Rezim(std::string_view text, const char *const (&slova)[N]) {
    // Words must match whole and in the same case: "Strip" is refused.
    for (int i = 0; i < N; ++i)
        if (text == slova[i]) return i;
    // With five words '4' gives 4 and '5' falls through to -1. One digit can name a mode only
    // while there are at most ten words.
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + N) return text[0] - '0';
    return -1;
}

// A whole decimal number that fits 32 bits, or nothing. strtoll allows leading white space and a
// sign, so "-3" passes, while "3x" fails because parsing stops before the end of the text.
std::optional<std::int32_t> CeleCislo(const char *text) {
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // make a good number look bad.
    errno = 0;
    char *koniec = nullptr;
    const long long n = std::strtoll(text, &koniec, 10);
    // An empty text needs its own test, since there `koniec` points at the closing zero just as
    // after a good number. The limits catch values such as 2147483648, which long long still
    // holds.
    if (*text == '\0' || *koniec != '\0' || errno != 0 ||
        n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(n);
}

std::string ChybnaHodnota(const char *volba, const char *hodnota) {
    return std::string("neplatná hodnota '") + hodnota + "' pre " + volba;
}

// The message for an option that getopt refused: `slovo` is the word as given on the
// command line, `kratka` the short option that getopt names, if any.
std::string ChybnaVolba(std::string_view slovo, int kratka) {
    if (!slovo.starts_with("--"))
        return std::string("neznáma voľba '-") + static_cast<char>(kratka) + "'";
    // For "--eol=x" the '=' is at 5, so three characters remain: "eol". Without '=' the count is
    // npos - 2, which substr cuts down to the rest of the word.
    const std::string_view meno = slovo.substr(2, slovo.find('=') - 2);
    // getopt accepts any unique beginning of a long option's name, and an exact name always.
    int zhody = 0;
    const option *zhoda = nullptr;
    for (const option *o = kDlheVolby; o->name; ++o) {
        if (!std::string_view(o->name).starts_with(meno)) continue;
        zhoda = o;
        ++zhody;
        // An exact name outweighs the longer names that begin with it: "precise" is also the
        // beginning of "precise-model", yet it is one match, whereas "pre" counts two and is
        // ambiguous.
        if (meno == o->name) {
            zhody = 1;
            break;
        }
    }
    if (zhody > 1) return "nejednoznačná voľba '--" + std::string(meno) + "'";
    // A known name can still be refused for a value it does not take, as in "--mobile=1"; the
    // message gives the full name from the table even when the user shortened it.
    if (zhody == 1 && zhoda->has_arg == no_argument && slovo.find('=') != std::string_view::npos)
        return std::string("voľba '--") + zhoda->name + "' nepripúšťa hodnotu";
    return "neznáma voľba '--" + std::string(meno) + "'";
}

}  // namespace

// Words are taken from left to right. When an option that sets a value is repeated, the later
// value replaces the earlier one: "-d strip -d marks" ends as marks.
TVysledokMoznosti SpracujMoznosti(int argc, char **argv) {
    // A word's place in these lists is the number stored in the settings, so the order must stay.
    // "restore" has to be 4, which SkontrolujMoznosti and PouziKonfiguraciu test for.
    static const char *const kDiakritika[5] = {"keep", "strip", "marks", "unmarks", "restore"};
    static const char *const kJazyk[3] = {"sk", "cs", "auto"};
    static const char *const kVelkost[4] = {"keep", "upper", "lower", "title"};
    TVysledokMoznosti v;
    TMoznosti &m = v.moznosti;
    // Returns a copy of the whole result with the message set, so a case can leave the function in
    // one statement.
    const auto chyba = [&v](std::string sprava) {
        v.chyba = std::move(sprava);
        return v;
    };
    m.volby.VystupKonvertovanehoTextu = 0;  // overwrite unless --append
    // Silences getopt's own messages; the cases ':' and default below give the converter's
    // instead.
    opterr = 0;
    optind = 0;  // glibc: 0 also resets getopt's state from an earlier call
    int c;
    // The leading ':' makes getopt return ':' for a missing value rather than the '?' of an
    // unknown option, which keeps the two messages apart.
    while ((c = getopt_long(argc, argv, ":d:c:b:ma:e:o:h", kDlheVolby, nullptr)) != -1) {
        switch (c) {
            case 'd': {
                const int r = Rezim(optarg, kDiakritika);
                if (r < 0) return chyba(ChybnaHodnota("--diacritics", optarg));
                m.volby.Diakritika = static_cast<std::uint8_t>(r);
                m.zadane.diakritika = true;
                break;
            }
            case 'c': {
                const int r = Rezim(optarg, kVelkost);
                if (r < 0) return chyba(ChybnaHodnota("--case", optarg));
                m.volby.VelkostPisma = static_cast<std::uint8_t>(r);
                m.zadane.velkost = true;
                break;
            }
            case 'b': {
                const auto n = CeleCislo(optarg);
                if (!n) return chyba(ChybnaHodnota("--blank-lines", optarg));
                m.volby.NahraditPrazdneRiadky = true;
                m.volby.PocetPrazdnychRiadkov = *n;
                m.zadane.prazdneRiadky = true;
                break;
            }
            case 'm':
                m.volby.FormatMobil = true;
                m.zadane.mobil = true;
                break;
            case 'a':
                m.pripojit = optarg;
                m.volby.VystupKonvertovanehoTextu = 1;
                break;
            case 'e': {
                const std::string_view e = optarg;
                // Naming an encoding turns recognition off, and a later "-e auto" turns it on
                // again without touching `kodovanie`.
                m.rozpoznat = e == "auto";
                if (e == "cp1250" || e == "windows-1250")
                    m.kodovanie = TKodovanie::Win1250;
                else if (e == "utf-8" || e == "utf8")
                    m.kodovanie = TKodovanie::Utf8;
                else if (!m.rozpoznat)
                    return chyba(ChybnaHodnota("--encoding", optarg));
                break;
            }
            case kVolbaEol: {
                const std::string_view e = optarg;
                if (e != "crlf" && e != "lf") return chyba(ChybnaHodnota("--eol", optarg));
                m.koniecRiadku = e == "lf" ? "\n" : "\r\n";
                // Kept apart from the value, because a given "crlf" is the same string as the
                // default.
                m.koniecZadany = true;
                break;
            }
            case kVolbaJazyk: {
                const int r = Rezim(optarg, kJazyk);
                // Rezim would take "1" for cs, but --language has no numeric form. No language
                // word is a single character, so the length alone tells the digits apart.
                if (r < 0 || std::string_view(optarg).size() == 1)
                    return chyba(ChybnaHodnota("--language", optarg));
                m.volby.Jazyk = static_cast<std::uint8_t>(r);
                m.zadane.jazyk = true;
                break;
            }
            case kVolbaNeiste:
                // An empty name would still fill the optional and so count as a file that was
                // given.
                if (!*optarg) return chyba("voľba '--doubtful' vyžaduje meno súboru");
                m.neiste = optarg;
                break;
            // Empty is the same as not given here, since `modely` is a plain string that is tested
            // with empty().
            case kVolbaModely: m.modely = optarg; break;
            case kVolbaLexikon:
                if (!*optarg) return chyba("voľba '--lexicon' vyžaduje meno súboru");
                m.lexikon = optarg;
                break;
            case kVolbaPresny: m.presny = true; break;
            case kVolbaPresnyModel:
                if (!*optarg) return chyba("voľba '--precise-model' vyžaduje priečinok");
                // The folder implies the mode, so --precise need not be given as well.
                m.presny = true;
                m.presnyModel = optarg;
                break;
            // The last -o counts: "-o a.txt -o -" ends with no file name, which means standard
            // output.
            case 'o':
                // "-" names standard output, as it names standard input.
                if (std::string_view(optarg) == "-")
                    m.vystup.reset();
                else
                    m.vystup = optarg;
                break;
            case kVolbaKonfiguracia: m.konfiguracia = optarg; break;
            // Returns at once, so words after -h are not examined, but an error before it has
            // already been reported.
            case 'h': m.pomoc = true; return v;
            case kVolbaVerzia: m.verzia = true; return v;
            case ':':
                // A value can be missing only at the end of the command line, so the word before
                // `optind` is the option itself.
                return chyba(std::string("voľba '") + argv[optind - 1] + "' vyžaduje hodnotu");
            default: return chyba(ChybnaVolba(argv[optind - 1], optopt));
        }
    }
    // `optind` is now at the first word that is not an option. For "a.txt b.txt" the message names
    // b.txt, the first one too many.
    if (argc - optind > 1) return chyba(std::string("priveľa súborov: '") + argv[optind + 1] + "'");
    if (optind < argc) m.vstup = argv[optind];
    return v;
}

std::string SkontrolujMoznosti(const TMoznosti &m) {
    if (m.volby.Diakritika != 4) {
        // Names one option, the first in this order. --precise-model must come before --precise,
        // because it sets `presny` too and the message would otherwise name an option the user did
        // not type.
        const char *volba = m.neiste            ? "--doubtful"
                            : m.zadane.jazyk    ? "--language"
                            : !m.modely.empty() ? "--models"
                            : m.lexikon         ? "--lexicon"
                            : m.presnyModel     ? "--precise-model"
                            : m.presny          ? "--precise"
                                                : nullptr;
        if (volba) return std::string("voľba '") + volba + "' platí len s -d restore";
    }
    // The list is a file of its own: "-" would mix it into the result on standard output.
    if (m.neiste && *m.neiste == "-")
        return "voľba '--doubtful' nepripúšťa '-', zoznam ide len do súboru";
    return {};
}

// Needs the `zadane` flags, so it runs after SpracujMoznosti. With "-d strip" and a file that
// chooses restoring, Diakritika stays 1; without -d it becomes 4.
void PouziKonfiguraciu(TMoznosti &m) {
    if (!m.konfiguracia) return;
    // The file is read into a copy, because reading straight into `m.volby` could overwrite what
    // the options set.
    TNastavenie subor = m.volby;
    m.suborKonfiguracie = CitajKonfiguraciu(subor, *m.konfiguracia);
    if (!m.zadane.diakritika) m.volby.Diakritika = subor.Diakritika;
    if (!m.zadane.velkost) m.volby.VelkostPisma = subor.VelkostPisma;
    // One flag guards both fields, as -b sets them together; a count from the file must not join a
    // switch from the command line.
    if (!m.zadane.prazdneRiadky) {
        m.volby.NahraditPrazdneRiadky = subor.NahraditPrazdneRiadky;
        m.volby.PocetPrazdnychRiadkov = subor.PocetPrazdnychRiadkov;
    }
    if (!m.zadane.mobil) m.volby.FormatMobil = subor.FormatMobil;
    if (!m.zadane.jazyk) m.volby.Jazyk = subor.Jazyk;
    // The precise mode belongs to restoring: the window keeps it stored while another mode
    // is chosen. Its folder serves --precise too, unless --precise-model names one.
    if (m.volby.Diakritika != 4) return;
    // The file can turn the precise mode on but not off: --precise stands even when the file lacks
    // it. Because of the return above, a stored precise mode causes no usage error when another
    // mode is chosen.
    if (subor.Presne) m.presny = true;
    if (m.presny && !m.presnyModel && !subor.PresnyModel.empty()) m.presnyModel = subor.PresnyModel;
}
