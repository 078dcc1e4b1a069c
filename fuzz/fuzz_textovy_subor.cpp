// The text-file reader: the streaming reader and the in-memory split agree, for any buffer
// size; and writing what was read gives the bytes back whenever every line of the input ends
// in CR LF and holds no other CR, no LF and no Ctrl+Z.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/textovy_subor.h"

namespace {

bool JeCistyCrLf(std::string_view b) {
    if (!b.empty() && (b.size() < 2 || b.substr(b.size() - 2) != "\r\n")) return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c == 26) return false;
        if (c == '\r' && (i + 1 >= b.size() || b[i + 1] != '\n')) return false;
        if (c == '\n' && (i == 0 || b[i - 1] != '\r')) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t velkostBuffra = 1 + data[0] % 16;
    const std::string_view bajty(reinterpret_cast<const char *>(data) + 1, size - 1);

    const std::vector<std::string> riadky = RozdelNaRiadky(bajty);

    const int fd = ::memfd_create("fuzz", 0);
    if (fd < 0) std::abort();
    if (::write(fd, bajty.data(), bajty.size()) != static_cast<ssize_t>(bajty.size())) std::abort();
    ::lseek(fd, 0, SEEK_SET);
    {
        TCitacRiadkov citac(fd, "fuzz", velkostBuffra);
        std::vector<std::string> precitane;
        std::string riadok;
        while (citac.CitajRiadok(riadok)) precitane.push_back(riadok);
        if (precitane != riadky) std::abort();
    }
    ::close(fd);

    if (JeCistyCrLf(bajty) && SpojRiadky(riadky) != bajty) std::abort();
    return 0;
}
