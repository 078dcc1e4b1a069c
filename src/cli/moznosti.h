#pragma once

#include <optional>
#include <string>

#include "conversion/nastavenie.h"
#include "platform/ciel_zapisu.h"
#include "platform/kodovanie.h"

// Settings that the command line gives itself; they win over the --config file.
struct TZadane {
    bool diakritika = false;
    bool velkost = false;
    bool prazdneRiadky = false;
    bool mobil = false;
    bool jazyk = false;
};

// What a command line asks of the converter.
struct TMoznosti {
    TNastavenie volby;
    std::string vstup = "-";            // "-" is standard input
    std::optional<std::string> vystup;  // none is standard output, as "-o -" is
    std::optional<std::string> pripojit;
    std::optional<std::string> konfiguracia;           // --config
    std::optional<TIdentitaSuboru> suborKonfiguracie;  // what the --config file read was
    TZadane zadane;
    TKodovanie kodovanie = TKodovanie::Win1250;
    bool rozpoznat = true;  // -e auto: encoding and line ends recognised from the first block
    bool vstupLF = false;   // the input's lines end at LF (no CR, an LF)
    bool bom = false;       // the input starts with the byte-order mark, the output gets it too
    std::string koniecRiadku = "\r\n";
    bool koniecZadany = false;          // --eol given
    std::optional<std::string> neiste;  // --doubtful: where the doubtful words go
    std::string modely;                 // --models: the folder of the language models
    // --lexicon: the user's recorded forms, only read.
    std::optional<std::string> lexikon;
    bool presny = false;                     // --precise: the masked model's second opinion
    std::optional<std::string> presnyModel;  // --precise-model: its folder
    bool pomoc = false;
    bool verzia = false;
};

// A parsed command line, or the one-line message of a usage error.
struct TVysledokMoznosti {
    TMoznosti moznosti;
    std::string chyba;  // empty when the command line is valid
};

TVysledokMoznosti SpracujMoznosti(int argc, char **argv);

// Takes the settings of the --config file for everything the command line left open. The
// output mode stays as the command line set it: only --append gives a previous result. When
// restoring is chosen, the file's precise mode turns --precise on and its folder stands for
// a --precise-model not given.
// Throws EInOutError when the file cannot be read.
void PouziKonfiguraciu(TMoznosti &moznosti);

// The usage error of options that make no sense together, once the --config file has had
// its say (it may choose restoring): --doubtful, --language, --models, --lexicon or
// --precise without restoring, a --doubtful file "-" (standard output). Empty when there is
// none. Files that cannot go together are found once they are open (cli/ciele_behu.h).
std::string SkontrolujMoznosti(const TMoznosti &moznosti);

extern const char *const kPomoc;
extern const char *const kVerzia;
