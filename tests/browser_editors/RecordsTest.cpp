// The records of the editors against a real database: statements as written, texts that round-trip,
// numbers written with '.', the one default vendor, the fixed double-chimney code.
#include "EditorsDb.h"
#include "browser/editors/CustomerRecord.h"
#include "browser/editors/DiscountRecord.h"
#include "browser/editors/PalletRecord.h"
#include "browser/editors/VendorRecord.h"
#include "common/db/KeySequence.h"
#include "common/db/OfferRecord.h"
#include "common/db/Transactions.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

using test::EditorsDb;

// Texts that break naive SQL building: quotes, a doubled quote, percent signs and format placeholders,
// accents, a backslash, a semicolon with a statement after it.
const char* const kNastyTexts[] = {
    "O'Brien Kft.",
    "''",
    "Árvíztűrő tükörfúrógép",
    "100% %s %d %g",
    "C:\\temp\\x",
    "x'); DELETE FROM vevok; --",
    "",
};

// The statements are compared exactly: values appear in column order, a single quote is doubled,
// and an empty text becomes ''.
TEST(CustomerRecord, StatementsAsWritten) {
    CustomerFields c{"O'Brien", "1", "e@x", "6720", "Szeged", "Kárász u. 3.", ""};
    EXPECT_EQ(CustomerInsertSql(12, c),
              "INSERT INTO vevok (azon, nev, telefon, email, iranyitoszam, telepules, utca, "
              "megjegyzes) VALUES (12, 'O''Brien', '1', 'e@x', '6720', 'Szeged', 'Kárász u. 3.', '')");
    EXPECT_EQ(CustomerUpdateSql(c, 7), "UPDATE vevok SET nev='O''Brien', telefon='1', email='e@x', "
                                       "iranyitoszam='6720', telepules='Szeged', utca='Kárász u. 3.', "
                                       "megjegyzes='' WHERE azon=7");
}

// Every nasty text goes into every field, loads back equal, and is then updated. The count rises
// by exactly seven, so the "DELETE FROM vevok" text was stored as data and never ran.
TEST(CustomerRecord, EveryFieldRoundTrips) {
    EditorsDb db;
    Dataset& ds = db.ds().dsCom;
    const std::string before = db.Scalar("SELECT count(*) FROM vevok");
    for (const char* t : kNastyTexts) {
        const CustomerFields c{t, t, t, t, t, t, t};
        // InsertRecord hands the key it picked to the lambda and returns that key as the new id.
        const std::int32_t id =
            InsertRecord(ds, dtCustomers, [&](std::int32_t key) { return CustomerInsertSql(key, c); });
        EXPECT_EQ(LoadCustomer(ds, id), c) << t;
        const CustomerFields changed{std::string(t) + "2", "a", "b", "c", "d", "e", t};
        ds.SetSQL(CustomerUpdateSql(changed, id));
        ds.Execute();
        EXPECT_EQ(LoadCustomer(ds, id), changed) << t;
    }
    EXPECT_EQ(std::stoi(db.Scalar("SELECT count(*) FROM vevok")), std::stoi(before) + 7);
}

TEST(CustomerRecord, OffersCount) {
    EditorsDb db;
    // In the test database, customer 1 has one offer and customer 3 has none.
    EXPECT_EQ(CountCustomerOffers(db.ds().dsWrk, 1), 1);
    EXPECT_EQ(CountCustomerOffers(db.ds().dsWrk, 3), 0);
}

TEST(VendorRecord, EveryFieldRoundTrips) {
    EditorsDb db;
    Dataset& ds = db.ds().dsCom;
    for (const char* t : kNastyTexts) {
        // The last field is false, so these saves never take the default mark from vendor 1.
        const VendorFields v{t, t, t, t, t, t, t, false};
        // The true flag with id -1 inserts a new vendor. The update below passes false with the
        // real id.
        SaveVendor(ds, v, true, -1);
        const std::int32_t id = LastInsertId(ds);
        EXPECT_EQ(LoadVendor(ds, id), v) << t;
        VendorFields changed = v;
        changed.ajanlatErv = std::string(t) + " 30 nap";
        SaveVendor(ds, changed, false, id);
        EXPECT_EQ(LoadVendor(ds, id), changed) << t;
    }
}

TEST(VendorRecord, OneDefaultVendorAfterSaves) {
    EditorsDb db;
    Dataset& ds = db.ds().dsCom;
    // The test database starts with vendor 1 as its only default.
    ASSERT_EQ(db.Scalar("SELECT azon FROM eladok WHERE alapert='T'"), "1");
    // Adding a default vendor takes the mark from the old one.
    SaveVendor(ds, VendorFields{"Új", "", "", "", "", "", "", true}, true, -1);
    const std::int32_t added = LastInsertId(ds);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM eladok WHERE alapert='T'"), "1");
    EXPECT_EQ(db.Scalar("SELECT azon FROM eladok WHERE alapert='T'"), std::to_string(added));
    // Saving another vendor without the box changes no other vendor.
    SaveVendor(ds, LoadVendor(ds, 2), false, 2);
    EXPECT_EQ(db.Scalar("SELECT azon FROM eladok WHERE alapert='T'"), std::to_string(added));
    // Editing vendor 2 into the default moves the mark.
    VendorFields v2 = LoadVendor(ds, 2);
    v2.alapert = true;
    SaveVendor(ds, v2, false, 2);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM eladok WHERE alapert='T'"), "1");
    EXPECT_EQ(db.Scalar("SELECT azon FROM eladok WHERE alapert='T'"), "2");
}

// Saved with the version its editor loaded, as the editor saves it: the default vendor kept as the default
// (its own mark cleared and set again by the save) goes through; another copy's change of the vendor after
// the load refuses the save, which then clears no mark.
TEST(VendorRecord, SavedWithItsLoadedVersion) {
    // defaultAfter holds the expected ids of all default vendors, as group_concat lists them.
    struct Case {
        const char* what;
        std::int32_t id;
        const char* other; // another copy's change after the load (nullptr: none)
        const char* defaultAfter;
    };
    const Case cases[] = {
        {"the default vendor stays the default", 1, nullptr, "1"},
        {"another vendor becomes the default", 2, nullptr, "2"},
        {"the default vendor renamed elsewhere", 1, "UPDATE eladok SET nev='Máshol' WHERE azon=1", "1"},
        {"another vendor renamed elsewhere", 2, "UPDATE eladok SET nev='Máshol' WHERE azon=2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh database, so earlier cases leave nothing behind.
        EditorsDb db;
        Dataset& ds = db.ds().dsCom;
        ASSERT_EQ(db.Scalar("SELECT azon FROM eladok WHERE alapert='T'"), "1");
        // The version is read before the fields, as the editor loads them.
        const RecordVersion loaded = RecordVersion::Read(db.ds().dsWrk, "eladok", c.id);
        VendorFields v = LoadVendor(ds, c.id);
        v.telefonfax = "+36 1 234 5678";
        v.alapert = true;
        if (c.other != nullptr) {
            db.Exec(c.other);
            // The save is refused with RecordChangedError. The other copy's name stays, the new
            // phone text is not written, and vendor 1 keeps the mark even when vendor 2 was being
            // made the default.
            EXPECT_THROW(SaveVendor(ds, v, false, c.id, loaded), RecordChangedError);
            EXPECT_EQ(db.Scalar("SELECT nev FROM eladok WHERE azon=" + std::to_string(c.id)), "Máshol");
            EXPECT_NE(db.Scalar("SELECT telefonfax FROM eladok WHERE azon=" + std::to_string(c.id)),
                      v.telefonfax);
        } else {
            EXPECT_NO_THROW(SaveVendor(ds, v, false, c.id, loaded));
            EXPECT_EQ(LoadVendor(ds, c.id), v);
        }
        EXPECT_EQ(db.Scalar("SELECT group_concat(azon) FROM eladok WHERE alapert='T'"), c.defaultAfter);
    }
}

TEST(VendorRecord, FailedWriteKeepsTheOldDefault) {
    EditorsDb db;
    // The trigger makes every insert into eladok fail.
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON eladok BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Dataset& ds = db.ds().dsCom;
    // A new default vendor clears the old mark and then inserts. Here the insert is refused, and
    // the save reports DatabaseError.
    EXPECT_THROW(SaveVendor(ds, VendorFields{"Új", "", "", "", "", "", "", true}, true, -1), DatabaseError);
    // The clearing was rolled back with the refused insert.
    EXPECT_EQ(db.Scalar("SELECT azon FROM eladok WHERE alapert='T'"), "1");
    // The test database still holds its two vendors, so nothing was added.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM eladok"), "2");
    // The error policy sees the statement that failed and SQLite's code for it.
    EXPECT_NE(ds.SQL().find("INSERT INTO eladok"), std::string::npos);
    EXPECT_NE(ds.ReturnCode(), 0);
    // SQLite's code 101 is SQLITE_DONE, the normal end of a statement, so the kept code is a real
    // error code.
    EXPECT_NE(ds.ReturnCode(), 101);
    // The connection is usable afterwards (no transaction left open).
    db.Exec("DROP TRIGGER refuse");
    // The same save succeeds once the trigger is gone, which shows the connection still works.
    SaveVendor(ds, VendorFields{"Új", "", "", "", "", "", "", true}, true, -1);
    EXPECT_EQ(db.Scalar("SELECT nev FROM eladok WHERE alapert='T'"), "Új");
}

TEST(PalletRecord, AmountsWrittenWithPointUnderACommaLocale) {
    const NumberLocale hu = NumberLocale::hungarian();
    const PalletFields p{"Fél'raklap", "1 234,567", "800", "12,5", "EUR", "2", true};
    // Under the Hungarian locale, "1 234,567" becomes 1234.57 and "12,5" becomes 12.5, each
    // written with a point. A true flag becomes 'T'.
    EXPECT_EQ(PalletInsertSql(4, p, hu),
              "INSERT INTO palettak (azon, nev, ar, CSOMAGOLAS_AR, SULY, penznem, tizedesjegyek, "
              "ALAPERT) VALUES (4, 'Fél''raklap', 1234.57, 800, 12.5, 'EUR', 2, 'T')");
    // The update sets only nev, ar, CSOMAGOLAS_AR, SULY and ALAPERT; penznem and tizedesjegyek are
    // left out.
    EXPECT_EQ(PalletUpdateSql(p, 3, hu),
              "UPDATE palettak SET nev='Fél''raklap', ar=1234.57, CSOMAGOLAS_AR=800, "
              "SULY=12.5, ALAPERT='T' WHERE azon=3");
    const PalletFields bad{"x", "abc", "-5", "", "HUF", "x", false};
    // The unreadable "abc", the negative "-5", the empty weight and the decimals "x" are each
    // written as 0, and false becomes 'F'.
    EXPECT_EQ(PalletInsertSql(5, bad, hu),
              "INSERT INTO palettak (azon, nev, ar, CSOMAGOLAS_AR, SULY, penznem, tizedesjegyek, "
              "ALAPERT) VALUES (5, 'x', 0, 0, 0, 'HUF', 0, 'F')");
}

TEST(PalletRecord, RoundTripKeepsCurrencyAndDecimalsOnUpdate) {
    EditorsDb db;
    Dataset& ds = db.ds().dsCom;
    const NumberLocale hu = NumberLocale::hungarian();
    for (const char* t : kNastyTexts) {
        const PalletFields p{t, "2500,5", "800", "12,25", "EUR", "2", false};
        const std::int32_t id =
            InsertRecord(ds, dtPalettes, [&](std::int32_t key) { return PalletInsertSql(key, p, hu); });
        // "2500,5" loads back as the same comma text, so loading formats numbers with the locale.
        EXPECT_EQ(LoadPallet(ds, id, hu), p) << t;
        PalletFields changed{std::string(t) + "!", "1", "2", "3", "HUF", "0", true};
        ds.SetSQL(PalletUpdateSql(changed, id, hu));
        ds.Execute();
        // The update leaves the currency and decimals alone, so the expected values fall back to
        // the inserted EUR and 2.
        changed.penznem = "EUR";
        changed.tizedesjegyek = "2";
        EXPECT_EQ(LoadPallet(ds, id, hu), changed) << t;
    }
}

TEST(DiscountRecord, DoubleItemHasOneCodeInEveryLanguage) {
    ChimneyCodeNamePairs pairs;
    pairs.addType("RN", "RNOXD");
    pairs.addType("QD", "DUXBO");
    // Each caption passed as both the type text and the double-item caption maps to the one code
    // DUPLA. Looking up DUPLA, in either case, gives back that caption.
    for (const char* caption : {"DOUBLE", "DUPLA", "Kétjáratú"}) {
        EXPECT_EQ(DiscountCodeOfTypeText(pairs, caption, caption), "DUPLA") << caption;
        EXPECT_EQ(DiscountTypeTextOfCode(pairs, "DUPLA", caption), caption);
        EXPECT_EQ(DiscountTypeTextOfCode(pairs, "dupla", caption), caption);
    }
    // A known pair maps both ways, while an unknown text or code passes through unchanged.
    EXPECT_EQ(DiscountCodeOfTypeText(pairs, "RNOXD", "DOUBLE"), "RN");
    EXPECT_EQ(DiscountTypeTextOfCode(pairs, "RN", "DOUBLE"), "RNOXD");
    EXPECT_EQ(DiscountCodeOfTypeText(pairs, "QV", "DOUBLE"), "QV");
    EXPECT_EQ(DiscountTypeTextOfCode(pairs, "XYZ", "DOUBLE"), "XYZ");
}

TEST(DiscountRecord, RoundTrip) {
    EditorsDb db;
    ChimneyCodeNamePairs pairs;
    pairs.addType("RN", "RNOXD");
    const NumberLocale hu = NumberLocale::hungarian();
    Dataset& ds = db.ds().dsCom;
    for (const char* t : kNastyTexts) {
        const DiscountFields d{"DOUBLE", t, "150,5"};
        const std::string code = DiscountCodeOfTypeText(pairs, d.typeText, "DOUBLE");
        const std::int32_t id = InsertRecord(
            ds, dtDiscounts, [&](std::int32_t key) { return DiscountInsertSql(key, code, d, hu); });
        // The comma text "150,5" is stored as 150.5, under the code DUPLA.
        EXPECT_EQ(db.Scalar("SELECT kemenykod || '|' || szazalek FROM engedmenyek WHERE azon=" +
                            std::to_string(id)),
                  "DUPLA|150.5");
        EXPECT_EQ(LoadDiscount(ds, id, pairs, "DOUBLE", hu), d) << t;
        const DiscountFields changed{"RNOXD", std::string(t) + "x", "12"};
        // The update is given the code RN, which loads back as its type text RNOXD.
        ds.SetSQL(DiscountUpdateSql("RN", changed, id, hu));
        ds.Execute();
        EXPECT_EQ(LoadDiscount(ds, id, pairs, "DOUBLE", hu), changed) << t;
    }
}

TEST(OfferRecord, RateFrozenWithPointAndFourDecimals) {
    const OfferFields o{"O'Brien - 2024.01.15.", 1, 2, "2024.01.15.", "30 nap", "Eredeti 'x'"};
    // The rate is written with a point and four decimals, so 392.45 becomes 392.4500. The double
    // space before the notes value is part of the expected text.
    EXPECT_EQ(
        OfferInsertSql(6, o, OfferPriceSettings{2, "EUR", 392.45}),
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, megjegyzesek, tizedesjegyek, "
        "penznem, "
        "VALUTAERTEK ) VALUES (6, 'O''Brien - 2024.01.15.', 1, 2, '2024.01.15.', '30 nap',  'Eredeti ''x''', "
        "2, 'EUR', 392.4500)");
    // The update writes none of tizedesjegyek, penznem or VALUTAERTEK.
    EXPECT_EQ(OfferUpdateSql(o, 9),
              "UPDATE ajanlatok SET nev='O''Brien - 2024.01.15.', eladoazon=1, vevoazon=2, "
              "kelt='2024.01.15.', ervenyes='30 nap',  megjegyzesek='Eredeti ''x''' WHERE azon=9");
}

TEST(OfferRecord, RoundTripNeverTouchesThePriceSettings) {
    EditorsDb db;
    Dataset& ds = db.ds().dsCom;
    for (const char* t : kNastyTexts) {
        const OfferFields o{t, 0, 3, t, t, std::string(t) + "\nmásodik sor"};
        const std::int32_t id = InsertRecord(ds, dtOffers, [&](std::int32_t key) {
            return OfferInsertSql(key, o, OfferPriceSettings{2, "EUR", 392.45678});
        });
        EXPECT_EQ(LoadOffer(ds, id), o) << t;
        const std::string where = " FROM ajanlatok WHERE azon=" + std::to_string(id);
        // The rate 392.45678 is stored as 392.4568, rounded to four decimals.
        EXPECT_EQ(db.Scalar("SELECT penznem || '|' || tizedesjegyek || '|' || VALUTAERTEK" + where),
                  "EUR|2|392.4568");
        const OfferFields changed{std::string(t) + "!", 2, 1, "2024.02.01.", "", ""};
        ds.SetSQL(OfferUpdateSql(changed, id));
        ds.Execute();
        EXPECT_EQ(LoadOffer(ds, id), changed) << t;
        // The update leaves the frozen price settings exactly as inserted.
        EXPECT_EQ(db.Scalar("SELECT penznem || '|' || tizedesjegyek || '|' || VALUTAERTEK" + where),
                  "EUR|2|392.4568");
    }
}

} // namespace
} // namespace fluvora
