/*
 * Turns the user's recorded word forms into lines of text and back, and edits such a text without
 * disturbing the lines it does not concern. Reading and editing both judge a line through
 * CitajRiadok, which records by way of TLexikon::Zapamataj, so a line that one of them skips is
 * skipped by the other too. An edit first splits the text into views with the key of each line,
 * then builds the new text from those views, so the input's bytes must outlive the call. Keys are
 * compared by bytes throughout, which keeps the order of Zoradene and the place chosen for an
 * inserted line in agreement.
 */
#include "restoration/lexikon.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/utf8.h"
#include "restoration/format_modelu.h"
#include "restoration/pismena.h"

namespace {

bool JePrazdnyRiadok(std::string_view riadok) {
    // The cast matters: where char is signed, the bytes of an accented letter in UTF-8 would be
    // negative and pass for blanks. An empty line counts as blank.
    return std::all_of(riadok.begin(), riadok.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Records the form of one line; its key, or empty when the line is no pair of a key and its
// form.
std::string CitajRiadok(std::string_view riadok, TLexikon &lexikon) {
    const std::size_t tab = riadok.find('\t');
    if (tab == std::string_view::npos || riadok.find('\t', tab + 1) != std::string_view::npos)
        return {};
    std::u16string kluc, tvar;
    if (!DekodujUtf8(riadok.substr(0, tab), kluc) || !DekodujUtf8(riadok.substr(tab + 1), tvar))
        return {};
    // Both columns go through KlucSlova, so the left one may carry capitals or accents. Zapamataj
    // stands last in the condition, so a pair whose keys differ records nothing.
    std::string k = KlucSlova(kluc);
    if (k.empty() || k != KlucSlova(tvar) || !lexikon.Zapamataj(tvar)) return {};
    return k;
}

// One line of the file: its bytes with its line end, and the key that it records, empty for
// a blank line or one that the reader skips.
struct TRiadok {
    // A view into the caller's text, not a copy; it includes LF or CR LF, and only the last line
    // may lack one.
    std::string_view bajty;
    std::string kluc;
};

// The file's byte-order mark, if any, and its lines.
std::vector<TRiadok> Riadky(std::string_view &bajty, std::string_view &bom) {
    // Both parameters are outputs as well: `bom` becomes a view of the mark, empty when there is
    // none, and `bajty` is used up.
    bom = bajty.substr(0, bajty.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    bajty.remove_prefix(bom.size());
    std::vector<TRiadok> riadky;
    // Thrown away at the end; it is here because CitajRiadok accepts a line only by recording its
    // form.
    TLexikon lexikon;
    while (!bajty.empty()) {
        const std::size_t lf = bajty.find('\n');
        const std::size_t dlzka = lf == std::string_view::npos ? bajty.size() : lf + 1;
        TRiadok r{bajty.substr(0, dlzka), {}};
        bajty.remove_prefix(dlzka);
        std::string_view riadok = r.bajty.substr(0, lf == std::string_view::npos ? dlzka : lf);
        if (riadok.ends_with('\r')) riadok.remove_suffix(1);
        if (!JePrazdnyRiadok(riadok)) r.kluc = CitajRiadok(riadok, lexikon);
        riadky.push_back(std::move(r));
    }
    return riadky;
}

}  // namespace

bool TLexikon::Zapamataj(std::u16string_view tvar) {
    std::string kluc = KlucSlova(tvar);
    if (kluc.empty() || kluc.size() > format_modelu::kNajdlhsiKluc) return false;
    // Positions are indexes of UTF-16 units and rise along the word; a letter with accent code 0
    // adds no pair. "Ján" thus gets one pair, with position 1.
    TZapamatanyTvar z{std::u16string(tvar), {}};
    for (std::size_t i = 0; i < tvar.size(); ++i)
        if (const std::uint8_t kod = KodDiakritiky(tvar[i])) {
            z.zmeny.push_back(static_cast<std::uint8_t>(i));
            z.zmeny.push_back(kod);
        }
    // Replacing instead of keeping the old entry is what makes a later line of a file win over an
    // earlier one.
    tvary_.insert_or_assign(std::move(kluc), std::move(z));
    return true;
}

void TLexikon::Pridaj(const TLexikon &iny) {
    for (const auto &[kluc, tvar] : iny.tvary_) tvary_.insert_or_assign(kluc, tvar);
}

// The pointers lead into this lexicon's own map, so they must not be used after Vymaz or after the
// lexicon is gone.
std::vector<std::pair<std::string, const TZapamatanyTvar *>> TLexikon::Zoradene() const {
    std::vector<std::pair<std::string, const TZapamatanyTvar *>> v;
    v.reserve(tvary_.size());
    for (const auto &[kluc, tvar] : tvary_) v.emplace_back(kluc, &tvar);
    std::sort(v.begin(), v.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return v;
}

TNacitanyLexikon CitajLexikon(std::string_view bajty) {
    TNacitanyLexikon v;
    if (bajty.starts_with("\xEF\xBB\xBF")) bajty.remove_prefix(3);
    // The number grows in the loop header, so blank lines count too and a reported number is the
    // line's place in the file.
    for (std::size_t cislo = 1; !bajty.empty(); ++cislo) {
        const std::size_t lf = bajty.find('\n');
        std::string_view riadok = bajty.substr(0, lf);
        bajty.remove_prefix(lf == std::string_view::npos ? bajty.size() : lf + 1);
        if (riadok.ends_with('\r')) riadok.remove_suffix(1);
        if (JePrazdnyRiadok(riadok)) continue;
        if (CitajRiadok(riadok, v.lexikon).empty()) v.zleRiadky.push_back(cislo);
    }
    return v;
}

std::string TextLexikonu(const TLexikon &lexikon) {
    std::string text;
    for (const auto &[kluc, tvar] : lexikon.Zoradene()) {
        text += kluc;
        text += '\t';
        KodujUtf8(tvar->tvar, text);
        text += '\n';
    }
    return text;
}

std::optional<std::string> TextSTvarom(std::string_view text, std::u16string_view tvar) {
    TLexikon novy;
    if (!novy.Zapamataj(tvar)) return std::nullopt;
    // `novy` must stay alive below, since the pair points into it; front() exists because
    // Zapamataj has just recorded one form.
    const auto zoradene = novy.Zoradene();
    const auto &[kluc, zapamatany] = zoradene.front();
    std::string_view bom;
    const std::vector<TRiadok> riadky = Riadky(text, bom);
    // A line of the key already there takes the form; a file without one gets a new line
    // where the writer's key order puts it.
    std::size_t miesto = riadky.size();
    bool nahradi = false;
    for (std::size_t i = 0; i < riadky.size(); ++i) {
        // The search goes on after a match, so the last line of the key is the one replaced.
        // Without a match the place is before the first greater key: for "b" among "a", "c", "d"
        // it is index 1. Lines without a key have no say in it.
        if (riadky[i].kluc == kluc) {
            miesto = i;
            nahradi = true;
        } else if (!nahradi && miesto == riadky.size() && !riadky[i].kluc.empty() &&
                   riadky[i].kluc > kluc) {
            miesto = i;
        }
    }
    // An added line follows the line end of the file's first line.
    const std::string koniec =
        !riadky.empty() && riadky.front().bajty.ends_with("\r\n") ? "\r\n" : "\n";
    std::string riadok = kluc + '\t';
    KodujUtf8(zapamatany->tvar, riadok);
    std::string von(bom);
    for (std::size_t i = 0; i < riadky.size(); ++i) {
        const std::string_view b = riadky[i].bajty;
        if (i == miesto && nahradi) {
            von += riadok;
            // The replaced line keeps its own line end, or the lack of one at the end of the file.
            von += b.ends_with("\r\n") ? "\r\n" : b.ends_with('\n') ? "\n" : "";
            continue;
        }
        // The line that stood here has a greater key, so it is still copied below, after the new
        // one.
        if (i == miesto) von += riadok + koniec;
        // An earlier line of the key is never read: the new one would win over it anyway.
        if (riadky[i].kluc != kluc) von += b;
    }
    if (miesto == riadky.size()) {
        // After a last line without its end, the new line needs one first.
        if (von.size() > bom.size() && !von.ends_with('\n')) von += koniec;
        von += riadok + koniec;
    }
    return von;
}

std::string TextBezTvarov(std::string_view text) {
    std::string_view bom;
    std::string von;
    for (const TRiadok &r : Riadky(text, bom))
        if (r.kluc.empty()) von += r.bajty;
    // The mark goes back only in front of something: a text of nothing but recorded forms comes
    // out empty.
    if (!von.empty()) von.insert(0, bom);
    return von;
}

std::string SpravaOZlychRiadkoch(const std::vector<std::size_t> &zle) {
    if (zle.empty()) return {};
    std::string s = zle.size() == 1 ? "riadok " : "riadky ";
    const std::size_t n = std::min(zle.size(), kNajviacCisel);
    for (std::size_t i = 0; i < n; ++i) {
        // " a " joins the last number only when the list is complete: 3, 7 and 9 give "3, 7 a 9".
        // With 12 numbers, ten are joined by commas and "a ďalšie, spolu 12," follows.
        if (i > 0) s += i + 1 == n && n == zle.size() ? " a " : ", ";
        s += std::to_string(zle[i]);
    }
    if (n < zle.size()) s += " a ďalšie, spolu " + std::to_string(zle.size()) + ",";
    s += zle.size() == 1 ? " nie je" : " nie sú";
    s += " v tvare kľúč, tabulátor, tvar slova; ";
    s += zle.size() == 1 ? "vynecháva sa" : "vynechávajú sa";
    return s;
}
