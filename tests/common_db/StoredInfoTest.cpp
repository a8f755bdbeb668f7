// What a unit of work depends on is read from the database inside it: the info row as another copy left
// it, and whether a record it points at still exists.
#include "common/db/StoredInfo.h"
#include "common/db/Datasets.h"
#include "common/db/RecordExistence.h"
#include "common/db/Transactions.h"

#include "DbFixture.h"

#include <gtest/gtest.h>

using namespace fluvora;
using fluvora::test::DbFile;

namespace {

// One info row and two customers; the info columns are read by their lower-case names in the
// update below, which SQLite matches regardless of case.
const char* const kSchema =
    "CREATE TABLE info (PROGRAMINFO VARCHAR(20), ADATBAZISVERZIO INTEGER, ORSZAGKOD VARCHAR(2), AFA FLOAT, "
    "TBGRESZLETEZES VARCHAR(1), FELSO_MARGO FLOAT, BAL_MARGO FLOAT, JOBB_MARGO FLOAT, ALSO_MARGO FLOAT, "
    "PENZNEM VARCHAR(3), TIZEDESJEGYEK INTEGER, VALUTAERTEK FLOAT, HASZON FLOAT, DAILY_CURRENCY_RATE "
    "VARCHAR(1), CURRENCY_RATE_FROM VARCHAR(30), BASE_CURRENCY VARCHAR(10), UTOLSOARFRISSITES VARCHAR(30));"
    "INSERT INTO info VALUES ('dravolit', 3, 'HU', 27, 'F', 20, 20, 20, 20, 'HUF', 0, 1, 0, 'F', '', 'HUF', "
    "'2026.12.01');"
    "CREATE TABLE vevok (azon INTEGER PRIMARY KEY, nev VARCHAR(100));"
    "INSERT INTO vevok VALUES (1, 'Kovács'), (3, 'Szabó');";

// Each ReadStoredInfo call reads the row again, so a change another connection made in between
// shows up in the next read.
TEST(StoredInfo, ReadsTheRowAsAnotherCopyLeftIt) {
    DbFile file{kSchema};
    Datasets sets;
    sets.SetFileName(file.path());
    const InfoSettings before = ReadStoredInfo(sets.dsWrk);
    EXPECT_EQ(before.VatPercent, 27);
    EXPECT_EQ(before.CurrencyCode, "HUF");
    EXPECT_EQ(before.CurrencyDecimals, 0);

    file.Run("UPDATE info SET afa=25, jobb_margo=30, penznem='EUR', tizedesjegyek=2, valutaertek=392.45, "
             "daily_currency_rate='T'");
    const InfoSettings after = ReadStoredInfo(sets.dsWrk);
    EXPECT_EQ(after.VatPercent, 25);
    EXPECT_EQ(after.MarginRight, 30);
    EXPECT_EQ(after.CurrencyCode, "EUR");
    // InfoCurrency follows the same penznem column as CurrencyCode.
    EXPECT_EQ(after.InfoCurrency, "EUR");
    EXPECT_EQ(after.CurrencyDecimals, 2);
    EXPECT_DOUBLE_EQ(after.CurrencyRate, 392.45);
    EXPECT_TRUE(after.DailyCurrencyRate);
    EXPECT_FALSE(SamePriceSettings(before, after));
    // Two reads of an unchanged row compare as the same price settings.
    EXPECT_TRUE(SamePriceSettings(after, ReadStoredInfo(sets.dsWrk)));
}

// VAT and margins are left out of the comparison; currency, decimals, the rate and the daily-rate
// flag count, the rate only to 4 decimals, so 392.45000001 matches 392.45 while 392.46 does not.
TEST(StoredInfo, OnlyWhatAPriceDependsOnCountsAsAnotherPriceSetting) {
    InfoSettings held;
    held.CurrencyCode = "EUR";
    held.CurrencyDecimals = 2;
    held.CurrencyRate = 392.45;
    struct Case {
        const char* what;
        void (*change)(InfoSettings&);
        bool same;
    };
    const Case cases[] = {
        {"VAT and margins", [](InfoSettings& i) { i.VatPercent = 25, i.MarginLeft = 30; }, true},
        {"rate beyond 4 decimals", [](InfoSettings& i) { i.CurrencyRate = 392.45000001; }, true},
        {"currency", [](InfoSettings& i) { i.CurrencyCode = "HUF"; }, false},
        {"decimals", [](InfoSettings& i) { i.CurrencyDecimals = 0; }, false},
        {"rate", [](InfoSettings& i) { i.CurrencyRate = 392.46; }, false},
        {"daily rate", [](InfoSettings& i) { i.DailyCurrencyRate = true; }, false},
    };
    for (const Case& c : cases) {
        InfoSettings other = held;
        c.change(other);
        EXPECT_EQ(SamePriceSettings(held, other), c.same) << c.what;
    }
}

// The first check runs outside any transaction; after another connection deletes customer 3, the
// check inside the guard raises with the kind and key, while customer 1 still exists. The guard is
// never committed and rolls back when the test ends.
TEST(RecordExistence, ARecordAnotherCopyDeletedIsReportedByKindAndKey) {
    DbFile file{kSchema};
    Datasets sets;
    sets.SetFileName(file.path());
    EXPECT_NO_THROW(RequireRecord(sets.dsTrs, dtCustomers, 3));
    file.Run("DELETE FROM vevok WHERE azon=3");
    TransactionGuard transaction(sets.dsTrs);
    try {
        RequireRecord(sets.dsTrs, dtCustomers, 3);
        FAIL() << "a deleted customer passed";
    } catch (const RecordDeletedError& e) {
        EXPECT_EQ(e.Kind(), dtCustomers);
        EXPECT_EQ(e.Id(), 3);
    }
    EXPECT_TRUE(RecordExists(sets.dsTrs, dtCustomers, 1));
}

} // namespace
