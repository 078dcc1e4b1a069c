#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "restoration/presny/mapovany_subor.h"

// A file of tensors in the model hub's safetensors format, mapped read-only: eight bytes of
// the header's length, the header (JSON: each tensor's type, shape and byte range), then
// the tensors' bytes. Every range is checked at load against the file, so that a damaged
// or truncated file is refused before any tensor is read.
class TSafetensors {
public:
    struct TTenzor {
        std::string typ;  // "F32", "I8", ...
        std::vector<std::size_t> tvar;
        const unsigned char *data = nullptr;
        std::size_t bajtov = 0;
    };

    // Throws EChybaModelu naming the file and what is wrong with it.
    explicit TSafetensors(const std::string &cesta);

    // The tensor called `meno`, null when the file has none.
    const TTenzor *Najdi(std::string_view meno) const;
    // The float32 tensor `meno` of exactly `tvar`; throws EChybaModelu when it is missing or
    // of another type or shape.
    const float *Float32(std::string_view meno, std::initializer_list<std::size_t> tvar) const;
    const std::string &Cesta() const { return cesta_; }
    // The pages of a tensor (or of `kolko` of its bytes from `od`) that have been copied out
    // and will not be read again soon.
    void Uvolni(const TTenzor &t, std::size_t od = 0, std::size_t kolko = SIZE_MAX) const;
    // A tensor read a row here and there from now on (a read brings no pages around it).
    void Roztrusene(const TTenzor &t) const;

private:
    [[noreturn]] void Chyba(const std::string &pricina) const;

    std::string cesta_;
    TMapovanySubor subor_;
    std::map<std::string, TTenzor, std::less<>> tenzory_;
    // Tensors whose bytes in the file are not aligned for their type are copied here.
    mutable std::vector<std::unique_ptr<float[]>> kopie_;
};
