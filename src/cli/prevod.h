#pragma once

#include <cstddef>
#include <string>

#include "cli/moznosti.h"

// Input that is not valid UTF-8 in utf-8 mode; names the file and the line (from 1).
struct EChybaKodovania {
    std::string cesta;
    std::size_t riadok;
};

// Converts the input that the options name and writes the result, line by line in
// constant memory. An empty input writes nothing. Throws EInOutError or EChybaKodovania;
// on a failure the output file named by --output keeps its old content.
void Preved(const TMoznosti &moznosti);
