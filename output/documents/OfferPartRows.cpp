#include "output/documents/OfferPartRows.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Rounding.h"
#include "common/db/Dataset.h"

#include <algorithm>

namespace fluvora {

class OfferPartRowsReader final : public RowVisitor {
public:
    explicit OfferPartRowsReader(std::map<std::int64_t, OfferPartRows::Chimney>& chimneys)
        : chimneys_(chimneys) {}

    void Start(const std::vector<ResultColumn>&) override {}

    void Row(const ResultRow& row) override {
        const ResultValue id = row.Value(0);
        if (id.Type() != ValueType::Integer) // the key of ajanlatkemenyei is an integer
            return;
        OfferPartRows::Chimney& chimney = chimneys_[id.AsInteger()];
        const ResultValue flue = row.Value(1);
        const ResultValue code = row.Value(2);
        const ResultValue quantity = row.Value(3);
        if (flue.Type() == ValueType::Null && code.Type() == ValueType::Null &&
            quantity.Type() == ValueType::Null)
            return; // a chimney without part rows, or a row of nothing but NULLs: neither counts
        OfferPartRows::Row r;
        if (flue.Type() == ValueType::Integer)
            r.flue = flue.AsInteger();
        else if (flue.Type() != ValueType::Null)
            chimney.plain = false;
        if (code.Type() == ValueType::Text)
            r.code = std::string(code.Text());
        else if (code.Type() != ValueType::Null)
            chimney.plain = false;
        if (quantity.Type() == ValueType::Integer)
            r.quantity = quantity.AsInteger();
        else if (quantity.Type() != ValueType::Null)
            chimney.plain = false;
        chimney.rows.push_back(std::move(r));
    }

private:
    std::map<std::int64_t, OfferPartRows::Chimney>& chimneys_;
};

OfferPartRows::OfferPartRows(Dataset& ds, std::int32_t offerId) {
    // Every chimney of the offer comes at least once, so one without part rows is known to have none.
    ds.SetSQL(FormatSQL("SELECT c.azon, k.kurto, k.kod, k.mennyiseg FROM ajanlatkemenyei c LEFT JOIN "
                        "kemenyalkatreszei k ON k.ajanlatkemenyeazon = c.azon WHERE c.ajanlatazon=%d",
                        {offerId}));
    OfferPartRowsReader reader(chimneys_);
    ds.ReadRows(reader);
}

std::optional<bool> OfferPartRows::HasMoulderRing(std::int32_t chimneyId) const {
    const auto it = chimneys_.find(chimneyId);
    if (it == chimneys_.end() || !it->second.plain)
        return std::nullopt;
    const std::vector<Row>& rows = it->second.rows;
    return std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.code == "ZSGY"; });
}

std::optional<std::int64_t> OfferPartRows::SumPartQuantity(std::int32_t chimneyId, int flue,
                                                           const std::vector<std::string>& codes) const {
    const auto it = chimneys_.find(chimneyId);
    if (it == chimneys_.end() || !it->second.plain)
        return std::nullopt;
    std::optional<std::int64_t> sum; // SUM of no value is NULL
    for (const Row& r : it->second.rows) {
        if (r.flue != flue || !r.code || !r.quantity ||
            std::find(codes.begin(), codes.end(), *r.code) == codes.end())
            continue;
        std::int64_t next = 0;
        if (__builtin_add_overflow(sum.value_or(0), *r.quantity, &next))
            return std::nullopt; // the engine's SUM stops there with an error: let the statement say so
        sum = next;
    }
    if (!sum)
        return 0;
    // The statement's sum is read back from its text, as every number of a first row is.
    return RoundHalfUp64(StrToFloatDot(std::to_string(*sum)));
}

} // namespace fluvora
