/*
 * Turns errno values into exceptions with fixed messages: ChybaSuboru may swap the code first, and
 * the constructor then builds the message from the code it receives.
 */
#include "platform/io_chyba.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

EInOutError::EInOutError(int kod, std::string cesta, int systemovy)
    : std::runtime_error(SpravaChyby(kod)),
      kod_(kod),
      systemovy_(systemovy < 0 ? kod : systemovy),
      cesta_(std::move(cesta)) {}

std::string SpravaChyby(int kod) {
    switch (kod) {
        case ENOENT: return "File not found";
        case ENOTDIR: return "Invalid filename";
        case EMFILE:
        case ENFILE: return "Too many open files";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return "File access denied";
        default: return "I/O error " + std::to_string(kod);
    }
}

EInOutError ChybaSuboru(int kod, const std::string &cesta) {
    if (kod == ENOENT) {
        std::filesystem::path priecinok = std::filesystem::path(cesta).parent_path();
        std::error_code ec;
        // A bare name has an empty parent and stays ENOENT. The error_code overload returns false
        // instead of throwing, so a folder that cannot be examined also gives ENOTDIR.
        if (!priecinok.empty() && !std::filesystem::is_directory(priecinok, ec))
            return EInOutError(ENOTDIR, cesta, kod);
    }
    return EInOutError(kod, cesta);
}

std::string SpravaSBodkou(std::string sprava) {
    // Without the cast, bytes from 0x80 up would compare as negative where char is signed.
    if (!sprava.empty() && static_cast<unsigned char>(sprava.back()) > '.') sprava += '.';
    return sprava;
}
