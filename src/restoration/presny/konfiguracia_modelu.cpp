/*
 * Turns a model's JSON configuration into checked numbers, admitting only the model types,
 * activation and position scheme named here. Integers go through Cislo, which bounds each one, and
 * strings through Text, which falls back to a default. Every refusal ends in Chyba, so a caller
 * that gets a result has one that passed all the checks.
 */
#include "restoration/presny/konfiguracia_modelu.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "restoration/model.h"

namespace {

[[noreturn]] void Chyba(const std::string &cesta, const std::string &pricina) {
    throw EChybaModelu("presný model " + cesta + ": " + pricina);
}

// A missing key, a fraction such as 12.0 and a value out of [najmenej, najviac] all throw.
int Cislo(const nlohmann::json &j, const char *kluc, const std::string &cesta, int najmenej,
          int najviac) {
    const auto it = j.find(kluc);
    if (it == j.end() || !it->is_number_integer())
        Chyba(cesta, std::string("chýba hodnota ") + kluc);
    const long long v = it->get<long long>();
    // Compared before the narrowing: 4294967297 would become 1 as an int and pass.
    if (v < najmenej || v > najviac) Chyba(cesta, std::string("nezmyselná hodnota ") + kluc);
    return static_cast<int>(v);
}

// A value of another type, null included, counts as absent.
std::string Text(const nlohmann::json &j, const char *kluc, const char *predvolene) {
    const auto it = j.find(kluc);
    return it != j.end() && it->is_string() ? it->get<std::string>() : predvolene;
}

}  // namespace

TKonfiguraciaModelu NacitajKonfiguraciuModelu(const std::string &cesta) {
    std::ifstream f(cesta, std::ios::binary);
    if (!f) Chyba(cesta, std::strerror(errno));
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(f);
    } catch (const nlohmann::json::exception &) {
        Chyba(cesta, "súbor nie je platný JSON");
    }
    // A bare array or number parses too, but has no keys to look up.
    if (!j.is_object()) Chyba(cesta, "súbor nie je platný JSON");
    const std::string druh = Text(j, "model_type", "");
    if (druh != "xlm-roberta" && druh != "roberta")
        Chyba(cesta, "model typu \"" + druh + "\" program nepozná");
    if (Text(j, "hidden_act", "gelu") != "gelu")
        Chyba(cesta, "aktiváciu " + Text(j, "hidden_act", "") + " program nepozná");
    if (Text(j, "position_embedding_type", "absolute") != "absolute")
        Chyba(cesta, "pozície " + Text(j, "position_embedding_type", "") + " program nepozná");
    TKonfiguraciaModelu k;
    k.slovnik = Cislo(j, "vocab_size", cesta, 8, 1 << 22);
    k.skryta = Cislo(j, "hidden_size", cesta, 1, 1 << 14);
    k.vrstiev = Cislo(j, "num_hidden_layers", cesta, 1, 256);
    k.hlav = Cislo(j, "num_attention_heads", cesta, 1, 1024);
    k.medzi = Cislo(j, "intermediate_size", cesta, 1, 1 << 16);
    k.pozicii = Cislo(j, "max_position_embeddings", cesta, 4, 1 << 16);
    k.typov = j.contains("type_vocab_size") ? Cislo(j, "type_vocab_size", cesta, 1, 16) : 1;
    // The upper bound needs slovnik, so vocab_size has to be read first.
    k.vypln = j.contains("pad_token_id") ? Cislo(j, "pad_token_id", cesta, 0, k.slovnik - 1) : 1;
    // Positions count from vypln + 1 and at least two must remain: with pozicii 4, vypln 1 leaves
    // 2 and 3, while vypln 2 leaves only 3 and is refused.
    if (k.vypln + 2 >= k.pozicii) Chyba(cesta, "nezmyselná hodnota max_position_embeddings");
    // Each head works on its own slice of skryta / hlav columns, as 768 / 12 = 64.
    if (k.skryta % k.hlav != 0)
        Chyba(cesta, "hidden_size sa nedá rozdeliť na num_attention_heads hláv");
    const auto eps = j.find("layer_norm_eps");
    if (eps != j.end()) {
        if (!eps->is_number() || !(eps->get<double>() > 0 && eps->get<double>() < 1))
            Chyba(cesta, "nezmyselná hodnota layer_norm_eps");
        k.eps = eps->get<float>();
    }
    return k;
}
