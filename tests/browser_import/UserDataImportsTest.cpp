// The menu flows of the two imports: their questions and file dialogs, the messages, and the tree and grid
// after an import.
#include "ImportTestDb.h"
#include "tests/browser/BrowserRig.h"

#include "browser/TfProgMessages.h"
#include "browser/UserDataImports.h"
#include "support/SqlFile.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

namespace fs = std::filesystem;

class UserDataImports : public ::testing::Test {
protected:
    UserDataImports() : imports(*rig.browser, [this](QWidget& form) { captionForms << form.objectName(); }) {
        imports.SetShowMessages([this](const std::vector<std::string>&) { ++messageWindows; });
        rig.browser->CreateTreeViewNodes();
    }
    // A source of the program that differs from the rig's database: customer 3 gone, offer 2 renamed.
    fs::path Source() {
        const fs::path file = CopyFixture(rig.dir, "installed_hu_userdata", "forras.sdb");
        SqlExec(file.string(),
                "DELETE FROM vevok WHERE azon = 3; UPDATE ajanlatok SET nev = 'Új név' WHERE azon = 2;"
                "INSERT INTO ajanlatok (azon, nev) VALUES (5, 'Ötödik')");
        return file;
    }
    // The offers and their chimneys as the user sees them once the nodes are opened.
    QStringList Offers() {
        rig.ExpandOffers();
        return BrowserRig::Children(rig.browser->tnOffers);
    }

    BrowserRig rig;
    TUserDataImports imports;
    QStringList captionForms;
    int messageWindows = 0;
};

TEST_F(UserDataImports, AnsweringNoOrCancellingChangesNothing) {
    const std::string before = UserDataFingerprint(rig.file);
    imports.ImportUserData(); // the first question unanswered counts as No
    EXPECT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_TRUE(rig.ui.openRequests.empty());

    rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
    imports.ImportUserData(); // the file dialog cancelled
    ASSERT_EQ(rig.ui.openRequests.size(), 1u);
    EXPECT_EQ(rig.ui.openRequests[0].title, "Import User Data");
    EXPECT_EQ(rig.ui.openRequests[0].filter, "*.sdb|*.SDB");
    EXPECT_EQ(rig.ui.messageTexts(),
              (QStringList{"All data in user tables (customers, vendors, palettes, offers, offer's chimneys, "
                           "chimney's parts) will be deleted.\nDo you really want to continue?",
                           "All data in user tables (customers, vendors, palettes, offers, offer's chimneys, "
                           "chimney's parts) will be deleted.\nDo you really want to continue?",
                           "Do you want to import the former offers?"}));
    EXPECT_EQ(rig.ui.messages[2].kind, MessageKind::Confirmation);
    EXPECT_EQ(rig.ui.messages[2].buttons, DialogButtons::YesNo);

    rig.ui.answers = {DialogAnswer::Yes};
    imports.ImportUserDataFromV1xx(); // the file dialog cancelled
    ASSERT_EQ(rig.ui.openRequests.size(), 2u);
    EXPECT_EQ(rig.ui.openRequests[1].title, "Import User Data from KAVEN Fluvora v1.xx");
    EXPECT_EQ(rig.ui.openRequests[1].filter, "*.fvx|*.FVX");
    EXPECT_EQ(UserDataFingerprint(rig.file), before);
    EXPECT_EQ(Offers().size(), 2);
}

TEST_F(UserDataImports, AnImportRebuildsTheTreeAndForgetsTheGrid) {
    // The customers' grid is shown, other kinds remember positions.
    rig.Select(rig.MasterFileNode(dtCustomers));
    ASSERT_EQ(rig.grid->DataRows(), 3);
    ProgramState& s = rig.state;
    s.SavedGridPositions[dtOffers] = {2, 2};
    s.AfterDeleteRow[dtOffersChimneys] = 4;
    s.GridRowCount[dtDiscounts] = 13;
    s.SavedGridPositions[dtDiscounts] = {5, 3};

    const fs::path source = Source();
    rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
    rig.ui.openFiles = {QString::fromStdString(source.string())};
    imports.miImportUserDataClick();

    EXPECT_TRUE(rig.escaped.empty());
    ASSERT_EQ(rig.ui.messages.size(), 3u);
    EXPECT_EQ(rig.ui.messages[2].kind, MessageKind::Information);
    EXPECT_EQ(rig.ui.messages[2].text, "Importing user data from \"" +
                                           QString::fromStdString(source.string()) +
                                           "\" successfully completed.");
    // Newest offer first, with its chimneys.
    EXPECT_EQ(Offers(), (QStringList{"Ötödik", "Új név", "Családi ház Szeged"}));
    EXPECT_EQ(BrowserRig::Children(rig.browser->tnOffers->child(2)),
              QStringList{"QRV14 - 8 m. 1. - Családi ház Szeged"});
    // The grid shows none of the deleted rows, and no kind is current.
    EXPECT_EQ(rig.grid->DataRows(), 0);
    EXPECT_TRUE(rig.grid->pGridCaption->text().isEmpty());
    EXPECT_FALSE(rig.grid->pGridButton->isVisible());
    EXPECT_EQ(s.CurrentTableKind, dtNone);
    EXPECT_EQ(s.GridRowCount[dtCustomers], 0);
    EXPECT_EQ(s.SavedGridPositions[dtOffers], (GridPosition{1, 1}));
    EXPECT_EQ(s.AfterDeleteRow[dtOffersChimneys], 1);
    EXPECT_EQ(s.GridRowCount[dtDiscounts], 13); // the discounts were not touched
    EXPECT_EQ(s.SavedGridPositions[dtDiscounts], (GridPosition{5, 3}));
    // The next selection shows the imported customers from row 1.
    rig.Select(rig.MasterFileNode(dtCustomers));
    EXPECT_EQ(rig.grid->DataRows(), 2);
    EXPECT_EQ(rig.grid->Row(), 1);
}

TEST_F(UserDataImports, ARefusedFileShowsItsMessageAndKeepsTheTree) {
    rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::No};
    rig.ui.openFiles = {QString::fromStdString(rig.file.string())};
    imports.miImportUserDataClick();
    ASSERT_EQ(rig.ui.messages.size(), 3u);
    EXPECT_EQ(rig.ui.messages[2].kind, MessageKind::Error);
    EXPECT_EQ(rig.ui.messages[2].text,
              "\"" + QString::fromStdString(rig.file.string()) +
                  "\" is the program's own database. Choose another file to import from.");
    EXPECT_TRUE(rig.escaped.empty());
    EXPECT_EQ(Offers().size(), 2);
}

// A trigger of the program's database refuses the rows: the import's own error, not the database error
// policy, which would end the program; nothing changes.
TEST_F(UserDataImports, RowsTheTargetRefusesShowTheirMessageAndKeepTheTree) {
    const fs::path source = Source();
    rig.Exec("CREATE TRIGGER nem BEFORE INSERT ON vevok BEGIN SELECT RAISE(ABORT, 'nem'); END");
    rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
    rig.ui.openFiles = {QString::fromStdString(source.string())};
    imports.miImportUserDataClick();
    EXPECT_TRUE(rig.escaped.empty());
    ASSERT_EQ(rig.ui.messages.size(), 3u); // no success message
    EXPECT_EQ(rig.ui.messages[2].kind, MessageKind::Error);
    EXPECT_EQ(rig.ui.messages[2].text.toStdString(),
              "\"" + source.string() +
                  "\" cannot be imported: this database refuses its data. Nothing has changed.\n"
                  "SQLITE_CONSTRAINT - nem");
    EXPECT_EQ(rig.datasets.dsTrs.ReturnCode(), 0); // nothing for the error policy
    EXPECT_EQ(Offers().size(), 2);
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM vevok"), "3");
}

TEST_F(UserDataImports, TheOldVersionImport) {
    const fs::path good = rig.dir.write("regi.fvx", "[FVX Information]\nCustomers=1\nVendors=0\nPalettes=0\n"
                                                    "Offers=0\nOffer's Chimneys=0\nChimney's Parts=0\n"
                                                    "[Customer 1]\nVEVO_ID=5\nVEVONEV=R\xE9gi\n");
    rig.ui.answers = {DialogAnswer::Yes};
    rig.ui.openFiles = {QString::fromStdString(good.string())};
    imports.miImportUserDataFromV1XXClick();
    ASSERT_EQ(rig.ui.messages.size(), 2u);
    EXPECT_EQ(rig.ui.messages[1].text, "Importing user data from \"" + QString::fromStdString(good.string()) +
                                           "\" successfully completed.");
    EXPECT_EQ(rig.Scalar("SELECT azon || ' ' || nev FROM vevok"), "5 Régi");
    EXPECT_TRUE(Offers().isEmpty());
    EXPECT_EQ(rig.state.CurrentTableKind, dtNone);
    EXPECT_EQ(messageWindows, 0); // no step adds a message line

    // A broken file: its own message as an error, not the error policy; nothing changes.
    const fs::path bad = rig.dir.write("rossz.fvx", "[FVX Information]\nCustomers=1\n");
    rig.ui.answers = {DialogAnswer::Yes};
    rig.ui.openFiles = {QString::fromStdString(bad.string())};
    imports.miImportUserDataFromV1XXClick();
    ASSERT_EQ(rig.ui.messages.size(), 4u);
    EXPECT_EQ(rig.ui.messages[3].kind, MessageKind::Error);
    EXPECT_EQ(rig.ui.messages[3].text, "\"" + QString::fromStdString(bad.string()) + "\" is corrupt.");
    EXPECT_TRUE(rig.escaped.empty());
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM vevok"), "1");

    // A missing file.
    rig.ui.answers = {DialogAnswer::Yes};
    rig.ui.openFiles = {"/nincs/ilyen.fvx"};
    imports.miImportUserDataFromV1XXClick();
    ASSERT_EQ(rig.ui.messages.size(), 6u);
    EXPECT_EQ(rig.ui.messages[5].text, "\"/nincs/ilyen.fvx\" not exists.");
}

TEST(ProgMessages, TheMessagesWindow) {
    QWidget parent;
    QStringList applied;
    TfProgMessages window(&parent, [&](QWidget& form) { applied << form.objectName(); });
    EXPECT_EQ(window.objectName(), "fProgMessages");
    EXPECT_EQ(window.windowTitle(), "Messages");
    EXPECT_EQ(window.size(), QSize(466, 306));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()); // a dialog border does not resize
    EXPECT_EQ(window.mMessages->objectName(), "mMessages");
    EXPECT_TRUE(window.mMessages->isReadOnly());
    EXPECT_EQ(window.mMessages->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(window.bOK->objectName(), "bOK");
    EXPECT_EQ(window.bOK->text(), "OK");
    EXPECT_TRUE(window.bOK->isDefault());
    window.show(); // FormShow applies the language's captions
    EXPECT_EQ(applied, QStringList{"fProgMessages"});
    window.bOK->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace fluvora::test
