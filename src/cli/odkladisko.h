#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "conversion/konvertuj_text.h"

// Keeps what a run puts aside in a temporary file that has no name (tmpfile(), in TMPDIR or
// /tmp), so that a run ended however it ends leaves nothing behind. The file is made at the
// first write. Every failure throws EInOutError.
class TOdkladiskoSuboru final : public TOdkladisko {
public:
    TOdkladiskoSuboru() = default;
    ~TOdkladiskoSuboru() override;
    TOdkladiskoSuboru(const TOdkladiskoSuboru &) = delete;
    TOdkladiskoSuboru &operator=(const TOdkladiskoSuboru &) = delete;

    void Zapis(std::string_view bajty) override;
    void Vydaj(const std::function<void(std::string_view)> &kus) override;
    void Zahod() override;

private:
    std::FILE *subor_ = nullptr;
};
