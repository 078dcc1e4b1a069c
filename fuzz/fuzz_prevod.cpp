// lexadra-convert's conversion against the line path: a random text under random settings
// (every diacritics mode, letter case, blank-line count, the mobile format, either line
// end), Windows-1250 or UTF-8 (with LF line ends or not), read in pieces of a random size,
// goes through the way that the program itself chooses for those settings, and gives the
// same bytes as decoding its lines, composing them to form C, converting them and encoding
// them, or fails at the same invalid UTF-8 line.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/cez_riadky.h"
#include "cli/prevod.h"
#include "conversion/konvertuj_text.h"
#include "platform/nfc.h"
#include "platform/textovy_subor.h"
#include "platform/utf8.h"
#include "platform/win1250.h"

namespace {

TVysledok CezProgram(std::string_view text, const TMoznosti &m, std::size_t kus) {
    // Building a converter's tables costs far more than a run; each setting keeps its own,
    // as the program converts text after text.
    static std::map<std::tuple<int, int, bool, int, bool, std::string, bool, bool>, TPrevod>
        prevody;
    const TNastavenie &n = m.volby;
    const auto kluc =
        std::make_tuple(int(n.Diakritika), int(n.VelkostPisma), n.NahraditPrazdneRiadky,
                        int(n.PocetPrazdnychRiadkov), n.FormatMobil, m.koniecRiadku,
                        m.kodovanie == TKodovanie::Utf8, m.vstupLF);
    auto it = prevody.find(kluc);
    if (it == prevody.end()) it = prevody.emplace(kluc, TPrevod(m)).first;

    // The program's own reader over the text, its buffer as large as a piece, so that
    // ASan sees any read beyond a piece.
    static const int fd = ::memfd_create("text", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
        ::lseek(fd, 0, SEEK_SET) != 0)
        std::abort();
    TCitacRiadkov citac(fd, m.vstup, kus);
    TVysledok v;
    try {
        it->second.Preved(citac, [&v](std::string_view z) { v.bajty += z; });
    } catch (const EChybaKodovania &e) {
        if (e.cesta != m.vstup) std::abort();
        return {{}, e.riadok};
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 3) return 0;
    TMoznosti m;
    m.vstup = "text.txt";
    m.volby.VystupKonvertovanehoTextu = 0;
    m.volby.Diakritika = data[0] & 3;
    m.volby.VelkostPisma = (data[0] >> 2) & 3;
    m.koniecRiadku = data[0] & 16 ? "\n" : "\r\n";
    m.kodovanie = data[0] & 32 ? TKodovanie::Utf8 : TKodovanie::Win1250;
    m.vstupLF = (data[0] & 64) != 0;
    // Lines joined or dropped one time in four, so that most runs take the byte paths.
    m.volby.FormatMobil = (data[2] & 3) == 1;
    m.volby.NahraditPrazdneRiadky = (data[2] & 3) == 2;
    m.volby.PocetPrazdnychRiadkov = static_cast<std::int8_t>(data[2]) >> 4;
    const std::size_t kus = 1 + data[1] % 64;
    const std::string_view text(reinterpret_cast<const char *>(data + 3), size - 3);
    if (CezProgram(text, m, kus) != CezRiadky(text, m)) std::abort();
    return 0;
}
