// The codecs: every byte string survives Windows-1250 decoding and encoding, and valid UTF-8
// survives UTF-8 decoding and encoding.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/utf8.h"
#include "platform/win1250.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bajty(reinterpret_cast<const char *>(data), size);
    if (KodujWin1250(DekodujWin1250(bajty)) != bajty) std::abort();

    std::u16string text;
    if (DekodujUtf8(bajty, text)) {
        std::string spat;
        KodujUtf8(text, spat);
        if (spat != bajty) std::abort();
    }
    return 0;
}
