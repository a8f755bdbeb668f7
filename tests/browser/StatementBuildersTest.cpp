// Every statement the browser builds runs on the generated database as the builder writes it: the grid
// statement of each kind in each of its forms, and the record editors' SELECT, INSERT and UPDATE. A column
// or table name the schema lacks, or a quote out of place, fails here.
#include "BrowserRig.h"

#include "browser/GridSql.h"
#include "browser/editors/CustomerRecord.h"
#include "browser/editors/DiscountRecord.h"
#include "browser/editors/PalletRecord.h"
#include "browser/editors/VendorRecord.h"
#include "common/db/OfferRecord.h"
#include "common/db/Transactions.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// Runs each statement inside a transaction that is rolled back, so one statement's change never hides
// another's fault.
void ExpectEachRuns(BrowserRig& rig, const std::vector<std::string>& statements) {
    Dataset& ds = rig.datasets.dsWrk;
    for (const std::string& sql : statements) {
        SCOPED_TRACE(sql);
        StartTransaction(ds);
        try {
            ds.SetSQL(sql);
            if (sql.rfind("SELECT", 0) == 0 || sql.rfind("select", 0) == 0) {
                ds.Open();
                ds.Close();
            } else {
                ds.Execute();
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        RollbackTransaction(ds);
    }
}

TEST(StatementBuilders, EveryGridStatementRuns) {
    BrowserRig rig;
    std::vector<std::string> statements;
    for (int k = dtCustomers; k <= dtDiscounts; ++k) {
        const auto kind = static_cast<TDataTable>(k);
        for (const GridStatementInput& in :
             {GridStatementInput{}, GridStatementInput{true, 1, 2, 1, -1, false},
              GridStatementInput{false, -1, -1, 1, 1, true}}) {
            const std::string sql = GridStatement(kind, in);
            EXPECT_FALSE(sql.empty()) << "kind " << k;
            statements.push_back(sql);
        }
    }
    ExpectEachRuns(rig, statements);
}

TEST(StatementBuilders, EveryRecordStatementRuns) {
    BrowserRig rig;
    const NumberLocale& hu = rig.locale;
    const CustomerFields customer{"O'Brien Kft.", "+36 1 234", "a@b.hu", "1011",
                                  "Budapest",     "Fő u. 1.",  "it's"};
    const VendorFields vendor{"Kémény 'Centrum'", "", "Debrecen", "", "", "", "30 nap", true};
    const PalletFields pallet{"Félraklap", "2 500", "800,5", "12,5", "HUF", "0", false};
    const DiscountFields discount{"QV", "Új 'kedvezmény'", "7,5"};
    const OfferFields offer{"Új ajánlat", 1, 1, "2024.03.12.", "30 nap", "megjegyzés 'idézet'"};
    ExpectEachRuns(rig, {
                            CustomerSelectSql(1),
                            CustomerInsertSql(900, customer),
                            CustomerUpdateSql(customer, 1),
                            VendorSelectSql(1),
                            VendorClearDefaultSql(),
                            VendorInsertSql(900, vendor),
                            VendorUpdateSql(vendor, 1),
                            PalletSelectSql(1),
                            PalletInsertSql(900, pallet, hu),
                            PalletUpdateSql(pallet, 1, hu),
                            DiscountSelectSql(1),
                            DiscountInsertSql(900, "QV", discount, hu),
                            DiscountUpdateSql("DUPLA", discount, 1, hu),
                            OfferSelectSql(1),
                            OfferInsertSql(900, offer, OfferPriceSettings{2, "EUR", 392.45}),
                            OfferUpdateSql(offer, 1),
                        });
}

// A NUL pasted into a field: the record is saved without it, not refused by the engine.
TEST(StatementBuilders, ATextWithANulIsSavedWithoutIt) {
    using namespace std::string_literals;
    BrowserRig rig;
    CustomerFields customer;
    customer.nev = "Szabo\0 Kft."s;
    customer.megjegyzes = "first\0second"s;
    Dataset& ds = rig.datasets.dsCom;
    ds.SetSQL(CustomerInsertSql(900, customer));
    ASSERT_NO_THROW(ds.Execute());
    EXPECT_EQ(rig.Scalar("SELECT nev || '|' || megjegyzes FROM vevok WHERE nev LIKE 'Szabo%'"),
              "Szabo Kft.|firstsecond");
}

} // namespace
} // namespace fluvora::test
