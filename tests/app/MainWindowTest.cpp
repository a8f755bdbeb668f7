/*
 * Tests the main window as AppContext builds it against a fake UI layer: the menu's starting
 * states, captions and texts loaded from a language file, the help items, the panel button's bevel
 * and the menu commands for prices and imports. The fake records shell openings, file requests,
 * messages and quit requests instead of showing anything, so each test reads back what the window
 * asked of it.
 */
#include "app/MainWindow.h"
#include "app/AppContext.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/FakeUiServices.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace fluvora;

namespace {
class Shell : public ::testing::Test {
protected:
    // The resource texts are process-wide; resetting them before and after each test keeps a
    // language loaded by one test out of the next.
    void SetUp() override { Resources().resetToDefaults(); }
    void TearDown() override { Resources().resetToDefaults(); }
    FakeUiServices ui_;
    // Members are built in declaration order: ui_ must exist before context_ takes it, and w_
    // comes from context_.
    AppContext context_{ui_};
    TfMain& w_ = context_.CreateMainWindow();
};
} // namespace

TEST_F(Shell, MenuItemsStartInTheirStates) {
    struct Row {
        const char* name;
        bool visible;
        bool enabled;
    } rows[] = {
        {"miLogin", true, true},
        {"miSep2", true, true},
        {"miImportPrices", true, true},
        {"miExportPrices", true, true},
        {"miImportUserData", true, true},
        {"miImportUserDataFromV1XX", false, false},
        {"miGenerateBasicChimneyPriceList", false, false},
        {"miSep10", false, false},
        {"miExit", true, true},
        {"miOpenTree", true, true},
        {"miSettings", true, true},
        {"miPriceSettings", true, false},
        {"miUserGuide", true, true},
        {"miSep5", false, false},
        {"miChoiceOfTheChimney", false, false},
        {"miQWZChimneySystem", false, false},
        {"miQDChimneySystem", false, false},
        {"miSep6", false, false},
        {"miApplicationTechnicQVQRV", false, false},
        {"miSep1", false, false},
        {"miChimneySystemsPricelist", true, true},
        {"miSep8", true, true},
        {"miAbout", true, true},
    };
    // Separators are actions too, so they are checked like the items; miPriceSettings is the one
    // row that is shown but disabled.
    for (const Row& r : rows) {
        auto* a = w_.findChild<QAction*>(r.name);
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->isVisible(), r.visible) << r.name;
        EXPECT_EQ(a->isEnabled(), r.enabled) << r.name;
    }
    EXPECT_EQ(w_.objectName(), "fMain");
    // Pages 0 and 9 sit at fixed positions; the window opens on the chimney offers page, with the
    // navigation tree hidden.
    EXPECT_EQ(w_.nbUI->count(), 11);
    EXPECT_EQ(w_.nbUI->widget(0)->objectName(), "pDummy");
    EXPECT_EQ(w_.nbUI->widget(9)->objectName(), "pChoose");
    EXPECT_EQ(w_.nbUI->currentWidget(), w_.pOffersChimneys);
    EXPECT_FALSE(w_.tvNav->isVisibleTo(&w_));
    EXPECT_EQ(w_.tvNav->minimumWidth(), 200);
}

TEST_F(Shell, CaptionsByFormControlAndFormMenuItem) {
    test::TempDir dir;
    // Each caption line tests one rule: keys without the menu name are ignored, the first of two
    // equal keys wins, keys match in any case, '|' becomes a line break, <app> takes the Common
    // value, and another form's keys are left alone.
    dir.write("Languages/T.lng", "[Common]\napp=Chimney\n"
                                 "[Captions]\n"
                                 "fMain.miExit=ignored: no menu named\n"
                                 "fMain.mMain.miExit=Kilépés\n"
                                 "fMain.mMain.miExit=second one loses\n"
                                 "FMAIN.BOCPRICE=Ár|számítás\n"
                                 "fMain.mMain.miHelpMenu=&Súgó <app>\n"
                                 "fSettings.bOK=not this form\n"
                                 "[Resources]\n"
                                 "common.srefhelpfile_miuserguide=Help\\guide.html\n"
                                 "common.scaplascoveritems=Nincs,Burkolt,Tégla,Negyedik\n"
                                 "common.serrdbnotfound=<app>: nincs meg (%s) %d %s\n");
    dir.write("Help/guide.html", "<p>guide</p>");
    test::WorkingDirScope cwd(dir.path());
    ASSERT_TRUE(w_.LoadLanguage("Languages/T.lng"));
    // A missing file returns false and leaves the captions just loaded in place, as the checks
    // below show.
    EXPECT_FALSE(w_.LoadLanguage("Languages/None.lng"));
    EXPECT_EQ(w_.miExit->text(), "Kilépés");
    EXPECT_EQ(w_.pOffersChimneys->bOCPrice->text(), "Ár\nszámítás");
    EXPECT_EQ(w_.miHelpMenu->title(), "&Súgó Chimney");
    EXPECT_EQ(w_.pOffersChimneys->cbOCBetonCover->count(), 3);
    // A template with placeholders it has no arguments for never crashes.
    EXPECT_EQ(Format(ResStr("common", "serrdbnotfound"), {"x.sdb"}, NumberLocale::english())
                  .rfind("Chimney: nincs meg (x.sdb)", 0),
              0u);

    // The guide's path, written with a backslash in the file, is resolved against the working
    // directory and handed to the shell.
    w_.HelpMenuItemClick(w_.miUserGuide);
    ASSERT_EQ(ui_.shellOpened.size(), 1u);
    EXPECT_EQ(ui_.shellOpened[0].toStdString(), (dir.path() / "Help/guide.html").string());
    // No file is registered for the price list, so the message names an empty file name.
    w_.HelpMenuItemClick(w_.miChimneySystemsPricelist);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "The file \"\" does not exist.");
    // A desktop without a program for the document: the user is told, not left waiting.
    ui_.shellSucceeds = false;
    w_.HelpMenuItemClick(w_.miUserGuide);
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(ui_.messages[1].kind, MessageKind::Error);
    EXPECT_TRUE(ui_.messages[1].text.contains("guide.html")) << ui_.messages[1].text.toStdString();
}

TEST_F(Shell, PanelButtonBevelFollowsTheMouse) {
    // Starting from Plain shows that the release raises the bevel rather than restoring its
    // earlier shadow.
    TPanelAsButton* b = w_.pPrinting->bPRPartlistWPrices;
    b->setFrameShadow(QFrame::Plain);
    int clicks = 0;
    QObject::connect(b, &TPanelAsButton::clicked, [&] { ++clicks; });
    b->resize(100, 40);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    EXPECT_EQ(b->frameShadow(), QFrame::Sunken);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &release);
    EXPECT_EQ(b->frameShadow(), QFrame::Raised);
    // One press and release pair gives one click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Shell, PriceMenuItemsRunTheirCommandsUnderTheErrorPolicy) {
    // Export asks for a file first; cancelled, nothing else happens.
    w_.findChild<QAction*>("miExportPrices")->trigger();
    ASSERT_EQ(ui_.saveRequests.size(), 1u);
    EXPECT_EQ(ui_.saveRequests[0].title, "Export Prices");
    w_.findChild<QAction*>("miImportPrices")->trigger();
    ASSERT_EQ(ui_.openRequests.size(), 1u);
    EXPECT_EQ(ui_.openRequests[0].title, "Import Prices");
    EXPECT_TRUE(ui_.messages.empty());
    // The price settings read the database first: without one the failure reaches the error policy as a
    // message and a request to end, never as an exception out of the handler.
    QAction* settings = w_.findChild<QAction*>("miPriceSettings");
    // The item starts disabled, so it is enabled here to let trigger reach the handler.
    settings->setEnabled(true);
    settings->trigger();
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(ui_.messages[0].text.startsWith("Database error!")) << ui_.messages[0].text.toStdString();
    // The error policy asks the program to end exactly once.
    EXPECT_EQ(ui_.quitRequests, 1);
}

// The two import items start their imports: the first question is whether all user data may go.
TEST_F(Shell, ImportMenuItemsAskBeforeDeletingTheUserData) {
    w_.miImportUserDataFromV1XX->setEnabled(true); // hidden and disabled as the menu starts
    for (QAction* item : {w_.miImportUserData, w_.miImportUserDataFromV1XX})
        item->trigger();
    // There is one confirmation per item; because the fake answers No, neither import goes on to
    // ask for a file.
    ASSERT_EQ(ui_.messages.size(), 2u);
    for (const FakeUiServices::Message& m : ui_.messages) {
        EXPECT_EQ(m.kind, MessageKind::Confirmation);
        EXPECT_TRUE(m.text.startsWith("All data in user tables")) << m.text.toStdString();
    }
    EXPECT_TRUE(ui_.openRequests.empty()); // answered No
}
