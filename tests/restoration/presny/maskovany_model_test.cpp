/*
 * Checks the tiny XLM-R model's tokenizer, distributions and scoring against numbers stored in
 * ocakavane.json, how far the int8 and cut-head variants stray, and which errors broken input
 * raises. Ocakavane() and Model() are loaded once and shared read-only by the tests, while the
 * int8 and cut-head tests build models of their own from the same folder. A stored case goes
 * through SMaskami into Rozdelenie, which returns whole rows, or is packed into a TPriechod for
 * Skoruj, which returns one flat list. The last test loads damaged copies and searches the error
 * text for the file at fault.
 */
#include "restoration/presny/maskovany_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "restoration/model.h"
#include "restoration/presny/pismo_jazykov.h"
#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;

const std::string kPriecinok = LEXADRA_TEST_DATA "/xlmr";

// What transformers computed for the tiny model (tests/restoration/xlmr_fixtura.py).
const nlohmann::json &Ocakavane() {
    // Parsed at the first call and kept for the rest of the run. The tests read it through
    // operator[] on a const object, which nlohmann::json leaves undefined for a missing key, so a
    // key renamed in the fixture must be renamed here too.
    static const nlohmann::json j =
        nlohmann::json::parse(std::ifstream(kPriecinok + "/ocakavane.json"));
    return j;
}

const TMaskovanyModel &Model() {
    static const TMaskovanyModel m(kPriecinok);
    return m;
}

// Works on its own copy of the row, so the caller keeps the unmasked ids. The positions index the
// whole row and are not checked: they must lie inside it. With no positions the row comes back
// unchanged.
std::vector<int> SMaskami(std::vector<int> idcka, const std::vector<int> &maskovane) {
    for (int p : maskovane) idcka[p] = Model().Tokenizator().Maska();
    return idcka;
}

TEST(MaskovanyModel, TokenizatorDavaIdckaAkoTransformers) {
    EXPECT_EQ(Model().Tokenizator().Maska(), Ocakavane()["mask"].get<int>());
    EXPECT_EQ(Model().Konfiguracia().slovnik, Ocakavane()["vocab"].get<int>());
    for (const auto &t : Ocakavane()["texty"]) {
        SCOPED_TRACE(t["text"].get<std::string>());
        EXPECT_EQ(Model().Tokenizator().Idcka(t["text"].get<std::string>()),
                  t["ids"].get<std::vector<int>>());
    }
    // Each token stands for the bytes of the word it came from.
    const std::string text = "Žltý kôň";
    // Offsets count UTF-8 bytes, not letters: the text has 8 characters, but Ž, ý, ô and ň take
    // two bytes each, so its size is 12 and the last token must end at 12.
    for (const TToken &t : Model().Tokenizator().Tokeny(text)) {
        EXPECT_LE(t.zaciatok, t.koniec);
        EXPECT_LE(t.koniec, text.size());
    }
    EXPECT_EQ(Model().Tokenizator().Tokeny(text).back().koniec, text.size());
}

TEST(MaskovanyModel, LogaritmyPravdepodobnostiAkoTransformers) {
    for (const auto &p : Ocakavane()["pripady"]) {
        SCOPED_TRACE(p["text"].get<std::string>() + " " + p["maskovane"].dump());
        const auto idcka = p["ids"].get<std::vector<int>>();
        EXPECT_EQ(Model().Tokenizator().Idcka(p["text"].get<std::string>()), idcka);
        const auto pozicie = p["pozicie"].get<std::vector<int>>();
        // Row r answers for the position pozicie[r] and is indexed by token id; the stored logp
        // has the same layout.
        const auto rozdelenie =
            Model().Rozdelenie(SMaskami(idcka, p["maskovane"].get<std::vector<int>>()), pozicie);
        ASSERT_EQ(rozdelenie.size(), pozicie.size());
        for (std::size_t r = 0; r < pozicie.size(); ++r) {
            const auto ocakavane = p["logp"][r].get<std::vector<float>>();
            ASSERT_EQ(rozdelenie[r].size(), ocakavane.size());
            for (std::size_t i = 0; i < ocakavane.size(); ++i)
                ASSERT_NEAR(rozdelenie[r][i], ocakavane[i], 1e-3)
                    << "pozícia " << pozicie[r] << ", token " << i;
        }
    }
}

// Int8 linear layers stay close to float32: what the precise mode decides does not change.
TEST(MaskovanyModel, Int8BlizkoFloat32) {
    const TMaskovanyModel int8(kPriecinok, TPresnost::Int8);
    double najviac = 0, sucet = 0;
    std::size_t n = 0;
    for (const auto &p : Ocakavane()["pripady"]) {
        const auto pozicie = p["pozicie"].get<std::vector<int>>();
        const auto r = int8.Rozdelenie(
            SMaskami(p["ids"].get<std::vector<int>>(), p["maskovane"].get<std::vector<int>>()),
            pozicie);
        for (std::size_t i = 0; i < pozicie.size(); ++i) {
            const auto o = p["logp"][i].get<std::vector<float>>();
            for (std::size_t t = 0; t < o.size(); ++t) {
                najviac = std::max(najviac, double(std::fabs(r[i][t] - o[t])));
                sucet += std::fabs(r[i][t] - o[t]);
                // Counts the compared values for the mean. If the fixture held no cases, 0 / 0
                // would give NaN, which is not below 0.25, so the test would fail instead of
                // passing on nothing.
                ++n;
            }
        }
    }
    // The tiny model's rows are short and its weights wide, so its int8 is rougher than the
    // real one's; a wrong scale or offset misses by whole nats.
    EXPECT_LT(sucet / double(n), 0.25);
    EXPECT_LT(najviac, 2.0);
}

// Passes of several lengths computed together give what each gives alone.
TEST(MaskovanyModel, SkorujViacPriechodovNaraz) {
    std::vector<TPriechod> priechody;
    std::vector<float> ocakavane;
    for (const auto &p : Ocakavane()["pripady"]) {
        const auto maskovane = p["maskovane"].get<std::vector<int>>();
        if (maskovane.empty()) continue;
        const auto idcka = SMaskami(p["ids"].get<std::vector<int>>(), maskovane);
        TPriechod pr{idcka, maskovane, {}};
        for (std::size_t r = 0; r < maskovane.size(); ++r) {
            const std::vector<int> tokeny{4, int(r) + 10, Model().Konfiguracia().slovnik - 2};
            pr.tokeny.push_back(tokeny);
            // Skoruj's flat result runs by pass, then position, then asked token, and this list
            // grows in the same order. Row r of logp is taken for maskovane[r], so the fixture
            // must list the masked positions first, in this order, in pozicie.
            for (int t : tokeny) ocakavane.push_back(p["logp"][r][t].get<float>());
        }
        priechody.push_back(std::move(pr));
    }
    ASSERT_GE(priechody.size(), 4u);
    std::vector<float> logp;
    TVlakna vlakna(3);
    Model().Skoruj(priechody, logp, vlakna);
    ASSERT_EQ(logp.size(), ocakavane.size());
    for (std::size_t i = 0; i < logp.size(); ++i) EXPECT_NEAR(logp[i], ocakavane[i], 1e-3) << i;
}

// Passes asking for pieces of every kind: some that the cut head keeps, and the special ids
// (</s>, <mask>) that it does not.
std::vector<TPriechod> PriechodyVsetkychKusov() {
    std::vector<TPriechod> priechody;
    const int n = Model().Konfiguracia().slovnik;
    for (const auto &p : Ocakavane()["pripady"]) {
        const auto maskovane = p["maskovane"].get<std::vector<int>>();
        TPriechod pr{SMaskami(p["ids"].get<std::vector<int>>(), maskovane), maskovane, {}};
        // tokeny[r] lists what is asked at pozicie[r]; at r = 1 that is 2, 4, 41, n - 2 and n - 1.
        for (std::size_t r = 0; r < maskovane.size(); ++r)
            pr.tokeny.push_back({2, 4, int(r) + 40, n - 2, n - 1});
        if (!maskovane.empty()) priechody.push_back(std::move(pr));
    }
    return priechody;
}

// Cut to the pieces of Slovak and Czech, the head normalises over those rows alone: each
// log-probability is the whole vocabulary's less the log of the share that the rows kept
// hold, whether the asked piece is among them or not.
TEST(MaskovanyModel, ZrezanaHlavaNormalizujeLenKusyJazykov) {
    const TMaskovanyModel zrezany(kPriecinok, TPresnost::Float32, THlava::Zrezana);
    const std::vector<int> kusy = IdckaPismaJazykov(Model().Tokenizator());
    // Every piece of the tiny tokenizer is written in those letters; the special ids are not.
    ASSERT_EQ(kusy.size(), std::size_t(Model().Konfiguracia().slovnik - 5));
    const auto priechody = PriechodyVsetkychKusov();
    std::vector<float> logp;
    TVlakna vlakna(2);
    zrezany.Skoruj(priechody, logp, vlakna);
    std::vector<float> ocakavane;
    for (const TPriechod &pr : priechody) {
        const auto cele = Model().Rozdelenie(pr.idcka, pr.pozicie);
        for (std::size_t r = 0; r < pr.pozicie.size(); ++r) {
            // If the kept rows hold 0.8 of the probability, a piece with 0.4 becomes 0.4 / 0.8 =
            // 0.5, that is -0.916 + 0.223 = -0.693. A special id is divided by the same share
            // without being part of it, so its result may even exceed zero.
            double podiel = 0;
            for (int id : kusy) podiel += std::exp(double(cele[r][id]));
            for (int id : pr.tokeny[r]) ocakavane.push_back(cele[r][id] - float(std::log(podiel)));
        }
    }
    ASSERT_EQ(logp.size(), ocakavane.size());
    for (std::size_t i = 0; i < logp.size(); ++i) EXPECT_NEAR(logp[i], ocakavane[i], 1e-4) << i;
}

// The int8 decoder of the cut head stays close to its float32 rows.
TEST(MaskovanyModel, Int8ZrezanaHlavaBlizkoFloat32) {
    const TMaskovanyModel f32(kPriecinok, TPresnost::Float32, THlava::Zrezana);
    const TMaskovanyModel int8(kPriecinok, TPresnost::Int8, THlava::Zrezana);
    const auto priechody = PriechodyVsetkychKusov();
    std::vector<float> a, b;
    TVlakna vlakna(2);
    f32.Skoruj(priechody, a, vlakna);
    int8.Skoruj(priechody, b, vlakna);
    ASSERT_EQ(a.size(), b.size());
    double najviac = 0, sucet = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        najviac = std::max(najviac, double(std::fabs(a[i] - b[i])));
        sucet += std::fabs(a[i] - b[i]);
    }
    EXPECT_LT(sucet / double(a.size()), 0.25);
    EXPECT_LT(najviac, 2.0);
}

TEST(PismoJazykov, KusyLenZPismenCislicAInterpunkcie) {
    // One letter outside the two alphabets is enough to refuse a piece, as in Grüße. The ▁ passes
    // even alone. The last piece ends inside a two-byte UTF-8 sequence and is refused too.
    const std::pair<const char *, bool> pripady[] = {
        {"▁Žltý", true}, {"kôň", true},   {"ůě", true}, {"▁", true},      {"▁„", true},
        {"2027,", true}, {"…", true},     {"ĽŤ", true}, {"Grüße", false}, {"łódź", false},
        {"▁мир", false}, {"日本", false}, {"ö", false}, {"a\xc3", false},
    };
    for (const auto &[kus, ano] : pripady) EXPECT_EQ(PismoJazykov(kus), ano) << kus;
}

TEST(MaskovanyModel, ChybnePriechodySuChybouVolajuceho) {
    std::vector<float> logp;
    TVlakna vlakna(2);
    // Each pass breaks one limit by the least step: one id too many, a token equal to the
    // vocabulary's size when ids run from 0 to slovnik - 1, and position 3 in a row whose
    // positions are 0 to 2.
    const TPriechod dlhy{std::vector<int>(Model().NajviacIdciek() + 1, 5), {0}, {{5}}};
    const TPriechod zlyToken{{0, 5, 2}, {1}, {{Model().Konfiguracia().slovnik}}};
    const TPriechod zlaPozicia{{0, 5, 2}, {3}, {{5}}};
    for (const TPriechod &p : {dlhy, zlyToken, zlaPozicia})
        EXPECT_THROW(Model().Skoruj({&p, 1}, logp, vlakna), std::invalid_argument);
}

// Gives the refusal's text for searching. A folder that loads gives the searches nothing to find,
// so the test fails; an exception of another type is not caught here and fails it as well.
std::string Chyba(const fs::path &priecinok) {
    try {
        TMaskovanyModel m(priecinok.string());
    } catch (const EChybaModelu &e) {
        return e.what();
    }
    return "";
}

// A folder whose files are the fixture's with one of them changed.
void Kopia(const fs::path &ciel) {
    fs::create_directories(ciel);
    for (const char *f : {"config.json", "model.safetensors", "sentencepiece.bpe.model"})
        fs::copy_file(kPriecinok + "/" + f, ciel / f, fs::copy_options::overwrite_existing);
}

void Zapis(const fs::path &cesta, const std::string &bajty) {
    std::ofstream(cesta, std::ios::binary | std::ios::trunc) << bajty;
}

TEST(MaskovanyModel, PoskodenePriecinkyOdmietne) {
    TDocasnyPriecinok tmp("lexadra-presny-");
    const std::string tenzory = Obsah(kPriecinok + "/model.safetensors");
    const std::string konf = Obsah(kPriecinok + "/config.json");
    std::string zlyTvar = tenzory;
    {
        // Another shape for the word embeddings, the header's length unchanged.
        const std::string stary = "\"shape\":[202,32]", novy = "\"shape\":[201,32]";
        const auto i = zlyTvar.find(stary);
        ASSERT_NE(i, std::string::npos);
        zlyTvar.replace(i, stary.size(), novy);
    }
    std::string inyTyp = konf;
    inyTyp.replace(inyTyp.find("xlm-roberta"), 11, "bert-model!");
    std::string velkyHlavicka = tenzory;
    // A safetensors file opens with its header's length as eight little-endian bytes. Byte 5
    // counts units of 2^40, so 0x7f there claims about 140 terabytes, far past the end of the
    // file.
    velkyHlavicka[5] = '\x7f';
    struct Pripad {
        const char *nazov, *subor;
        std::string bajty;
        const char *pricina;
    };
    // In zla_hlavicka the length says 4 and four bytes follow, so the file is long enough and the
    // fault lies in the JSON itself. The size 8 + 4 = 12 is passed because the string would
    // otherwise end at its first zero byte.
    const std::vector<Pripad> pripady{
        {"orezane", "model.safetensors", tenzory.substr(0, tenzory.size() - 100), "neúplný"},
        {"prazdne", "model.safetensors", "", "neúplný"},
        {"dlha_hlavicka", "model.safetensors", velkyHlavicka, "neúplný"},
        {"zla_hlavicka", "model.safetensors", std::string("\x04\0\0\0\0\0\0\0{{{{", 12),
         "neplatná hlavička"},
        {"iny_tvar", "model.safetensors", zlyTvar, "word_embeddings"},
        {"konfiguracia_nie_json", "config.json", "{\"vocab_size\":", "JSON"},
        {"iny_druh_modelu", "config.json", inyTyp, "bert-model!"},
        {"tokenizator", "sentencepiece.bpe.model", "nie je to model", "tokenizátora"},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazov);
        // A folder for each case, so that a damaged file does not carry over. The good copy must
        // come first, since Zapis then overwrites one file of it.
        const fs::path priecinok = tmp.Cesta() / p.nazov;
        Kopia(priecinok);
        Zapis(priecinok / p.subor, p.bajty);
        const std::string chyba = Chyba(priecinok);
        EXPECT_NE(chyba.find((priecinok / p.subor).string()), std::string::npos) << chyba;
        EXPECT_NE(chyba.find(p.pricina), std::string::npos) << chyba;
    }
    const fs::path bezModelu = tmp.Cesta() / "bez_modelu";
    Kopia(bezModelu);
    fs::remove(bezModelu / "model.safetensors");
    EXPECT_NE(Chyba(bezModelu).find("model.safetensors"), std::string::npos);
    EXPECT_NE(Chyba(tmp.Cesta() / "nic").find("config.json"), std::string::npos);
}

}  // namespace
