// lexadra-convert in the restoring mode, on small models built from the test fixtures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "cli/prevod.h"
#include "cli/s_modelmi.h"
#include "cli/spustenie.h"
#include "platform/io_chyba.h"
#include "platform/textovy_subor.h"
#include "restoration/fixturne_modely.h"
#include "restoration/useky.h"
#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;

using Doplnanie = TKonvertorSModelmi;

// Restoring combines with every other option as the other diacritics modes do.
TEST_F(Doplnanie, SKazdouVolbou) {
    Subor("predtym.txt", "Zlty kon\r\n");
    Subor("cesky.cfg", "[Diakritika]\r\nDoplnit\r\n[Jazyk]\r\nCesky\r\n");
    const struct {
        const char *argumenty;
        const char *vstup;
        const char *von;
    } pripady[] = {
        {"-e utf-8 --eol=lf -d restore --language=cs", "Zluty kun upel.\r\n", "Žlutý kůň úpěl.\n"},
        {"-e utf-8 -d 4 --language=sk", "Zlty kon upel.", "Žltý kôň úpel.\n"},
        {"-d restore --language=sk", "Zlty kon\r\n", "\x8Elt\xFD k\xF4\xF2\r\n"},
        {"-d restore --language=sk", "Zlty kon upel\n", "Žltý kôň úpel\n"},
        {"-e cp1250 -d restore --language=sk", "Zlty\nkon\n", "\x8Elt\xFD\nk\xF4\xF2\n"},
        {"-e utf-8 -d restore -c upper", "Zlty kon", "ŽLTÝ KÔŇ\n"},
        {"-e utf-8 -d restore -b 1 --eol=lf", "Zlty\r\n\r\n\r\nkon\r\n\r\n", "Žltý\n\nkôň\n"},
        {"-e utf-8 -d restore -m", "Zlty kon\r\nupel.", "ŽltýKôňúpel.\r\n"},
        {"-e utf-8 -d restore -a predtym.txt --eol=lf", "upel", "Žltý kôň\núpel\n"},
        {"-e utf-8 --eol=lf --config=cesky.cfg", "Chci byt doma.", "Chci být doma.\n"},
        {"-e utf-8 --eol=lf -d restore", "Chci byt doma.\r\n\r\nChcem byt doma.\r\n",
         "Chci být doma.\n\nChcem byť doma.\n"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v = Spusti(std::string(p.argumenty) + " --models=modely", p.vstup);
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, p.von);
    }
}

// A missing or damaged model stops the run with the file's name, before the output is
// touched; a wrong language is a usage error.
TEST_F(Doplnanie, Chyby) {
    Subor("vysledok.txt", "stary");
    Vysledok v = Spusti("-d restore --language=cs --models=nikde -o vysledok.txt", "kon");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba,
              "lexadra-convert: jazykový model nikde/cs.model: No such file or directory.\n");
    EXPECT_EQ(Obsah(dir_ / "vysledok.txt"), "stary");

    Subor("modely/sk.model", "LXDMODEL a nic viac");
    v = Spusti("-d restore --models=modely", "kon");
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyba.find("modely/sk.model"), std::string::npos) << v.chyba;

    v = Spusti("-d restore --language=de", "kon");
    EXPECT_EQ(v.kod, 2);
    EXPECT_NE(v.chyba.find("'de' pre --language"), std::string::npos) << v.chyba;
}

// Characters beyond 16 bits and letters with combining marks in a line too long for the
// restorer's window come out whole, however the line is cut into parts.
TEST_F(Doplnanie, DlhyRiadokZnakyCele) {
    std::string emoji, znamienka;
    for (int i = 0; i < 16385; ++i) emoji += "😀";
    // No letter with a precomposed form, so that composing leaves them as they are.
    for (int i = 0; i < 20000; ++i) znamienka += "x\u0301";
    for (const std::string &riadok : {emoji, "a" + emoji, znamienka, "b" + znamienka}) {
        SCOPED_TRACE(riadok.size());
        const Vysledok v =
            Spusti("-d restore --language=sk --models=modely", "Zlty kon.\n" + riadok + "\n");
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, "Žltý kôň.\n" + riadok + "\n");
    }
}

// Restoring reads its lines in pieces: however the reader's blocks cut the text (a line
// end, CR from LF, a character's bytes, a letter from its combining mark, a line longer
// than the restorer's window), the result is the same bytes, and an invalid UTF-8 line is
// named the same.
TEST_F(Doplnanie, BlokyCitaniaNemenia) {
    std::string dlhy;
    while (dlhy.size() <= TUseky::kZnakov) dlhy += "Je to byt. Zlty kon upel. ";
    const std::string utf8 =
        "Zlty kon upel.\r\nJe to byt\r\n\r\nc\u030Caj je zlty 😀 kon\r\n" + dlhy + "\r\nSa byt";
    const struct {
        const char *nazov;
        std::string text;
        TKodovanie kodovanie;
        bool lf;
        std::size_t zlyRiadok;
    } pripady[] = {
        {"Utf8", utf8, TKodovanie::Utf8, false, 0},
        {"Win1250", "Zlty kon\r\n\x8Elt\xFD kon\r\r\n" + dlhy + "\nSa byt\r\n", TKodovanie::Win1250,
         false, 0},
        {"Utf8LF", "Zlty kon\nJe to byt\r\n\n" + dlhy, TKodovanie::Utf8, true, 0},
        {"ZlyRiadok", "Zlty kon\r\nJe to byt\r\nkon \xC4 kon\r\n", TKodovanie::Utf8, false, 3},
    };
    for (const auto &p : pripady)
        for (const bool mobil : {false, true}) {
            SCOPED_TRACE(testing::Message() << p.nazov << " " << mobil);
            TMoznosti m;
            m.vstup = "text.txt";
            m.kodovanie = p.kodovanie;
            m.vstupLF = p.lf;
            m.modely = (dir_ / "modely").string();
            m.volby.VystupKonvertovanehoTextu = 0;
            m.volby.Diakritika = 4;
            m.volby.Jazyk = 0;
            m.volby.FormatMobil = mobil;
            TPrevod prevod(m);
            const fs::path cesta = Subor("text.txt", p.text);
            std::string cely;
            for (const std::size_t blok : {std::size_t{1} << 20, std::size_t{1}, std::size_t{5}}) {
                const int fd = ::open(cesta.c_str(), O_RDONLY | O_CLOEXEC);
                TCitacRiadkov citac(fd, "text.txt", blok);
                std::string von;
                std::size_t zlyRiadok = 0;
                try {
                    prevod.Preved(citac, [&von](std::string_view z) { von += z; });
                } catch (const EChybaKodovania &e) {
                    zlyRiadok = e.riadok;
                }
                ::close(fd);
                EXPECT_EQ(zlyRiadok, p.zlyRiadok) << blok;
                if (p.zlyRiadok) continue;
                if (cely.empty()) {
                    cely = von;
                    EXPECT_NE(cely.find(p.kodovanie == TKodovanie::Utf8 ? "yť" : "y\x9D"),
                              std::string::npos);
                }
                EXPECT_EQ(von, cely) << blok;
            }
        }
}

// A model path that is no regular file is refused at once, a FIFO too, which would wait for
// a writer if opened; so is the model of the other language under this one's name.
TEST_F(Doplnanie, ModelNiejeSuborAleboJeInehoJazyka) {
    fs::create_directory(dir_ / "fifo");
    ASSERT_EQ(::mkfifo((dir_ / "fifo/sk.model").c_str(), 0644), 0);
    fs::create_directory(dir_ / "priecinok");
    fs::create_directory(dir_ / "priecinok/sk.model");
    fs::create_directory(dir_ / "vymenene");
    fs::copy_file(dir_ / "modely/cs.model", dir_ / "vymenene/sk.model");
    const struct {
        const char *modely;
        const char *chyba;
    } pripady[] = {
        {"fifo", "lexadra-convert: jazykový model fifo/sk.model: nie je to súbor.\n"},
        {"priecinok", "lexadra-convert: jazykový model priecinok/sk.model: nie je to súbor.\n"},
        {"vymenene",
         "lexadra-convert: jazykový model vymenene/sk.model: je to model jazyka cs, nie sk.\n"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.modely);
        // The time limit only ends a run that hangs; no correct run comes near it.
        const Vysledok v = Spusti(std::string("-d restore --language=sk --models=") + p.modely,
                                  "Zlty kon", "timeout 60 ");
        EXPECT_EQ(v.kod, 1);
        EXPECT_EQ(v.chyba, p.chyba);
        EXPECT_EQ(v.von, "");
    }
}

// Options that restoring alone reads, and a doubtful list that would take the place of the
// result or of a file that the run reads, are usage errors; nothing is written.
TEST_F(Doplnanie, ChybneVolbyNeistych) {
    Subor("vstup.txt", "Je to byt");
    Subor("stary.txt", "Zlty kon");
    Subor("von.txt", "stary");
    Subor("doplnit.cfg", "[Diakritika]\r\nDoplnit\r\n");
    const struct {
        const char *argumenty;
        const char *chyba;
    } pripady[] = {
        {"-d strip --doubtful=n.tsv vstup.txt", "voľba '--doubtful' platí len s -d restore"},
        {"--language=sk vstup.txt", "voľba '--language' platí len s -d restore"},
        {"-d marks --models=modely vstup.txt", "voľba '--models' platí len s -d restore"},
        {"-d restore --doubtful=- vstup.txt",
         "voľba '--doubtful' nepripúšťa '-', zoznam ide len do súboru"},
        {"-d restore --doubtful=vstup.txt vstup.txt",
         "voľba '--doubtful' pomenúva ten istý súbor ako vstup: 'vstup.txt'"},
        {"-d restore --doubtful=./von.txt -o von.txt vstup.txt",
         "voľba '--doubtful' pomenúva ten istý súbor ako --output: './von.txt'"},
        {"-d restore --doubtful=novy.txt -o novy.txt vstup.txt",
         "voľba '--doubtful' pomenúva ten istý súbor ako --output: 'novy.txt'"},
        {"-d restore -a stary.txt --doubtful=stary.txt vstup.txt",
         "voľba '--doubtful' pomenúva ten istý súbor ako --append: 'stary.txt'"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v = Spusti(std::string(p.argumenty) + " --models=modely");
        EXPECT_EQ(v.kod, 2);
        EXPECT_EQ(v.chyba, std::string("lexadra-convert: ") + p.chyba +
                               "\nSkúste 'lexadra-convert --help' pre viac informácií.\n");
        EXPECT_EQ(v.von, "");
        EXPECT_EQ(Obsah(dir_ / "vstup.txt"), "Je to byt");
        EXPECT_EQ(Obsah(dir_ / "stary.txt"), "Zlty kon");
        EXPECT_EQ(Obsah(dir_ / "von.txt"), "stary");
        EXPECT_FALSE(fs::exists(dir_ / "-"));
        EXPECT_FALSE(fs::exists(dir_ / "n.tsv"));
        EXPECT_FALSE(fs::exists(dir_ / "novy.txt"));
    }
    // Standard input and output redirected to files are files of the run too, under any name:
    // as given, through /dev/stdin, a symbolic or a hard link.
    const struct {
        const char *argumenty;
        const char *pred;
        const char *chyba;
    } presmerovane[] = {
        {"--doubtful=stdin", "", "štandardný vstup: 'stdin'"},
        {"--doubtful=/dev/stdin", "", "štandardný vstup: '/dev/stdin'"},
        {"--doubtful=odkaz", "ln -sf stdin odkaz && ", "štandardný vstup: 'odkaz'"},
        {"--doubtful=./stdout vstup.txt", "", "štandardný výstup: './stdout'"},
        {"--doubtful=tvrdy vstup.txt", "touch stdout && ln -f stdout tvrdy && ",
         "štandardný výstup: 'tvrdy'"},
        {"--doubtful=/dev/stdout vstup.txt", "", "štandardný výstup: '/dev/stdout'"},
    };
    for (const auto &p : presmerovane) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v =
            Spusti(std::string("-d restore --models=modely ") + p.argumenty, "Zlty kon", p.pred);
        EXPECT_EQ(v.kod, 2);
        EXPECT_EQ(v.chyba, std::string("lexadra-convert: voľba '--doubtful' pomenúva ten istý "
                                       "súbor ako ") +
                               p.chyba +
                               "\nSkúste 'lexadra-convert --help' pre viac informácií.\n");
        EXPECT_EQ(Obsah(dir_ / "stdin"), "Zlty kon");
        EXPECT_EQ(v.von, "");
    }
    EXPECT_EQ(Spusti("-d restore --models=modely --doubtful= vstup.txt").kod, 2);
    // A device loses nothing: the list may go where the result goes, to the null device.
    EXPECT_EQ(
        Spusti("-d restore --models=modely --doubtful=/dev/null vstup.txt", "", "", ">/dev/null")
            .kod,
        0);

    // Restoring chosen by the --config file counts as on the command line, a file written with
    // LF line ends on Linux too.
    Subor("doplnit-lf.cfg", "[Diakritika]\nDoplnit\n");
    for (const char *cfg : {"doplnit.cfg", "doplnit-lf.cfg"}) {
        SCOPED_TRACE(cfg);
        const Vysledok v = Spusti(std::string("-e utf-8 --config=") + cfg +
                                  " --language=sk --models=modely --doubtful=n.tsv vstup.txt");
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, "Je to byť\n");
        EXPECT_EQ(Obsah(dir_ / "n.tsv"), "1\t7\tbyť\tbyt\n");
    }
}

// Neither output may replace a file that the run reads, under whatever name it reaches it:
// a descriptor that the input took once its stream was closed, a link not yet leading
// anywhere, the lexicon, the settings file, a model. Every file stays as it was.
TEST_F(Doplnanie, VystupNenahradiCitanySubor) {
    Subor("vstup.txt", "Zlty kon upel\n");
    Subor("lex.txt", "kon\tkoň\n");
    Subor("c.cfg", "[Diakritika]\nDoplnit\n");
    const auto model = Obsah(dir_ / "modely/sk.model");
    const struct {
        const char *argumenty;
        const char *pred;
        const char *von;
        const char *chyba;
    } pripady[] = {
        {"--doubtful=/proc/self/fd/3 -o von.txt vstup.txt", "", "3<&- >stdout",
         "'--doubtful' pomenúva ten istý súbor ako vstup: '/proc/self/fd/3'"},
        {"--doubtful=/dev/stdout -o von.txt vstup.txt", "", ">&-",
         "'--doubtful' pomenúva ten istý súbor ako vstup: '/dev/stdout'"},
        {"--doubtful=/dev/stdin -o von.txt vstup.txt", "", "<&- >stdout",
         "'--doubtful' pomenúva ten istý súbor ako vstup: '/dev/stdin'"},
        {"--lexicon=lex.txt --doubtful=lex.txt", "", ">stdout",
         "'--doubtful' pomenúva ten istý súbor ako --lexicon: 'lex.txt'"},
        {"--lexicon=lex.txt -o ./lex.txt", "", ">stdout",
         "'--output' pomenúva ten istý súbor ako --lexicon: './lex.txt'"},
        {"--config=c.cfg --doubtful=c.cfg", "", ">stdout",
         "'--doubtful' pomenúva ten istý súbor ako --config: 'c.cfg'"},
        {"--config=c.cfg -o c.cfg", "", ">stdout",
         "'--output' pomenúva ten istý súbor ako --config: 'c.cfg'"},
        {"--language=sk --doubtful=modely/sk.model", "", ">stdout",
         "'--doubtful' pomenúva ten istý súbor ako jazykový model: 'modely/sk.model'"},
        {"-o modely/sk.model", "", ">stdout",
         "'--output' pomenúva ten istý súbor ako jazykový model: 'modely/sk.model'"},
        {"-o odkaz --doubtful=novy.txt", "ln -sf novy.txt odkaz && ", ">stdout",
         "'--doubtful' pomenúva ten istý súbor ako --output: 'novy.txt'"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v = Spusti(std::string("-d restore --models=modely ") + p.argumenty,
                                  "Zlty kon", p.pred, p.von);
        EXPECT_EQ(v.kod, 2);
        EXPECT_EQ(v.chyba, std::string("lexadra-convert: voľba ") + p.chyba +
                               "\nSkúste 'lexadra-convert --help' pre viac informácií.\n");
        EXPECT_EQ(Obsah(dir_ / "vstup.txt"), "Zlty kon upel\n");
        EXPECT_EQ(Obsah(dir_ / "lex.txt"), "kon\tkoň\n");
        EXPECT_EQ(Obsah(dir_ / "c.cfg"), "[Diakritika]\nDoplnit\n");
        EXPECT_TRUE(Obsah(dir_ / "modely/sk.model") == model);
        EXPECT_FALSE(fs::exists(dir_ / "von.txt"));
        EXPECT_FALSE(fs::exists(dir_ / "novy.txt"));
        fs::remove(dir_ / "stdout");
    }
    // The result may take the place of its own input or of the previous result: both are
    // read before the new file replaces them.
    Subor("predtym.txt", "Zlty\n");
    const Vysledok v = Spusti(
        "-e utf-8 -d restore --language=sk --models=modely -a predtym.txt -o predtym.txt "
        "vstup.txt");
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_EQ(Obsah(dir_ / "predtym.txt"), "Žltý\nŽltý kôň úpel\n");
}

// A name that leads to standard output or error writes through the open stream, as "-"
// does, so that what the shell's redirection holds stays: ">>" appends.
TEST_F(Doplnanie, MenoStandardnehoVystupuPiseDoPrudu) {
    const struct {
        const char *argumenty;
        const char *von;
        const char *log;
    } pripady[] = {
        {"-o /dev/stdout", ">>log", "old\nJe to byť\n"},
        {"-o /dev/fd/1", ">>log", "old\nJe to byť\n"},
        {"-o /proc/self/fd/2", ">stdout 2>>log", "old\nJe to byť\n"},
        {"--doubtful=/dev/stderr -o von.txt", ">stdout 2>>log", "old\n1\t7\tbyť\tbyt\n"},
        {"--doubtful=/dev/stdout -o von.txt", ">>log", "old\n1\t7\tbyť\tbyt\n"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v =
            Spusti(std::string("-e utf-8 --eol=lf -d restore --language=sk --models=modely ") +
                       p.argumenty,
                   "Je to byt", "echo old >log && ", p.von);
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(Obsah(dir_ / "log"), p.log);
        for (const auto &f : fs::directory_iterator(dir_))
            EXPECT_EQ(f.path().filename().string().find(".lexadra-"), std::string::npos)
                << f.path();
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBezAsan = false;  // it reserves more address space than any limit leaves
#else
constexpr bool kBezAsan = true;
#endif

// The lexicon and the settings file are streams: a FIFO is read once its writer comes, and a
// device without end is refused once it gave more than any such file holds.
TEST_F(Doplnanie, LexikonAKonfiguraciaAkoPrud) {
    const Vysledok fifo =
        Spusti("-e utf-8 -d restore --language=sk --models=modely --lexicon=fifo", "Je to byt",
               "mkfifo fifo && { (sleep 0.3; printf 'byt\\tbyt\\n' >fifo) & } && ");
    EXPECT_EQ(fifo.kod, 0) << fifo.chyba;
    EXPECT_EQ(fifo.von, "Je to byt\n");
    for (const char *volba :
         {"-d restore --models=modely --lexicon=/dev/zero", "--config=/dev/zero"}) {
        SCOPED_TRACE(volba);
        const Vysledok v = Spusti(volba, "Je to byt", kBezAsan ? "ulimit -v 1000000 && " : "");
        EXPECT_EQ(v.kod, 1);
        EXPECT_EQ(v.chyba, "lexadra-convert: /dev/zero: súbor je väčší ako 64 MB, nečíta sa.\n");
        EXPECT_EQ(v.von, "");
    }
}

// Out of memory is a failure like any other: the program's own message, exit status 1, the
// old output file as it was, no temporary file. A lexicon just within the size that is read
// whole cannot fit beside the program in 128 MB of address space.
TEST_F(Doplnanie, OutOfMemoryGivesAMessage) {
    if (!kBezAsan)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
    {
        std::ofstream f(dir_ / "lexikon.txt", std::ios::binary);
        for (std::uint64_t n = 0; n + 10 < kNajviacCitanych; n += 10) f << "kon\tkôň\n";
    }
    Subor("von.txt", "stary\r\n");
    const Vysledok v = Spusti("-d restore --models=modely --lexicon=lexikon.txt -o von.txt",
                              "Zlty kon", "ulimit -v 131072 && ");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba, "lexadra-convert: nedostatok pamäte.\n");
    EXPECT_EQ(Obsah(dir_ / "von.txt"), "stary\r\n");
    for (const auto &f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().filename().string().find(".lexadra-"), std::string::npos) << f.path();
}

// The doubtful list and the output replace their files only once both are written: an
// output that fails leaves the old list.
TEST_F(Doplnanie, ZoznamSaNahradiLenSVystupom) {
    Subor("neiste.tsv", "stary zoznam\n");
    const Vysledok v = Spusti(
        "-e utf-8 -d restore --language=sk --models=modely --doubtful=neiste.tsv -o /dev/full",
        "Je to byt");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba,
              "lexadra-convert: /dev/full: chyba vstupu alebo výstupu (No space left on "
              "device).\n");
    EXPECT_EQ(Obsah(dir_ / "neiste.tsv"), "stary zoznam\n");
    for (const auto &f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().filename().string().find(".lexadra-"), std::string::npos) << f.path();
}

// Signals whose default action ends a program, a real-time one among them.
const int kKonciace[] = {SIGINT,  SIGTERM, SIGHUP,  SIGPIPE, SIGQUIT,
                         SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};

// A run of lexadra-convert in a process group of its own (as timeout starts its command),
// restoring from `vstup`, with the output and the doubtful list going to files.
pid_t SpustiVSkupine(const fs::path &dir, int vstup) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        if (pid > 0) ::setpgid(pid, pid);
        return pid;
    }
    ::setpgid(0, 0);
    ::dup2(vstup, STDIN_FILENO);
    // The test's own caller may have ignored these signals; the run takes the defaults.
    for (const int s : kKonciace) std::signal(s, SIG_DFL);
    // SIGQUIT and SIGXCPU would leave a core dump in the test's folder.
    const rlimit bezJadra{0, 0};
    ::setrlimit(RLIMIT_CORE, &bezJadra);
    sigset_t vsetky;
    ::sigemptyset(&vsetky);
    ::sigprocmask(SIG_SETMASK, &vsetky, nullptr);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execl(LEXADRA_CONVERT, LEXADRA_CONVERT, "-e", "utf-8", "-d", "restore", "--language=sk",
            "--models=modely", "--doubtful=neiste.tsv", "-o", "von.txt",
            static_cast<char *>(nullptr));
    ::_exit(127);
}

// Waits until the run's two temporary files are there, or it has ended.
bool PockajNaDocasne(const fs::path &dir, pid_t pid) {
    // The limit only ends a test whose run never gets there; a correct run takes a second.
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int stav = 0;
    while (::waitpid(pid, &stav, WNOHANG) == 0 && std::chrono::steady_clock::now() < koniec) {
        int docasnych = 0;
        for (const auto &f : fs::directory_iterator(dir))
            docasnych += f.path().filename().string().find(".lexadra-") != std::string::npos;
        if (docasnych == 2) return true;
        ::usleep(1'000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &stav, 0);
    return false;
}

// A signal that ends a run removes the temporary files of the output and of the doubtful
// list, and the run still dies of it; so do two that come close together, to the run and to
// its group, as timeout sends them.
TEST_F(Doplnanie, SignalOdstraniDocasneSubory) {
    Subor("von.txt", "stary\n");
    Subor("neiste.tsv", "stary zoznam\n");
    const auto skontroluj = [&](int signal, int stav) {
        EXPECT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == signal) << stav;
        for (const auto &f : fs::directory_iterator(dir_))
            EXPECT_EQ(f.path().filename().string().find(".lexadra-"), std::string::npos)
                << f.path();
        EXPECT_EQ(Obsah(dir_ / "von.txt"), "stary\n");
        EXPECT_EQ(Obsah(dir_ / "neiste.tsv"), "stary zoznam\n");
    };
    // The run waits for input on a pipe that the test holds open, so the signal always
    // comes while both temporary files are there.
    std::vector<int> signaly(std::begin(kKonciace), std::end(kKonciace));
    signaly.push_back(SIGRTMIN + 1);
    for (const int signal : signaly) {
        SCOPED_TRACE(signal);
        int rura[2];
        ASSERT_EQ(::pipe(rura), 0);
        const pid_t pid = SpustiVSkupine(dir_, rura[0]);
        ASSERT_GT(pid, 0);
        ::close(rura[0]);
        // More than the first block, which the run reads whole before it starts writing.
        std::string vstup;
        while (vstup.size() < (2u << 20)) vstup += "Zlty kon ide cez most.\n";
        const auto sigpipe = std::signal(SIGPIPE, SIG_IGN);
        for (std::string_view zvysok = vstup; !zvysok.empty();) {
            const ssize_t n = ::write(rura[1], zvysok.data(), zvysok.size());
            ASSERT_GT(n, 0) << "the run stopped reading";
            zvysok.remove_prefix(std::size_t(n));
        }
        std::signal(SIGPIPE, sigpipe);
        ASSERT_TRUE(PockajNaDocasne(dir_, pid)) << "no temporary files while the run waits";
        ::kill(pid, signal);
        int stav = 0;
        ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
        ::close(rura[1]);
        skontroluj(signal, stav);
    }
    // Two signals while the run is at work, the second from 0 to 19 µs after the first:
    // somewhere among them it comes while the kernel hands the first to the program.
    {
        std::ofstream f(dir_ / "velky.txt", std::ios::binary);
        for (int i = 0; i < 400'000; ++i) f << "Zlty kon ide cez most.\n";
    }
    for (int pokus = 0; pokus < 60 && !HasFailure(); ++pokus) {
        SCOPED_TRACE(pokus);
        const int vstup = ::open((dir_ / "velky.txt").c_str(), O_RDONLY | O_CLOEXEC);
        const pid_t pid = SpustiVSkupine(dir_, vstup);
        ::close(vstup);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(PockajNaDocasne(dir_, pid)) << "the run ended before its temporary files";
        ::usleep(5'000 + 1'000 * (pokus % 7));
        ::kill(pid, SIGTERM);
        const auto druhy = std::chrono::steady_clock::now() + std::chrono::microseconds(pokus % 20);
        while (std::chrono::steady_clock::now() < druhy) {
        }
        ::kill(-pid, SIGTERM);
        int stav = 0;
        ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
        skontroluj(SIGTERM, stav);
    }
}

// The doubtful words: line and column of the result from 1, the column in characters, the
// word as the result writes it, then its other forms; tab-separated.
TEST_F(Doplnanie, ZoznamNeistych) {
    const struct {
        const char *argumenty;
        const char *vstup;
        const char *zoznam;
    } pripady[] = {
        {"--language=sk", "Zlty kon.\r\n😀 Je to byt\r\n", "2\t9\tbyť\tbyt\n"},
        {"--language=sk -c upper", "Je to byt", "1\t7\tBYŤ\tBYT\n"},
        {"--language=sk -b 0", "\r\n\r\nZlty\r\n\r\n\r\nJe to byt", "2\t7\tbyť\tbyt\n"},
        {"--language=sk -m", "Zlty kon.\r\nJe to byt", "1\t13\tByť\tByt\n"},
        {"--language=sk", "Zlty kon upel.", ""},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v = Spusti(std::string("-e utf-8 --eol=lf -d restore --models=modely "
                                              "--doubtful=neiste.txt ") +
                                      p.argumenty,
                                  p.vstup);
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(Obsah(dir_ / "neiste.txt"), p.zoznam);
    }
}

}  // namespace
