#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// What a file is, whatever name reached it: its device and inode.
struct TIdentitaSuboru {
    dev_t zariadenie = 0;
    ino_t inod = 0;
    // A character device (the null device, a terminal): writing to it loses no file, so it
    // may stand for several files of a run at once.
    bool znakove = false;
    bool operator==(const TIdentitaSuboru &o) const {
        return zariadenie == o.zariadenie && inod == o.inod;
    }
};

// The file open at `fd`, or none when the descriptor is not open.
std::optional<TIdentitaSuboru> IdentitaDeskriptora(int fd);
// The file that `cesta` names, its links followed, or none when there is none.
std::optional<TIdentitaSuboru> IdentitaCesty(const std::string &cesta);

// Where writing to a name leads. A name that reaches a descriptor of this process
// (/dev/stdout, /dev/fd/2, /proc/self/fd/1, a link to one of them) leads to that descriptor
// when it is standard output or error, or when the descriptor is no file on disk (a pipe, a
// socket): the name then stands for the open stream. Anything else leads to a path, every
// symbolic link followed, a dangling one and the file links of /proc/self/fd too, under a
// folder made absolute and canonical: two names of one file not yet there lead to one path.
struct TCielZapisu {
    int deskriptor = -1;  // the stream, when >= 0
    std::string cesta;    // else the path
    // What the target is now: the stream's file, or the file at the path; none for a path
    // not there yet.
    std::optional<TIdentitaSuboru> Identita() const;
    // The same target: the same stream, path or file.
    bool TenIsty(const TCielZapisu &iny) const;
};
TCielZapisu KamVedie(const std::string &meno);
