#include "browser/import/UserTables.h"

namespace fluvora {

void EmptyUserTables(Dataset& trs) {
    for (const char* sql : {"DELETE FROM vevok", "DELETE FROM eladok", "DELETE FROM ajanlatok",
                            "DELETE FROM ajanlatkemenyei", "DELETE FROM kemenyalkatreszei"}) {
        trs.SetSQL(sql);
        trs.Execute();
    }
}

} // namespace fluvora
