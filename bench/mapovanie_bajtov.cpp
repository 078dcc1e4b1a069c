// The floor for lexadra-convert -d strip: a plain C loop that maps every byte through a
// 256-entry table, with fread/fwrite and a 1 MB buffer. The table is what stripping does
// to each Windows-1250 byte, taken from the core, so the output equals lexadra-convert's
// on a text whose lines all end in CR LF.
//   lexadra-bench-tabulka < in > out   maps standard input to standard output
//   lexadra-bench-tabulka --tr         prints the two byte sets for GNU tr (octal escapes)
#include <cstdio>
#include <cstring>
#include <string>

#include "conversion/konvertuj_riadok.h"
#include "platform/win1250.h"

static unsigned char tabulka[256];
static unsigned char buffer[1 << 20];

int main(int argc, char **argv) {
    for (int b = 0; b < 256; ++b) {
        const std::u16string z(1, kWin1250NaUnicode[b]);
        tabulka[b] = static_cast<unsigned char>(KodujWin1250(KonvertujRiadok(z, 1))[0]);
    }
    if (argc == 2 && std::strcmp(argv[1], "--tr") == 0) {
        std::string z, na;
        char e[8];
        for (int b = 0; b < 256; ++b)
            if (tabulka[b] != b) {
                std::snprintf(e, sizeof e, "\\%03o", b);
                z += e;
                std::snprintf(e, sizeof e, "\\%03o", tabulka[b]);
                na += e;
            }
        std::printf("%s %s\n", z.c_str(), na.c_str());
        return 0;
    }
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        for (std::size_t i = 0; i < n; ++i) buffer[i] = tabulka[buffer[i]];
        if (std::fwrite(buffer, 1, n, stdout) != n) return 1;
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdin) ? 0 : 1;
}
