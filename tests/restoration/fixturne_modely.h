#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "model/kompilator.h"
#include "model/stavba.h"
#include "platform/utf8.h"
#include "restoration/model.h"

// Small models built from the word lists, the lists of common words (where there is one)
// and the texts in tests/data/doplnanie (or another folder `sada` there), once a run; with
// `kontext`, with a scorer of context learned from the texts (each line a source of its own,
// so that the folds share them out) in a table of the fewest slots.
inline std::vector<unsigned char> BajtyFixturnehoModelu(const std::string &jazyk,
                                                        bool kontext = false,
                                                        const std::string &sada = "doplnanie") {
    TKompilator k(jazyk);
    const std::string cesta = std::string(LEXADRA_TEST_DATA) + "/" + sada + "/" + jazyk;
    auto Citaj = [](const std::string &subor, auto f) {
        std::ifstream in(subor);
        std::string r;
        while (std::getline(in, r)) {
            std::u16string t;
            if (DekodujUtf8(r, t)) f(t);
        }
    };
    Citaj(cesta + "_slova.txt", [&](const std::u16string &s) { k.PridajSlovo(s); });
    Citaj(cesta + "_caste.txt", [&](const std::u16string &s) { k.PridajCasteSlovo(s); });
    std::vector<TZdrojTextu> zdroje;
    Citaj(cesta + "_text.txt", [&](const std::u16string &s) { zdroje.push_back({"", {s}}); });
    k.NastavZdroje("fixture " + jazyk + "\n");
    TNastavenieStavby n;
    n.foldov = kontext ? 2 : 0;
    n.trening.bitov = format_modelu::kNajmenejBitov;
    return PostavModely(std::move(k), zdroje, n).front();
}

inline std::shared_ptr<const TModel> FixturnyModel(const std::string &jazyk) {
    static const auto sk = TModel::ZBajtov(BajtyFixturnehoModelu("sk"), "sk");
    static const auto cs = TModel::ZBajtov(BajtyFixturnehoModelu("cs"), "cs");
    return jazyk == "cs" ? cs : sk;
}

inline std::shared_ptr<const TModel> FixturnyModelSKontextom(const std::string &jazyk) {
    static const auto sk = TModel::ZBajtov(BajtyFixturnehoModelu("sk", true), "sk");
    static const auto cs = TModel::ZBajtov(BajtyFixturnehoModelu("cs", true), "cs");
    return jazyk == "cs" ? cs : sk;
}
