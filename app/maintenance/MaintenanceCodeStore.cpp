/*
 * Reads and writes the info row's jszkod code through a caller's dataset. Failures of encoding,
 * reading or writing, including exceptions derived from std::exception, come back as outcome
 * values. Both functions encode first, so an unacceptable password reaches no SQL.
 */
#include "app/maintenance/MaintenanceCodeStore.h"

#include "app/maintenance/MaintenancePassword.h"
#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/db/Dataset.h"

#include <exception>

namespace fluvora {

PasswordCheck CheckMaintenancePassword(Dataset& dsCom, std::string_view password) {
    const std::string code = EncodeMaintenancePassword(password);
    if (code.empty())
        return PasswordCheck::InvalidPassword;
    std::string stored;
    try {
        DatasetCloser closer(dsCom);
        dsCom.SetSQL("SELECT jszkod FROM info");
        dsCom.Open();
        if (dsCom.Eof())
            return PasswordCheck::CorruptCode;
        stored = dsCom.FieldByName("jszkod").AsText();
    } catch (const std::exception&) {
        return PasswordCheck::CorruptCode;
    }
    // A stored code of the wrong length is reported as corrupt rather than as a wrong password.
    if (stored.size() != kMaintenanceCodeLength)
        return PasswordCheck::CorruptCode;
    return SameMaintenanceCode(stored, code) ? PasswordCheck::Accepted : PasswordCheck::InvalidPassword;
}

PasswordChange ChangeMaintenancePassword(Dataset& dsCom, std::string_view password) {
    PasswordChange result;
    const std::string code = EncodeMaintenancePassword(password);
    if (code.empty()) {
        result.outcome = PasswordChange::InvalidNewPassword;
        return result;
    }
    const std::string sql = FormatSQL("UPDATE info SET jszkod=%s", {QuoteWith(code, "'")});
    try {
        dsCom.SetSQL(sql);
        dsCom.Execute();
        // An info row that is not there takes the update without error: that is no stored password.
        DatasetCloser closer(dsCom);
        dsCom.SetSQL("SELECT changes() AS n");
        dsCom.Open();
        // changes() reports how many rows the UPDATE just changed, and zero leads to WriteFailed.
        if (dsCom.FieldByName("n").AsInteger() > 0)
            return result;
        result.error = "no row of info was changed";
    } catch (const std::exception& e) {
        // The dataset's own error text is preferred, and the exception message is used only when
        // that text is empty.
        result.error = dsCom.ReturnText().empty() ? e.what() : dsCom.ReturnText();
    }
    result.outcome = PasswordChange::WriteFailed;
    result.sql = sql;
    return result;
}

} // namespace fluvora
