// Offer names and notes: the dash join, the automatic-name rule, and the names and notes an offer gets
// when chimneys are saved into it.
#include "browser/editors/OfferNames.h"
#include "EditorsDb.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextCut.h"
#include "common/db/RecordExistence.h"
#include "common/db/Transactions.h"
#include "configurator/quick/rules/QuickOfferCreation.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

using test::EditorsDb;

TEST(OfferNames, JoinWithDash) {
    EXPECT_EQ(JoinWithDash("O'Brien Kft.", "2024.01.15."), "O'Brien Kft. - 2024.01.15.");
    EXPECT_EQ(JoinWithDash("", "2024.01.15."), "2024.01.15.");
    EXPECT_EQ(JoinWithDash("Kovács", ""), "Kovács");
    EXPECT_EQ(JoinWithDash("", ""), "");
}

TEST(OfferNames, RuleWritesUntilTheUserTypes) {
    bool typed = true, guard = true;
    OfferNameRule rule(typed, guard);
    rule.StartAdd();
    EXPECT_EQ(rule.NameAfterChange(true, "A", "2024.01.15."), "A - 2024.01.15.");
    EXPECT_EQ(rule.NameAfterChange(false, "A", "d"), std::nullopt); // editor not open
    // The page's own write is not typing.
    bool editedInside = true;
    rule.WriteAutomatic([&] { editedInside = rule.NameEdited(true); });
    EXPECT_FALSE(editedInside);
    EXPECT_FALSE(typed);
    EXPECT_TRUE(guard);
    // A change outside an open editor (filling the page) does not count as typing.
    EXPECT_TRUE(rule.NameEdited(false));
    EXPECT_FALSE(typed);
    // The user types: the automatic name stops.
    EXPECT_TRUE(rule.NameEdited(true));
    EXPECT_TRUE(typed);
    EXPECT_EQ(rule.NameAfterChange(true, "B", "d"), std::nullopt);
    rule.StartEdit();
    EXPECT_EQ(rule.NameAfterChange(true, "B", "d"), std::nullopt);
}

TEST(OfferNames, GuardReopensWhenTheWriteThrows) {
    bool typed = false, guard = true;
    OfferNameRule rule(typed, guard);
    EXPECT_THROW(rule.WriteAutomatic([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_TRUE(guard);
}

TEST(OfferNames, NameAfterAChimney) {
    EditorsDb db;
    EXPECT_EQ(ModifiedOfferName(db.ds().dsWrk, 2, "2024.01.15.", "QRV14 - 8 m."),
              "O'Brien Kft. - 2024.01.15. - QRV14 - 8 m.");
    EXPECT_EQ(ModifiedOfferName(db.ds().dsWrk, 99, "2024.01.15.", "QV16 - 7 m."),
              " - 2024.01.15. - QV16 - 7 m.");
}

// The names the program gives an offer fit its name field (100 characters): the customer's part is
// shortened, the date and the designation stay whole; names that fit are as they were.
TEST(OfferNames, BuiltNamesFitTheNameFieldKeepingDateAndDesignation) {
    const std::string c100(100, 'c');
    struct Case {
        const char* what;
        std::string customer;
        const char* designation; // nullptr: the name of customer and date only
        std::string name;
    };
    std::string accented;
    for (int i = 0; i < 50; ++i)
        accented += "őá"; // 100 characters of two bytes each
    const Case cases[] = {
        {"short, with designation", "O'Brien Kft.", "QRV14 - 8 m.",
         "O'Brien Kft. - 2024.01.15. - QRV14 - 8 m."},
        {"short, date only", "O'Brien Kft.", nullptr, "O'Brien Kft. - 2024.01.15."},
        {"no customer, date only", "", nullptr, "2024.01.15."},
        {"100 characters, with designation", c100, "QRV1414S - 8,33 m.",
         std::string(65, 'c') + " - 2024.01.15. - QRV1414S - 8,33 m."},
        {"100 characters, date only", c100, nullptr, std::string(86, 'c') + " - 2024.01.15."},
        {"100 accented characters", accented, "QRV14 - 8 m.",
         accented.substr(0, 2 * 71) + " - 2024.01.15. - QRV14 - 8 m."},
        {"150 characters of an import", std::string(150, 'c'), nullptr,
         std::string(86, 'c') + " - 2024.01.15."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.designation == nullptr
                                     ? OfferNameOf(c.customer, "2024.01.15.")
                                     : OfferNameOf(c.customer, "2024.01.15.", c.designation);
        EXPECT_EQ(name, c.name);
        EXPECT_LE(FieldLength(name), 100u);
    }
}

// The quick offer as the chimney save creates it: inside that unit's write transaction.
std::int32_t CreateInOneUnit(Datasets& d, std::int32_t customer, std::int32_t vendor,
                             std::string_view designation, const OfferPriceSettings& price) {
    TransactionGuard transaction(d.dsCom);
    const std::int32_t id =
        CreateQuickOffer(d.dsCom, d.dsWrk, customer, vendor, designation, "2024.01.15.", price);
    transaction.Commit();
    return id;
}

TEST(OfferNames, NewOfferOfAQuickChimneyFreezesThePriceSettings) {
    EditorsDb db;
    auto& d = db.ds();
    const std::int32_t id = CreateInOneUnit(d, 2, 2, "QRV14 - 8 m.", OfferPriceSettings{2, "EUR", 392.45});
    ASSERT_GT(id, 0);
    const std::string where = " FROM ajanlatok WHERE azon=" + std::to_string(id);
    EXPECT_EQ(db.Scalar("SELECT nev" + where), "O'Brien Kft. - 2024.01.15. - QRV14 - 8 m.");
    EXPECT_EQ(db.Scalar("SELECT eladoazon || '|' || vevoazon || '|' || kelt" + where), "2|2|2024.01.15.");
    EXPECT_EQ(db.Scalar("SELECT ervenyes" + where), "Az ajánlat 15 napig érvényes.");
    EXPECT_EQ(db.Scalar("SELECT megjegyzesek" + where), "Original offer");
    EXPECT_EQ(db.Scalar("SELECT penznem || '|' || tizedesjegyek || '|' || VALUTAERTEK" + where),
              "EUR|2|392.45");
}

TEST(OfferNames, NewOfferWithoutCustomerOrVendor) {
    EditorsDb db;
    auto& d = db.ds();
    const std::int32_t id = CreateInOneUnit(d, -1, -1, "QV14 - 6 m.", OfferPriceSettings{0, "HUF", 1});
    const std::string where = " FROM ajanlatok WHERE azon=" + std::to_string(id);
    EXPECT_EQ(db.Scalar("SELECT nev" + where), " - 2024.01.15. - QV14 - 6 m.");
    EXPECT_EQ(db.Scalar("SELECT eladoazon || '|' || vevoazon || '|' || ervenyes" + where), "-1|-1|");
}

// The quick OK creates its offer inside the chimney save's transaction, as the save runs it: a customer or
// vendor another copy deleted after it was chosen takes no offer, and nothing is written.
TEST(OfferNames, NoQuickOfferForACustomerOrVendorAnotherCopyDeleted) {
    struct Case {
        const char* what;
        const char* otherCopy;
        TDataTable kind;
        std::int32_t id;
    };
    const Case cases[] = {
        {"customer", "DELETE FROM vevok WHERE azon=3", dtCustomers, 3},
        {"vendor", "DELETE FROM eladok WHERE azon=2", dtVendors, 2},
        {"both", "DELETE FROM vevok WHERE azon=3; DELETE FROM eladok WHERE azon=2", dtCustomers, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorsDb db;
        Dataset& ds = db.ds().dsTrs;
        const std::string offers = db.Scalar("SELECT group_concat(azon) FROM ajanlatok");
        db.Exec(c.otherCopy);
        try {
            TransactionGuard transaction(ds);
            CreateQuickOffer(ds, ds, 3, 2, "QV14 - 6 m.", "2024.01.15.", OfferPriceSettings{0, "HUF", 1});
            transaction.Commit();
            ADD_FAILURE() << "an offer was created";
        } catch (const RecordDeletedError& e) {
            EXPECT_EQ(e.Kind(), c.kind);
            EXPECT_EQ(e.Id(), c.id);
        }
        EXPECT_EQ(db.Scalar("SELECT group_concat(azon) FROM ajanlatok"), offers);
    }
}

TEST(OfferNames, NotesRecordEveryChange) {
    EditorsDb db;
    auto& d = db.ds();
    const std::int32_t id = CreateInOneUnit(d, 1, 1, "QV14 - 6 m.", OfferPriceSettings{0, "HUF", 1});
    const std::string where = " FROM ajanlatok WHERE azon=" + std::to_string(id);
    UpdateOfferNameModificationTime(d.dsWrk, id, "Név 'egy'", "2024.01.16. 10:00:00");
    EXPECT_EQ(db.Scalar("SELECT nev" + where), "Név 'egy'");
    EXPECT_EQ(db.Scalar("SELECT megjegyzesek" + where), "Offer changed: , 2024.01.16. 10:00:00");
    UpdateOfferNameModificationTime(d.dsWrk, id, "Név kettő", "2024.01.17. 11:00:00");
    EXPECT_EQ(db.Scalar("SELECT megjegyzesek" + where),
              "Offer changed: , 2024.01.16. 10:00:00, 2024.01.17. 11:00:00");
    // Notes of the user's own stay and get the change appended.
    EXPECT_EQ(NotesAfterChange("Saját 'jegyzet'", "t"), "Saját 'jegyzet', t");
}

TEST(OfferNames, RenamedAfterAChimney) {
    EditorsDb db;
    // Offer 1 belongs to O'Brien Kft. and has notes of its own.
    EXPECT_EQ(
        RenameOfferAfterChimney(db.ds().dsWrk, 1, "QRV1414S - 8,33 m.", "2024.03.15.", "2024.03.15. 9:45:00"),
        "O'Brien Kft. - 2024.03.15. - QRV1414S - 8,33 m.");
    EXPECT_EQ(db.Scalar("SELECT nev FROM ajanlatok WHERE azon=1"),
              "O'Brien Kft. - 2024.03.15. - QRV1414S - 8,33 m.");
    EXPECT_EQ(db.Scalar("SELECT megjegyzesek FROM ajanlatok WHERE azon=1"),
              "Eredeti ajánlat, 2024.03.15. 9:45:00");
}

} // namespace
} // namespace fluvora
