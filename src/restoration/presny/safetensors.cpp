/*
 * Maps one tensor file and turns its JSON header into a table of names, types, shapes and
 * pointers. The constructor does all the checking, and an entry reaches `tenzory_` only once its
 * byte range fits both the file and its shape. Lookups then hand out pointers straight into the
 * mapping, so these live no longer than the object. The page hints go the other way, from a
 * tensor's pointer back to its offset in the file.
 */
#include "restoration/presny/safetensors.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <cstring>
#include <limits>

#include "restoration/model.h"

namespace {

// Bytes per element; 0 marks a type that is not known, which the constructor refuses.
std::size_t VelkostTypu(const std::string &typ) {
    if (typ == "F64" || typ == "I64" || typ == "U64") return 8;
    if (typ == "F32" || typ == "I32" || typ == "U32") return 4;
    if (typ == "F16" || typ == "BF16" || typ == "I16" || typ == "U16") return 2;
    if (typ == "I8" || typ == "U8" || typ == "BOOL") return 1;
    return 0;
}

std::string Tvar(const std::vector<std::size_t> &tvar) {
    std::string s = "[";
    for (std::size_t i = 0; i < tvar.size(); ++i) s += (i ? ", " : "") + std::to_string(tvar[i]);
    return s + "]";
}

}  // namespace

TSafetensors::TSafetensors(const std::string &cesta)
    : cesta_(cesta), subor_(cesta, "presný model") {
    const std::size_t velkost = subor_.Velkost();
    if (velkost < 8) Chyba("súbor je neúplný alebo poškodený");
    std::uint64_t dlzka;
    std::memcpy(&dlzka, subor_.Data(), 8);
    // Subtracting from `velkost`, which is at least 8 here, cannot wrap, while 8 + dlzka could for
    // a huge length. The shortest header, "{}", takes 2 bytes.
    if (dlzka < 2 || dlzka > velkost - 8) Chyba("súbor je neúplný alebo poškodený");
    const std::size_t zaciatokDat = 8 + dlzka;
    nlohmann::json hlavicka;
    try {
        hlavicka = nlohmann::json::parse(subor_.Data() + 8, subor_.Data() + zaciatokDat);
    } catch (const nlohmann::json::exception &) {
        Chyba("súbor je poškodený (neplatná hlavička)");
    }
    if (!hlavicka.is_object()) Chyba("súbor je poškodený (neplatná hlavička)");
    const std::size_t dat = velkost - zaciatokDat;
    for (const auto &[meno, popis] : hlavicka.items()) {
        if (meno == "__metadata__") continue;
        try {
            TTenzor t;
            t.typ = popis.at("dtype").get<std::string>();
            const std::size_t prvok = VelkostTypu(t.typ);
            if (prvok == 0) Chyba("tenzor " + meno + " má neznámy typ " + t.typ);
            // Starting from 1 gives a scalar, whose shape is empty, one element.
            std::size_t prvkov = 1;
            for (const auto &d : popis.at("shape")) {
                const std::uint64_t n = d.get<std::uint64_t>();
                // Dividing the limit by n finds an overflow before the product is made; a
                // dimension of 0 must skip the division and leaves an empty tensor.
                if (n != 0 && prvkov > std::numeric_limits<std::size_t>::max() / n)
                    Chyba("súbor je poškodený (tenzor " + meno + ")");
                t.tvar.push_back(n);
                prvkov *= n;
            }
            const auto &rozsah = popis.at("data_offsets");
            const std::uint64_t od = rozsah.at(0).get<std::uint64_t>();
            const std::uint64_t po = rozsah.at(1).get<std::uint64_t>();
            // The order matters: od ≤ po must hold before po - od is formed, and the product must
            // be known to fit before it is compared. F32 of shape [2, 3] needs exactly 24 bytes.
            if (od > po || po > dat || prvkov > std::numeric_limits<std::size_t>::max() / prvok ||
                po - od != prvkov * prvok)
                Chyba("súbor je neúplný alebo poškodený (tenzor " + meno + ")");
            t.data = subor_.Data() + zaciatokDat + od;
            t.bajtov = po - od;
            tenzory_.emplace(meno, std::move(t));
        } catch (const nlohmann::json::exception &) {
            Chyba("súbor je poškodený (tenzor " + meno + ")");
        }
    }
}

const TSafetensors::TTenzor *TSafetensors::Najdi(std::string_view meno) const {
    const auto it = tenzory_.find(meno);
    return it == tenzory_.end() ? nullptr : &it->second;
}

const float *TSafetensors::Float32(std::string_view meno,
                                   std::initializer_list<std::size_t> tvar) const {
    const TTenzor *t = Najdi(meno);
    if (!t) Chyba("chýba tenzor " + std::string(meno));
    const std::vector<std::size_t> ocakavany(tvar);
    if (t->typ != "F32" || t->tvar != ocakavany)
        Chyba("tenzor " + std::string(meno) + " je " + t->typ + " " + Tvar(t->tvar) +
              ", čaká sa F32 " + Tvar(ocakavany));
    // The header's length shifts where the data begin, so a tensor may start at an address unfit
    // for float. The copy's address stays valid as `kopie_` grows, because only the owning
    // pointers move.
    if (reinterpret_cast<std::uintptr_t>(t->data) % alignof(float) == 0)
        return reinterpret_cast<const float *>(t->data);
    auto kopia = std::make_unique<float[]>(t->bajtov / sizeof(float));
    std::memcpy(kopia.get(), t->data, t->bajtov);
    const float *p = kopia.get();
    kopie_.push_back(std::move(kopia));
    return p;
}

void TSafetensors::Uvolni(const TTenzor &t, std::size_t od, std::size_t kolko) const {
    // Past the end there is nothing to release, and t.bajtov - od below would wrap.
    if (od >= t.bajtov) return;
    subor_.Uvolni(static_cast<std::size_t>(t.data - subor_.Data()) + od,
                  std::min(kolko, t.bajtov - od));
}

void TSafetensors::Roztrusene(const TTenzor &t) const {
    subor_.Roztrusene(static_cast<std::size_t>(t.data - subor_.Data()), t.bajtov);
}

void TSafetensors::Chyba(const std::string &pricina) const {
    throw EChybaModelu("presný model " + cesta_ + ": " + pricina);
}
