// Another copy of the program changes the VAT while a part page of this copy is open: the part row's save
// or delete prices the chimney with the VAT stored now, not with the one this copy read at its start.
#include "PricingDb.h"

#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/PartRowStatements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace fluvora::test {
namespace {

TEST(PartRowStoredVat, EveryPartRowUnitPricesTheChimneyWithTheVatStoredNow) {
    struct Unit {
        const char* name;
        std::function<PartRowPricing(PricingDb&, std::int32_t chimney, std::int32_t row)> run;
    };
    PartRowInput input;
    input.PartId = 0;
    input.Quantity = "2";
    input.UnitPrice = input.NetTotal = "50";
    input.FlueNumber = "1";
    const Unit units[] = {
        {"a row added", [&](PricingDb& db, std::int32_t c,
                            std::int32_t) { return SaveNewPartRow(db.ctx(), c, input, ChimneyRecord{}); }},
        {"a row changed",
         [](PricingDb& db, std::int32_t c, std::int32_t row) {
             return SaveEditedPartRow(db.ctx(), c, row, "3", "40", ChimneyRecord{});
         }},
        {"a row deleted", [](PricingDb& db, std::int32_t c,
                             std::int32_t row) { return DeletePartRow(db.ctx(), c, row, ChimneyRecord{}); }},
    };
    for (const Unit& unit : units) {
        SCOPED_TRACE(unit.name);
        PricingDb db;
        db.offerId = db.AddOffer("Offer", "HUF", 0, 1);
        input.PartId = db.AddPart("TSTA", "14", 100, 100);
        CannedCalculator calculator(CannedAnswer("", {{"TSTA", "14", "2"}}));
        ChimneyRecord record = OneFlue("QRV", "6");
        record.Quantity = "1";
        const std::int32_t chimney = SaveNewChimney(db.ctx(), record, calculator, nullptr).ChimneyId;
        db.AddPartRow(chimney, "HAND", 1, 40, 40, "T", db.offerId);
        const std::int32_t row = std::stoi(db.Scalar("SELECT max(azon) FROM kemenyalkatreszei"));
        ASSERT_NE(db.info.VatPercent, 5);
        db.Exec("UPDATE info SET afa=5"); // the other copy

        const PartRowPricing priced = unit.run(db, chimney, row);
        ASSERT_GT(priced.Summary.Net, 0);
        EXPECT_EQ(priced.Summary.Vat, std::round(priced.Summary.Net * 5 / 100));
        EXPECT_EQ(priced.Summary.Gross, priced.Summary.Net + priced.Summary.Vat);
    }
}

} // namespace
} // namespace fluvora::test
