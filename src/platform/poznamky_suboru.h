#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What opening a text file found besides its lines, for the user to be told.
struct TPoznamkySuboru {
    // A Ctrl+Z ended a Windows-1250 text with other bytes after it: where it stands (the
    // bytes before it) and how many bytes follow it.
    struct TCtrlZ {
        std::uint64_t poloha = 0;
        std::uint64_t zaNim = 0;
    };
    std::optional<TCtrlZ> ctrlZ;
    bool nulove = false;  // the text holds NUL bytes: likely it is no text at all

    bool Prazdne() const { return !ctrlZ && !nulove; }
};

// The notes as the window and the page show them on opening, in UTF-8, a sentence each;
// empty when there is none.
std::string TextPoznamok(const TPoznamkySuboru &poznamky);

// The note on a Ctrl+Z that ended the text, small and without a full stop ("text sa končí
// znakom Ctrl+Z po 7 bajtoch; 3 bajty za ním sa nezobrazujú"), with the verb for what is done
// to the bytes after it in the singular and the plural ("nezobrazuje", "nezobrazujú").
std::string PoznamkaCtrlZ(const TPoznamkySuboru::TCtrlZ &z, const char *jednotne,
                          const char *mnozne);
