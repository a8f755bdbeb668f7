#pragma once
// Whether the program can write its database: SQLite writes the file and creates its journal beside it, so
// both the file and its folder must be writable. A start on a database it cannot write is refused at once,
// not at the first save or at close.
#include <string>

namespace fluvora {

bool DatabaseWritable(const std::string& fileName);

} // namespace fluvora
