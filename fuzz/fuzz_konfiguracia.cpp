// The config.cfg reader never fails on any bytes, and reading what the writer wrote gives
// the same settings (the precise model's folder, or none when it could not be stored).
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/konfiguracia.h"

namespace {

// Reads `bajty` as a config.cfg through an anonymous in-memory file.
TNastavenie Precitaj(std::string_view bajty) {
    const int fd = ::memfd_create("config.cfg", 0);
    if (fd < 0) std::abort();
    if (::write(fd, bajty.data(), bajty.size()) != static_cast<ssize_t>(bajty.size())) std::abort();
    TNastavenie volby;
    NacitajKonfiguraciu(volby, "/proc/self/fd/" + std::to_string(fd));
    ::close(fd);
    return volby;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Precitaj(std::string_view(reinterpret_cast<const char *>(data), size));

    if (size < 6) return 0;
    TNastavenie volby;
    volby.Diakritika = data[5] % 5;
    volby.Jazyk = (data[5] / 5) % 3;
    volby.VelkostPisma = (data[0] >> 2) % 4;
    volby.VystupKonvertovanehoTextu = (data[0] >> 4) & 1;
    volby.NahraditPrazdneRiadky = (data[0] >> 5) & 1;
    volby.LamanieTextu = (data[0] >> 6) & 1;
    volby.FormatMobil = (data[0] >> 7) & 1;
    volby.PocetPrazdnychRiadkov = static_cast<std::int32_t>(
        (std::uint32_t(data[1]) << 24) | (data[2] << 16) | (data[3] << 8) | data[4]);
    volby.Presne = (data[5] / 15) & 1;
    // The bytes after the settings name a folder, written only when it reads back the same.
    volby.PresnyModel.assign(reinterpret_cast<const char *>(data) + 6,
                             std::min<std::size_t>(size - 6, 64));
    TNastavenie spat = Precitaj(TextKonfiguracie(volby));
    if (spat.PresnyModel.empty()) spat.PresnyModel = volby.PresnyModel;
    if (!(spat == volby)) std::abort();
    return 0;
}
