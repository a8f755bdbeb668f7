#include "configurator/quick/rules/OfferIdsUpdate.h"

#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/db/Lookups.h"
#include "common/db/OfferRecord.h"
#include "common/db/Transactions.h"

namespace fluvora {

OfferIdsUpdate UpdateOfferIds(Dataset& dsWrk, std::int32_t offerId, std::int32_t vendorId,
                              std::int32_t customerId, std::string_view today) {
    OfferIdsUpdate result;
    // Both updates or neither: an offer half moved would belong to the new vendor and the old customer.
    TransactionGuard transaction(dsWrk);
    std::int64_t vendor = 0;
    std::int64_t customer = 0;
    {
        const DatasetCloser closer(dsWrk);
        dsWrk.SetSQL(FormatSQL("select eladoazon,vevoazon FROM ajanlatok WHERE (Azon=%d) ", {offerId}));
        dsWrk.Open();
        if (dsWrk.Eof())
            return result;
        vendor = dsWrk.FieldByName("eladoazon").AsInteger();
        customer = dsWrk.FieldByName("vevoazon").AsInteger();
    }
    // The offer points at them from now on: another copy may have deleted either since it was chosen.
    RequireOfferParties(dsWrk, customer != customerId ? customerId : 0, vendor != vendorId ? vendorId : 0);
    if (vendor != vendorId) {
        dsWrk.SetSQL(FormatSQL("update ajanlatok set eladoazon = %d where azon = %d ", {vendorId, offerId}));
        dsWrk.Execute();
        result.VendorMoved = true;
    }
    if (customer != customerId) {
        const std::string customerName =
            LookupText(dsWrk, "vevok", "nev", FormatSQL("WHERE azon=%d", {customerId}));
        result.NewName = OfferNameOf(customerName, today);
        dsWrk.SetSQL(FormatSQL("update ajanlatok set vevoazon = %d, nev = %s  where azon = %d ",
                               {customerId, QuoteWith(result.NewName, "'"), offerId}));
        dsWrk.Execute();
        result.CustomerChanged = true;
    }
    transaction.Commit();
    return result;
}

} // namespace fluvora
