#pragma once
#include <string_view>
#include <vector>

namespace fluvora::calc {

// A catalogue file compiled into the library (generated from data/catalogue by EmbedCatalogue.cmake).
struct EmbeddedFile {
    std::string_view name; // file name without folder and extension, e.g. "bekotesek"
    std::string_view text; // the file's bytes
};

const std::vector<EmbeddedFile>& EmbeddedFiles();

} // namespace fluvora::calc
