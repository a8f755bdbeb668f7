/*
 * Picks the vendor id from ELADOK. With one row it returns that row's AZON. With several it
 * returns the negated AZON of the alapert='T' row, which reads 0 if no row has that flag. With no
 * rows it returns 0. The closer closes ds on every exit.
 */
#include "common/db/DefaultVendor.h"

namespace fluvora {

std::int64_t DefaultVendorId(Dataset& ds) {
    DatasetCloser closer(ds);

    ds.SetSQL("SELECT COUNT(*) AS DB FROM ELADOK");
    ds.Open();
    const std::int64_t count = ds.FieldByName("DB").AsInteger();
    if (count == 1) {
        ds.SetSQL("SELECT AZON FROM ELADOK");
        ds.Open();
        return ds.FieldByName("AZON").AsInteger();
    }
    if (count > 1) {
        ds.SetSQL("SELECT AZON FROM ELADOK where alapert='T'");
        ds.Open();
        return -ds.FieldByName("AZON").AsInteger();
    }
    return 0;
}

} // namespace fluvora
