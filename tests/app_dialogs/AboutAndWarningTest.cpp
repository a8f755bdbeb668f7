/*
 * Tests the About dialog and the first-run warning dialog on a WindowRig. OpenAbout installs a
 * modal runner that copies the dialog's texts, clicks OK, and returns the result. It then triggers
 * the menu item and returns the copied texts after the trigger comes back. The warning dialog is
 * built directly, so its checkbox can be toggled and the info row checked between steps with
 * rig.Scalar.
 */
#include "WindowRig.h"

#include "app/dialogs/TfAbout.h"
#include "app/dialogs/TfFirstWarning.h"
#include "common/db/Datasets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace fluvora;

namespace {

// Filled by OpenAbout's runner. logo is true when the logo label holds a non-null pixmap.
struct AboutTexts {
    QString title, appName, lastPriceRefresh, disclaimer, support;
    bool logo = false;
};

AboutTexts OpenAbout(test::WindowRig& rig) {
    AboutTexts t;
    // The runner captures t by reference and fills it while trigger runs, which is why OpenAbout
    // can return t right after the trigger. The dynamic_cast to a reference throws if any other
    // dialog is shown.
    rig.w().SetModalRunner([&](QDialog& dialog) {
        auto& about = dynamic_cast<TfAbout&>(dialog);
        dialog.show();
        t = {about.windowTitle(),       about.lAppName->text(), about.lLastPriceRefresh->text(),
             about.lDisclaimer->text(), about.lSupport->text(), !about.imgLogo->pixmap().isNull()};
        about.bOK->click();
        return dialog.result();
    });
    rig.w().miAbout->trigger();
    return t;
}

} // namespace

TEST(AboutDialog, ShowsTitleVersionLastPriceRefreshAndTheNoticeOfTheLanguage) {
    test::WindowRig rig;
    // The seed row holds a different date, so the expected text proves the dialog reads the stored
    // value.
    rig.Exec("UPDATE info SET utolsoarfrissites = '2025.02.03'");
    AboutTexts english = OpenAbout(rig);
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.LastMessage().toStdString();
    EXPECT_EQ(english.appName, "KAVEN Fluvora\nv3.219");
    EXPECT_EQ(english.lastPriceRefresh, "Last Price Refresh: 2025.02.03");
    EXPECT_TRUE(english.disclaimer.contains("All rights reserved")) << english.disclaimer.toStdString();
    EXPECT_TRUE(english.support.startsWith("Contact:"));
    EXPECT_TRUE(english.logo);

    // A language named in lower case still counts as Hungarian; the dialog takes its captions and the
    // texts of the loaded language.
    ASSERT_TRUE(rig.w().LoadLanguage("Languages/Magyar.lng"));
    rig.state().settings.CurrentLanguage = "magyar";
    AboutTexts magyar = OpenAbout(rig);
    EXPECT_EQ(magyar.disclaimer.contains("Minden jog fenntartva"), true) << magyar.disclaimer.toStdString();
    EXPECT_TRUE(magyar.support.startsWith("Kapcsolat:"));
    EXPECT_TRUE(magyar.lastPriceRefresh.endsWith("2025.02.03"));
}

TEST(AboutDialog, ADatabaseFailureIsShownNotThrown) {
    test::WindowRig rig;
    // Renaming the column makes the dialog's query fail. The test expects exactly one Error
    // message and no exception escaping the menu trigger.
    rig.Exec("ALTER TABLE info RENAME COLUMN utolsoarfrissites TO gone");
    OpenAbout(rig);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Error);
}

TEST(FirstWarningDialog, TheBoxWritesTheFlagInATransaction) {
    test::WindowRig rig;
    TfFirstWarning dialog(rig.w().Datasets().dsWrk3, rig.ui, rig.state());
    dialog.InitForm();
    EXPECT_EQ(dialog.objectName(), "fFirstWarning");
    EXPECT_EQ(dialog.windowTitle(), "Warning");
    dialog.cbNoMore->setChecked(true);
    // Each toggle is in the database at once: checking stores 'F', unchecking stores 'T' again.
    EXPECT_EQ(rig.Scalar("SELECT INITIALWARNING FROM info"), "F");
    dialog.cbNoMore->setChecked(false);
    EXPECT_EQ(rig.Scalar("SELECT INITIALWARNING FROM info"), "T");
    EXPECT_TRUE(rig.ui.messages.empty());

    // From here every UPDATE on info aborts. The next toggle leaves 'T' stored, and the single
    // message carries the RAISE text.
    rig.Exec("CREATE TRIGGER keep BEFORE UPDATE ON info BEGIN SELECT RAISE(ABORT, 'locked'); END");
    dialog.cbNoMore->setChecked(true);
    EXPECT_EQ(rig.Scalar("SELECT INITIALWARNING FROM info"), "T");
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_TRUE(rig.ui.messages[0].text.startsWith("Database update error."))
        << rig.LastMessage().toStdString();
    EXPECT_TRUE(rig.ui.messages[0].text.contains("locked"));
}
