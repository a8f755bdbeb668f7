#pragma once
// The refusals of the user-data imports. Each carries the finished message the user sees as an error; an
// import that raises one has changed nothing.
#include <functional>
#include <stdexcept>
#include <string>

namespace fluvora {

class Dataset;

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
std::string FileInUseMessage(const std::string& fileName);

// The message for a source the import could not read: in use when another program holds it locked beyond
// the wait, else corrupt.
std::string SourceFailureMessage(const std::string& fileName, const std::exception& failure);

// Runs an import's writing on `trs`, which rolls its own transaction back when it fails. A row the
// program's database refuses (a key twice, a trigger) is the source's fault, not the database's: it
// raises EUserDataImportError naming the file and the database's reason, and `trs` keeps no failure for
// the database error policy. Every other failure propagates as it is.
void WriteImportedRows(Dataset& trs, const std::string& fileName, const std::function<void()>& write);

} // namespace fluvora
