// The lexicon's reader never fails on any bytes, the forms that it takes are written back as
// they came, and what the writer wrote reads again without a skipped line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "restoration/lexikon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const TNacitanyLexikon n =
        CitajLexikon(std::string_view(reinterpret_cast<const char *>(data), size));
    for (std::size_t i = 1; i < n.zleRiadky.size(); ++i)
        if (n.zleRiadky[i] <= n.zleRiadky[i - 1]) std::abort();
    const std::string text = TextLexikonu(n.lexikon);
    const TNacitanyLexikon znova = CitajLexikon(text);
    if (!znova.zleRiadky.empty() || znova.lexikon.Pocet() != n.lexikon.Pocet()) std::abort();
    if (TextLexikonu(znova.lexikon) != text) std::abort();
    return 0;
}
