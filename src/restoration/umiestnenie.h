#pragma once

#include <string>
#include <string_view>

#include "restoration/beh_doplnania.h"

// The file name of a language's model: "sk.model" or "cs.model".
std::string MenoModelu(TJazyk jazyk);

// Where the model of `jazyk` is: in `adresar` when it is given; otherwise beside the
// running program (the build folder), then in the share folder beside the program's
// (../share/lexadra), then in the share folder that the program was installed into. The
// first place that holds the file wins; when none does, the first place is returned, so
// that the error names where the model was expected.
std::string CestaModelu(TJazyk jazyk, const std::string &adresar = {});

// Loads the models that restoring in `jazyk` needs (both for automatic recognition).
// A model already loaded by this process is shared, not loaded again. Throws EChybaModelu
// naming the file when a model is missing or damaged.
TModely NacitajModely(TJazyk jazyk, const std::string &adresar = {});
