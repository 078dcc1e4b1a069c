// A damaged model file: loading gives a clear error or a model whose every lookup stays
// inside the file. The input damages a good model: pairs of (position, byte) written over
// it, the first byte choosing whether to cut it short and whether to mend the checksum,
// so that damage also reaches past the checks of loading.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "restoration/doplnovac.h"
#include "restoration/fixturne_modely.h"
#include "restoration/format_modelu.h"

namespace fm = format_modelu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // With a scorer of context, in a table small enough that the damage reaches its header.
    static const std::vector<unsigned char> kDobry = BajtyFixturnehoModelu("sk", true);
    if (size < 1) return 0;
    std::vector<unsigned char> b = kDobry;
    for (std::size_t i = 1; i + 2 < size; i += 3) {
        const std::size_t kde = (std::size_t(data[i]) << 8 | data[i + 1]) % b.size();
        b[kde] = data[i + 2];
    }
    if (data[0] & 1) b.resize(b.size() * data[0] / 256);
    if ((data[0] & 2) && b.size() >= fm::kVelkostHlavicky) {
        // Mend the size and the checksum, so that the damage goes on to the lookups.
        const std::uint64_t velkost = b.size();
        std::memcpy(b.data() + 24, &velkost, 8);
        const std::uint64_t sucet = fm::KontrolnySucet(b.data(), b.size());
        std::memcpy(b.data() + fm::kPoziciaSuctu, &sucet, 8);
    }
    std::shared_ptr<const TModel> model;
    try {
        model = TModel::ZBajtov(std::move(b), "fuzz");
    } catch (const EChybaModelu &) {
        return 0;
    }
    TDoplnovac d(model);
    std::vector<TNeisteSlovo> neiste;
    std::vector<TDoplnovac::TCenaSlova> slova;
    // Bare words of one form too, which only the language's recognition looks up.
    for (const char16_t *r :
         {u"Zlty kon upel. Je to byt, sa ma dobre.", u"ZLTY KON xyzzy abc xyzska Xyzovat",
          u"a b c d e f g h i j k l m n o p q r s t u v w x y z", u"ten silny dnes bolo tam"}) {
        std::u16string riadok = r;
        d.Dopln(riadok, &neiste);
        (void)d.CenaTextu(r, &slova);
    }
    return 0;
}
