/*
 * Fills the common unit's error texts with the file name, and turns a database refusal of an
 * imported row into an EUserDataImportError. SourceFailureMessage picks the in-use or corrupt text
 * from the failure's dynamic type.
 */
#include "browser/import/ImportErrors.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"

namespace fluvora {

std::string FileNotExistsMessage(const std::string& fileName) {
    return Format(ResStr("common", "serrfilenotexists"), {fileName}, NumberLocale{});
}

std::string FileIsCorruptMessage(const std::string& fileName) {
    return Format(ResStr("common", "serrfileiscorrupt"), {fileName}, NumberLocale{});
}

std::string FileInUseMessage(const std::string& fileName) {
    return Format(ResStr("common", "serrdbbusy"), {fileName}, NumberLocale{});
}

std::string SourceFailureMessage(const std::string& fileName, const std::exception& failure) {
    const auto* database = dynamic_cast<const DatabaseError*>(&failure);
    // Any failure other than a DatabaseError held by another program reads as a corrupt file.
    return database != nullptr && database->InUseByAnother() ? FileInUseMessage(fileName)
                                                             : FileIsCorruptMessage(fileName);
}

void WriteImportedRows(Dataset& trs, const std::string& fileName, const std::function<void()>& write) {
    try {
        write();
    } catch (const DatabaseError& e) {
        if (!RowRefused(e.code()))
            throw;
        // The reason is taken before the return state is cleared, since clearing it leaves no
        // failure for the error policy.
        const std::string reason = trs.ReturnText();
        trs.RestoreReturnState({});
        throw EUserDataImportError(Format(ResStr("common", "serrimportrefused"), {fileName}, NumberLocale{}) +
                                   "\n" + reason);
    }
}

} // namespace fluvora
