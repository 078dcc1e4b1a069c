#pragma once

#include <optional>
#include <string>

#include "conversion/nastavenie.h"

enum class TKodovanie { Win1250, Utf8 };

// What a command line asks of the converter.
struct TMoznosti {
    TNastavenie volby;
    std::string vstup = "-";           // "-" is standard input
    std::optional<std::string> vystup;  // none is standard output
    std::optional<std::string> pripojit;
    TKodovanie kodovanie = TKodovanie::Win1250;
    std::string koniecRiadku = "\r\n";
    bool pomoc = false;
    bool verzia = false;
};

// A parsed command line, or the one-line message of a usage error.
struct TVysledokMoznosti {
    TMoznosti moznosti;
    std::string chyba;  // empty when the command line is valid
};

TVysledokMoznosti SpracujMoznosti(int argc, char **argv);

extern const char *const kPomoc;
extern const char *const kVerzia;
