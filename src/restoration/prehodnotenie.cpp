/*
 * Holds back restored pieces with the line ends around them and replays both to the target in
 * their original order. Cast and KoniecRiadku fill the batch, a Cast that reaches a limit hands it
 * on, and Dokonci must end the run, or the last batch stays behind.
 */
#include "restoration/prehodnotenie.h"

TOdlozeneDoplnanie::TOdlozeneDoplnanie(TPrehodnotitel &prehodnotitel, TCielDoplnania &ciel,
                                       bool neiste)
    : prehodnotitel_(prehodnotitel), ciel_(ciel), neiste_(neiste) {}

void TOdlozeneDoplnanie::Cast(std::u16string_view text, const std::vector<TNeisteSlovo> &neiste) {
    kusy_.push_back({std::u16string(text), neiste, jazyk_});
    koncovPo_.push_back(0);
    neistych_ += neiste.size();
    znakov_ += text.size();
    if (neistych_ >= kNeistychNaDavku || znakov_ >= kZnakovNaDavku) Odovzdaj();
}

void TOdlozeneDoplnanie::KoniecRiadku() {
    if (kusy_.empty())
        ++koncovNaZaciatku_;
    else
        ++koncovPo_.back();
}

void TOdlozeneDoplnanie::Dokonci() {
    Odovzdaj();
}

void TOdlozeneDoplnanie::Odovzdaj() {
    // These came before the first waiting piece, so they go out first, even when no piece waits.
    for (; koncovNaZaciatku_ > 0; --koncovNaZaciatku_) ciel_.KoniecRiadku();
    if (kusy_.empty()) return;
    if (neistych_ > 0) prehodnotitel_.Prehodnot(kusy_);
    static const std::vector<TNeisteSlovo> kZiadne;
    for (std::size_t i = 0; i < kusy_.size(); ++i) {
        ciel_.Cast(kusy_[i].text, neiste_ ? kusy_[i].neiste : kZiadne);
        for (std::size_t k = 0; k < koncovPo_[i]; ++k) ciel_.KoniecRiadku();
    }
    kusy_.clear();
    koncovPo_.clear();
    neistych_ = znakov_ = 0;
}
