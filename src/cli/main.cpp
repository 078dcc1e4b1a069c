#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "cli/ciele_behu.h"
#include "cli/moznosti.h"
#include "cli/prevod.h"
#include "platform/atomicky_zapis.h"
#include "platform/io_chyba.h"
#include "restoration/model.h"

namespace {

// Returns the usage status itself, so that a caller can report and leave in one statement.
int ChybaPouzitia(const std::string &sprava) {
    std::fprintf(stderr,
                 "lexadra-convert: %s\nSkúste 'lexadra-convert --help' pre viac informácií.\n",
                 sprava.c_str());
    return 2;
}

// An input/output failure in the converter's words, with the system's own reason (in the
// user's language where the system has it): "súbor neexistuje (No such file or directory)".
std::string SpravaVstupuVystupu(const EInOutError &e) {
    const char *co;
    switch (e.Kod()) {
        case ENOENT: co = "súbor neexistuje"; break;
        case ENOTDIR: co = "neplatná cesta k súboru"; break;  // a folder on it is missing
        case EMFILE:
        case ENFILE: co = "priveľa otvorených súborov"; break;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: co = "prístup k súboru je zamietnutý"; break;
        default: co = "chyba vstupu alebo výstupu"; break;
    }
    return std::string(co) + " (" + std::strerror(e.SystemovyKod()) + ")";
}

int Spusti(int argc, char **argv) {
    TVysledokMoznosti v = SpracujMoznosti(argc, argv);
    if (!v.chyba.empty()) return ChybaPouzitia(v.chyba);
    if (v.moznosti.pomoc || v.moznosti.verzia) {
        std::fputs(v.moznosti.pomoc ? kPomoc : kVerzia, stdout);
        return 0;
    }
    try {
        PouziKonfiguraciu(v.moznosti);
        if (const std::string chyba = SkontrolujMoznosti(v.moznosti); !chyba.empty())
            return ChybaPouzitia(chyba);
        Preved(v.moznosti);
    } catch (const EChybaPouzitia &e) {
        return ChybaPouzitia(e.sprava);
    } catch (const EPrivelkySubor &e) {
        std::fprintf(stderr, "lexadra-convert: %s: súbor je väčší ako %llu MB, nečíta sa.\n",
                     e.Cesta().c_str(), static_cast<unsigned long long>(kNajviacCitanych >> 20));
        return 1;
    } catch (const EInOutError &e) {
        std::fprintf(stderr, "lexadra-convert: %s: %s.\n", e.Cesta().c_str(),
                     SpravaVstupuVystupu(e).c_str());
        return 1;
    } catch (const EChybaModelu &e) {
        std::fprintf(stderr, "lexadra-convert: %s\n", SpravaSBodkou(e.what()).c_str());
        return 1;
    } catch (const EChybaKodovania &e) {
        if (e.pripojeny)
            std::fprintf(stderr,
                         "lexadra-convert: %s: riadok %zu: súbor --append nie je v UTF-8 ako "
                         "vstup, asi je vo Windows-1250; predchádzajúci výsledok musí mať "
                         "kódovanie vstupu.\n",
                         e.cesta.c_str(), e.riadok);
        else if (e.utf8)
            std::fprintf(stderr,
                         "lexadra-convert: %s: riadok %zu: text v UTF-8, hoci sa vstup začína "
                         "ako Windows-1250; text v UTF-8 prevediete s -e utf-8.\n",
                         e.cesta.c_str(), e.riadok);
        else if (e.rozpoznane)
            std::fprintf(stderr,
                         "lexadra-convert: %s: riadok %zu: neplatné UTF-8, hoci sa vstup začína "
                         "ako UTF-8; text vo Windows-1250 prevediete s -e cp1250.\n",
                         e.cesta.c_str(), e.riadok);
        else
            std::fprintf(stderr, "lexadra-convert: %s: riadok %zu: neplatné UTF-8.\n",
                         e.cesta.c_str(), e.riadok);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    // The system's reasons for a failure in the user's language; nothing else follows the
    // locale.
    std::setlocale(LC_MESSAGES, "");
    // A run broken off leaves no temporary file of the output or the doubtful list behind.
    OdstranujDocasneNaSignaly();
    // Caught here, out of memory unwinds the run like any failure, and the temporary files go
    // with it; uncaught, it would end the program without a word and leave them.
    try {
        return Spusti(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("lexadra-convert: nedostatok pamäte.\n", stderr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "lexadra-convert: %s\n", SpravaSBodkou(e.what()).c_str());
    }
    return 1;
}
