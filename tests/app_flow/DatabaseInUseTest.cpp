// Another program holding the database locked longer than the program waits: the action is undone, the
// user is told the database is in use, the program, the editor and what was typed stay, and the same
// action succeeds once the lock is gone.
#include "FlowRig.h"
#include "support/SqlFile.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "configurator/prices/PriceFile.h"

#include <QAction>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

namespace fluvora::test {
namespace {

// The write lock of another program on the database file, held until Release.
class OtherProgramLock {
public:
    // Opening the file read-write and running BEGIN IMMEDIATE takes SQLite's reserved lock at
    // once, so any other connection's write must wait on it; held_ is true only if BEGIN returned
    // SQLITE_OK, which every test checks through Held before relying on the lock.
    explicit OtherProgramLock(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Release runs before close so the transaction ends on its own handle; in the tests the end of
    // the enclosing block is what lifts the lock.
    ~OtherProgramLock() {
        Release();
        sqlite3_close(db_);
    }
    OtherProgramLock(const OtherProgramLock&) = delete;
    OtherProgramLock& operator=(const OtherProgramLock&) = delete;

    bool Held() const { return held_; }
    // ROLLBACK runs only while held_ is true, so an explicit Release followed by the destructor
    // rolls back once; nothing is written inside the transaction, so the rollback only drops the
    // lock.
    void Release() {
        if (held_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Builds the expected busy message from the "serrdbbusy" resource formatted with the database file
// name, so tests can compare whole message lists against it.
QString InUse() {
    return QString::fromStdString(Format(ResStr("common", "serrdbbusy"), {"dravolit.sdb"}, NumberLocale{}));
}

// The program waits a tenth of a second instead of eight, so the lock outlasts the wait at once.
void ShortWait(TfMain& w) {
    // Every dataset the window holds gets the short timeout, since any of them may be the one that
    // writes; this must run before a lock is taken.
    for (Dataset* ds : w.Datasets().All())
        ds->SetBusyTimeout(100);
}

TEST(DatabaseInUse, ARecordEditorsSaveKeepsTheInput) {
    FlowRig rig("installed_hu_userdata");
    // Joining the names in key order gives one string, so a row added under the lock would change
    // it.
    const std::string customers = "SELECT group_concat(nev, '|') FROM (SELECT nev FROM vevok ORDER BY azon)";
    const std::string before = rig.Scalar(customers);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        const ProgramState& s = w.State().program;
        w.Browser().SwitchGridTo(dtCustomers);
        w.Browser().bGridAddClick();
        ASSERT_EQ(s.Mode(dtCustomers), pmAdd);
        TypeText(w.pCustomers->eCName, "Zarolt Kft.");
        TypeText(w.pCustomers->eCCity, "Pecs");
        {
            // The lock lives only inside this block, so the check just after the click runs while
            // it is still held.
            OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
            ASSERT_TRUE(lock.Held());
            Click(w.pCustomers->bCOK);
            EXPECT_EQ(rig.Scalar(customers), before);
        }
        // Exactly one message, the busy one, is allowed; any other dialog would break the
        // equality.
        ASSERT_EQ(rig.Messages(), QStringList{InUse()});
        EXPECT_EQ(rig.ui.quitRequests, 0);
        // Still pmAdd with the typed fields intact means the refused save left the editor open
        // instead of returning to browse.
        EXPECT_EQ(s.Mode(dtCustomers), pmAdd);
        EXPECT_EQ(w.pCustomers->eCName->text(), "Zarolt Kft.");
        EXPECT_EQ(w.pCustomers->eCCity->text(), "Pecs");
        // The same OK with the same input, now without the lock, must finish the add and switch to
        // browse.
        Click(w.pCustomers->bCOK);
        EXPECT_EQ(s.Mode(dtCustomers), pmBrowse);
    }),
              0);
    // The list is unchanged after the successful save, so that save showed no message of its own.
    EXPECT_EQ(rig.Messages(), QStringList{InUse()});
    // The new name is expected last, that is, with the highest key.
    EXPECT_EQ(rig.Scalar(customers), before + "|Zarolt Kft.");
    EXPECT_EQ(rig.Scalar("SELECT telepules FROM vevok WHERE nev='Zarolt Kft.'"), "Pecs");
}

// Closing the window with Yes to the save question: a save refused by the lock keeps the window open.
TEST(DatabaseInUse, TheSaveOfTheCloseQuestionKeepsTheWindow) {
    FlowRig rig("installed_hu_userdata");
    const std::string customers = "SELECT count(*) FROM vevok";
    const std::string before = rig.Scalar(customers);
    // closedLocked starts true so that EXPECT_FALSE proves close() actually returned false under
    // the lock.
    bool closedLocked = true;
    bool closed = false;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        w.Browser().SwitchGridTo(dtCustomers);
        w.Browser().bGridAddClick();
        TypeText(w.pCustomers->eCName, "Zarolt Kft.");
        {
            OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
            ASSERT_TRUE(lock.Held());
            // One Yes is queued for the save question the close raises.
            rig.ui.answers = {DialogAnswer::Yes};
            closedLocked = w.close();
        }
        EXPECT_EQ(w.State().program.Mode(dtCustomers), pmAdd);
        EXPECT_EQ(w.pCustomers->eCName->text(), "Zarolt Kft.");
        // A fresh Yes is queued for the second close.
        rig.ui.answers = {DialogAnswer::Yes};
        closed = w.close();
    }),
              0);
    EXPECT_FALSE(closedLocked);
    EXPECT_TRUE(closed);
    // Three messages in all, and only the second is checked as the busy message.
    ASSERT_EQ(rig.Messages().size(), 3);
    EXPECT_EQ(rig.Messages()[1], InUse());
    EXPECT_EQ(rig.ui.quitRequests, 0);
    // The count rises by exactly one: the locked save wrote nothing and the second save wrote one
    // row.
    EXPECT_EQ(rig.Scalar(customers), std::to_string(std::stoi(before) + 1));
}

// The info row written as the program ends (a value this copy changed in memory): a lock held then is
// told as the database in use, not as the engine's text.
TEST(DatabaseInUse, TheInfoWrittenAtTheEndIsToldAsInUse) {
    FlowRig rig("installed_hu_userdata");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        // Changing VatPercent in memory gives FormDestroy a row to write; here the lock stays held
        // until the lambda ends, so it covers FormDestroy.
        w.State().info.VatPercent = 20;
        OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
        ASSERT_TRUE(lock.Held());
        w.FormDestroy();
    }),
              0);
    EXPECT_EQ(rig.Messages(), QStringList{InUse()});
    EXPECT_EQ(rig.ui.quitRequests, 0);
}

TEST(DatabaseInUse, OkOfAChimneyKeepsTheEditor) {
    FlowRig rig;
    // Customer 31 is written straight to the database before the program starts, so the grid can
    // offer it.
    rig.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.')");
    const std::string filed = "SELECT count(*) FROM ajanlatok";
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        // These steps build a quick chimney: its type, height 8, a price, then customer 31 chosen
        // from the grid, after which OK is enabled.
        ClickType(w, "btnQRV");
        TypeHeight(w, "8");
        Click(p.bOCPrice);
        Click(p.bOCCustomer);
        ASSERT_TRUE(ClickGridRowOf(w, 31));
        Click(w.pGrid->bGridChoose);
        ASSERT_TRUE(p.bOCOK->isEnabled());
        const QString net = p.pOCNettoSum->text();
        // The count of part rows under the working chimney key -1 is taken before the lock, so the
        // refused OK can be shown to leave them as they were.
        const std::string working =
            rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1");
        {
            OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
            ASSERT_TRUE(lock.Held());
            Click(p.bOCOK);
        }
        ASSERT_EQ(rig.Messages(), QStringList{InUse()});
        EXPECT_EQ(rig.ui.quitRequests, 0);
        // No offer and no chimney are filed, and the working rows remain, so the refused OK undid
        // everything it started.
        EXPECT_EQ(rig.Scalar(filed), "0");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei"), "0");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), working);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        EXPECT_EQ(s.Mode(dtOffersChimneys), pmAdd);
        EXPECT_EQ(s.QuickCustomerId, 31);
        EXPECT_EQ(p.cbOCHeight->currentText(), "8");
        EXPECT_EQ(p.pOCNettoSum->text(), net);
        EXPECT_TRUE(p.bOCOK->isEnabled());
        Click(p.bOCOK);
        // A successful OK resets QuickCustomerId to -1.
        EXPECT_EQ(s.QuickCustomerId, -1);
    }),
              0);
    EXPECT_EQ(rig.Messages(), QStringList{InUse()});
    EXPECT_EQ(rig.Scalar(filed), "1");
    // The height is stored as a real, so it reads back as "8.0".
    EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei"), "8.0");
    EXPECT_EQ(rig.Scalar("SELECT egysegar > 0 FROM ajanlatkemenyei"), "1");
}

// Deleting a hand-edited part row while another program holds the database: the delete and the chimney's
// new price are one unit, so neither happens; the user is told, and the delete goes through once the lock is
// gone.
TEST(DatabaseInUse, APartRowsDeleteChangesNothingUntilTheLockIsGone) {
    FlowRig rig("installed_hu_userdata", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    // The chimney's unit price and the keys of its part rows are joined into one value, so the
    // test can see whether either the delete or the new price happened.
    const std::string chimney =
        "SELECT egysegar || '|' || (SELECT group_concat(azon) FROM kemenyalkatreszei WHERE "
        "ajanlatkemenyeazon=1) FROM ajanlatkemenyei WHERE azon=1";
    const std::string before = rig.Scalar(chimney);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        const ProgramState& s = w.State().program;
        ASSERT_TRUE(ChooseFirstChimneyNode(w, 1));
        ASSERT_TRUE(ClickGridRowOf(w, 8)); // the hand-edited row
        {
            OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
            ASSERT_TRUE(lock.Held());
            rig.ui.answers = {DialogAnswer::Yes};
            Click(w.pGrid->bGridDelete);
            EXPECT_EQ(rig.Scalar(chimney), before);
        }
        // Two messages: the delete confirmation answered Yes, then the busy message.
        ASSERT_EQ(rig.Messages().size(), 2); // the confirmation, then the lock
        EXPECT_EQ(rig.Messages()[1], InUse());
        EXPECT_EQ(rig.ui.quitRequests, 0);
        // The refused delete returns the part grid to browse mode, so the row can be chosen and
        // deleted again.
        EXPECT_EQ(s.Mode(dtChimneysParts), pmBrowse);
        ASSERT_TRUE(ClickGridRowOf(w, 8));
        rig.ui.answers = {DialogAnswer::Yes};
        Click(w.pGrid->bGridDelete);
    }),
              0);
    // A third message, the second confirmation, and no further busy message.
    EXPECT_EQ(rig.Messages().size(), 3);
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE azon=8"), "0");
    // The part before '|' is the old unit price, so inequality shows the chimney was priced again
    // along with the delete.
    EXPECT_NE(rig.Scalar("SELECT egysegar FROM ajanlatkemenyei WHERE azon=1"),
              before.substr(0, before.find('|')));
}

// Opening a chimney for editing reads only, while the working chimney holds nothing to clear: another
// program's lock does not keep the editor closed.
TEST(DatabaseInUse, AChimneyOpensForEditingUnderTheLock) {
    FlowRig rig("installed_hu_userdata");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        // The lock is held for the whole lambda, so opening the editor runs entirely under it.
        OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
        ASSERT_TRUE(lock.Held());
        EXPECT_TRUE(EditChimneyOfLastOffer(w, 1));
    }),
              0);
    // On failure the messages are joined into the output to show which dialog appeared.
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(" / ").toStdString();
}

TEST(DatabaseInUse, OkOfAnEditedChimneyKeepsTheEditor) {
    FlowRig rig("installed_hu_userdata");
    // Height, unit price and each part row's key and quantity in one value, so any write to
    // chimney 1 shows.
    const std::string chimney =
        "SELECT magassag || '|' || egysegar || '|' || (SELECT group_concat(azon || ':' || mennyiseg) FROM "
        "kemenyalkatreszei WHERE ajanlatkemenyeazon=1) FROM ajanlatkemenyei WHERE azon=1";
    const std::string before = rig.Scalar(chimney);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
        TypeHeight(w, "9");
        {
            OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
            ASSERT_TRUE(lock.Held());
            rig.ui.answers = {DialogAnswer::Yes}; // the hand-edited rows acknowledged
            Click(p.bOCOK);
        }
        // Two messages: the hand-edited rows' question, then the busy message.
        ASSERT_EQ(rig.Messages().size(), 2);
        EXPECT_EQ(rig.Messages()[1], InUse());
        EXPECT_EQ(rig.ui.quitRequests, 0);
        EXPECT_EQ(rig.Scalar(chimney), before);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        // The editor stays in pmEdit with height 9, so the same OK can be repeated.
        EXPECT_EQ(s.Mode(dtOffersChimneys), pmEdit);
        EXPECT_EQ(p.cbOCHeight->currentText(), "9");
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        // The successful OK leaves the chimney editor for the grid.
        EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
    }),
              0);
    EXPECT_EQ(rig.Messages().size(), 3);
    EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=1"), "9.0");
}

// An edited chimney's session under another program's lock: Price, a row of its part list and OK each
// change nothing while the lock lasts and say so; the input, the list and the editor stay, and each goes
// through once the lock is gone.
TEST(DatabaseInUse, AnEditedChimneysSessionWaitsForTheLockStepByStep) {
    FlowRig rig("installed_hu_userdata", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    // Every part row and every chimney of the database in one string, so a write anywhere during a
    // locked step shows.
    const std::string rows =
        "SELECT (SELECT group_concat(azon || ':' || ajanlatkemenyeazon || ':' || mennyiseg) "
        "FROM kemenyalkatreszei) || '|' || (SELECT group_concat(azon || ':' || magassag || "
        "':' || egysegar) FROM ajanlatkemenyei)";
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        TpOffersChimneys& p = *w.pOffersChimneys;
        const ProgramState& s = w.State().program;
        ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
        TypeHeight(w, "9");
        // Each step under the lock, then again without it.
        const auto locked = [&](const std::function<void()>& step) {
            const std::string before = rig.Scalar(rows);
            // Clearing first means contains() sees only this step's messages.
            rig.ui.messages.clear();
            {
                OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
                ASSERT_TRUE(lock.Held());
                step();
            }
            EXPECT_TRUE(rig.Messages().contains(InUse())) << rig.Messages().join(" / ").toStdString();
            EXPECT_EQ(rig.ui.quitRequests, 0);
            EXPECT_EQ(rig.Scalar(rows), before);
            EXPECT_EQ(s.Mode(dtOffersChimneys), pmEdit);
            EXPECT_EQ(p.cbOCHeight->currentText(), "9");
            rig.ui.messages.clear();
            step();
            EXPECT_FALSE(rig.Messages().contains(InUse()));
        };
        locked([&] {
            rig.ui.answers = {DialogAnswer::Yes}; // the hand-edited rows noticed
            Click(p.bOCPrice);
        });
        // After Price goes through, the net sum is no longer "0".
        EXPECT_NE(p.pOCNettoSum->text(), "0");
        Click(p.bOCParts);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        StartPartRow(w, 131, "1");
        TypeText(w.pChimneysParts->eCPQuantity, "2");
        // The part row's OK is refused under the lock, and the grid is expected to be showing once
        // the helper is done.
        locked([&] { Click(w.pChimneysParts->bCPOK); });
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        // Choose returns from the part list to the chimney editor, where the final locked step
        // clicks OK.
        Click(w.pGrid->bGridChoose);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        locked([&] {
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes}; // hand-edited rows, moulder ring
            Click(p.bOCOK);
        });
    }),
              0);
    // After the run the height is "9.0" and the chimney's hand-edited rows hold the quantities "-2
    // 2".
    EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=1"), "9.0");
    EXPECT_EQ(
        rig.Scalar("SELECT group_concat(mennyiseg, ' ') FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 "
                   "AND modositva='T'"),
        "-2 2");
}

TEST(DatabaseInUse, APriceImportChangesNothingUntilTheLockIsGone) {
    FlowRig rig;
    // Both price columns of every part joined into one value.
    const std::string prices = "SELECT group_concat(egysegarhuf || '/' || egysegar, ';') FROM alkatreszek";
    const QString file = QString::fromStdString(rig.dir.file("p.prc").string());
    std::string exported, doubled;
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        exported = rig.Scalar(prices);
        // The export runs before the doubling, so the file holds the original prices and a
        // successful import restores them.
        ExportPriceFile(w.Datasets().dsCom, file.toStdString());
        rig.Exec("UPDATE alkatreszek SET egysegarhuf = egysegarhuf * 2, egysegar = egysegar * 2");
        doubled = rig.Scalar(prices);
        {
            OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
            ASSERT_TRUE(lock.Held());
            // The queued file name is what the import's file dialog returns.
            rig.ui.openFiles = {file};
            w.miImportPrices->trigger();
        }
        ASSERT_EQ(rig.Messages(), QStringList{InUse()});
        EXPECT_EQ(rig.ui.quitRequests, 0);
        // Prices stay doubled, so the locked import changed nothing.
        EXPECT_EQ(rig.Scalar(prices), doubled);
        rig.ui.openFiles = {file};
        w.miImportPrices->trigger();
    }),
              0);
    // Two messages: the busy one, then one starting with the import's success text.
    ASSERT_EQ(rig.Messages().size(), 2);
    EXPECT_TRUE(rig.Messages()[1].startsWith(QString::fromStdString(
        Format(ResStr("common", "sinfimportingpricessuccessful"), {file.toStdString()}, NumberLocale{}))));
    EXPECT_EQ(rig.Scalar(prices), exported);
}

TEST(DatabaseInUse, AUserDataImportChangesNothingUntilTheLockIsGone) {
    FlowRig rig;
    const std::filesystem::path source = rig.dir.file("source.sdb");
    // The fixture's database is copied as the import source, so its customers differ from the
    // rig's own.
    std::filesystem::copy_file(BinaryDir() / "fixtures" / "db" / "installed_hu_userdata.sdb", source);
    const std::string customers = "SELECT count(*) FROM vevok";
    const std::string before = rig.Scalar(customers);
    const QString sourceName = QString::fromStdString(source.string());
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ShortWait(w);
        {
            OtherProgramLock lock(rig.dir.file("dravolit.sdb"));
            ASSERT_TRUE(lock.Held());
            // Two Yes answers are queued for the two questions the import asks before writing.
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            rig.ui.openFiles = {sourceName};
            w.miImportUserData->trigger();
        }
        // Three messages, the third being the busy message, and the customer count is unchanged.
        ASSERT_EQ(rig.Messages().size(), 3);
        EXPECT_EQ(rig.Messages()[2], InUse());
        EXPECT_EQ(rig.ui.quitRequests, 0);
        EXPECT_EQ(rig.Scalar(customers), before);
        rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
        rig.ui.openFiles = {sourceName};
        w.miImportUserData->trigger();
    }),
              0);
    // Six messages, three for each attempt; the sixth is the success text for the source file.
    ASSERT_EQ(rig.Messages().size(), 6);
    EXPECT_EQ(rig.Messages()[5].toStdString(),
              Format(ResStr("common", "sinfimportinguserdatasuccessful"), {source.string()}, NumberLocale{}));
    // After the import the customer count equals the source's and differs from the starting count.
    EXPECT_EQ(rig.Scalar(customers), SqlScalar(source.string(), customers));
    EXPECT_NE(rig.Scalar(customers), before);
}

} // namespace
} // namespace fluvora::test
