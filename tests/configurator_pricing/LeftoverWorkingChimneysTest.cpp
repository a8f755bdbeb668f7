// A start clears the working chimneys that copies which ended left behind, and never one of a copy still
// running on the file, whatever became of the files beside the database and whether or not the starting
// copy could claim a number.
#include "PricingDb.h"

#include "common/db/WorkingChimneyClaim.h"
#include "configurator/options/WorkingChimney.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

// Rows of the working chimney `key`: its chimney row and a hand-edited and a generated part row.
void LeaveWorkingRows(const PricingDb& db, std::int32_t key) {
    const std::string k = std::to_string(key);
    db.Exec("INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (" + k + ", 'w', " + k + ")");
    db.Exec("INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, ajanlatazon, modositva, mennyiseg) VALUES (" +
            k + ", " + k + ", 'T', 1), (" + k + ", " + k + ", 'F', 2)");
}

// The working keys that still have rows, ascending, and the saved part rows.
std::string WorkingKeysLeft(const PricingDb& db) {
    return db.Scalar("SELECT group_concat(k) FROM (SELECT ajanlatkemenyeazon AS k FROM kemenyalkatreszei "
                     "WHERE ajanlatkemenyeazon<0 UNION SELECT azon FROM ajanlatkemenyei WHERE azon<0 ORDER "
                     "BY k)");
}

int RefuseLocks(int, std::int64_t, short) {
    return ENOLCK;
}

// Copies 1 and 2 run and hold their numbers; copies 3 and 5 ended; a copy that could claim no number left
// -70000.
// Then the file beside the database is lost in one way or another, or the starting copy's file system
// refuses its lock, and a copy starts.
TEST(LeftoverWorkingChimneys, AStartNeitherTakesAHeldNumberNorClearsARunningCopysRows) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& beside)> happen;
        ByteLockCall lock;
        std::int32_t key; // the starting copy's; 0: one no claim gives
        const char* left;
    };
    const Case cases[] = {
        {"the copies file deleted", [](const fs::path& beside) { fs::remove(beside); }, SystemByteLock, -3,
         "-70000,-2,-1"},
        {"a folder in the copies file's place",
         [](const fs::path& beside) {
             fs::remove(beside);
             fs::create_directory(beside);
         },
         SystemByteLock, -3, "-70000,-2,-1"},
        {"the file system refuses the starting copy's lock", [](const fs::path&) {}, RefuseLocks, 0,
         "-70000,-5,-3,-2,-1"},
    };
    RegisterTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PricingDb db;
        const std::string file = db.file().string();
        const WorkingChimneyClaim first = WorkingChimneyClaim::Claim(file);
        const WorkingChimneyClaim second = WorkingChimneyClaim::Claim(file);
        ASSERT_EQ(first.Key(), -1);
        ASSERT_EQ(second.Key(), -2);
        for (const std::int32_t key : {-1, -2, -3, -5, -70000})
            LeaveWorkingRows(db, key);
        const std::string savedParts =
            db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>0");

        c.happen(file + ".copies");
        const WorkingChimneyClaim starting = WorkingChimneyClaim::Claim(file, c.lock);
        if (c.key != 0)
            EXPECT_EQ(starting.Key(), c.key);
        else
            EXPECT_LT(starting.Key(), -kMostCopies);
        EXPECT_EQ(starting.Held(), c.key != 0);
        if (!starting.Held())
            LeaveWorkingRows(db, starting.Key()); // its own, from a run that drew the same key
        ClearLeftoverWorkingChimneys(db.ds().dsWrk, starting);
        EXPECT_EQ(WorkingKeysLeft(db), c.left);
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>0"), savedParts);
    }
}

// The clearing is one unit of work: where it cannot be done (another program holds the database), nothing
// of it is written, and the numbers it held for it are free again.
TEST(LeftoverWorkingChimneys, AClearingThatFailsWritesNothingAndHoldsNoNumber) {
    RegisterTexts();
    PricingDb db;
    const std::string file = db.file().string();
    const WorkingChimneyClaim claim = WorkingChimneyClaim::Claim(file);
    for (const std::int32_t key : {-1, -2, -3})
        LeaveWorkingRows(db, key);
    // The last key's chimney row cannot go: a trigger refuses it, after this copy's own rows were deleted.
    db.Exec("CREATE TRIGGER keep BEFORE DELETE ON ajanlatkemenyei WHEN old.azon=-3 BEGIN SELECT "
            "RAISE(ABORT, 'kept'); END");
    EXPECT_ANY_THROW(ClearLeftoverWorkingChimneys(db.ds().dsWrk, claim));
    EXPECT_EQ(WorkingKeysLeft(db), "-3,-2,-1");
    EXPECT_EQ(WorkingChimneyClaim::Claim(file).Key(), -2);
}

} // namespace
} // namespace fluvora::test
