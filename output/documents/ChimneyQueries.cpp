#include "output/documents/ChimneyQueries.h"

#include "common/core/NumberText.h"
#include "common/core/Rounding.h"
#include "common/db/Datasets.h"

namespace fluvora {

namespace {

PreparedStatement& Prepared(std::unique_ptr<PreparedStatement>& statement, Dataset& ds, const char* sql) {
    if (!statement)
        statement = std::make_unique<PreparedStatement>(ds, sql);
    return *statement;
}

// A number column of a first row as the dataset layer reads it: no row or NULL counts as 0.
double NumberOf(const std::optional<std::vector<std::string>>& row) {
    if (!row || row->empty() || row->front().empty())
        return 0;
    return StrToFloatDot(row->front());
}

} // namespace

ChimneyQueries::ChimneyQueries(Datasets& ds) : ds_(ds) {}

ChimneyQueries::~ChimneyQueries() = default;

double ChimneyQueries::TotalWeight(std::int32_t chimneyId) {
    PreparedStatement& q = Prepared(weight_, ds_.dsWrk2,
                                    "SELECT coalesce(round(sum(k.mennyiseg * a.suly),0),0) as osszsuly FROM "
                                    "v_kemenyalkatreszei k, alkatreszek a WHERE k.ajanlatkemenyeazon=?1 and "
                                    "k.alkatreszazon=a.azon");
    q.Bind(1, chimneyId);
    return NumberOf(q.FirstRow());
}

std::string ChimneyQueries::Dimensions(std::int32_t chimneyId) {
    PreparedStatement& q =
        Prepared(dimensions_, ds_.dsWrk2,
                 "SELECT dimenziok FROM alkatreszek ak, v_kemenyalkatreszei vk WHERE ak.azon = "
                 "vk.alkatreszazon and vk.AJANLATKEMENYEAZON = ?1 and "
                 "ak.alkatresztipuskod='BKU'");
    q.Bind(1, chimneyId);
    const auto row = q.FirstRow();
    return row && !row->empty() ? row->front() : std::string();
}

ChimneyWeightAndSize ChimneyQueries::WeightAndSize(std::int32_t chimneyId) {
    // The weight statement with the trunk line picked out beside the sum: min() hands the other columns of
    // the row where it found its minimum, so dimenziok is that of the trunk line of the lowest part id. No
    // GROUP BY, so the lines are added in the order the view yields them, as the weight statement adds them.
    PreparedStatement& q =
        Prepared(weightAndSize_, ds_.dsWrk2,
                 "SELECT coalesce(round(sum(k.mennyiseg * a.suly),0),0) as osszsuly, min(CASE WHEN "
                 "a.alkatresztipuskod='BKU' THEN k.alkatreszazon END) as torzs, a.dimenziok FROM "
                 "v_kemenyalkatreszei k, alkatreszek a WHERE k.ajanlatkemenyeazon=?1 and "
                 "k.alkatreszazon=a.azon");
    q.Bind(1, chimneyId);
    const auto row = q.FirstRow();
    ChimneyWeightAndSize result;
    result.weight = NumberOf(row);
    if (row && row->size() == 3 && !(*row)[1].empty())
        result.dimensions = (*row)[2];
    return result;
}

void ChimneyQueries::ReadOfferParts(std::int32_t offerId) {
    offerParts_.emplace(ds_.dsWrk2, offerId);
}

bool ChimneyQueries::HasMoulderRing(std::int32_t chimneyId) {
    if (offerParts_)
        if (const std::optional<bool> known = offerParts_->HasMoulderRing(chimneyId))
            return *known;
    PreparedStatement& q =
        Prepared(moulderRing_, ds_.dsWrk,
                 "SELECT azon FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=?1 AND kod='ZSGY'");
    q.Bind(1, chimneyId);
    return q.FirstRow().has_value();
}

std::int64_t ChimneyQueries::SumPartQuantity(std::int32_t chimneyId, int flue,
                                             const std::vector<std::string>& codes) {
    if (offerParts_)
        if (const std::optional<std::int64_t> known = offerParts_->SumPartQuantity(chimneyId, flue, codes))
            return *known;
    std::unique_ptr<PreparedStatement>& statement = partSums_[codes.size()];
    if (!statement) {
        std::string list;
        for (std::size_t i = 0; i < codes.size(); ++i)
            list += (i == 0 ? "?" : ",?") + std::to_string(i + 3);
        statement = std::make_unique<PreparedStatement>(
            ds_.dsWrk2,
            "SELECT SUM(MENNYISEG) as DB FROM KEMENYALKATRESZEI WHERE AJANLATKEMENYEAZON = ?1 AND "
            "KURTO=?2 AND KOD in (" +
                list + ") ");
    }
    statement->Bind(1, chimneyId);
    statement->Bind(2, static_cast<std::int64_t>(flue));
    for (std::size_t i = 0; i < codes.size(); ++i)
        statement->Bind(static_cast<int>(i + 3), std::string_view(codes[i]));
    return RoundHalfUp64(NumberOf(statement->FirstRow()));
}

} // namespace fluvora
