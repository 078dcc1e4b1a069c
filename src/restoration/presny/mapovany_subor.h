#pragma once

#include <cstddef>
#include <string>

// A regular file mapped read-only for as long as the object lives. Throws EChybaModelu
// (restoration/model.h) with `popis` and the file's name when the file is no regular file
// or cannot be mapped; a FIFO is refused without waiting on it.
class TMapovanySubor {
public:
    TMapovanySubor(const std::string &cesta, const std::string &popis);
    ~TMapovanySubor();
    TMapovanySubor(const TMapovanySubor &) = delete;
    TMapovanySubor &operator=(const TMapovanySubor &) = delete;

    const unsigned char *Data() const { return data_; }
    std::size_t Velkost() const { return velkost_; }
    // Tells the system that the pages of [od, od + kolko) will not be read again soon.
    void Uvolni(std::size_t od, std::size_t kolko) const;
    // Tells the system that [od, od + kolko) is read a row here and there: a page read brings
    // no pages around it.
    void Roztrusene(std::size_t od, std::size_t kolko) const;

private:
    const unsigned char *data_ = nullptr;
    std::size_t velkost_ = 0;
};
