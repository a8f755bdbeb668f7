#pragma once
// Checking a typed maintenance password against the info row's code and storing the code of a new one.
// Qt-free: the outcomes tell the caller which message to show.
#include <string>
#include <string_view>

namespace fluvora {

class Dataset;

enum class PasswordCheck {
    Accepted,
    InvalidPassword, // not acceptable as a password, or not the stored one
    CorruptCode,     // the stored code is missing, unreadable or not 20 characters long
};

// Encodes the password; when it is acceptable, reads "SELECT jszkod FROM info" on the dataset (closed
// again on every path) and compares. An unacceptable password never reads the database.
PasswordCheck CheckMaintenancePassword(Dataset& dsCom, std::string_view password);

struct PasswordChange {
    enum Outcome {
        Stored,
        InvalidNewPassword, // the new password is not acceptable; nothing was written
        WriteFailed,        // the statement failed or changed no row; the old code stays
    } outcome = Stored;
    // For WriteFailed: the statement and the engine's error text.
    std::string sql;
    std::string error;
};

// Stores the code of a new password with "UPDATE info SET jszkod='...'". Reports Stored only when the row
// was written.
PasswordChange ChangeMaintenancePassword(Dataset& dsCom, std::string_view password);

} // namespace fluvora
