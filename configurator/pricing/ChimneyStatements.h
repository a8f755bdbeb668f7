#pragma once
// The chimney row (ajanlatkemenyei, table kind 13) as the editor writes and reads it, the catalogue
// combination it refers to.
#include "common/core/CodeLists.h"
#include "common/core/NumberLocale.h"
#include "common/core/ValueDomains.h"
#include "common/db/Dataset.h"
#include "common/db/PreparedStatement.h"
#include "common/state/InfoSettings.h"
#include "configurator/pricing/ChimneyRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fluvora {

// `azon` of the v_kemenyek row of the chimney key (first row), 0 when there is none.
std::int32_t ChimneyCombinationId(Dataset& dsWrk, const TChimney& chimney);
// The key of the editor's chimney: type codes, sizes and the ventilation flag.
TChimney EditorChimneyKey(const ChimneyRecord& record);

// The uptake-rubber text as it is stored: every count normalised to a non-negative integer, items joined
// by ','. An empty text stays empty.
std::string NormalizedRubberText(const std::string& text, const NumberLocale& locale);

// The INSERT of the chimney row `key` (the key and the editor's 38 columns) of offer `offerId` that refers
// to catalogue row `combinationId`.
std::string ChimneyInsertSql(const ChimneyRecord& record, std::int32_t key, std::int32_t offerId,
                             std::int32_t combinationId, const NumberLocale& locale);
// A new saved chimney inside the caller's write transaction on `ds`: its key issued (KeySequence: never a
// deleted chimney's, and at least 1, above the working chimneys' negative keys), the INSERT run; returns
// the key.
std::int32_t InsertChimneyRow(Dataset& ds, const ChimneyRecord& record, std::int32_t offerId,
                              std::int32_t combinationId, const NumberLocale& locale);
// The UPDATE of chimney `chimneyId`: the same columns and values, all but the offer.
std::string ChimneyUpdateSql(const ChimneyRecord& record, std::int32_t chimneyId, std::int32_t combinationId,
                             const NumberLocale& locale);
// Edit mode's SELECT of the chimney row joined to its v_kemenyek row.
std::string ChimneyEditSelectSql(std::int32_t chimneyId);

// A chimney row read for edit mode.
struct StoredChimney {
    // False when the chimney's combination has no v_kemenyek row: every value then reads empty or 0.
    bool Found = false;
    ChimneyRecord Record;
    // Stored unit price (egysegar) and quantity (mennyiseg), for the summary edit mode shows.
    double UnitPrice = 0;
    std::int64_t Quantity = 0;
};

// Reads the chimney with the edit-mode SELECT on `dsCom` (closed afterwards, also on failure). Type names
// come from the codes through `pairs`; height, discount and prices are put in the locale's number form.
StoredChimney ReadStoredChimney(Dataset& dsCom, std::int32_t chimneyId, const ChimneyCodeNamePairs& pairs,
                                const NumberLocale& locale);

// The same SELECT prepared once on a dataset, for work that reads many chimneys (the basic-chimney batch);
// each Read gives what ReadStoredChimney gives.
class StoredChimneyReader {
public:
    explicit StoredChimneyReader(Dataset& ds);
    ~StoredChimneyReader();
    StoredChimneyReader(const StoredChimneyReader&) = delete;
    StoredChimneyReader& operator=(const StoredChimneyReader&) = delete;

    StoredChimney Read(std::int32_t chimneyId, const ChimneyCodeNamePairs& pairs, const NumberLocale& locale);

private:
    PreparedStatement select_;
    std::vector<int> columns_; // the result columns of the fields a chimney is read from
};

} // namespace fluvora
