#pragma once
// The refusals of the user-data imports. Each carries the finished message the user sees as an error; an
// import that raises one has changed nothing.
#include <stdexcept>
#include <string>

namespace fluvora {

// The chosen file cannot be imported (missing, the program's own database, not a database of the
// program, a table or column missing, a value that cannot be read).
class EUserDataImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An old-version export file that breaks its format; the message is the corrupt-file message.
class EFVXFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts of the common unit, filled with the file name.
std::string FileNotExistsMessage(const std::string& fileName);
std::string FileIsCorruptMessage(const std::string& fileName);

} // namespace fluvora
