#include "configurator/prices/BasicChimneyBatch.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Rounding.h"
#include "common/db/Dataset.h"
#include "common/db/Transactions.h"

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

std::string BasicChimneysInsertSql(double height) {
    return FormatSQL(
        "insert into AJANLATKEMENYEI SELECT NULL,NEV,AJANLATAZON,%g,ENGEDMENY,MENNYISEG,EGYSEGAR,NETTOERTEK,"
        "HATASOS,TELJESITMENY,HATASOS2,TELJESITMENY2,TENGERSZINT,PALETTAAZON,PALETTAMENNYISEG,"
        "PALETTAEGYSEGAR,"
        "FUVARTIPUS,CSOMAGOLAS_AR,FUVARFORDULOK,KEMENYAZON,TISZTITOAJTO1,TISZTITOAJTO2,FUSTCSO1,FUSTCSO190,"
        "FUSTCSO145,FUSTCSO1CSK,BEKOTESEK1,NVQBEKOTESEK1,FUSTCSO2,FUSTCSO290,FUSTCSO245,FUSTCSO2CSK,"
        "BEKOTESEK2,"
        "NVQBEKOTESEK2,FUSTCSOGUMI1,FUSTCSOGUMI2,BETONFEDLAP,KONZOLLAP, ESOVEDO1, ESOVEDO2, MEREVITOSZETT, "
        "TISZTITOAJTOTIPUS1, TISZTITOAJTOTIPUS2, ZSALUZOGYURU FROM V_ALAPKEMENYEK",
        {height});
}

BasicChimneyBatchResult RunBasicChimneyBatch(Dataset& ds, double from, double till, ChimneyPricer& pricer,
                                             const BatchProgress& progress) {
    TransactionGuard transaction(ds);
    for (const char* sql :
         {"DELETE FROM ajanlatok", "DELETE FROM ajanlatkemenyei", "DELETE FROM kemenyalkatreszei"}) {
        ds.SetSQL(sql);
        ds.Execute();
    }
    BasicChimneyBatchResult result;
    for (const double height : BatchHeights(from, till)) {
        ds.SetSQL(BasicChimneysInsertSql(height));
        ds.Execute();
        ++result.heights;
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
        if (pricer.GenerateAndPrice(ds, ids[i]))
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
