#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/spustenie.h"
#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;

class LexadraConvert : public TSpustenieKonvertora {
protected:
    // No temporary file of a replaced output is left in the folder.
    void OcakavajBezDocasnych() {
        for (const auto &f : fs::directory_iterator(dir_))
            EXPECT_EQ(f.path().filename().string().find(".lexadra-"), std::string::npos)
                << f.path();
    }
};

TEST_F(LexadraConvert, ConvertsWindows1250) {
    const struct {
        const char *argumenty;
        const char *vstup;
        const char *von;
    } pripady[] = {
        {"-d strip", "\x8Elt\xFD k\xF4\xF2\r\n", "Zlty kon\r\n"},
        {"-d marks -c upper", "v\xE4\xE8\x9A\xED", "VA:C~S~I'\r\n"},
        {"--diacritics=unmarks", "va:c~s~i'\r\n", "v\xE4\xE8\x9A\xED\r\n"},
        {"-c title", "ve\xBEk\xFD PES", "Ve\xBEk\xFD Pes\r\n"},
        {"-b 1 --eol=lf", "\r\nA\r\n\r\n  \r\nB\r\n\r\n", "\nA\n\nB\n"},
        {"-m -d strip", "Ahoj. Ako sa m\xE1\x9A?\r\nno", "Ahoj.AkoSaMas?No\r\n"},
        {"-m", "   \r\n", "\r\n"},
        {"-d strip", "", ""},
        {"-",
         "A\r\nB\x1A"
         "C",
         "A\r\nB\r\n"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v = Spusti(p.argumenty, p.vstup);
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, p.von);
    }
}

// UTF-8 under every kind of setting, first letters capital among them, which goes through
// Windows-1250 bytes and back.
TEST_F(LexadraConvert, ConvertsUtf8) {
    Subor("prve.cfg", "[Diakritika]\r\nZachovat\r\n\r\n[Velkost Pisma]\r\nPrve\r\n");
    const struct {
        const char *argumenty;
        const char *vstup;
        const char *von;
    } pripady[] = {
        {"-e utf-8 -c title", "a\xC3\xA1", "A\xC3\xA1\n"},
        {"-e utf-8 -c title", "šťastie a € b ЖX 😀y", "Šťastie A € B ЖX 😀Y\n"},
        {"-e utf-8 -c title -d strip", "ŽLTÝ kôň\r\nčaj", "Zlty Kon\r\nCaj\r\n"},
        {"-e utf-8 -c title -d marks", "ťava", "T~ava\n"},
        {"-e utf-8 -c title -d unmarks", "c~aj u°", "Čaj Ů\n"},
        {"-e utf-8 --config=prve.cfg", "žltý € ôsmy", "Žltý € Ôsmy\n"},
        {"-e utf-8 -d strip -c upper", "ťava € Ж", "TAVA € Ж\n"},
        {"-e utf-8 -d unmarks --eol=lf", "c~aj\r\n", "čaj\n"},
        {"-e utf-8 -c title -b 0", "pes\r\n\r\nšťava", "Pes\r\nŠťava\r\n"},
        {"-e utf-8 -m -d strip", "šťastie. ďalej", "Stastie.Dalej\n"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.argumenty);
        const Vysledok v = Spusti(p.argumenty, p.vstup);
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, p.von);
    }
}

// Without -e, the first block tells the encoding (ASCII without any CR is UTF-8), and under
// every -e the line ends: LF for a text without any CR that holds an LF, or is UTF-8, which
// the output keeps unless --eol says otherwise; the byte-order mark is kept too.
TEST_F(LexadraConvert, RecognisesTheEncoding) {
    const struct {
        const char *argumenty;
        const char *vstup;
        const char *von;
    } pripady[] = {
        {"-d strip", "\x8Elt\xFD k\xF4\xF2\r\n", "Zlty kon\r\n"},
        {"-d strip", "Žltý kôň\r\nčaj", "Zlty kon\r\ncaj\r\n"},
        {"-d strip -b 0", "Žltý\n\nkôň\n", "Zlty\nkon\n"},
        {"-e auto -m", "ďalší riadok\nčaj", "ĎalšíRiadokčaj\n"},
        {"-d strip --eol=crlf", "čaj\nkôň", "caj\r\nkon\r\n"},
        {"-d marks", "\xEF\xBB\xBFčaj\r\n",
         "\xEF\xBB\xBF"
         "c~aj\r\n"},
        {"-d strip",
         "c\xCC\x8C"
         "aj\n",
         "caj\n"},
        {"-d marks -c upper",
         "c\xCC\x8C"
         "aj\n",
         "C~AJ\n"},
        {"-e utf-8 -d strip", "C\xCC\x8Cierny\r\n", "Cierny\r\n"},
        {"-e cp1250 -d strip", "\xC4\x8D\n", "AT\n"},
        {"-e cp1250 -d strip", "\xC4\x8D\r\nx\n", "AT\r\nx\n\r\n"},
        {"-e utf-8 -d strip -b 1", "čaj\n\n\n\nkôň\n", "caj\n\nkon\n"},
        {"-d strip", "abc\n", "abc\n"},
        {"-d strip -b 1", "a\n\n\nb\n", "a\n\nb\n"},
        {"-d strip", "abc\r\nd\n", "abc\r\nd\n\r\n"},
        {"-d strip --eol=crlf", "abc\nd", "abc\r\nd\r\n"},
        {"-e cp1250 -d strip -b 1", "\x8E\n\n\nk\xF4\xF2\n", "Z\n\nkon\n"},
        {"-e cp1250 -m", "a b\nc", "ABc\n"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(std::string(p.argumenty) + " " + p.vstup);
        const Vysledok v = Spusti(p.argumenty, p.vstup);
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, p.von);
    }
}

// Invalid UTF-8 after a first block that was valid UTF-8: the input is no UTF-8 after all.
// The converter stops rather than mix encodings, says how to convert it, and leaves the
// output file as it was.
TEST_F(LexadraConvert, InvalidUtf8AfterAValidStart) {
    const std::string vstup = "čaj\r\n" + std::string(3 << 20, 'a') + "\r\nzl\xE8\r\n";
    for (const char *argumenty : {"-d strip", "-m"}) {
        SCOPED_TRACE(argumenty);
        Subor("von.txt", "stary\r\n");
        const Vysledok v = Spusti(std::string(argumenty) + " -o von.txt", vstup);
        EXPECT_EQ(v.kod, 1);
        EXPECT_EQ(v.chyba,
                  "lexadra-convert: -: riadok 3: neplatné UTF-8, hoci sa vstup začína ako UTF-8; "
                  "text vo Windows-1250 prevediete s -e cp1250.\n");
        EXPECT_EQ(Obsah(dir_ / "von.txt"), "stary\r\n");
        OcakavajBezDocasnych();
    }
    const Vysledok v = Spusti("-e cp1250 -d strip", vstup);
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_TRUE(v.von.ends_with("\r\nzlc\r\n"));
}

// The first block, ASCII alone, left the encoding open; a later one settles it against the
// guess. The converter stops there too, naming the way that fits.
TEST_F(LexadraConvert, LaterBlockContradictsAnAsciiStart) {
    const std::string ascii(3 << 20, 'a');
    const struct {
        const char *nazov;
        std::string vstup;
        const char *chyba;
    } pripady[] = {
        {"UTF-8 after CR LF", "Zlty\r\n" + ascii + "\r\n„Zlty kon“ – upel\r\n",
         "lexadra-convert: -: riadok 3: text v UTF-8, hoci sa vstup začína ako Windows-1250; "
         "text v UTF-8 prevediete s -e utf-8.\n"},
        {"Windows-1250 after LF", "Zlty\n" + ascii + "\n\x8Elt\xFD\n",
         "lexadra-convert: -: riadok 3: neplatné UTF-8, hoci sa vstup začína ako UTF-8; "
         "text vo Windows-1250 prevediete s -e cp1250.\n"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazov);
        Subor("von.txt", "stary\r\n");
        const Vysledok v = Spusti("-d strip -o von.txt", p.vstup);
        EXPECT_EQ(v.kod, 1);
        EXPECT_EQ(v.chyba, p.chyba);
        EXPECT_EQ(Obsah(dir_ / "von.txt"), "stary\r\n");
        OcakavajBezDocasnych();
    }
    // Windows-1250 after CR LF is what the start said.
    const Vysledok v = Spusti("-d strip", "Zlty\r\n" + ascii + "\r\n\x8Elt\xFD\r\n");
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_TRUE(v.von.ends_with("\r\nZlty\r\n"));
}

// A character that the end of a block or of a read cuts is judged once it is whole: cut after
// an ASCII start at the end of the first block (1 MiB), whose encoding is still open, it
// makes the text UTF-8; cut at the end of a later block after a start taken for
// Windows-1250, it stops the run as a whole one would.
TEST_F(LexadraConvert, CharacterCutByABlockEnd) {
    constexpr std::size_t kBlok = 1 << 20;
    // ASCII lines of `riadok` up to `pred` bytes before the end of block `blok` (from 1),
    // then `znak` and the rest of its line.
    const auto text = [](std::string_view riadok, std::size_t blok, std::size_t pred,
                         std::string_view znak, std::string_view koniec) {
        std::string t;
        while (t.size() + riadok.size() <= blok * kBlok - pred) t += riadok;
        t.append(blok * kBlok - pred - t.size(), 'x');
        return t + std::string(znak) + "aj" + std::string(koniec);
    };
    const std::string utf8Stop =
        "text v UTF-8, hoci sa vstup začína ako Windows-1250; text v UTF-8 prevediete s -e "
        "utf-8.\n";
    const struct {
        const char *nazov;
        std::string vstup;
        const char *argumenty;
        std::string koniec;  // the end of the output, or of the error message
        int kod;
    } pripady[] = {
        {"2 bytes, LF, first block, 1 in it", text("Abc def\n", 1, 1, "Č", "\n"), "-c lower",
         "xčaj\n", 0},
        {"2 bytes, LF, first block, stripped", text("Abc def\n", 1, 1, "Č", "\n"), "-d strip",
         "xCaj\n", 0},
        {"3 bytes, LF, first block, 1 in it", text("abc\n", 1, 1, "„", "\n"), "-d strip", "x„aj\n",
         0},
        {"3 bytes, LF, first block, 2 in it", text("abc\n", 1, 2, "„", "\n"), "-d strip", "x„aj\n",
         0},
        {"4 bytes, CR LF, first block, 3 in it", text("abc\r\n", 1, 3, "😀", "\r\n"), "-d strip",
         "x😀aj\r\n", 0},
        {"2 bytes, CR LF, second block, 1 in it", text("abc def\r\n", 2, 1, "č", "\r\n"),
         "-d strip", utf8Stop, 1},
        {"2 bytes, CR LF, second block, whole", text("abc def\r\n", 2, 4, "č", "\r\n"), "-d strip",
         utf8Stop, 1},
        {"4 bytes, CR LF, second block, 2 in it", text("abc def\r\n", 2, 2, "😀", "\r\n"),
         "-d strip", utf8Stop, 1},
        {"invalid, CR LF, second block", text("abc def\r\n", 2, 1, "\xE8", "\r\n"), "-d strip",
         "xcaj\r\n", 0},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazov);
        Subor("vstup.txt", p.vstup);
        const Vysledok v = Spusti(std::string(p.argumenty) + " vstup.txt");
        EXPECT_EQ(v.kod, p.kod) << v.chyba;
        EXPECT_TRUE((p.kod ? v.chyba : v.von).ends_with(p.koniec))
            << (p.kod ? v.chyba
                      : v.von.substr(v.von.size() - std::min<std::size_t>(20, v.von.size())));
    }
}

// Runs lexadra-convert with `argumenty` on a pipe that brings `kusy` one at a time, each once
// the run has read the one before, so that a read takes one piece (the run may end sooner);
// its standard output goes to `von`. The wait status and the error output.
std::pair<int, std::string> PoKusochRury(const std::vector<const char *> &argumenty,
                                         const std::vector<std::string> &kusy,
                                         const fs::path &von) {
    int vstup[2], chyba[2];
    if (::pipe(vstup) != 0 || ::pipe(chyba) != 0) return {-1, "pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(vstup[0], STDIN_FILENO);
        ::dup2(chyba[1], STDERR_FILENO);
        const int subor = ::open(von.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(subor, STDOUT_FILENO);
        ::close(vstup[1]);
        ::close(chyba[0]);
        std::vector<char *> argv{const_cast<char *>(LEXADRA_CONVERT)};
        for (const char *a : argumenty) argv.push_back(const_cast<char *>(a));
        argv.push_back(nullptr);
        ::execv(LEXADRA_CONVERT, argv.data());
        ::_exit(127);
    }
    ::close(chyba[1]);
    int stav = 0;
    bool skoncil = false;
    const auto precitane = [&] {
        for (int i = 0; i < 20000 && !skoncil; ++i) {
            int zostava = 0;
            if (::ioctl(vstup[0], FIONREAD, &zostava) != 0 || zostava == 0) return;
            skoncil = ::waitpid(pid, &stav, WNOHANG) == pid;
            ::usleep(100);
        }
    };
    const auto sigpipe = std::signal(SIGPIPE, SIG_IGN);
    for (std::string_view kus : kusy) {
        if (skoncil) break;
        while (!kus.empty()) {
            const ssize_t n = ::write(vstup[1], kus.data(), kus.size());
            if (n <= 0) break;
            kus.remove_prefix(std::size_t(n));
        }
        precitane();
    }
    std::signal(SIGPIPE, sigpipe);
    ::close(vstup[0]);
    ::close(vstup[1]);
    if (!skoncil) ::waitpid(pid, &stav, 0);
    std::string sprava;
    char b[4096];
    for (ssize_t n; (n = ::read(chyba[0], b, sizeof b)) > 0;) sprava.append(b, std::size_t(n));
    ::close(chyba[0]);
    return {stav, sprava};
}

// The same guard on a pipe, whose reads end wherever the writer paused: the first character
// beyond ASCII comes in pieces of every size from 1 to 7 bytes, at every offset.
TEST_F(LexadraConvert, Utf8AfterAsciiStartInPiecesOfAPipe) {
    std::string prvy;
    while (prvy.size() < (1 << 20)) prvy += "abc def\r\n";
    prvy.resize(1 << 20, 'x');
    for (std::size_t velkost = 1; velkost <= 7; ++velkost)
        for (std::size_t posun = 0; posun < velkost; ++posun) {
            SCOPED_TRACE(std::to_string(velkost) + " from " + std::to_string(posun));
            const std::string zvysok = std::string(posun, 'y') + "č x\r\nkoniec\r\n";
            std::vector<std::string> kusy{prvy};
            for (std::size_t i = 0; i < zvysok.size(); i += velkost)
                kusy.push_back(zvysok.substr(i, velkost));
            const auto [stav, sprava] = PoKusochRury({"-d", "strip"}, kusy, "/dev/null");
            EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 1) << stav;
            EXPECT_EQ(sprava,
                      "lexadra-convert: -: riadok 116509: text v UTF-8, hoci sa vstup "
                      "začína ako Windows-1250; text v UTF-8 prevediete s -e utf-8.\n");
        }
}

// Windows-1250 whose first letters beyond ASCII look like UTF-8 (Ú Ž: DA 8E) converts
// through a pipe cut at every byte around them as it converts from the file: the verdict
// never rests on the bytes that one read happened to bring.
TEST_F(LexadraConvert, Win1250ThatStartsLikeUtf8InPiecesOfAPipe) {
    std::string text;
    while (text.size() < (1 << 20) + 1024) text += std::string(98, 'a') + "\r\n";
    const std::size_t zaciatok = text.size();
    text +=
        "\xDA\x8E"
        "ASN\xDD den\r\n";
    Subor("uz.txt", text);
    ASSERT_EQ(Spusti("-d strip -o zo-suboru.txt uz.txt").kod, 0);
    const std::string ocakavany = Obsah(dir_ / "zo-suboru.txt");
    ASSERT_TRUE(ocakavany.ends_with("UZASNY den\r\n"));
    for (std::size_t rez = zaciatok - 2; rez <= zaciatok + 7; ++rez) {
        SCOPED_TRACE(rez);
        const auto [stav, sprava] = PoKusochRury(
            {"-d", "strip"}, {text.substr(0, rez), text.substr(rez)}, dir_ / "z-rury.txt");
        EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0) << stav << sprava;
        EXPECT_TRUE(Obsah(dir_ / "z-rury.txt") == ocakavany);
    }
}

// Ctrl+Z ends a Windows-1250 text, as old DOS and Windows files expect, with a note of what
// stays unconverted after it unless that is Ctrl+Z alone; in UTF-8 it is an ordinary
// character.
TEST_F(LexadraConvert, CtrlZInEitherEncoding) {
    const struct {
        const char *nazov;
        const char *argumenty;
        std::string vstup;
        std::string von;
        std::string chyba;
    } pripady[] = {
        {"UTF-8", "",
         "ž\nabc\n\x1A"
         "def\n",
         "ž\nabc\n\x1A"
         "def\n",
         ""},
        {"ASCII without CR", "-d strip",
         "abc\x1A"
         "def",
         "abc\x1A"
         "def\n",
         ""},
        {"UTF-8 forced", "-e utf-8",
         "abc\r\n\x1A"
         "def\r\n",
         "abc\r\n\x1A"
         "def\r\n",
         ""},
        {"Windows-1250", "-d strip",
         "\x8E"
         "aba\r\n\x1A"
         "def\r\n",
         "Zaba\r\n",
         "lexadra-convert: -: text sa končí znakom Ctrl+Z po 6 bajtoch; 5 bajtov za ním sa "
         "neprevedie.\n"},
        {"ASCII with CR LF", "-m",
         "abc\r\n\x1A"
         "d",
         "Abc\r\n",
         "lexadra-convert: -: text sa končí znakom Ctrl+Z po 5 bajtoch; 1 bajt za ním sa "
         "neprevedie.\n"},
        {"three after it", "-b 1",
         "abc\r\n\x1A"
         "d\x1A"
         "e",
         "abc\r\n",
         "lexadra-convert: -: text sa končí znakom Ctrl+Z po 5 bajtoch; 3 bajty za ním sa "
         "neprevedú.\n"},
        {"at the start", "-e cp1250",
         "\x1A"
         "abc",
         "",
         "lexadra-convert: -: text sa končí znakom Ctrl+Z hneď na začiatku; 3 bajty za ním sa "
         "neprevedú.\n"},
        {"final Ctrl+Z", "-d strip",
         "\x8E"
         "aba\r\n\x1A",
         "Zaba\r\n", ""},
        {"filled up with Ctrl+Z", "-d strip",
         "\x8E"
         "aba\r\n\x1A\x1A\x1A",
         "Zaba\r\n", ""},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazov);
        const Vysledok v = Spusti(p.argumenty, p.vstup);
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, p.von);
        EXPECT_EQ(v.chyba, p.chyba);
    }
}

// A file that holds only the byte-order mark keeps it, as every UTF-8 file does.
TEST_F(LexadraConvert, ByteOrderMarkAloneIsKept) {
    for (const char *argumenty : {"", "-d strip", "-m", "-b 1", "-c title"}) {
        SCOPED_TRACE(argumenty);
        const Vysledok v = Spusti(argumenty, "\xEF\xBB\xBF");
        EXPECT_EQ(v.kod, 0) << v.chyba;
        EXPECT_EQ(v.von, "\xEF\xBB\xBF");
    }
}

// A Windows-1250 --append file beside UTF-8 input: the message names that file and says what
// it must be, not the input.
TEST_F(LexadraConvert, AppendFileInTheOtherEncoding) {
    Subor("stary.txt",
          "Zlty\r\n\xE8"
          "aj\r\n");
    for (const char *argumenty : {"-d strip", "-m", "-d restore --models=/nikde"}) {
        SCOPED_TRACE(argumenty);
        const Vysledok v = Spusti(std::string(argumenty) + " -a stary.txt", "Nová veta\n");
        if (std::string_view(argumenty).find("restore") != std::string_view::npos) {
            EXPECT_EQ(v.kod, 1);  // no models: that comes first
            continue;
        }
        EXPECT_EQ(v.kod, 1);
        EXPECT_EQ(v.chyba,
                  "lexadra-convert: stary.txt: riadok 2: súbor --append nie je v UTF-8 ako "
                  "vstup, asi je vo Windows-1250; predchádzajúci výsledok musí mať kódovanie "
                  "vstupu.\n");
        EXPECT_EQ(v.von, "");
    }
}

TEST_F(LexadraConvert, Utf8AndAppend) {
    Subor("stary.txt", "Stará veta\r\n");
    const Vysledok v = Spusti("-e utf-8 -d strip -a stary.txt --eol=lf", "Nová veta");
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_EQ(v.von, "Stara veta\nNova veta\n");
    // Append mode does not run on an empty source either.
    EXPECT_EQ(Spusti("-a stary.txt", "").von, "");
}

TEST_F(LexadraConvert, InvalidUtf8NamesTheLine) {
    const Vysledok v = Spusti("-e utf-8 -", "dobre\r\nzl\xC3\r\n");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba, "lexadra-convert: -: riadok 2: neplatné UTF-8.\n");
}

TEST_F(LexadraConvert, OutputFileAndFailures) {
    Subor("vstup.txt",
          "\xE8"
          "aj\r\n");
    Vysledok v = Spusti("-d marks -o von.txt vstup.txt");
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_EQ(Obsah(dir_ / "von.txt"), "c~aj\r\n");

    v = Spusti("chyba.txt");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba,
              "lexadra-convert: chyba.txt: súbor neexistuje (No such file or directory).\n");

    v = Spusti("-o nie/je/tu.txt vstup.txt");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba,
              "lexadra-convert: nie/je/tu.txt: neplatná cesta k súboru (No such file or "
              "directory).\n");
}

TEST_F(LexadraConvert, ConfigFile) {
    const std::string cfg = "'" LEXADRA_TEST_DATA "/config/";
    const char *vstup = "\x8Elt\xFD k\xF4\xF2\r\n\r\n\r\nide\r\n";
    Vysledok v = Spusti("--config=" + cfg + "prevod.cfg'", vstup);
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_EQ(v.von, "ZLTY KON\r\n\r\nIDE\r\n");
    v = Spusti("-c keep -b 0 --config " + cfg + "prevod.cfg'", vstup);
    EXPECT_EQ(v.von, "Zlty kon\r\nide\r\n");
    EXPECT_EQ(Spusti("--config=" + cfg + "mobil.cfg' -d strip", vstup).von, "ZltyKonide\r\n");

    v = Spusti("--config=chyba.cfg", vstup);
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.chyba,
              "lexadra-convert: chyba.cfg: súbor neexistuje (No such file or directory).\n");
    EXPECT_EQ(v.von, "");
}

// A conversion that fails half-way leaves the old output file whole and no temporary file.
TEST_F(LexadraConvert, OutputReplacedAtomically) {
    Subor("von.txt", "stary\r\n");
    const Vysledok v = Spusti("-e utf-8 -o von.txt", "dobre\r\nzl\xC3\r\n");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(Obsah(dir_ / "von.txt"), "stary\r\n");
    for (const auto &f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().filename().string().find(".von.txt"), std::string::npos);
}

// An empty input, or one that Ctrl+Z ends at once (in Windows-1250, where it ends a text), gives
// an empty result, which replaces the old output file or makes a new one, on every path.
TEST_F(LexadraConvert, EmptyInputWritesEmptyOutputFile) {
    Subor("stary.txt", "Stara veta\r\n");
    for (const std::string argumenty : {"-d strip", "-d unmarks -c title", "-e utf-8 -c title",
                                        "-e utf-8", "-b 1", "-m", "-a stary.txt"})
        for (const char *vstup : {"",
                                  "\x1A"
                                  "text\r\n"}) {
            if (*vstup && argumenty.find("utf-8") != std::string::npos) continue;
            SCOPED_TRACE(argumenty + (*vstup ? " Ctrl+Z" : " empty"));
            Subor("von.txt", "stary\r\n");
            Vysledok v = Spusti(argumenty + " -o von.txt", vstup);
            EXPECT_EQ(v.kod, 0) << v.chyba;
            EXPECT_TRUE(fs::is_regular_file(dir_ / "von.txt"));
            EXPECT_EQ(Obsah(dir_ / "von.txt"), "");
            fs::remove(dir_ / "von.txt");
            v = Spusti(argumenty + " -o von.txt", vstup);
            EXPECT_EQ(v.kod, 0) << v.chyba;
            EXPECT_TRUE(fs::is_regular_file(dir_ / "von.txt"));
        }
    EXPECT_EQ(Obsah(dir_ / "stary.txt"), "Stara veta\r\n");
}

// "-" is standard output, and so is /dev/stdout on a pipe; a device is written into, never
// replaced by a regular file.
TEST_F(LexadraConvert, OutputThatIsNotARegularFile) {
    for (const char *von : {"-", "/dev/stdout"}) {
        SCOPED_TRACE(von);
        const Vysledok v = Spusti(std::string("-d strip -o ") + von,
                                  "\x8E"
                                  "aba\r\n",
                                  "", "| cat >stdout");
        EXPECT_EQ(v.chyba, "");
        EXPECT_EQ(v.von, "Zaba\r\n");
    }
    EXPECT_FALSE(fs::exists(dir_ / "-"));

    // A null device of the test's own where it may make one (the superuser may replace any
    // file), else the system's.
    fs::path zariadenie = dir_ / "null";
    const int fd = ::mknod(zariadenie.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0
                       ? ::open(zariadenie.c_str(), O_WRONLY)
                       : -1;
    if (fd >= 0)
        ::close(fd);
    else
        zariadenie = "/dev/null";
    const Vysledok v = Spusti("-d strip -o '" + zariadenie.string() + "'", "text\r\n");
    EXPECT_EQ(v.kod, 0) << v.chyba;
    EXPECT_TRUE(fs::is_character_file(zariadenie));
    OcakavajBezDocasnych();
}

// At a file-size limit, with SIGXFSZ at its default action, the write fails as any other:
// a message, exit status 1, the old output file as it was, no temporary file.
TEST_F(LexadraConvert, FileSizeLimitGivesIoError) {
    std::string velky;
    while (velky.size() < (1 << 20))
        velky += "Zlty kon ide c~ez most\r\n";  // ASCII: either encoding
    Subor("velky.txt", velky);
    Subor("von.txt", "stary\r\n");
    std::signal(SIGXFSZ, SIG_DFL);
    for (const char *argumenty : {"-d strip", "-d marks", "-b 1", "-e utf-8 -c title"}) {
        SCOPED_TRACE(argumenty);
        Vysledok v =
            Spusti(std::string(argumenty) + " -o von.txt velky.txt", "", "ulimit -f 100 && ");
        EXPECT_EQ(v.kod, 1) << v.chyba;
        EXPECT_EQ(v.chyba,
                  "lexadra-convert: von.txt: chyba vstupu alebo výstupu (File too large).\n");
        EXPECT_EQ(Obsah(dir_ / "von.txt"), "stary\r\n");
        OcakavajBezDocasnych();
        // Standard output into a file under the same limit.
        v = Spusti(std::string(argumenty) + " velky.txt", "", "ulimit -f 100 && ");
        EXPECT_EQ(v.kod, 1) << v.chyba;
        EXPECT_EQ(v.chyba, "lexadra-convert: -: chyba vstupu alebo výstupu (File too large).\n");
    }
}

// While blank lines are replaced, the blanks that start a line wait until a character that
// is not blank shows whether the line is blank; beyond a megabyte they wait in a temporary
// file, so 96 MB of them, changing at every character, convert in 128 MB of address space,
// whether the line then proves blank or not.
TEST_F(LexadraConvert, LongRunOfMixedBlanksInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
    std::string kus;
    while (kus.size() < (1 << 20)) kus += " \t";
    // ASCII without CR in the first block: UTF-8 with LF line ends.
    for (const char *koniec : {"a\n", "\nb\n"}) {
        SCOPED_TRACE(koniec);
        {
            std::ofstream f(dir_ / "dlhy.txt", std::ios::binary);
            for (int i = 0; i < 96; ++i) f << kus;
            f << koniec;
        }
        const Vysledok v = Spusti("-b 1 -o von.txt dlhy.txt", "", "ulimit -v 131072 && ");
        EXPECT_EQ(v.kod, 0) << v.chyba;
        const std::string von = Obsah(dir_ / "von.txt");
        if (koniec[0] == 'a') {
            EXPECT_TRUE(von == Obsah(dir_ / "dlhy.txt"));
        } else {
            EXPECT_EQ(von, "\nb\n");
        }
        OcakavajBezDocasnych();
    }
}

TEST_F(LexadraConvert, UsageErrorsExitTwo) {
    for (const char *a : {"-d nic", "--bla", "-b", "a b"}) {
        const Vysledok v = Spusti(a);
        EXPECT_EQ(v.kod, 2) << a;
        EXPECT_NE(v.chyba.find("lexadra-convert --help"), std::string::npos) << a;
        EXPECT_EQ(v.von, "");
    }
    const Vysledok pomoc = Spusti("--help");
    EXPECT_EQ(pomoc.kod, 0);
    EXPECT_NE(pomoc.von.find("--diacritics"), std::string::npos);
    EXPECT_NE(pomoc.von.find("--config=SÚBOR"), std::string::npos);
    EXPECT_EQ(Spusti("--version").kod, 0);
}

}  // namespace
