#include "restoration/useky.h"

#include <algorithm>

#include "restoration/priznaky.h"

namespace {

bool JeOddelovac(char16_t c) {
    return c <= 0x20 || c == 0xA0;
}

// The combining diacritical marks, which belong to the character before them.
bool JeZnamienko(char16_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

// Whether a cut before t[i] would split a character beyond 16 bits (the second half of a
// surrogate pair) or part a character from the first combining mark after it.
bool DeliZnak(std::u16string_view t, std::size_t i) {
    if (i == 0 || i >= t.size()) return false;
    const char16_t a = t[i - 1], b = t[i];
    return (b >= 0xDC00 && b <= 0xDFFF && a >= 0xD800 && a <= 0xDBFF) ||
           (JeZnamienko(b) && !JeZnamienko(a));
}

}  // namespace

void TUseky::Zacni(const TDelenieSlov &delenie) {
    delenie_ = delenie;
    text_.clear();
    od_ = prejdene_ = 0;
    priechod_ = false;
    slova_.clear();
}

void TUseky::Pridaj(std::u16string_view text) {
    text_.erase(0, od_);
    prejdene_ -= od_;
    for (TSlovo &s : slova_) s.zaciatok -= od_;
    od_ = 0;
    text_.append(text);
}

void TUseky::Odrez(std::size_t n, std::size_t slov, std::u16string &usek,
                   std::vector<TSlovo> &slova) {
    usek.assign(text_, od_, n - od_);
    slova.assign(slova_.begin(), slova_.begin() + static_cast<std::ptrdiff_t>(slov));
    for (TSlovo &s : slova) s.zaciatok -= od_;
    slova_.erase(slova_.begin(), slova_.begin() + static_cast<std::ptrdiff_t>(slov));
    od_ = n;
    prejdene_ = std::max(prejdene_, n);
}

bool TUseky::Dalsi(bool koniec, std::u16string &usek, std::vector<TSlovo> &slova,
                   TDelenieSlov &delenie, bool &doplnit) {
    const auto oddelovac = [&](std::size_t od) {
        return static_cast<std::size_t>(
            std::find_if(text_.begin() + static_cast<std::ptrdiff_t>(od), text_.end(),
                         JeOddelovac) -
            text_.begin());
    };
    if (priechod_) {
        std::size_t k = oddelovac(od_);
        if (k < text_.size() || koniec) {
            priechod_ = false;
        } else if (k > od_) {
            // The text may go on with the second half of its last character, or with a mark
            // for it: that character waits.
            --k;
            while (k > od_ && DeliZnak(text_, k)) --k;
        }
        if (k > od_) {
            Odrez(k, 0, usek, slova);
            delenie = delenie_;
            doplnit = false;
            return true;
        }
        if (priechod_) return false;
    }
    doplnit = true;
    for (;;) {
        // A part ends at the first token that starts kZnakov characters or more into it, or
        // right there when that falls among blanks.
        std::size_t i = prejdene_;
        while (i < text_.size() && JeOddelovac(text_[i]) && i - od_ < kZnakov) ++i;
        if (i - od_ >= kZnakov) {
            prejdene_ = i;
            Odrez(i, slova_.size(), usek, slova);
            delenie = delenie_;
            return true;
        }
        if (i == text_.size()) {
            prejdene_ = i;
            if (!koniec || i == od_) return false;
            Odrez(i, slova_.size(), usek, slova);
            delenie = delenie_;
            return true;
        }
        std::size_t j = oddelovac(i);
        if (j - i > TDelenieSlov::kNajdlhsiToken) {
            // An overlong token, whole or not yet: its head tells the restorer to leave it
            // alone, its rest passes through. The head ends between whole characters, a
            // character's marks with it (up to as many again, so that a run of marks cannot
            // hold the text back).
            j = i + TDelenieSlov::kNajdlhsiToken + 1;
            for (const std::size_t po = j + TDelenieSlov::kNajdlhsiToken;
                 j < text_.size() && DeliZnak(text_, j) && (j < po || !JeZnamienko(text_[j]));)
                ++j;
            // Whether a mark comes next is not known yet.
            if (j == text_.size() && !koniec) return false;
            delenie_.Rozdel(std::u16string_view(text_).substr(i, j - i), token_);
            Odrez(j, slova_.size(), usek, slova);
            delenie = delenie_;
            priechod_ = true;
            return true;
        }
        if (j == text_.size() && !koniec) return false;  // the token may go on
        const TDelenieSlov pred = delenie_;
        delenie_.Rozdel(std::u16string_view(text_).substr(i, j - i), token_);
        for (TSlovo &s : token_) s.zaciatok += i;
        const std::size_t slov = slova_.size();
        slova_.insert(slova_.end(), token_.begin(), token_.end());
        prejdene_ = j;
        // A sentence's first word starts a part, as does a word after kSlov of them.
        if (!token_.empty() && slov > 0 && (pred.Dalsia() == TNadvaznost::Veta || slov >= kSlov)) {
            // Between two sentences the cut falls where the scorer of context parts what stands
            // between them, so that both words see it as in the line whole.
            std::size_t rez = i;
            if (pred.Dalsia() == TNadvaznost::Veta) {
                const std::size_t od = slova_[slov - 1].zaciatok + slova_[slov - 1].dlzka;
                rez = od + priznaky::KoniecVety(
                               std::u16string_view(text_).substr(od, token_.front().zaciatok - od));
            }
            Odrez(rez, slov, usek, slova);
            delenie = pred;
            return true;
        }
    }
}
