/*
 * Sorts SQLite result codes for the database error policy and gives primary codes their SQLite
 * names. DatabaseError::InUseByAnother applies DatabaseInUse to the code the error carries.
 */
#include "common/db/DatabaseError.h"

#include <sqlite3.h>

namespace fluvora {

bool DatabaseInUse(int code) {
    // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xFF gives 5, SQLITE_BUSY, so it counts as in use.
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool DatabaseError::InUseByAnother() const {
    return DatabaseInUse(code_);
}

bool RowRefused(int code) {
    // SQLITE_CONSTRAINT_UNIQUE, 2067, masks to 19, SQLITE_CONSTRAINT, so every kind of constraint
    // failure counts as a refused row.
    return (code & 0xFF) == SQLITE_CONSTRAINT;
}

std::string ReturnCodeName(int code) {
    // The code is not masked here, so an extended code such as 517 reaches the default text;
    // Dataset joins this name and SQLite's message into its ReturnText.
    switch (code) {
    case SQLITE_OK:
        return "SQLITE_OK";
    case SQLITE_ERROR:
        return "SQLITE_ERROR";
    case SQLITE_INTERNAL:
        return "SQLITE_INTERNAL";
    case SQLITE_PERM:
        return "SQLITE_PERM";
    case SQLITE_ABORT:
        return "SQLITE_ABORT";
    case SQLITE_BUSY:
        return "SQLITE_BUSY";
    case SQLITE_LOCKED:
        return "SQLITE_LOCKED";
    case SQLITE_NOMEM:
        return "SQLITE_NOMEM";
    case SQLITE_READONLY:
        return "SQLITE_READONLY";
    case SQLITE_INTERRUPT:
        return "SQLITE_INTERRUPT";
    case SQLITE_IOERR:
        return "SQLITE_IOERR";
    case SQLITE_CORRUPT:
        return "SQLITE_CORRUPT";
    case SQLITE_NOTFOUND:
        return "SQLITE_NOTFOUND";
    case SQLITE_FULL:
        return "SQLITE_FULL";
    case SQLITE_CANTOPEN:
        return "SQLITE_CANTOPEN";
    case SQLITE_PROTOCOL:
        return "SQLITE_PROTOCOL";
    case SQLITE_EMPTY:
        return "SQLITE_EMPTY";
    case SQLITE_SCHEMA:
        return "SQLITE_SCHEMA";
    case SQLITE_TOOBIG:
        return "SQLITE_TOOBIG";
    case SQLITE_CONSTRAINT:
        return "SQLITE_CONSTRAINT";
    case SQLITE_MISMATCH:
        return "SQLITE_MISMATCH";
    case SQLITE_MISUSE:
        return "SQLITE_MISUSE";
    case SQLITE_NOLFS:
        return "SQLITE_NOLFS";
    case SQLITE_AUTH:
        return "SQLITE_AUTH";
    case SQLITE_FORMAT:
        return "SQLITE_FORMAT";
    case SQLITE_RANGE:
        return "SQLITE_RANGE";
    case SQLITE_NOTADB:
        return "SQLITE_NOTADB";
    case SQLITE_NOTICE:
        return "SQLITE_NOTICE";
    case SQLITE_WARNING:
        return "SQLITE_WARNING";
    case SQLITE_ROW:
        return "SQLITE_ROW";
    case SQLITE_DONE:
        return "SQLITE_DONE";
    default:
        return "Unknow Return Value";
    }
}

} // namespace fluvora
