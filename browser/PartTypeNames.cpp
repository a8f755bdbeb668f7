/*
 * Writes each code's caption into ALKATRESZTIPUSOK.LNEV inside one TransactionGuard. Any exception
 * from reading the list, formatting or executing ends the loop, skips Commit and becomes false.
 */
#include "browser/PartTypeNames.h"
#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"
#include "common/db/Transactions.h"

namespace fluvora {

bool StorePartTypeNames(Dataset& ds, std::string_view codeCaptionList) {
    try {
        TransactionGuard transaction(ds);
        for (const CodeCaption& cc : ReadCodeList(codeCaptionList)) {
            ds.SetSQL(FormatSQL("UPDATE ALKATRESZTIPUSOK SET LNEV = %s where KOD = %s",
                                {QuoteWith(cc.caption, "'"), QuoteWith(cc.code, "'")}));
            ds.Execute();
        }
        // Reached only after every UPDATE has run; leaving early leaves the guard uncommitted.
        transaction.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool StorePartTypeNames(Dataset& ds) {
    return StorePartTypeNames(ds, ResStr("common", "scapparttypenames"));
}

} // namespace fluvora
