/*
 * Tests the maintenance login and the password change on a WindowRig. The rig's ui answers
 * password prompts from a queue and records every message shown. Menus snapshots the visibility
 * and enabled state of the affected menu items. MasterFileNodes lists the captions under the
 * master-files tree node. Every case builds a fresh rig, so SQL run for one case never carries
 * over to the next.
 */
#include "WindowRig.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace fluvora;

namespace {

struct MenuState {
    bool loginVisible, sep2Visible, batchVisible, batchEnabled, sep10Visible, priceSettingsEnabled;
};

MenuState Menus(TfMain& w) {
    return {w.miLogin->isVisible(),
            w.miSep2->isVisible(),
            w.miGenerateBasicChimneyPriceList->isVisible(),
            w.miGenerateBasicChimneyPriceList->isEnabled(),
            w.miSep10->isVisible(),
            w.miPriceSettings->isEnabled()};
}

std::vector<QString> MasterFileNodes(TfMain& w) {
    std::vector<QString> names;
    QTreeWidgetItem* root = w.Browser().tnMasterFiles;
    // A missing root node gives an empty list.
    for (int i = 0; root && i < root->childCount(); ++i)
        names.push_back(root->child(i)->text(0));
    return names;
}

} // namespace

TEST(MaintenanceLogin, RightPasswordUnlocksTreeMenusAndCaptionOnce) {
    test::WindowRig rig;
    TfMain& w = rig.w();
    const std::vector<QString> before = MasterFileNodes(w);
    ASSERT_EQ(before.size(), 4u);
    const MenuState locked = Menus(w);
    EXPECT_TRUE(locked.loginVisible && locked.sep2Visible);
    EXPECT_FALSE(locked.batchVisible || locked.batchEnabled || locked.sep10Visible ||
                 locked.priceSettingsEnabled);

    rig.ui.passwords.push_back(QString("KAVEN2024")); // upper case matches the stored lower-case code
    w.miLogin->trigger();

    ASSERT_EQ(rig.ui.passwordRequests.size(), 1u);
    EXPECT_EQ(rig.ui.passwordRequests[0].caption, "Input Password");
    EXPECT_EQ(rig.ui.passwordRequests[0].prompt, "Password:");
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.LastMessage().toStdString();
    EXPECT_TRUE(rig.state().MaintenanceMode);
    const MenuState open = Menus(w);
    EXPECT_FALSE(open.loginVisible || open.sep2Visible);
    EXPECT_TRUE(open.batchVisible && open.batchEnabled && open.sep10Visible && open.priceSettingsEnabled);
    EXPECT_EQ(w.windowTitle(), "KAVEN Fluvora v3.219 - Maintenance Mode");

    const std::vector<QString> after = MasterFileNodes(w);
    ASSERT_EQ(after.size(), 12u);
    // std::equal walks only the four nodes from before, so the login must keep them first and in
    // order and add the eight new ones after them.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(after[4], "Chimney Types");
    EXPECT_EQ(after[11], "Duxbo Ventbars");

    // Once on, a second login changes nothing.
    w.EnterMaintenanceMode();
    EXPECT_EQ(MasterFileNodes(w).size(), 12u);
}

// A cancelled prompt (nullopt) or an empty answer is refused silently. A wrong, short,
// 13-character or blank-containing answer gets "Invalid password.". A stored code that is 19 or 21
// digits, NULL, or has no row gets the corrupt-database error. The short case stores a malformed
// code yet still gets "Invalid password.", so length is checked before the database is read.
TEST(MaintenanceLogin, RefusedAnswersLeaveTheProgramLocked) {
    const struct {
        const char* what;
        std::optional<QString> answer;
        const char* extraSql;
        QString message; // "" for none
    } cases[] = {
        {"cancelled", std::nullopt, "", ""},
        {"empty", QString(""), "", ""},
        {"wrong password", QString("kaven2025"), "", "Invalid password."},
        {"too short, database not read", QString("kav"), "UPDATE info SET jszkod='1'", "Invalid password."},
        {"13 characters", QString("kaven20241234"), "", "Invalid password."},
        {"blank inside", QString("kaven 2024"), "", "Invalid password."},
        {"stored code of 19 digits", QString("kaven2024"), "UPDATE info SET jszkod='3159017850012443179'",
         "Database file is corrupt. (dravolit.sdb)"},
        {"stored code of 21 digits", QString("kaven2024"), "UPDATE info SET jszkod='773159017850012443179'",
         "Database file is corrupt. (dravolit.sdb)"},
        {"stored code NULL", QString("kaven2024"), "UPDATE info SET jszkod=NULL",
         "Database file is corrupt. (dravolit.sdb)"},
        {"no info row", QString("kaven2024"), "DELETE FROM info", "Database file is corrupt. (dravolit.sdb)"},
    };
    for (const auto& c : cases) {
        test::WindowRig rig;
        // An empty extraSql has a zero first character and is skipped.
        if (*c.extraSql)
            rig.Exec(c.extraSql);
        rig.ui.passwords.push_back(c.answer);
        // Calls the click handler directly instead of triggering the action, so the handler is
        // tested even where the action might be hidden.
        rig.w().miLoginClick();
        EXPECT_FALSE(rig.state().MaintenanceMode) << c.what;
        EXPECT_TRUE(rig.w().miLogin->isVisible()) << c.what;
        EXPECT_EQ(MasterFileNodes(rig.w()).size(), 4u) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(rig.ui.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(rig.ui.messages.size(), 1u) << c.what;
            EXPECT_EQ(rig.ui.messages[0].text, c.message) << c.what;
            EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error) << c.what;
        }
    }
}

// A successful change must store a 20-character code that differs from demoCode. The new password
// then passes in lower case though it was set with a capital, and the old one fails.
TEST(MaintenanceLogin, PasswordChangeReportsSuccessOnlyWhenTheRowWasWritten) {
    const std::string demoCode = "73159017850012443179";
    {
        test::WindowRig rig;
        ASSERT_TRUE(rig.w().ChangeMaintenancePassword("Neu12345"));
        const std::string stored = rig.Scalar("SELECT jszkod FROM info");
        EXPECT_EQ(stored.size(), 20u);
        EXPECT_NE(stored, demoCode);
        EXPECT_TRUE(rig.w().CheckMaintenancePassword("neu12345"));
        EXPECT_FALSE(rig.w().CheckMaintenancePassword("kaven2024"));
    }
    // "abc" is refused before any SQL runs. The trigger makes the UPDATE itself fail. With no info
    // row the UPDATE runs but writes nothing, and that must still be reported as an update error.
    const struct {
        const char* what;
        const char* extraSql;
        const char* password;
        const char* messageStart;
    } failures[] = {
        {"not acceptable", "", "abc", "The new password is invalid."},
        {"statement refused",
         "CREATE TRIGGER keep BEFORE UPDATE ON info BEGIN SELECT RAISE(ABORT, 'info is locked'); END",
         "neu12345", "Database update error.\r\n(SQL=\"UPDATE info SET jszkod='"},
        {"no row to write", "DELETE FROM info", "neu12345",
         "Database update error.\r\n(SQL=\"UPDATE info SET"},
    };
    for (const auto& f : failures) {
        test::WindowRig rig;
        if (*f.extraSql)
            rig.Exec(f.extraSql);
        // With no info row this is "", since QueryText returns "" without rows.
        const std::string storedBefore = rig.Scalar("SELECT jszkod FROM info");
        EXPECT_FALSE(rig.w().ChangeMaintenancePassword(f.password)) << f.what;
        ASSERT_EQ(rig.ui.messages.size(), 1u) << f.what;
        // Only the start is compared, because the rest of the message holds the generated SQL with
        // the new code.
        EXPECT_TRUE(rig.ui.messages[0].text.startsWith(QString::fromUtf8(f.messageStart)))
            << f.what << ": " << rig.ui.messages[0].text.toStdString();
        EXPECT_EQ(rig.Scalar("SELECT jszkod FROM info"), storedBefore) << f.what;
    }
}
