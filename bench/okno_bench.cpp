// The main window's commands on a large Windows-1250 text, each beside Qt's own floor timed in
// the same run, and the peak memory with the text in both panes. Offscreen; bench/run runs it,
// CTest never does.
//   lexadra-bench-okno cas SUBOR [KOLA] [utf-8]
//                                         table rows: each command's best time of KOLA rounds
//                                         beside its floor, and the conversion core's own time;
//                                         with utf-8, "&Otvoriť" of the same text in UTF-8
//                                         beside "&Otvoriť" of SUBOR
//   lexadra-bench-okno pamat SUBOR        peak RSS after "&Otvoriť", "&Konvertovať" and
//                                         "&Uložiť konvertovaný text" through the window
//   lexadra-bench-okno pamat-dno SUBOR    peak RSS of the same two panes and working lists
//                                         filled the cheapest way (fread, setPlainText)
//   lexadra-bench-okno zlom MB [KOLA]     a line without a break: the mobile format of MB of
//                                         plain words, opening a file of that one line and
//                                         toggling word wrap over it, word wrap on beside off
// Floors: "&Otvoriť" = fread of the file + setPlainText of its text; "&Konvertovať" = reading
// the source pane's blocks back + setPlainText of the result; saving = reading the result
// pane's blocks back + fwrite of the bytes. Every time includes the layout and painting that
// follow, on both sides.
// With LEXADRA_MODELY naming the folder of sk.model and cs.model, texts up to 20 MB also get
// a row for restoring the diacritics of the stripped text, language recognised: the window
// marks the doubtful words, its floor is the same restoring run without them (source blocks
// + KonvertujText with the restoring run + setPlainText), so the ratio is what the marks
// cost.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include "conversion/konvertuj_text.h"
#include "platform/textovy_subor.h"
#include "platform/win1250.h"
#include "restoration/beh_s_doplnanim.h"
#include "restoration/umiestnenie.h"
#include "text.h"
#include "ui/UMain.h"
#include "ui/dialogy.h"
#include "ui/panel_vysledku.h"
#include "ui/textovy_panel.h"

namespace {

// Answers every file dialog with one path and every question with "&Yes"; an error box ends
// the benchmark, since a failed command times nothing.
class TDialogyBenchu final : public TDialogy {
public:
    TOdpoved Otazka(const QString &, bool) override { return TOdpoved::Ano; }
    void Chyba(const QString &sprava) override {
        std::fprintf(stderr, "lexadra-bench-okno: %s\n", qPrintable(sprava));
        std::exit(1);
    }
    std::optional<QString> Subor(TSuborovyDialog, TKodovanie &) override { return cesta; }

    QString cesta;
};

using THodiny = std::chrono::steady_clock;

double Ms(THodiny::time_point od) {
    return std::chrono::duration<double, std::milli>(THodiny::now() - od).count();
}

// Lets the window lay out and paint what the command changed, as the user would wait for it.
void Dokresli(QWidget *okno) {
    QCoreApplication::processEvents();
    okno->repaint();
    QCoreApplication::processEvents();
}

// Kilobytes of the process's resident memory: the peak (VmHWM) or now (VmRSS).
long PamatKB(const char *pole) {
    std::ifstream f("/proc/self/status");
    std::string riadok;
    while (std::getline(f, riadok))
        if (riadok.rfind(pole, 0) == 0) return std::atol(riadok.c_str() + std::strlen(pole) + 1);
    return -1;
}

std::string CelySubor(const std::string &cesta) {
    std::ifstream f(cesta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The floor of reading: the file's bytes through a 1 MB buffer.
double Fread(const std::string &cesta) {
    std::vector<char> buffer(1 << 20);
    const auto t = THodiny::now();
    std::FILE *f = std::fopen(cesta.c_str(), "rb");
    if (!f) std::exit(1);
    while (std::fread(buffer.data(), 1, buffer.size(), f) == buffer.size()) {
    }
    std::fclose(f);
    return Ms(t);
}

// The floor of writing: the bytes through fwrite in 1 MB pieces.
double Fwrite(const std::string &cesta, const std::string &bajty) {
    const auto t = THodiny::now();
    std::FILE *f = std::fopen(cesta.c_str(), "wb");
    if (!f) std::exit(1);
    for (std::size_t i = 0; i < bajty.size(); i += 1 << 20)
        std::fwrite(bajty.data() + i, 1, std::min<std::size_t>(1 << 20, bajty.size() - i), f);
    if (std::fclose(f) != 0) std::exit(1);
    return Ms(t);
}

// The floor of filling a pane: Qt's setPlainText.
double Nastav(QPlainTextEdit *panel, const QString &text) {
    const auto t = THodiny::now();
    panel->setPlainText(text);
    Dokresli(panel);
    return Ms(t);
}

// The floor of reading a pane: its blocks into a list.
double CitajBloky(const QPlainTextEdit *panel) {
    QStringList bloky;
    const auto t = THodiny::now();
    bloky.reserve(panel->document()->blockCount());
    for (QTextBlock b = panel->document()->begin(); b.isValid(); b = b.next()) bloky << b.text();
    return Ms(t);
}

struct TRiadok {
    double cas = std::numeric_limits<double>::max();
    double dno = std::numeric_limits<double>::max();
    double jadro = -1;
};

void Najmensi(double &kam, double cas) {
    kam = std::min(kam, cas);
}

struct TOkno {
    TDialogyBenchu dialogy;
    TFLexadra okno{dialogy};
    TTextovyPanel *src = okno.findChild<TTextovyPanel *>(QStringLiteral("MSrcFile"));
    TPanelVysledku *dest = okno.findChild<TPanelVysledku *>(QStringLiteral("MDestFile"));

    TOkno() {
        okno.show();
        Dokresli(&okno);
    }
    double Prikaz(const char *meno) {
        QAction *a = okno.findChild<QAction *>(QString::fromLatin1(meno));
        const auto t = THodiny::now();
        a->trigger();
        Dokresli(&okno);
        return Ms(t);
    }
    void Volby(int diakritika, bool mobil, bool pripojit) {
        okno.Volby.Diakritika = diakritika;
        okno.Volby.FormatMobil = mobil;
        okno.Volby.VystupKonvertovanehoTextu = pripojit ? 1 : 0;
        okno.Volby.VelkostPisma = 0;
        okno.Volby.NahraditPrazdneRiadky = false;
    }
};

// The conversion core alone on the lines that the window just converted.
double Jadro(const TRiadky &riadky, const TNastavenie &volby, TRiadky &dest) {
    TRiadky zdroj = riadky;
    TRiadky src;
    TNastavenie v = volby;
    v.VystupKonvertovanehoTextu = 0;
    const auto t = THodiny::now();
    KonvertujText(std::move(zdroj), {}, v, src, dest);
    return Ms(t);
}

// The restoring run without doubtful words, as the conversion pass takes it.
class TBehDoplnania final : public TBehRiadkov {
public:
    TBehDoplnania(const TNastavenie &volby, const TModely &modely, TCielVysledku &ciel)
        : beh_(volby, modely, ciel) {}
    void Spracuj(std::u16string_view riadok) override { beh_.Spracuj(riadok); }
    void Dokonci() override { beh_.Dokonci(); }

private:
    TBehSDoplnanim beh_;
};

// The restoring core alone on the lines that the window just restored, without marks.
double JadroDoplnania(const TRiadky &riadky, const TNastavenie &volby, const TModely &modely,
                      TRiadky &dest) {
    TRiadky zdroj = riadky;
    TRiadky src;
    TNastavenie v = volby;
    v.VystupKonvertovanehoTextu = 0;
    TPriebehKonverzie p;
    p.beh = [&](TCielVysledku &ciel) { return std::make_unique<TBehDoplnania>(v, modely, ciel); };
    const auto t = THodiny::now();
    KonvertujText(std::move(zdroj), {}, v, src, dest, p);
    return Ms(t);
}

int Cas(const std::string &subor, int kola, bool sUtf8) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());  // config.cfg and the saved files go there
    const std::string vysledok =
        QDir(dir.path()).filePath(QStringLiteral("vysledok.txt")).toStdString();
    const std::string dnoSubor = QDir(dir.path()).filePath(QStringLiteral("dno.txt")).toStdString();

    TOkno o;
    o.dialogy.cesta = QString::fromStdString(subor);
    // The floor's pane looks like the result pane: same size, font and word wrap.
    QPlainTextEdit dno;
    dno.setFont(o.dest->font());
    dno.setLineWrapMode(o.dest->lineWrapMode());
    dno.resize(o.dest->size());
    dno.show();
    Dokresli(&dno);

    const std::string bajty = CelySubor(subor);
    // The same lines in UTF-8, with CR LF as the Windows-1250 file has them.
    const std::string utf8 =
        sUtf8 ? QDir(dir.path()).filePath(QStringLiteral("utf8.txt")).toStdString() : "";
    if (sUtf8) UlozTextovySubor(utf8, NacitajTextovySubor(subor), {TKodovanie::Utf8});
    const QString textSuboru = TextPanela(NacitajTextovySubor(subor));

    struct TMod {
        const char *meno;
        int diakritika;
        bool mobil;
    };
    const TMod mody[] = {{"&Konvertovať, strip (1)", 1, false},
                         {"&Konvertovať, marks (2)", 2, false},
                         {"&Konvertovať, unmarks (3)", 3, false},
                         {"&Konvertovať, mobile", 1, true},
                         {"&Konvertovať, keep (0)", 0, false}};
    const char *kOtvorit = "&Otvoriť";
    const char *kUlozit = "&Uložiť konvertovaný text";
    const char *kPripojit = "&Konvertovať, append (0)";
    const char *kOtvoritUtf8 = "&Otvoriť UTF-8, × cp1250";
    const char *kDoplnit = "&Konvertovať, restore (4)";
    const std::string modely = qEnvironmentVariable("LEXADRA_MODELY").toStdString();
    const bool doplnat = !modely.empty() && bajty.size() <= 20'000'000;
    TModely modelyJadra;
    if (doplnat) {
        o.okno.NastavAdresarModelov(modely);
        modelyJadra = NacitajModely(TJazyk::Automaticky, modely);
    }
    std::size_t neistych = 0;
    std::map<std::string, TRiadok> riadky;
    std::map<std::string, QString> vysledky;  // each command's result text, for its floor
    TRiadky jadroDest;

    for (int kolo = 0; kolo < kola; ++kolo) {
        // "&Otvoriť" beside fread + setPlainText.
        Najmensi(riadky[kOtvorit].cas, o.Prikaz("Otvorit"));
        const double citanie = Fread(subor);
        const double dnoOtvorit = citanie + Nastav(&dno, textSuboru);
        Najmensi(riadky[kOtvorit].dno, dnoOtvorit);
        const double blokySrc = CitajBloky(&dno);

        for (const TMod &m : mody) {
            o.Volby(m.diakritika, m.mobil, false);
            TRiadok &r = riadky[m.meno];
            Najmensi(r.cas, o.Prikaz("Konvertovat"));
            QString &text = vysledky[m.meno];
            if (text.isNull()) text = TextPanela(o.okno.DestList);
            Najmensi(r.dno, blokySrc + Nastav(&dno, text));
            const double j = Jadro(o.okno.SrcList, o.okno.Volby, jadroDest);
            r.jadro = r.jadro < 0 ? j : std::min(r.jadro, j);
        }

        // The result pane holds the text as it was read; it goes to a file.
        o.dialogy.cesta = QString::fromStdString(vysledok);
        Najmensi(riadky[kUlozit].cas, o.Prikaz("Uloikonvertovantext1"));
        Najmensi(riadky[kUlozit].dno, CitajBloky(&dno) + Fwrite(dnoSubor, bajty));
        o.dialogy.cesta = QString::fromStdString(subor);
        if (kolo == 0 && CelySubor(vysledok) != bajty) {
            std::fputs("lexadra-bench-okno: the saved file differs from the one opened\n", stderr);
            return 1;
        }

        // Append mode: the result pane's lines and then the source pane's, twice the text.
        o.Volby(0, false, true);
        TRiadok &r = riadky[kPripojit];
        Najmensi(r.cas, o.Prikaz("Konvertovat"));
        QString &text = vysledky[kPripojit];
        if (text.isNull()) text = TextPanela(o.okno.DestList);
        Najmensi(r.dno, 2 * blokySrc + Nastav(&dno, text));
        const double j = Jadro(o.okno.SrcList, o.okno.Volby, jadroDest);
        r.jadro = r.jadro < 0 ? j : std::min(r.jadro, j);

        if (doplnat) {
            // Restoring is for text that lost its diacritics: the stripped result goes into
            // the source pane first.
            o.Volby(1, false, false);
            o.Prikaz("Konvertovat");
            o.src->NahradRiadky(o.okno.DestList);
            o.Volby(4, false, false);
            o.okno.Volby.Jazyk = 2;
            TRiadok &d = riadky[kDoplnit];
            Najmensi(d.cas, o.Prikaz("Konvertovat"));
            neistych = o.dest->Neiste().Pocet();
            QString &vysledok = vysledky[kDoplnit];
            if (vysledok.isNull()) vysledok = TextPanela(o.okno.DestList);
            const double j = JadroDoplnania(o.okno.SrcList, o.okno.Volby, modelyJadra, jadroDest);
            Najmensi(d.dno, blokySrc + j + Nastav(&dno, vysledok));
            d.jadro = d.jadro < 0 ? j : std::min(d.jadro, j);
        }

        // The same text in UTF-8, beside opening it in Windows-1250.
        if (!utf8.empty()) {
            o.dialogy.cesta = QString::fromStdString(utf8);
            Najmensi(riadky[kOtvoritUtf8].cas, o.Prikaz("Otvorit"));
            riadky[kOtvoritUtf8].dno = riadky[kOtvorit].cas;
            o.dialogy.cesta = QString::fromStdString(subor);
        }
    }

    const double mb = static_cast<double>(bajty.size()) / 1e6;
    std::vector<std::string> poradie = {kOtvorit};
    for (const TMod &m : mody) poradie.emplace_back(m.meno);
    poradie.emplace_back(kPripojit);
    poradie.emplace_back(kUlozit);
    if (!utf8.empty()) poradie.emplace_back(kOtvoritUtf8);
    if (doplnat) poradie.emplace_back(kDoplnit);
    for (const std::string &meno : poradie) {
        const TRiadok &r = riadky[meno];
        const double pomer = r.cas / r.dno;
        // Marking the doubtful words may cost restoring at most a fifth more.
        const double hranica = meno == kDoplnit ? 1.2 : 1.5;
        char ciel[32] = "";
        if (mb >= 5)
            std::snprintf(ciel, sizeof ciel, "≤ %.1f×: %s", hranica,
                          pomer <= hranica ? "ok" : "MISSED");
        char jadro[32] = "";
        if (r.jadro >= 0) std::snprintf(jadro, sizeof jadro, "%.0f", r.jadro);
        std::printf("| %4.0f MB | %-28s | %8.0f | %8.0f | %7.2f | %7s | %-14s |\n", mb,
                    meno.c_str(), r.cas, r.dno, pomer, jadro, ciel);
    }
    if (doplnat) std::fprintf(stderr, "%4.0f MB: %zu doubtful words marked\n", mb, neistych);
    return 0;
}

int Pamat(const std::string &subor) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    TOkno o;
    o.dialogy.cesta = QString::fromStdString(subor);
    o.Prikaz("Otvorit");
    const long poOtvoreni = PamatKB("VmHWM:");
    o.Volby(1, false, false);
    o.Prikaz("Konvertovat");
    const long poKonverzii = PamatKB("VmHWM:");
    o.dialogy.cesta = QDir(dir.path()).filePath(QStringLiteral("vysledok.txt"));
    o.Prikaz("Uloikonvertovantext1");
    std::printf("%ld %ld %ld %ld\n", poOtvoreni, poKonverzii, PamatKB("VmHWM:"), PamatKB("VmRSS:"));
    return 0;
}

// The same panes and lists filled the cheapest way: the lines read straight into one list,
// the other list converted from it, each pane filled from one temporary text.
int PamatDna(const std::string &subor) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    TOkno o;
    TRiadky &src = o.okno.SrcList;
    src = NacitajTextovySubor(subor);
    {
        const QString text = TextPanela(src);
        o.src->QPlainTextEdit::setPlainText(text);
        Dokresli(&o.okno);
    }
    o.Volby(1, false, false);
    {
        TZoznamVysledku ciel(o.okno.DestList);
        TBehKonverzie beh(o.okno.Volby, ciel);
        for (const std::u16string &r : src) beh.Spracuj(r);
        beh.Dokonci();
    }
    {
        const QString text = TextPanela(o.okno.DestList);
        o.dest->QPlainTextEdit::setPlainText(text);
        o.dest->setEnabled(true);
        Dokresli(&o.okno);
    }
    std::printf("%ld %ld\n", PamatKB("VmHWM:"), PamatKB("VmRSS:"));
    return 0;
}

// The benchmark text with its letters and spaces only, as Windows-1250 lines: its mobile
// format is one run of letters with no place to break.
std::string SlovaBezInterpunkcie(double mb) {
    std::string bajty;
    for (std::u16string &r : VytvorText(static_cast<std::size_t>(mb * 1e6))) {
        std::erase_if(r, [](char16_t z) { return z != u' ' && !QChar(z).isLetter(); });
        bajty += KodujWin1250(r);
        bajty += "\r\n";
    }
    return bajty;
}

void Zapis(const QString &cesta, const std::string &bajty) {
    std::ofstream f(cesta.toStdString(), std::ios::binary);
    f << bajty;
    if (!f.flush()) std::exit(1);
}

// Word wrap on against off where Qt's word wrap once took time in the square of the line's
// length: each row is the best of `kola` rounds with word wrap on and with it off.
int Zlom(double mb, int kola) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString slova = QDir(dir.path()).filePath(QStringLiteral("slova.txt"));
    const QString riadok = QDir(dir.path()).filePath(QStringLiteral("riadok.txt"));
    Zapis(slova, SlovaBezInterpunkcie(mb));

    TOkno o;
    const auto lamanie = [&o](bool zapnute) {
        if (o.okno.Volby.LamanieTextu != zapnute) o.Prikaz("Lmanietextu1");
    };
    struct TPar {
        const char *meno;
        double zap = std::numeric_limits<double>::max();
        double vyp = std::numeric_limits<double>::max();
    };
    TPar mobil{"&Konvertovať, mobile, plain words"};
    TPar otvorit{"&Otvoriť, a file of one line"};
    TPar prepnut{"Lámanie textu over one line"};

    o.dialogy.cesta = slova;
    o.Prikaz("Otvorit");
    o.Volby(1, true, false);
    for (int kolo = 0; kolo < kola; ++kolo)
        for (const bool zap : {false, true}) {
            lamanie(zap);
            Najmensi(zap ? mobil.zap : mobil.vyp, o.Prikaz("Konvertovat"));
        }
    if (o.okno.DestList.size() != 1) {
        std::fputs("lexadra-bench-okno: the mobile format gave more than one line\n", stderr);
        return 1;
    }
    Zapis(riadok, KodujWin1250(o.okno.DestList.front()) + "\r\n");
    const double dlzka = static_cast<double>(o.okno.DestList.front().size()) / 1e6;
    o.dialogy.cesta = riadok;
    for (int kolo = 0; kolo < kola; ++kolo) {
        for (const bool zap : {false, true}) {
            lamanie(zap);
            Najmensi(zap ? otvorit.zap : otvorit.vyp, o.Prikaz("Otvorit"));
        }
        // The line is open with word wrap on: off, then on again.
        Najmensi(prepnut.vyp, o.Prikaz("Lmanietextu1"));
        Najmensi(prepnut.zap, o.Prikaz("Lmanietextu1"));
    }

    for (const TPar *p : {&mobil, &otvorit, &prepnut}) {
        const double pomer = p->zap / p->vyp;
        std::printf("| %4.0f MB | %-34s | %8.0f | %8.0f | %6.2f | %-12s |\n",
                    p == &mobil ? mb : dlzka, p->meno, p->zap, p->vyp, pomer,
                    pomer <= 3 ? "≤ 3×: ok" : "≤ 3×: MISSED");
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fputs(
            "Použitie: lexadra-bench-okno cas|pamat|pamat-dno SUBOR [KOLA] [utf-8] | zlom MB "
            "[KOLA]\n",
            stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string prikaz = argv[1];
    const std::string subor =
        QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath().toStdString();
    const bool utf8 = argc > 4 && std::strcmp(argv[4], "utf-8") == 0;
    if (prikaz == "cas") return Cas(subor, argc > 3 ? std::max(1, std::atoi(argv[3])) : 3, utf8);
    if (prikaz == "pamat") return Pamat(subor);
    if (prikaz == "pamat-dno") return PamatDna(subor);
    if (prikaz == "zlom")
        return Zlom(std::atof(argv[2]), argc > 3 ? std::max(1, std::atoi(argv[3])) : 3);
    std::fputs(
        "Použitie: lexadra-bench-okno cas|pamat|pamat-dno SUBOR [KOLA] [utf-8] | zlom MB [KOLA]\n",
        stderr);
    return 2;
}
