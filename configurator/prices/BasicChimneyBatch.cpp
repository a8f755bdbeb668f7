#include "configurator/prices/BasicChimneyBatch.h"

#include "common/core/NumberText.h"
#include "common/core/PriceBounds.h"
#include "common/core/Rounding.h"
#include "common/db/Dataset.h"
#include "common/db/KeySequence.h"
#include "common/db/PreparedStatement.h"
#include "common/db/StoredInfo.h"
#include "common/db/Transactions.h"
#include "configurator/options/EntryRules.h"
#include "configurator/pricing/PriceSettingsCheck.h"

#include <stdexcept>

namespace fluvora {

namespace {

// Heights are stored with 2 decimals, so a third is off by up to 0.01 m (5.33 for 5 1/3): a third of
// that much slack in thirds keeps 5.33 on its third and 5.34 above it.
constexpr long double kThirdSlack = 0.015L;

} // namespace

std::int64_t ThirdsAtOrAbove(double metres) {
    return CeilInt64(static_cast<long double>(metres) * 3 - kThirdSlack);
}

std::int64_t ThirdsAtOrBelow(double metres) {
    return FloorInt64(static_cast<long double>(metres) * 3 + kThirdSlack);
}

double ThirdsToHeight(std::int64_t thirds) {
    return RoundToDecimals(static_cast<double>(thirds) / 3.0, 2);
}

std::vector<double> BatchHeights(double from, double till) {
    std::vector<double> heights;
    const std::int64_t first = ThirdsAtOrAbove(from);
    const std::int64_t last = ThirdsAtOrBelow(till);
    for (std::int64_t t = first; t <= last; ++t)
        heights.push_back(ThirdsToHeight(t));
    return heights;
}

BatchRangeRefusal CheckBatchRange(double from, double till) {
    if (!(from > 0) || !(till > 0))
        return BatchRangeRefusal::NotAboveZero;
    if (from > kMaxChimneyHeight || till > kMaxChimneyHeight)
        return BatchRangeRefusal::TooHigh;
    return BatchRangeRefusal::None;
}

namespace {

// The chimney row's columns from the name to the end, with ?1 for the height.
constexpr const char* kBasicChimneyColumns =
    "NEV,AJANLATAZON,?1,ENGEDMENY,MENNYISEG,EGYSEGAR,NETTOERTEK,"
    "HATASOS,TELJESITMENY,HATASOS2,TELJESITMENY2,TENGERSZINT,PALETTAAZON,PALETTAMENNYISEG,"
    "PALETTAEGYSEGAR,"
    "FUVARTIPUS,CSOMAGOLAS_AR,FUVARFORDULOK,KEMENYAZON,TISZTITOAJTO1,TISZTITOAJTO2,FUSTCSO1,FUSTCSO190,"
    "FUSTCSO145,FUSTCSO1CSK,BEKOTESEK1,NVQBEKOTESEK1,FUSTCSO2,FUSTCSO290,FUSTCSO245,FUSTCSO2CSK,"
    "BEKOTESEK2,"
    "NVQBEKOTESEK2,FUSTCSOGUMI1,FUSTCSOGUMI2,BETONFEDLAP,KONZOLLAP, ESOVEDO1, ESOVEDO2, MEREVITOSZETT, "
    "TISZTITOAJTOTIPUS1, TISZTITOAJTOTIPUS2, ZSALUZOGYURU";

} // namespace

std::string BasicChimneysInsertSql() {
    return std::string("insert into AJANLATKEMENYEI SELECT ?2 + row_number() OVER (),") +
           kBasicChimneyColumns + " FROM V_ALAPKEMENYEK";
}

std::string BasicChimneysCopySql() {
    return std::string("insert into AJANLATKEMENYEI SELECT NULL,") + kBasicChimneyColumns +
           " FROM AJANLATKEMENYEI WHERE AZON<=?2";
}

BasicChimneyBatchResult RunBasicChimneyBatch(Dataset& ds, double from, double till,
                                             BatchChimneyGenerator& generator,
                                             const BatchProgress& progress) {
    // A range no chimney can have would still delete every offer, and an upper bound of millions of
    // metres would insert heights for as long inside the transaction.
    if (CheckBatchRange(from, till) != BatchRangeRefusal::None)
        throw std::invalid_argument("the batch's heights must be above 0 and at most 30 m");
    TransactionGuard transaction(ds);
    BasicChimneyBatchResult result;
    // Another copy may have changed the price settings since this copy read them: the rows are priced in
    // those stored now.
    result.stored = ReadStoredInfo(ds);
    if (!DecimalsInRange(result.stored.CurrencyDecimals))
        throw PriceDecimalsOutOfRangeError(result.stored.CurrencyDecimals);
    generator.PriceIn(result.stored);
    for (const char* sql :
         {"DELETE FROM ajanlatok", "DELETE FROM ajanlatkemenyei", "DELETE FROM kemenyalkatreszei"}) {
        ds.SetSQL(sql);
        ds.Execute();
    }
    const std::vector<double> heights = BatchHeights(from, till);
    if (!heights.empty()) {
        // The emptied table's keys start above every chimney key ever issued: a deleted chimney's key is
        // never given again, also not by the batch.
        KeyIssuer keys(ds, dtOffersChimneys);
        const std::int64_t below = keys.Highest();
        PreparedStatement insert(ds, BasicChimneysInsertSql());
        insert.Bind(1, heights.front());
        insert.Bind(2, below);
        insert.Execute();
        // The view reads the catalogue and the pallets, which the batch does not change: the rows it gave
        // for the first height (the only rows of the emptied table, so up to the last key inserted) are
        // copied for the others, instead of working the view out again for each.
        const std::int64_t lastOfFirst = below + ds.Changes();
        PreparedStatement copy(ds, BasicChimneysCopySql());
        for (std::size_t i = 1; i < heights.size(); ++i) {
            copy.Bind(1, heights[i]);
            copy.Bind(2, lastOfFirst);
            copy.Execute();
        }
        keys.Record(keys.Highest());
        result.heights = heights.size();
    }

    std::vector<std::int32_t> ids;
    {
        DatasetCloser closer(ds);
        ds.SetSQL("select AZON from ajanlatkemenyei");
        ds.Open();
        ids.reserve(ds.RecordCount());
        const Field id = ds.FieldByName("AZON");
        for (; !ds.Eof(); ds.Next())
            ids.push_back(static_cast<std::int32_t>(id.AsInteger()));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (generator.GenerateParts(ds, ids[i]))
            ++result.done;
        else
            ++result.failed;
        if (progress)
            progress(i + 1, ids.size());
    }
    transaction.Commit();
    return result;
}

} // namespace fluvora
