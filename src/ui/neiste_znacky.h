#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

// A doubtful word marked in a pane: where it stands in the pane's text (in UTF-16 units,
// counting one unit between lines, as the text document does) and its other forms, most
// likely first.
struct TZnacka {
    std::size_t zaciatok = 0;
    std::size_t dlzka = 0;
    std::vector<std::u16string> ine;

    std::size_t Koniec() const { return zaciatok + dlzka; }
};

// The marks of a pane, sorted by place, kept in step with the edits of its text: a mark
// goes when an edit touches its word, the later ones move with the text. Every step costs
// at most one pass over the marks; nothing here is done per line of the text.
class TNeisteZnacky {
public:
    // Replaces every mark; `znacky` must be sorted and must not overlap.
    void Nastav(std::vector<TZnacka> znacky) { znacky_ = std::move(znacky); }

    // The text lost `odobrane` units at `pozicia` and gained `pridane` there; `vSlove` tells
    // whether the character at a place of the changed text belongs to a word. An edit that
    // replaces exactly a marked word takes only its mark (in the mobile format words touch);
    // any other takes the marks that it overlaps or holds, and those at its edges whose word
    // it changed, by bringing a letter next to it. True when a mark went.
    bool Zmena(std::size_t pozicia, std::size_t odobrane, std::size_t pridane,
               const std::function<bool(std::size_t)> &vSlove);

    // Puts back one mark in its place among the others, unless it overlaps one of them.
    // True when it went in.
    bool Pridaj(TZnacka znacka);
    // Takes the mark of the word [zaciatok, zaciatok + dlzka); true when there was one.
    bool Odober(std::size_t zaciatok, std::size_t dlzka);

    // The mark whose word holds `pozicia`, its end included (of two words that touch there,
    // the one that starts there); none when there is none.
    const TZnacka *Na(std::size_t pozicia) const;
    // The first mark starting at or after `od`, else the first of all (wrapping around).
    const TZnacka *Dalsia(std::size_t od) const;
    // The last mark starting before `pred`, else the last of all (wrapping around).
    const TZnacka *Predchadzajuca(std::size_t pred) const;
    // The marks that reach into [od, po), in order.
    std::span<const TZnacka> V(std::size_t od, std::size_t po) const;

    std::size_t Pocet() const { return znacky_.size(); }
    const std::vector<TZnacka> &Vsetky() const { return znacky_; }

private:
    std::vector<TZnacka> znacky_;
};
