// The record as an editor loaded it: a save of several statements checks it once at the start of its unit
// of work and may then change the row itself; the program's own change of a record an editor holds is
// followed, while another copy's change (another connection writing the row) stays a refusal.
#include "common/db/RecordVersion.h"
#include "common/db/Datasets.h"
#include "common/db/RecordExistence.h"
#include "common/db/Transactions.h"

#include "DbFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace fluvora;
using fluvora::test::DbFile;

namespace {

const char* const kSchema =
    "CREATE TABLE eladok (azon INTEGER PRIMARY KEY, nev VARCHAR(40), alapert CHAR(1));"
    "INSERT INTO eladok VALUES (1, 'Első', 'T'), (2, 'Második', 'F');";

struct Db {
    DbFile file{kSchema};
    Datasets sets;
    Db() { sets.SetFileName(file.path()); }
    // Another copy of the program: its own connection.
    void OtherCopy(const std::string& sql) const { file.Run(sql); }
};

// The vendor save's shape: the check, then a statement that changes every row (the edited one too), then
// the row's own UPDATE, in one transaction.
void SaveAsDefault(Dataset& ds, const RecordVersion& loaded, const std::string& name) {
    TransactionGuard transaction(ds);
    CheckRecordUnchanged(ds, loaded);
    ds.SetSQL("UPDATE eladok set alapert='F'");
    ds.Execute();
    ds.SetSQL("UPDATE eladok SET nev='" + name + "', alapert='T' WHERE azon=1");
    ds.Execute();
    transaction.Commit();
}

enum class Outcome { Saved, Changed, Deleted };

// The refusal a save of the loaded vendor 1 meets, as the exception tells it.
Outcome RefusalOf(const std::function<void()>& save) {
    try {
        save();
        return Outcome::Saved;
    } catch (const RecordChangedError&) {
        return Outcome::Changed;
    } catch (const RecordDeletedError& e) {
        EXPECT_EQ(e.Kind(), dtVendors);
        EXPECT_EQ(e.Id(), 1);
        return Outcome::Deleted;
    }
}

TEST(RecordVersion, ASaveChecksTheLoadedRowFirstAndMayThenChangeItItself) {
    struct Case {
        const char* what;
        const char* other; // what another copy runs after the load (nullptr: nothing)
        bool versionKnown;
        Outcome outcome;
    };
    const Case cases[] = {
        {"nobody changed it", nullptr, true, Outcome::Saved},
        {"another copy renamed it", "UPDATE eladok SET nev='Máshol' WHERE azon=1", true, Outcome::Changed},
        {"another copy took its mark", "UPDATE eladok SET alapert='F' WHERE azon=1", true, Outcome::Changed},
        {"another copy deleted it", "DELETE FROM eladok WHERE azon=1", true, Outcome::Deleted},
        {"another copy deleted it and took its key for a new row",
         "DELETE FROM eladok WHERE azon=1; INSERT INTO eladok VALUES (1, 'Új', 'T')", true, Outcome::Changed},
        {"another copy changed another row", "UPDATE eladok SET nev='Más' WHERE azon=2", true,
         Outcome::Saved},
        {"no version was read", "UPDATE eladok SET nev='Máshol' WHERE azon=1", false, Outcome::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Db db;
        const RecordVersion loaded =
            c.versionKnown ? RecordVersion::Read(db.sets.dsWrk, "eladok", 1) : RecordVersion();
        EXPECT_EQ(loaded.Known(), c.versionKnown);
        if (c.other != nullptr)
            db.OtherCopy(c.other);
        const std::string before =
            db.file.Scalar("SELECT group_concat(azon || nev || alapert, ',') FROM eladok");
        if (c.outcome != Outcome::Saved) {
            EXPECT_EQ(RefusalOf([&] { SaveAsDefault(db.sets.dsCom, loaded, "Mentett"); }), c.outcome);
            EXPECT_EQ(db.file.Scalar("SELECT group_concat(azon || nev || alapert, ',') FROM eladok"), before);
        } else {
            EXPECT_NO_THROW(SaveAsDefault(db.sets.dsCom, loaded, "Mentett"));
            EXPECT_EQ(db.file.Scalar("SELECT nev || alapert FROM eladok WHERE azon=1"), "MentettT");
            EXPECT_EQ(db.file.Scalar("SELECT count(*) FROM eladok WHERE alapert='T'"), "1");
        }
    }
}

// The single guarded UPDATE of an editor tells a deleted row from a changed one as well, also when the row
// was gone already when its editor read it: such a save never passes as done.
TEST(RecordVersion, AnUpdateOfARowAnotherCopyDeletedIsRefusedAsDeleted) {
    struct Case {
        const char* what;
        const char* beforeRead; // another copy's work before the editor reads the row (nullptr: nothing)
        const char* afterRead;  // and after (nullptr: nothing)
        Outcome outcome;
    };
    const Case cases[] = {
        {"deleted after it was read", nullptr, "DELETE FROM eladok WHERE azon=1", Outcome::Deleted},
        {"deleted before it was read", "DELETE FROM eladok WHERE azon=1", nullptr, Outcome::Deleted},
        {"changed after it was read", nullptr, "UPDATE eladok SET nev='Máshol' WHERE azon=1",
         Outcome::Changed},
        {"as it was read", nullptr, nullptr, Outcome::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Db db;
        if (c.beforeRead != nullptr)
            db.OtherCopy(c.beforeRead);
        const RecordVersion loaded = RecordVersion::Read(db.sets.dsWrk, "eladok", 1);
        if (c.afterRead != nullptr)
            db.OtherCopy(c.afterRead);
        Dataset& ds = db.sets.dsCom;
        EXPECT_EQ(RefusalOf([&] { CheckRecordUnchanged(ds, loaded); }), c.outcome);
        EXPECT_EQ(RefusalOf([&] {
                      ExecuteRecordUpdate(ds, "UPDATE eladok SET nev='Mentett' WHERE azon=1", loaded);
                  }),
                  c.outcome);
        EXPECT_EQ(db.file.Scalar("SELECT count(*) FROM eladok WHERE nev='Mentett'"),
                  c.outcome == Outcome::Saved ? "1" : "0");
    }
}

TEST(RecordVersion, EveryEditableKindIsKnownByItsTable) {
    for (const TDataTable kind :
         {dtCustomers, dtVendors, dtPalettes, dtOffers, dtOffersChimneys, dtChimneysParts, dtDiscounts})
        EXPECT_EQ(RecordKindOfTable(RecordTableOf(kind)), kind) << RecordTableOf(kind);
    EXPECT_EQ(RecordKindOfTable("AJANLATOK"), dtOffers);
    EXPECT_EQ(RecordKindOfTable("alkatreszek"), dtNone);
    EXPECT_EQ(RecordKindOfTable(""), dtNone);
}

} // namespace
