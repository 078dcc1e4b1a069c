#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>

// How the text so far wrote its words of several forms: the forms that it wrote with
// their accents and the forms restored with a clear margin. Later words of such a key
// lean toward the forms that the text used, so that a novel's "vás" and a manual's
// "titulků" win where the model, learned from other texts, would guess otherwise.
//
// A form is known by where the model keeps its accents, which is unique to it.
class TPamatTextu {
public:
    // Forms seen this many times weigh as much as the model's own shares of the forms.
    static constexpr double kVahaModelu = 5;
    // The memory only tips close calls: it moves a form's cost by a quarter of a decade at
    // most, so that a wrong early choice cannot carry the rest of a text with it.
    static constexpr int kNajviacPosunu = 5;
    // The memory forgets everything once it holds this many forms, so that it stays small.
    static constexpr std::size_t kNajviacForiem = 1 << 16;

    // The text used the form `forma`.
    void Zapamataj(const std::uint8_t *forma);
    // What each of the forms `formy` of one key, whose costs in the model are `ceny`,
    // costs more after what the text used (in 1/20 of a decade of probability, within
    // ±kNajviacPosunu; negative: less), into `vysledok`: zeros while the text has used none
    // of them.
    void Ceny(std::span<const std::uint8_t *const> formy, std::span<const int> ceny,
              std::span<int> vysledok) const;

private:
    std::unordered_map<const std::uint8_t *, std::uint32_t> pocty_;
};
