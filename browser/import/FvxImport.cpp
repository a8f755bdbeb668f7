/*
 * Imports an .fvx file in two phases. First, ReadFvx reads and checks the whole file into memory.
 * Only then does WriteContent replace the user tables' rows in one transaction, run through
 * WriteImportedRows. A file that fails to parse therefore throws before any table is touched.
 */
#include "browser/import/FvxImport.h"

#include "browser/import/FvxReader.h"
#include "browser/import/ImportErrors.h"
#include "browser/import/UserTables.h"
#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/db/KeySequence.h"
#include "common/db/Transactions.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fluvora {

namespace {

std::string Quoted(const std::string& text) {
    return QuoteWith(text, "'");
}

// The file is read whole as raw bytes; a failure to open it is reported with the
// insufficient-rights message naming the file.
std::string ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in.is_open())
        throw EUserDataImportError(
            Format(ResStr("common", "serrinsufficientrights"), {fileName}, NumberLocale{}));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file's rows in place of the user tables, in one transaction.
void WriteContent(Dataset& trs, const FvxContent& content, const std::string& fileName) {
    TransactionGuard transaction(trs);
    // The tables are emptied inside the same transaction, so the inserted ids meet only each
    // other, and an exception before Commit leaves the emptying uncommitted too.
    EmptyUserTables(trs);
    for (const FvxCustomer& c : content.customers) {
        trs.SetSQL(
            FormatSQL("INSERT INTO vevok (azon, nev, fax, telefon, email, iranyitoszam, telepules, utca, "
                      "megjegyzes) VALUES (%d, %s, %s, %s, %s, %s, %s, %s, %s)",
                      {c.id, Quoted(c.nev), Quoted(c.fax), Quoted(c.telefon), Quoted(c.email),
                       Quoted(c.iranyitoszam), Quoted(c.telepules), Quoted(c.utca), Quoted(c.megjegyzes)}));
        trs.Execute();
    }
    for (const FvxVendor& v : content.vendors) {
        // Each imported vendor is written with alapert 'F'.
        trs.SetSQL(FormatSQL("INSERT INTO eladok (azon, nev, nev2, cim, telefonfax, email, honlap, alapert ) "
                             "VALUES (%d, %s, %s, %s, %s, %s, %s, 'F')",
                             {v.id, Quoted(v.nev), Quoted(v.nev2), Quoted(v.cim), Quoted(v.telefonfax),
                              Quoted(v.email), Quoted(v.honlap)}));
        trs.Execute();
    }
    KeepSavedRecords(trs, fileName);
    MarkKeysPresent(trs); // the file's keys are never given to a new record afterwards
    transaction.Commit();
}

} // namespace

std::vector<std::string> ImportFvxFile(Dataset& trs, const std::string& fileName) {
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as not existing instead
    // of raising.
    if (!std::filesystem::is_regular_file(fileName, ec))
        throw EUserDataImportError(FileNotExistsMessage(fileName));
    // The whole file is checked before the tables are touched.
    const FvxContent content = ReadFvx(ReadBytes(fileName), fileName);
    std::vector<std::string> messages;

    WriteImportedRows(trs, fileName, [&] { WriteContent(trs, content, fileName); });
    return messages;
}

} // namespace fluvora
