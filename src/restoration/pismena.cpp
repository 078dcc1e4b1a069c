/*
 * Classifies characters and converts between accented letters, their codes and their bare key
 * letters. The conversions share one set of tables, built on first use from kDiakritickePismena
 * and the conversion tables, in which zero means no entry. KlucSlova takes a word to its key, and
 * PolozDiakritiku puts a coded accent back on a letter.
 */
#include "restoration/pismena.h"

#include <array>

#include "conversion/tabulky.h"

namespace {

struct TTabulky {
    std::array<std::uint8_t, kHranicaTabuliek> kod{};
    std::array<char, kHranicaTabuliek> kluc{};
    // Indexed by accent code, 1 to 20; slot 0 stays empty.
    std::array<char, 21> zakladKodu{};
};

const TTabulky &Tabulky() {
    static const TTabulky t = [] {
        TTabulky r;
        for (char16_t c = u'a'; c <= u'z'; ++c) {
            r.kluc[c] = static_cast<char>(c);
            r.kluc[VelkePismeno(c)] = static_cast<char>(c);
        }
        for (std::size_t i = 0; i < kDiakritickePismena.size(); ++i) {
            const char16_t male = kDiakritickePismena[i];
            // Shifted by one so that 0 can mean no accent: á is 1, č is 3, ž is 20.
            const auto kod = static_cast<std::uint8_t>(i + 1);
            const char zaklad = static_cast<char>(kTabulkaPismen[male].zaklad);
            r.zakladKodu[kod] = zaklad;
            for (char16_t c : {male, VelkePismeno(male)}) {
                r.kod[c] = kod;
                r.kluc[c] = zaklad;
            }
        }
        return r;
    }();
    return t;
}

// Holds for letters of the tables too, so DruhZnaku asks it last. The two exclusions are the signs
// × and ÷.
bool JeCudziePismeno(char16_t c) {
    // Latin letters beyond the tables, Greek to Armenian and the scripts of Asia: a word
    // that holds them is no Slovak or Czech word, and must stay one word. A surrogate is
    // no letter on its own; the word splitter reads the pairs.
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x300 && c <= 0x58F) ||
           (c >= 0x1E00 && c <= 0x1FFF) || (c >= 0x3040 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFB4F);
}

}  // namespace

TDruhZnaku DruhZnaku(char16_t c) {
    if (c < kHranicaTabuliek) {
        const TTabulky &t = Tabulky();
        // Accented letters have a key letter as well, so this test must come before the next one.
        if (t.kod[c] != 0) return TDruhZnaku::Diakriticke;
        if (t.kluc[c] != 0) return TDruhZnaku::Zakladne;
    }
    return JeCudziePismeno(c) ? TDruhZnaku::Cudzie : TDruhZnaku::Iny;
}

char KlucovePismeno(char16_t c) {
    return c < kHranicaTabuliek ? Tabulky().kluc[c] : 0;
}

std::uint8_t KodDiakritiky(char16_t c) {
    return c < kHranicaTabuliek ? Tabulky().kod[c] : 0;
}

char16_t PismenoKodu(std::uint8_t kod) {
    return kod >= 1 && kod <= kDiakritickePismena.size() ? kDiakritickePismena[kod - 1] : 0;
}

bool KodSediNaPismeno(std::uint8_t kod, char kluc) {
    // The range test guards the array index.
    return kod >= 1 && kod <= kDiakritickePismena.size() && Tabulky().zakladKodu[kod] == kluc;
}

// kod must be 0 to 20. The base letter is not compared; KodSediNaPismeno does that. Code 3 turns c
// into č and C into Č.
char16_t PolozDiakritiku(char16_t povodne, std::uint8_t kod) {
    if (kod == 0) return povodne;
    const char16_t male = PismenoKodu(kod);
    return MalePismeno(povodne) == povodne ? male : VelkePismeno(male);
}

// Key and word have equal length, so a position in one is the same position in the other. "Žena"
// gives "zena", "Zürich" an empty key.
std::string KlucSlova(std::u16string_view slovo) {
    std::string k(slovo.size(), '\0');
    for (std::size_t i = 0; i < slovo.size(); ++i) {
        k[i] = KlucovePismeno(slovo[i]);
        if (k[i] == 0) return {};
    }
    return k;
}
