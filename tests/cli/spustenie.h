#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "spolocne/subory.h"

// What a run of lexadra-convert gave: its exit status, standard output and error output.
struct Vysledok {
    int kod;
    std::string von;
    std::string chyba;
};

// Tests that run the built lexadra-convert in a fresh folder of their own.
class TSpustenieKonvertora : public testing::Test {
protected:
    std::filesystem::path Subor(const std::string &meno, const std::string &bajty) {
        std::ofstream(dir_ / meno, std::ios::binary) << bajty;
        return dir_ / meno;
    }
    // Runs the converter in the test folder with `vstup` on standard input, after the shell
    // commands `pred`; `von` takes its standard output to the file "stdout". The system's
    // messages are English, whatever the caller's locale.
    Vysledok Spusti(const std::string &argumenty, const std::string &vstup = "",
                    const std::string &pred = "", const std::string &von = ">stdout") {
        Subor("stdin", vstup);
        const std::string prikaz = "cd '" + dir_.string() + "' && export LC_ALL=C && " + pred +
                                   "'" LEXADRA_CONVERT "' " + argumenty + " <stdin 2>stderr " + von;
        const int stav = std::system(prikaz.c_str());
        // A signal that ends the converter shows in the shell's status as 128 + the signal.
        return {WEXITSTATUS(stav), Obsah(dir_ / "stdout"), Obsah(dir_ / "stderr")};
    }
    TDocasnyPriecinok priecinok_{"lexadra-cli-"};
    const std::filesystem::path &dir_ = priecinok_.Cesta();
};
