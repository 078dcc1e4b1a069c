// Writes the benchmark text to standard output:
//   lexadra-bench-text MEGABYTES [cp1250|utf-8 [sk|cs]]
// (the last one: paragraphs of that language alone).
// Lines end in CR LF; the output stops after the line that reaches the size (1 MB = 10^6
// bytes). Streams, so that inputs of gigabytes need no memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/utf8.h"
#include "platform/win1250.h"
#include "text.h"

int main(int argc, char **argv) {
    if (argc < 2 || argc > 4 || std::atof(argv[1]) <= 0) {
        std::fputs("Použitie: lexadra-bench-text MEGABAJTOV [cp1250|utf-8 [sk|cs]]\n", stderr);
        return 2;
    }
    const bool utf8 = argc >= 3 && std::strcmp(argv[2], "utf-8") == 0;
    auto jazyky = TGeneratorTextu::TJazyky::Oba;
    if (argc == 4 && std::strcmp(argv[3], "sk") == 0) jazyky = TGeneratorTextu::TJazyky::Slovencina;
    if (argc == 4 && std::strcmp(argv[3], "cs") == 0) jazyky = TGeneratorTextu::TJazyky::Cestina;
    const auto ciel = static_cast<unsigned long long>(std::atof(argv[1]) * 1e6);
    TGeneratorTextu generator(1, jazyky);
    std::u16string riadok;
    std::string bajty;
    unsigned long long spolu = 0;
    while (spolu < ciel) {
        bajty.clear();
        while (bajty.size() < (1 << 16)) {
            generator.Riadok(riadok);
            if (utf8)
                KodujUtf8(riadok, bajty);
            else
                KodujWin1250(riadok, bajty);
            bajty += "\r\n";
        }
        if (std::fwrite(bajty.data(), 1, bajty.size(), stdout) != bajty.size()) return 1;
        spolu += bajty.size();
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
