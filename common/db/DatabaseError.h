#pragma once
#include <stdexcept>
#include <string>

namespace fluvora {

// A failure of the dataset layer. code() is the SQLite result code that caused it (0 when the layer itself
// refused, as for a missing field); the database error policy reads the datasets' return codes.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }
    // The database is in use: another connection holds a lock this work needed (busy or locked, with
    // any extended code).
    bool InUseByAnother() const;

private:
    int code_;
};

// A field's text that cannot be read as the number asked for ("'abc' is not a valid integer value").
class FieldConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The code (primary or extended) of a database another connection holds locked beyond the busy wait
// (SQLITE_BUSY, SQLITE_LOCKED): the work can succeed once the other program lets go, unlike a failure of
// the database itself.
bool DatabaseInUse(int code);

// The code of a row the database refuses by its own rules (a key twice, a NOT NULL column, a trigger that
// raises): the data is at fault, not the database.
bool RowRefused(int code);

// SQLite's own name of a primary result code ("SQLITE_OK" ... "SQLITE_DONE"); "Unknow Return Value" for
// any other code.
std::string ReturnCodeName(int code);

} // namespace fluvora
