#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// The bytes of a file; empty when it cannot be read.
inline std::string Obsah(const std::filesystem::path &cesta) {
    std::ifstream f(cesta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A fresh folder for one test, removed with all it holds (read-only parts included) when the
// test ends. The process number keeps apart the tests that CTest runs at the same time.
class TDocasnyPriecinok {
public:
    explicit TDocasnyPriecinok(const std::string &predpona)
        : cesta_(std::filesystem::temp_directory_path() / (predpona + std::to_string(::getpid()))) {
        std::filesystem::remove_all(cesta_);
        std::filesystem::create_directories(cesta_);
    }
    ~TDocasnyPriecinok() {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto &p : fs::recursive_directory_iterator(cesta_, ec))
            fs::permissions(p.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(cesta_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(cesta_, ec);
    }
    TDocasnyPriecinok(const TDocasnyPriecinok &) = delete;
    TDocasnyPriecinok &operator=(const TDocasnyPriecinok &) = delete;

    const std::filesystem::path &Cesta() const { return cesta_; }

private:
    std::filesystem::path cesta_;
};
