#include "restoration/lexikon.h"

#include <algorithm>

#include "platform/utf8.h"
#include "restoration/format_modelu.h"
#include "restoration/pismena.h"

namespace {

bool JePrazdnyRiadok(std::string_view riadok) {
    return std::all_of(riadok.begin(), riadok.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The form of one line, or nothing when the line is no pair of a key and its form.
bool CitajRiadok(std::string_view riadok, TLexikon &lexikon) {
    const std::size_t tab = riadok.find('\t');
    if (tab == std::string_view::npos || riadok.find('\t', tab + 1) != std::string_view::npos)
        return false;
    std::u16string kluc, tvar;
    if (!DekodujUtf8(riadok.substr(0, tab), kluc) || !DekodujUtf8(riadok.substr(tab + 1), tvar))
        return false;
    const std::string k = KlucSlova(kluc);
    if (k.empty() || k != KlucSlova(tvar)) return false;
    return lexikon.Zapamataj(tvar);
}

}  // namespace

bool TLexikon::Zapamataj(std::u16string_view tvar) {
    std::string kluc = KlucSlova(tvar);
    if (kluc.empty() || kluc.size() > format_modelu::kNajdlhsiKluc) return false;
    TZapamatanyTvar z{std::u16string(tvar), {}};
    for (std::size_t i = 0; i < tvar.size(); ++i)
        if (const std::uint8_t kod = KodDiakritiky(tvar[i])) {
            z.zmeny.push_back(static_cast<std::uint8_t>(i));
            z.zmeny.push_back(kod);
        }
    tvary_.insert_or_assign(std::move(kluc), std::move(z));
    return true;
}

void TLexikon::Pridaj(const TLexikon &iny) {
    for (const auto &[kluc, tvar] : iny.tvary_) tvary_.insert_or_assign(kluc, tvar);
}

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
    for (std::size_t cislo = 1; !bajty.empty(); ++cislo) {
        const std::size_t lf = bajty.find('\n');
        std::string_view riadok = bajty.substr(0, lf);
        bajty.remove_prefix(lf == std::string_view::npos ? bajty.size() : lf + 1);
        if (riadok.ends_with('\r')) riadok.remove_suffix(1);
        if (JePrazdnyRiadok(riadok)) continue;
        if (!CitajRiadok(riadok, v.lexikon)) v.zleRiadky.push_back(cislo);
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

std::string SpravaOZlychRiadkoch(const std::vector<std::size_t> &zle) {
    if (zle.empty()) return {};
    std::string s = zle.size() == 1 ? "riadok " : "riadky ";
    const std::size_t n = std::min(zle.size(), kNajviacCisel);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) s += i + 1 == n && n == zle.size() ? " a " : ", ";
        s += std::to_string(zle[i]);
    }
    if (n < zle.size()) s += " a ďalšie, spolu " + std::to_string(zle.size()) + ",";
    s += zle.size() == 1 ? " nie je" : " nie sú";
    s += " v tvare kľúč, tabulátor, tvar slova; ";
    s += zle.size() == 1 ? "vynecháva sa" : "vynechávajú sa";
    return s;
}
