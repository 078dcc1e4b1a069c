// The codecs: every byte string survives Windows-1250 decoding and encoding, and valid UTF-8
// survives UTF-8 decoding and encoding. The recognition of a text's format agrees with the
// decoder, and gives the same for the text in blocks of any size.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/kodovanie.h"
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

    // All the bytes count, a Ctrl+Z among them (it ends a text only once the text is known to
    // be Windows-1250). UTF-8 is what decodes and starts with the mark, is no ASCII, or is
    // ASCII without any CR; LF line ends go with no CR, and an LF or UTF-8.
    const std::string_view pred = bajty;
    std::u16string t;
    const bool ascii = std::all_of(pred.begin(), pred.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const bool cr = pred.find('\r') != pred.npos;
    const bool utf8 = DekodujUtf8(pred, t) && (!ascii || (!pred.empty() && !cr));
    const TFormatSuboru format = RozpoznajFormat(bajty, true);
    // A sequence cut at the end is waited for: as many bytes as it lacks.
    {
        TRozpoznavacFormatu r;
        r.Pridaj(bajty);
        const std::size_t chyba = r.ChybajuceBajty();
        if (chyba > 3 || (chyba > 0 && format.kodovanie == TKodovanie::Utf8)) std::abort();
    }
    if ((format.kodovanie == TKodovanie::Utf8) != utf8) std::abort();
    if (format.bom != (utf8 && pred.starts_with(kBom))) std::abort();
    if (format.koniecLF != (!cr && (utf8 || pred.find('\n') != pred.npos))) std::abort();
    const std::size_t blok = 1 + (size > 0 ? data[0] % 7 : 0);
    TRozpoznavacFormatu r;
    for (std::size_t i = 0; i < bajty.size(); i += blok) r.Pridaj(bajty.substr(i, blok));
    if (!(r.Format(true) == format)) std::abort();
    return 0;
}
