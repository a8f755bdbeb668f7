// The quick-offer flow's decisions without widgets: the OK and offer button rules, the five resets, moving
// the chosen offer in one transaction, and the working chimney row.
#include "PricingDb.h"

#include "common/core/SaleAmounts.h"
#include "common/db/RecordExistence.h"
#include "common/db/WorkingChimneyClaim.h"
#include "configurator/options/WorkingChimney.h"
#include "configurator/quick/rules/OfferIdsUpdate.h"
#include "configurator/quick/rules/QuickOfferRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace fluvora::test {
namespace {

ProgramState Quick(bool quick, std::int32_t offer, std::int32_t customer, std::int32_t vendor) {
    ProgramState s;
    s.QuickMode = quick;
    s.QuickOfferId = offer;
    s.QuickCustomerId = customer;
    s.QuickVendorId = vendor;
    return s;
}

TEST(QuickOfferRules, OkButton) {
    struct Case {
        const char* what;
        ProgramState state;
        bool storage;
        const char* height;
        bool changes, ok, append;
    };
    const Case cases[] = {
        {"quick, no customer", Quick(true, 5, -1, 1), true, "8", false, false, false},
        {"quick, no offer (always outside stock-order mode)", Quick(true, -1, 3, 1), false, "8", false, false,
         false},
        {"quick, no vendor", Quick(true, 5, 3, -1), true, "8", false, false, false},
        {"quick, all chosen, height above 0", Quick(true, 5, 3, 1), false, "8", true, true, true},
        {"quick, all chosen, height 0, stock order", Quick(true, 5, 3, 1), true, "0", true, true, true},
        {"quick, all chosen, height 0", Quick(true, 5, 3, 1), false, "0", true, false, true},
        {"quick, all chosen, empty height", Quick(true, 5, 3, 1), false, "", true, false, true},
        {"not quick, height compares above 0 as a text", Quick(false, -1, -1, -1), false, "00,5", true, true,
         false},
        {"not quick, height 0 in stock order", Quick(false, -1, -1, -1), true, "0", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rule = QuickOkButtonRule(c.state, c.storage, c.height);
        ASSERT_EQ(rule.has_value(), c.changes);
        if (rule) {
            EXPECT_EQ(rule->OkEnabled, c.ok);
            EXPECT_EQ(rule->AppendEnabled, c.append);
        }
    }
    EXPECT_TRUE(QuickOfferButtonEnabled(Quick(true, -1, 3, 1)));
    EXPECT_FALSE(QuickOfferButtonEnabled(Quick(true, -1, -1, 1)));
    EXPECT_FALSE(QuickOfferButtonEnabled(Quick(true, -1, 3, -1)));
    EXPECT_FALSE(QuickOfferButtonEnabled(Quick(false, -1, 3, 1)));
    EXPECT_FALSE(QuickVendorChosen(Quick(true, -1, 3, -1)));
    for (const auto& [country, shown] :
         std::vector<std::pair<std::string, bool>>{{"RO", true}, {"HU", false}, {"ro", false}, {"", false}})
        EXPECT_EQ(ExcelExportShown(country), shown) << country;
}

TEST(QuickOfferRules, TheFiveResets) {
    struct Case {
        QuickReset how;
        bool append;
        bool clear, summary, tree, chooser, treeShown;
    };
    const Case cases[] = {
        {QuickReset::AfterOk, false, true, false, false, false, false},
        {QuickReset::AfterOk, true, false, false, false, false, false},
        {QuickReset::CancelAfterSave, true, true, true, true, false, false},
        {QuickReset::CancelWithoutSave, false, true, true, true, true, false},
        {QuickReset::TreeMenuAfterSave, false, true, true, false, false, true},
        {QuickReset::TreeMenuWithoutSave, true, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        const QuickResetSteps s = StepsOfQuickReset(c.how, c.append);
        EXPECT_EQ(s.ClearOfferAndCustomer, c.clear);
        EXPECT_EQ(s.ResetPriceSummary, c.summary);
        EXPECT_EQ(s.EnableTree, c.tree);
        EXPECT_EQ(s.ShowChooser, c.chooser);
        EXPECT_EQ(s.DisableChooserShowTree, c.treeShown);
    }
}

class OfferIds : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTexts();
        db.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'O''Brien Kft.'), (32, 'Második')");
        db.Exec("INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon) VALUES (40, 'Régi', 1, 31)");
    }
    std::string Offer() const {
        return db.Scalar("SELECT eladoazon || '|' || vevoazon || '|' || nev FROM ajanlatok WHERE azon=40");
    }
    PricingDb db;
};

TEST_F(OfferIds, VendorMovesSilentlyCustomerRenames) {
    OfferIdsUpdate u = UpdateOfferIds(db.ds().dsWrk, 40, 2, 31, "2024.01.15.");
    EXPECT_TRUE(u.VendorMoved);
    EXPECT_FALSE(u.CustomerChanged);
    EXPECT_EQ(Offer(), "2|31|Régi");
    u = UpdateOfferIds(db.ds().dsWrk, 40, 2, 31, "2024.01.15.");
    EXPECT_FALSE(u.VendorMoved || u.CustomerChanged);
    u = UpdateOfferIds(db.ds().dsWrk, 40, 2, 32, "2024.01.15.");
    EXPECT_TRUE(u.CustomerChanged);
    EXPECT_EQ(u.NewName, "Második - 2024.01.15.");
    EXPECT_EQ(Offer(), "2|32|Második - 2024.01.15.");
    // A quote in the customer's name stays a quote.
    u = UpdateOfferIds(db.ds().dsWrk, 40, 2, 31, "2024.01.16.");
    EXPECT_EQ(Offer(), "2|31|O'Brien Kft. - 2024.01.16.");
    // An offer that is gone changes nothing.
    u = UpdateOfferIds(db.ds().dsWrk, 41, 1, 32, "x");
    EXPECT_FALSE(u.VendorMoved || u.CustomerChanged);
}

TEST_F(OfferIds, AFailingSecondUpdateLeavesTheOfferAsItWas) {
    db.Exec("CREATE TRIGGER no_customer_change BEFORE UPDATE OF vevoazon ON ajanlatok "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(UpdateOfferIds(db.ds().dsWrk, 40, 2, 32, "2024.01.15."), DatabaseError);
    EXPECT_EQ(Offer(), "1|31|Régi");
    // The connection is usable again: no transaction was left open.
    db.Exec("DROP TRIGGER no_customer_change");
    UpdateOfferIds(db.ds().dsWrk, 40, 2, 32, "2024.01.15.");
    EXPECT_EQ(Offer(), "2|32|Második - 2024.01.15.");
}

// A customer or vendor chosen for the offer that another copy deleted meanwhile: the offer is not moved to
// it, and keeps what it had.
TEST_F(OfferIds, NoMoveToACustomerOrVendorAnotherCopyDeleted) {
    db.Exec("DELETE FROM vevok WHERE azon=32; DELETE FROM eladok WHERE azon=2");
    for (const auto& [vendor, customer, kind] :
         {std::tuple{1, 32, dtCustomers}, std::tuple{2, 31, dtVendors}}) {
        try {
            UpdateOfferIds(db.ds().dsWrk, 40, vendor, customer, "2024.01.15.");
            ADD_FAILURE() << "moved to a deleted record";
        } catch (const RecordDeletedError& e) {
            EXPECT_EQ(e.Kind(), kind);
        }
        EXPECT_EQ(Offer(), "1|31|Régi");
    }
}

// The second copy on the file (working chimney -2) while the first copy's working chimney (-1) is there.
TEST(WorkingChimneyRow, InsertReplacesALeftoverAndDeleteTakesOnlyTheCopysOwnRows) {
    RegisterTexts();
    PricingDb db;
    db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-2, 'left over', -2)");
    db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-1, 'other copy', -1)");
    db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (77, 'orphan', -2)");
    db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (78, 'kept', 9)");
    ChimneyRecord r;
    r.Name = "Quick & <new>";
    r.Height = "8,33";
    r.Flue[0].TypeName = r.Flue[0].TypeCode = "QRV";
    r.Flue[0].Size = "14";
    InsertDummyChimney(db.ds().dsWrk, r, -2, -1, 0, db.locale);
    // The row no offer holds: its own key is its offer's too.
    EXPECT_EQ(db.Scalar("SELECT group_concat(azon || ':' || nev || ':' || ajanlatazon || ':' || "
                        "coalesce(magassag, ''), ';') "
                        "FROM (SELECT * FROM ajanlatkemenyei ORDER BY azon)"),
              "-2:Quick & <new>:-2:8.33;-1:other copy:-1:;78:kept:9:");
    EXPECT_NE(db.Scalar("SELECT kemenyazon FROM ajanlatkemenyei WHERE azon=-2"), "0");
    // A second print of the same chimney replaces the row again.
    InsertDummyChimney(db.ds().dsWrk, r, -2, -1, 0, db.locale);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon=-2"), "1");
    db.Exec("INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, modositva, mennyiseg) VALUES (-2, 'T', 2), "
            "(-2, 'F', 1), (-1, 'T', 5), (78, 'F', 1)");
    EXPECT_TRUE(WorkingChimneyHasRows(db.ds().dsWrk, -2));
    DeleteDummyChimney(db.ds().dsWrk, -2);
    EXPECT_EQ(db.Scalar("SELECT group_concat(azon) FROM ajanlatkemenyei"), "-1,78");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "4");
    ClearWorkingChimney(db.ds().dsWrk, -2);
    EXPECT_EQ(db.Scalar("SELECT group_concat(ajanlatkemenyeazon) FROM kemenyalkatreszei"), "-1,78");
    EXPECT_FALSE(WorkingChimneyHasRows(db.ds().dsWrk, -2));
    EXPECT_TRUE(WorkingChimneyHasRows(db.ds().dsWrk, -1));

    // With only working rows below it in the table, the engine's next key is no key of a copy's.
    db.Exec("DELETE FROM ajanlatkemenyei; INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-4, "
            "'fourth copy', -4)");
    InsertDummyChimney(db.ds().dsWrk, r, -2, -1, 0, db.locale);
    EXPECT_EQ(db.Scalar("SELECT group_concat(azon || ':' || ajanlatazon, ';') FROM (SELECT * FROM "
                        "ajanlatkemenyei ORDER BY azon)"),
              "-4:-4;-2:-2");
}

// A count typed beyond its bound after Price is refused as Price refuses it: the documents would read the row
// with the count cut to its column (a quantity beyond 32 bits as 0), so nothing is written, and the row of an
// earlier print stays as it was. The bounds themselves are taken.
TEST(WorkingChimneyRow, NoRowIsStoredForACountBeyondItsBound) {
    RegisterTexts();
    const struct {
        const char* quantity;
        const char* pallets;
        std::optional<BoundedValue> refused;
    } cases[] = {
        {"5000000000", "1", BoundedValue::Quantity},
        {"10001", "1", BoundedValue::Quantity},
        {"3", "101", BoundedValue::PalletsPerChimney},
        {"10000", "100", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity + std::string(" / ") + c.pallets);
        PricingDb db;
        db.Exec(
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, mennyiseg) VALUES (-2, 'earlier', -2, 7)");
        ChimneyRecord r;
        r.Name = "Quick";
        r.Height = "8";
        r.Flue[0].TypeName = r.Flue[0].TypeCode = "QRV";
        r.Flue[0].Size = "14";
        r.Quantity = c.quantity;
        r.PaletteQuantity = c.pallets;
        if (c.refused) {
            try {
                InsertDummyChimney(db.ds().dsWrk, r, -2, -1, 0, db.locale);
                ADD_FAILURE() << "not refused";
            } catch (const ValueOutOfRangeError& e) {
                EXPECT_EQ(e.Which(), *c.refused);
            }
            EXPECT_EQ(db.Scalar("SELECT nev || ':' || mennyiseg FROM ajanlatkemenyei WHERE azon=-2"),
                      "earlier:7");
        } else {
            InsertDummyChimney(db.ds().dsWrk, r, -2, -1, 0, db.locale);
            EXPECT_EQ(
                db.Scalar("SELECT nev || ':' || mennyiseg || ':' || palettamennyiseg FROM ajanlatkemenyei "
                          "WHERE azon=-2"),
                "Quick:10000:100");
        }
    }
}

// The pallet chosen in the editor, the offer the documents print it in or the saved chimney it is the edited
// form of, deleted by another copy: the working row is not written (the one left from an earlier print stays
// as it was), and the deletion is named.
TEST(WorkingChimneyRow, NoRowIsStoredForAPalletOfferOrEditedChimneyAnotherCopyDeleted) {
    RegisterTexts();
    const struct {
        const char* deletion;
        TDataTable kind;
    } cases[] = {{"DELETE FROM palettak WHERE azon=2", dtPalettes},
                 {"DELETE FROM ajanlatok WHERE azon=9", dtOffers},
                 {"DELETE FROM ajanlatkemenyei WHERE azon=5", dtOffersChimneys}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deletion);
        PricingDb db;
        db.Exec("INSERT INTO ajanlatok (azon, nev) VALUES (9, 'Quick offer')");
        db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-2, 'left over', -2), "
                "(5, 'edited', 9)");
        ChimneyRecord r = OneFlue("QRV", "8");
        r.PaletteId = 2;
        InsertDummyChimney(db.ds().dsWrk, r, -2, 9, 5, db.locale);
        EXPECT_EQ(db.Scalar("SELECT nev || ':' || palettaazon FROM ajanlatkemenyei WHERE azon=-2"),
                  "Chimney:2");
        db.Exec("UPDATE ajanlatkemenyei SET nev='left over' WHERE azon=-2");
        db.Exec(c.deletion);
        try {
            InsertDummyChimney(db.ds().dsWrk, r, -2, 9, 5, db.locale);
            ADD_FAILURE() << "stored";
        } catch (const RecordDeletedError& e) {
            EXPECT_EQ(e.Kind(), c.kind);
        }
        EXPECT_EQ(db.Scalar("SELECT group_concat(azon || ':' || nev) FROM ajanlatkemenyei WHERE azon<0"),
                  "-2:left over");
        EXPECT_FALSE(db.ds().dsWrk.InTransaction());
    }
}

// A start on a file that two copies used: the first still runs, the third was killed; the starting copy
// takes the number the second left and clears its own rows and the killed copy's, not the running one's.
TEST(WorkingChimneyRow, AStartClearsWhatEndedCopiesLeftAndNoRunningCopysRows) {
    RegisterTexts();
    PricingDb db;
    const WorkingChimneyClaim running = WorkingChimneyClaim::Claim(db.file().string());
    ASSERT_EQ(running.Key(), -1);
    for (int key : {-1, -2, -3}) {
        const std::string k = std::to_string(key);
        db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (" + k + ", 'w', " + k + ")");
        db.Exec("INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, modositva, mennyiseg) VALUES (" + k +
                ", 'T', 1), (" + k + ", 'F', 2)");
    }
    const WorkingChimneyClaim starting = WorkingChimneyClaim::Claim(db.file().string());
    ASSERT_EQ(starting.Key(), -2);
    const std::string savedParts =
        db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>0");
    ClearLeftoverWorkingChimneys(db.ds().dsWrk, starting);
    EXPECT_EQ(db.Scalar("SELECT group_concat(azon) FROM ajanlatkemenyei WHERE azon<0"), "-1");
    EXPECT_EQ(db.Scalar("SELECT group_concat(DISTINCT ajanlatkemenyeazon) FROM kemenyalkatreszei WHERE "
                        "ajanlatkemenyeazon<0"),
              "-1");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>0"), savedParts);
}

} // namespace
} // namespace fluvora::test
