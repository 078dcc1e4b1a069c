// The module's calls for the page (modul.js). A call takes its texts as the UTF-16 code units
// of JavaScript's strings, which the page put into the module's memory (no encoding on the
// way in or out: the core works on UTF-16), and leaves what it gives back in the buffers
// that lx_text, lx_buffer and lx_dlzka show, until the next call. The page composes every
// text to form C before it comes here.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/konvertuj_text.h"
#include "druh_suboru.h"
#include "panel.h"
#include "platform/io_chyba.h"
#include "platform/kodovanie.h"
#include "platform/poznamky_suboru.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"
#include "platform/win1250.h"
#include "restoration/beh_s_doplnanim.h"
#include "restoration/lexikon.h"
#include "restoration/model.h"

namespace {

// What a call gives back: a pane's text (UTF-16), the doubtful words as JSON, an error's
// message or the text of the lexicon's file (UTF-8).
enum TBuffer { kText, kNeiste, kSprava, kLexikon, kPocetBufrov };
std::u16string text;
std::string buffre[kPocetBufrov];

std::vector<unsigned char> bajtyModelov[2];
std::shared_ptr<const TModel> modely[2];
// The user's lexicon, which the page keeps and hands in.
auto lexikon = std::make_shared<TLexikon>();

EM_JS(void, OznamPosun, (double hotovo, double celkom), {
    if (Module.posun) Module.posun(hotovo, celkom);
});

std::u16string_view Text(const char16_t *t, std::size_t n) {
    return {t, n};
}

int Chyba(const std::string &sprava) {
    buffre[kSprava] = sprava;
    return -1;
}

// A pane's format as one number: bit 0 UTF-8, bit 1 the byte-order mark, bit 2 LF line ends.
int Cislo(const TFormatSuboru &f) {
    return (f.kodovanie == TKodovanie::Utf8 ? 1 : 0) | (f.bom ? 2 : 0) | (f.koniecLF ? 4 : 0);
}
TFormatSuboru Format(int cislo) {
    return {(cislo & 1) ? TKodovanie::Utf8 : TKodovanie::Win1250, (cislo & 2) != 0,
            (cislo & 4) != 0};
}

void PridajJson(std::string &json, std::u16string_view text) {
    std::string utf8;
    KodujUtf8(text, utf8);
    json += '"';
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            json += "\\u00";
            json += kHex[(c >> 4) & 0xF];
            json += kHex[c & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
}

// Collects the doubtful words of a restoring run.
class TNeiste final : public TCielNeistych {
public:
    void Neisty(TNeistyVyraz v) override { vyrazy.push_back(std::move(v)); }
    std::vector<TNeistyVyraz> vyrazy;
};

class TBehStranky final : public TBehRiadkov {
public:
    TBehStranky(const TNastavenie &volby, const TModely &m, TCielVysledku &ciel,
                TCielNeistych &neiste)
        : beh_(volby, m, ciel, &neiste) {}
    void Spracuj(std::u16string_view riadok) override { beh_.Spracuj(riadok); }
    void Dokonci() override { beh_.Dokonci(); }

private:
    TBehSDoplnanim beh_;
};

// The doubtful words as JSON: [[start, length, [other forms...]], ...], the start in UTF-16
// code units of the result pane's text, in order, none overlapping.
std::string NeisteJson(std::vector<TNeistyVyraz> &vyrazy, const TRiadky &riadky) {
    std::stable_sort(vyrazy.begin(), vyrazy.end(), [](const auto &a, const auto &b) {
        return a.riadok != b.riadok ? a.riadok < b.riadok : a.pozicia < b.pozicia;
    });
    std::string json = "[";
    std::size_t riadok = 0, zaciatokRiadku = 0, koniecPredch = 0;
    bool prvy = true;
    for (const TNeistyVyraz &v : vyrazy) {
        for (; riadok < v.riadok && riadok < riadky.size(); ++riadok)
            zaciatokRiadku += riadky[riadok].size() + 1;
        if (v.riadok >= riadky.size() || v.pozicia + v.zvolene.size() > riadky[v.riadok].size())
            continue;
        const std::size_t zaciatok = zaciatokRiadku + v.pozicia;
        if (!prvy && koniecPredch > zaciatok) continue;
        koniecPredch = zaciatok + v.zvolene.size();
        json += prvy ? "[" : ",[";
        prvy = false;
        json += std::to_string(zaciatok) + ',' + std::to_string(v.zvolene.size()) + ",[";
        for (std::size_t i = 0; i < v.ine.size(); ++i) {
            if (i) json += ',';
            PridajJson(json, v.ine[i]);
        }
        json += "]]";
    }
    json += ']';
    return json;
}

// The first bytes of a file, at most `n`: enough to judge what the file is.
std::string Zaciatok(const char *cesta, std::size_t n) {
    std::ifstream f(cesta, std::ios::binary);
    std::string bajty(n, '\0');
    f.read(bajty.data(), static_cast<std::streamsize>(n));
    bajty.resize(static_cast<std::size_t>(f.gcount()));
    return bajty;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char *lx_buffer(int b) {
    return b == kText ? reinterpret_cast<const char *>(text.data()) : buffre[b].data();
}
// In bytes.
EMSCRIPTEN_KEEPALIVE std::size_t lx_dlzka(int b) {
    return b == kText ? text.size() * sizeof(char16_t) : buffre[b].size();
}

// Reads the file at `cesta` (in the module's file system) as the window opens a file; the
// pane's text goes to the text buffer, what the user should be told besides (a Ctrl+Z that
// ended the text, NUL bytes, bytes read as Windows-1250 that look like damaged UTF-8) to the
// message buffer, empty when nothing. Returns the file's format, plus 8 when its bytes look
// like no text at all (an image), or -1 with a message.
EMSCRIPTEN_KEEPALIVE int lx_otvor(const char *cesta) {
    try {
        TRiadky riadky;
        TPoznamkySuboru poznamky;
        const TFormatSuboru f = NacitajTextovySubor(
            cesta, riadky, [](std::uint64_t) {}, &poznamky);
        text = TextPanela(riadky, !f.koniecLF);
        std::string &sprava = buffre[kSprava];
        sprava = TextPoznamok(poznamky);
        // A sample is enough to tell damaged UTF-8 from a Windows-1250 text.
        const std::string zaciatok = Zaciatok(cesta, 4 << 20);
        const bool binarny = VyzeraBinarne(zaciatok);
        if (!binarny && f.kodovanie == TKodovanie::Win1250 && VyzeraAkoPoskodeneUtf8(zaciatok)) {
            if (!sprava.empty()) sprava += ' ';
            sprava +=
                "Súbor nie je platný text v UTF-8 (niektoré jeho bajty v UTF-8 nič "
                "neznamenajú), preto sa načítal ako Windows-1250.";
        }
        return Cislo(f) | (binarny ? 8 : 0);
    } catch (const EInOutError &e) {
        return Chyba(SpravaSBodkou(e.what()));
    }
}

// Writes a pane's text to the file at `cesta` in the format `format`. Returns 0, or -1 with
// a message.
EMSCRIPTEN_KEEPALIVE int lx_uloz(const char16_t *t, std::size_t n, int format, const char *cesta) {
    try {
        const TFormatSuboru f = Format(format);
        UlozTextovySubor(cesta, RiadkyPanela(Text(t, n), !f.koniecLF), f);
        return 0;
    } catch (const EInOutError &e) {
        return Chyba(SpravaSBodkou(e.what()));
    }
}

// Whether a pane's text holds a character that Windows-1250 cannot hold.
EMSCRIPTEN_KEEPALIVE int lx_mimo_win1250(const char16_t *t, std::size_t n, int format) {
    for (const std::u16string &r : RiadkyPanela(Text(t, n), !Format(format).koniecLF))
        for (const char16_t c : r)
            if (KodWin1250(c) < 0) return 1;
    return 0;
}

// Reads the lexicon's file at `cesta` (in the module's file system): with `pridat` its forms
// join those held, each in place of one of the same key, else they replace them. The file as
// the writer writes what is held now goes to the lexicon buffer, what the reader skipped to
// the message buffer (empty when nothing). Returns the number of forms held, or -1 with a
// message when the file is no UTF-8 (the forms held stay).
EMSCRIPTEN_KEEPALIVE int lx_lexikon(const char *cesta, int pridat) {
    std::ifstream f(cesta, std::ios::binary);
    const std::string bajty{std::istreambuf_iterator<char>(f), {}};
    // A file in another encoding would be skipped line by line, as though its lines were
    // no pairs; what is wrong is its encoding.
    std::u16string dekodovane;
    if (!DekodujUtf8(bajty, dekodovane))
        return Chyba(
            "súbor nie je v kódovaní UTF-8; zapamätané tvary sa čítajú len zo súboru "
            "v UTF-8 (uložte ho v UTF-8). Zapamätané tvary ostávajú, ako boli.");
    const TNacitanyLexikon n = CitajLexikon(bajty);
    if (!pridat) lexikon->Vymaz();
    lexikon->Pridaj(n.lexikon);
    buffre[kSprava] = SpravaOZlychRiadkoch(n.zleRiadky);
    buffre[kLexikon] = TextLexikonu(*lexikon);
    return static_cast<int>(lexikon->Pocet());
}

// Records the form `t` that the user chose for a doubtful word; the file as the writer writes
// it to the lexicon buffer. Returns the number of forms held, or -1 when `t` is no word that
// restoring would restore.
EMSCRIPTEN_KEEPALIVE int lx_zapamataj(const char16_t *t, std::size_t n) {
    if (!lexikon->Zapamataj(Text(t, n))) return -1;
    buffre[kLexikon] = TextLexikonu(*lexikon);
    return static_cast<int>(lexikon->Pocet());
}

// Room for the `n` bytes of the model of `jazyk` (0 Slovak, 1 Czech), which the page fills
// before lx_nacitaj_model.
EMSCRIPTEN_KEEPALIVE unsigned char *lx_miesto_modelu(int jazyk, std::size_t n) {
    modely[jazyk].reset();
    bajtyModelov[jazyk].assign(n, 0);
    return bajtyModelov[jazyk].data();
}

// Checks and takes the model whose bytes the page put in place. Returns 0, or -1 with a
// message.
EMSCRIPTEN_KEEPALIVE int lx_nacitaj_model(int jazyk) {
    try {
        modely[jazyk] =
            TModel::ZBajtov(std::move(bajtyModelov[jazyk]), jazyk == 1 ? "cs.model" : "sk.model");
        bajtyModelov[jazyk] = {};
        return 0;
    } catch (const EChybaModelu &e) {
        bajtyModelov[jazyk] = {};
        return Chyba(e.what());
    }
}

// The conversion pass as "Konvertovať" runs it: the source pane's text `zdroj`, after the
// result pane's text `predch` in append mode, under the settings given, restoring with the
// lexicon held. The result pane's
// text goes to the text buffer, the doubtful words to theirs. Returns 1, 0 when there were no
// source lines (nothing changes), or -1 with a message when restoring lacks a model.
EMSCRIPTEN_KEEPALIVE int lx_konvertuj(const char16_t *zdroj, std::size_t n, const char16_t *predch,
                                      std::size_t m, int diakritika, int velkost, int pripojit,
                                      int nahradit, int pocet, int mobil, int jazyk, int format) {
    TNastavenie volby;
    volby.Diakritika = static_cast<std::uint8_t>(diakritika);
    volby.VelkostPisma = static_cast<std::uint8_t>(velkost);
    volby.VystupKonvertovanehoTextu = static_cast<std::uint8_t>(pripojit);
    volby.NahraditPrazdneRiadky = nahradit != 0;
    volby.PocetPrazdnychRiadkov = pocet;
    volby.FormatMobil = mobil != 0;
    volby.Jazyk = static_cast<std::uint8_t>(jazyk);
    const bool lfVRiadku = !Format(format).koniecLF;

    TModely vybrane;
    TNeiste neiste;
    TPriebehKonverzie priebeh;
    if (volby.Diakritika == 4) {
        const TJazyk j = JazykNastavenia(volby.Jazyk);
        if (j != TJazyk::Cestina) vybrane.slovencina = modely[0];
        if (j != TJazyk::Slovencina) vybrane.cestina = modely[1];
        vybrane.lexikon = lexikon;
        if ((j != TJazyk::Cestina && !vybrane.slovencina) ||
            (j != TJazyk::Slovencina && !vybrane.cestina))
            return Chyba("jazykový model nie je načítaný");
        priebeh.beh = [&](TCielVysledku &ciel) {
            return std::make_unique<TBehStranky>(volby, vybrane, ciel, neiste);
        };
    }

    TRiadky riadky = RiadkyPanela(Text(zdroj, n), lfVRiadku);
    TRiadky predchadzajuce;
    if (volby.VystupKonvertovanehoTextu == 1)
        predchadzajuce = RiadkyPanela(Text(predch, m), lfVRiadku);
    const double celkom = static_cast<double>(riadky.size() + predchadzajuce.size());
    std::size_t oznamene = 0;
    priebeh.posun = [&](std::size_t hotovo) {
        // A hundredth at a time: the page needs no more.
        if (hotovo * 100 >= (oznamene + 1) * celkom) {
            oznamene = static_cast<std::size_t>(hotovo * 100 / celkom);
            OznamPosun(static_cast<double>(hotovo), celkom);
        }
    };

    TRiadky src, dest;  // the window keeps the source pane as it is
    if (!KonvertujText(std::move(riadky), std::move(predchadzajuce), volby, src, dest, priebeh))
        return 0;
    text = TextPanela(dest, lfVRiadku);
    buffre[kNeiste] = NeisteJson(neiste.vyrazy, dest);
    return 1;
}

}  // extern "C"
