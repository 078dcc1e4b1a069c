#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A form that the user chose for the words of one key.
struct TZapamatanyTvar {
    std::u16string tvar;              // as the user chose it, in its letter case
    std::vector<std::uint8_t> zmeny;  // pairs {position, accent code 1-20}, as a model's form
};

// The user's own words: for a key (a word's letters in lower case without diacritics), the
// form that the user chose for it, in either language. Restoring prefers a recorded form
// but does not obey it blindly (doplnovac.h says by how much).
class TLexikon {
public:
    // Records `tvar` under its key, in place of any form recorded for that key. False,
    // recording nothing, when restoring would never restore such a word: empty, longer than
    // any key, or holding anything other than the letters of the tables.
    bool Zapamataj(std::u16string_view tvar);
    // The form recorded for `kluc`, or null.
    const TZapamatanyTvar *Najdi(const std::string &kluc) const {
        const auto it = tvary_.find(kluc);
        return it == tvary_.end() ? nullptr : &it->second;
    }
    // The forms of `iny` join these, each in place of one recorded for the same key.
    void Pridaj(const TLexikon &iny);
    void Vymaz() { tvary_.clear(); }
    std::size_t Pocet() const { return tvary_.size(); }
    bool Prazdny() const { return tvary_.empty(); }
    // Every key with its form, sorted by key.
    std::vector<std::pair<std::string, const TZapamatanyTvar *>> Zoradene() const;

private:
    std::unordered_map<std::string, TZapamatanyTvar> tvary_;
};

// The lexicon's file: UTF-8 text that a person can read and edit, one recorded form a line:
// the key, a tab, the form ("jan\tJán"). The writer puts the keys in order and ends every
// line with LF. The reader also takes CR LF line ends, a byte-order mark at the start and a
// key written in capitals or with its accents; it passes over blank lines, and skips any
// other line that is not such a pair of one word (invalid UTF-8, no tab or more than one, a
// form of another key), noting its number. A later line for the same key wins.
struct TNacitanyLexikon {
    TLexikon lexikon;
    std::vector<std::size_t> zleRiadky;  // from 1, in order
};
TNacitanyLexikon CitajLexikon(std::string_view bajty);
std::string TextLexikonu(const TLexikon &lexikon);

// The file's text `text` with `tvar` recorded in it, as the user's own file that it is: the
// line of its key takes the new form (an earlier line of that key, never read, goes), else a
// new line stands where the writer's key order puts it; every other line stays as it was,
// byte for byte, a line that the reader skips too. None when `tvar` cannot be recorded
// (TLexikon::Zapamataj).
std::optional<std::string> TextSTvarom(std::string_view text, std::u16string_view tvar);
// The text without any recorded form: the lines that the reader skips stay as they were.
std::string TextBezTvarov(std::string_view text);

// What to tell the user of the lines skipped: "riadok 3 nie je v tvare ..." (the first
// kNajviacCisel numbers, then how many in all). Empty when there are none.
inline constexpr std::size_t kNajviacCisel = 10;
std::string SpravaOZlychRiadkoch(const std::vector<std::size_t> &zleRiadky);
