/*
 * Finds the model files and hands out the loaded models. NacitajModely gets a path from
 * CestaModelu for each language it needs and passes it to Nacitaj, which opens the file only when
 * no live copy is held under that path.
 */
#include "restoration/umiestnenie.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path AdresarProgramu() {
    std::error_code e;
    const fs::path exe = fs::read_symlink("/proc/self/exe", e);
    // A failed read gives an empty path, and the first place searched is then the bare file name,
    // relative to the current directory.
    return e ? fs::path() : exe.parent_path();
}

std::shared_ptr<const TModel> Nacitaj(const std::string &cesta, std::string_view jazyk) {
    // Loaded models stay shared for as long as someone holds them.
    static std::mutex zamok;
    static std::map<std::string, std::weak_ptr<const TModel>> nacitane;
    // Held while the file is opened too, so that two threads asking for one model cannot both load
    // it.
    std::lock_guard<std::mutex> z(zamok);
    if (auto m = nacitane[cesta].lock()) return m;
    auto m = TModel::Otvor(cesta, jazyk);
    nacitane[cesta] = m;
    return m;
}

}  // namespace

std::string MenoModelu(TJazyk jazyk) {
    return jazyk == TJazyk::Cestina ? "cs.model" : "sk.model";
}

std::string CestaModelu(TJazyk jazyk, const std::string &adresar) {
    const std::string meno = MenoModelu(jazyk);
    // A given folder is taken without a look at the disk and without falling back on the other
    // places.
    if (!adresar.empty()) return (fs::path(adresar) / meno).string();
    const fs::path program = AdresarProgramu();
    const fs::path miesta[] = {program / meno, program / ".." / "share" / "lexadra" / meno,
                               fs::path(LEXADRA_DATADIR) / "lexadra" / meno};
    for (const fs::path &m : miesta) {
        std::error_code e;
        if (fs::is_regular_file(m, e)) return m.lexically_normal().string();
    }
    return miesta[0].string();
}

TModely NacitajModely(TJazyk jazyk, const std::string &adresar) {
    TModely m;
    // Automatic recognition equals neither language, so it passes both tests and loads both
    // models.
    if (jazyk != TJazyk::Cestina)
        m.slovencina = Nacitaj(CestaModelu(TJazyk::Slovencina, adresar), "sk");
    if (jazyk != TJazyk::Slovencina)
        m.cestina = Nacitaj(CestaModelu(TJazyk::Cestina, adresar), "cs");
    return m;
}
