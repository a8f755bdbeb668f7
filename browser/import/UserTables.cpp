#include "browser/import/UserTables.h"

#include "common/db/KeySequence.h"

namespace fluvora {

void EmptyUserTables(Dataset& trs) {
    // The keys of the records that go stay issued: no new record takes one of them afterwards.
    MarkKeysPresent(trs);
    for (const char* sql : {"DELETE FROM vevok", "DELETE FROM eladok", "DELETE FROM ajanlatok",
                            "DELETE FROM ajanlatkemenyei", "DELETE FROM kemenyalkatreszei"}) {
        trs.SetSQL(sql);
        trs.Execute();
    }
}

} // namespace fluvora
