#pragma once
// A hand-edited part row of a chimney (kemenyalkatreszei, table kind 14): its statements, its reading for
// edit mode and its saving, which prices the chimney again.
#include "common/core/NumberLocale.h"
#include "common/db/Dataset.h"
#include "common/db/RecordVersion.h"
#include "configurator/pricing/ChimneyAppraisal.h"
#include "configurator/pricing/ChimneyRecord.h"
#include "configurator/pricing/PricingContext.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fluvora {

// A typed number that must be one and is not ("'%s' is not a valid integer value"). Nothing is written.
class NumberTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text normalised (blanks and thousands separators dropped, the decimal separator made '.') and read
// as a whole number; anything else raises NumberTextError.
std::int32_t ReadIntegerText(std::string_view text, const NumberLocale& locale);
// The same for a decimal number.
double ReadFloatText(std::string_view text, const NumberLocale& locale);

// The part page's texts of a new row.
struct PartRowInput {
    std::int32_t PartId = 0; // held by the selected item of cbCPName
    std::string Quantity;    // eCPQuantity as typed
    std::string UnitPrice;   // eCPUnitprice
    std::string NetTotal;    // eCPNettTotalSum
    std::string FlueNumber;  // eCPFlueNumber
    bool Modified = true;    // cbCPModified
};

// The numbers of a new row read from the page's texts; a text that is no number raises NumberTextError.
struct PartRowNumbers {
    std::int32_t Quantity = 0;
    double UnitPrice = 0;
    double Net = 0;
    std::int32_t Flue = 0;
};
PartRowNumbers ReadPartRowNumbers(const PartRowInput& input, const NumberLocale& locale);
// "INSERT INTO kemenyalkatreszei ..." of the new row `key`.
std::string PartRowInsertSql(std::int32_t key, std::string_view kod, std::int32_t offerId,
                             std::int32_t chimneyId, const PartRowInput& input,
                             const PartRowNumbers& numbers);
// "UPDATE kemenyalkatreszei SET mennyiseg=..., nettoertek=..., modositva='T' WHERE azon=...".
std::string PartRowUpdateSql(std::int32_t rowId, std::int32_t quantity, double net);
// "DELETE FROM kemenyalkatreszei WHERE azon=... AND  modositva ='T' ": only a hand-edited row goes.
std::string PartRowDeleteSql(std::int32_t rowId);
// Edit mode's SELECT of the row with its part type's name.
std::string PartRowEditSelectSql(std::int32_t rowId);

struct StoredPartRow {
    bool Found = false;
    std::string Name;        // cbCPName: the part type's name (lnev)
    std::int32_t PartId = 0; // eCPHiddenPartID
    std::string PartName;    // cbCPPart: nev of the catalogue part
    std::string Quantity;    // eCPQuantity
    std::string UnitPrice;   // eCPUnitprice, in the locale's number form
    std::string NetTotal;    // eCPNettTotalSum, in the locale's number form
    std::string FlueNumber;  // eCPFlueNumber
    bool Modified = false;   // cbCPModified
};

// Reads the row on `dsCom` and its part's name on `dsWrk` (both closed afterwards).
StoredPartRow ReadStoredPartRow(Dataset& dsCom, Dataset& dsWrk, std::int32_t rowId,
                                const NumberLocale& locale);

// What saving or deleting a part row leaves: the chimney priced again. For the working chimney (the chimney
// editor's part list) that is the price its OK files, which the editor shows.
struct PartRowPricing {
    PriceSummary Summary;
    std::int32_t InsertedRowId = 0; // the new row's key, when one was added
};

// Each of these is one unit of work on dsCom, committed whole: the row's change and the chimney's new price
// together, or nothing. Inside it, before anything is written: the row itself (edit and delete) and the
// chimney (a saved one; the working chimney has no row of its own) must still exist (RecordDeletedError),
// and the price settings and the offer ctx.OfferId must be today's (RequireTodaysPriceSettings). The
// chimney is priced with the stored VAT and, for the working chimney, the editor's values, whose chosen
// pallet must still exist (RecordDeletedError): the summary charges it.

// Saves a new row of chimney `chimneyId` (offer ctx.OfferId), then prices the chimney. Every number is read
// before anything is written.
PartRowPricing SaveNewPartRow(const PricingContext& ctx, std::int32_t chimneyId, const PartRowInput& input,
                              const ChimneyRecord& editor);
// Saves an edited row: quantity (read as an integer) and net = quantity x unit price (not rounded); the
// row becomes hand-edited. Then prices the chimney.
// `loaded` is the row as the page read it: when another copy changed it since, nothing is written and
// RecordChangedError is raised.
PartRowPricing SaveEditedPartRow(const PricingContext& ctx, std::int32_t chimneyId, std::int32_t rowId,
                                 std::string_view quantity, std::string_view unitPrice,
                                 const ChimneyRecord& editor, const RecordVersion& loaded = {});
// Deletes a hand-edited row of chimney `chimneyId` (a generated row is left alone), then prices the chimney.
PartRowPricing DeletePartRow(const PricingContext& ctx, std::int32_t chimneyId, std::int32_t rowId,
                             const ChimneyRecord& editor);

// The rows of chimney `chimneyId` that a parts generation keeps (the hand-edited ones) priced again in the
// settings ctx.info, as the part page prices a new row for the offer ctx.OfferId: the unit price the
// catalogue's part at the current decimals, the net quantity x unit price. One unit of work on dsCom. The
// working chimney's rows after another copy changed the price settings, so that none goes into an offer in
// the settings of before.
void PriceKeptRowsAgain(const PricingContext& ctx, std::int32_t chimneyId);

} // namespace fluvora
