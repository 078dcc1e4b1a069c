#pragma once

#include <filesystem>
#include <string>

#include "cli/spustenie.h"
#include "restoration/fixturne_modely.h"

// Runs of lexadra-convert with the small fixture models in the folder "modely" of the test's
// own folder.
class TKonvertorSModelmi : public TSpustenieKonvertora {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir_ / "modely");
        for (const char *j : {"sk", "cs"}) {
            const auto b = BajtyFixturnehoModelu(j);
            Subor(std::string("modely/") + j + ".model", std::string(b.begin(), b.end()));
        }
    }
};
