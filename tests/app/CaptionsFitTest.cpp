// Every caption a shipped language file gives a control of the main window fits that control: a label cut
// short ("Csomagolási egységá...") is a caption the user cannot read. The dialogs, their tab bars and the
// grids' headers are held to the same in tests/app_dialogs/CaptionsFitDialogsTest.cpp.
#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "common/config/IniFile.h"
#include "common/core/ResourceStrings.h"
#include "common/lang/LanguageText.h"
#include "common/qt/FakeUiServices.h"
#include "support/CaptionFit.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

using namespace fluvora;
using fluvora::test::CaptionOf;
using fluvora::test::TextRoom;
using fluvora::test::WidestLine;

namespace {

TEST(ShippedCaptions, EveryCaptionFitsItsControl) {
    for (const char* language : {"English", "Magyar"}) {
        Resources().resetToDefaults();
        FakeUiServices ui;
        AppContext context(ui);
        TfMain& w = context.CreateMainWindow();
        test::WorkingDirScope cwd(test::SourceDir() / "data");
        ASSERT_TRUE(w.LoadLanguage(std::string("Languages/") + language + ".lng")) << language;
        int checked = 0;
        for (QWidget* control : w.findChildren<QWidget*>()) {
            const QString name = control->objectName();
            const QString text = CaptionOf(control);
            // Value panels show amounts and names, not captions; the tool buttons of the chimney editor
            // carry their glyph beside the caption and size themselves.
            // A control a layout places is as wide as its text asks; the chimney editor's page is laid out
            // from the window's width and has its own test at the narrowest window.
            QWidget* parent = control->parentWidget();
            const bool laidOut =
                parent != nullptr && parent->layout() != nullptr && parent->layout()->indexOf(control) >= 0;
            if (name.isEmpty() || text.isEmpty() || laidOut || name.startsWith("pOC") ||
                qobject_cast<QToolButton*>(control) != nullptr || w.pOffersChimneys->isAncestorOf(control))
                continue;
            ++checked;
            EXPECT_LE(WidestLine(control->fontMetrics(), text), TextRoom(control))
                << language << ": " << name.toStdString() << " \"" << text.toStdString() << "\" needs "
                << WidestLine(control->fontMetrics(), text) << " of " << control->width() << " pixels";
        }
        EXPECT_GT(checked, 25) << language;
        Resources().resetToDefaults();
    }
}

// The editors' and the grid's Cancel are the language file's one word for Cancel.
TEST(ShippedCaptions, EditorButtonsComeFromTheLanguageFile) {
    Resources().resetToDefaults();
    FakeUiServices ui;
    AppContext context(ui);
    TfMain& w = context.CreateMainWindow();
    test::WorkingDirScope cwd(test::SourceDir() / "data");
    ASSERT_TRUE(w.LoadLanguage("Languages/Magyar.lng"));
    for (const char* cancel : {"bCCancel", "bVCancel", "bPCancel", "bOCancel", "bCPCancel", "bPCancel1",
                               "bOCCancel", "bGridCancel"}) {
        auto* button = w.findChild<QAbstractButton*>(cancel);
        ASSERT_NE(button, nullptr) << cancel;
        EXPECT_EQ(button->text(), QString::fromUtf8("Mégsem")) << cancel;
    }
    Resources().resetToDefaults();
}

// The grid page's buttons and its only-manual box read as each shipped language file names them (the choose
// button excepted: its caption follows the table kind).
TEST(ShippedCaptions, GridPageControlsComeFromEachLanguageFile) {
    const char* const controls[] = {"bGridAdd",
                                    "bGridDelete",
                                    "bGridEdit",
                                    "bGridCancel",
                                    "cbManualOnly",
                                    "bGridPrintPriceoffer",
                                    "bGridPrintPriceofferWithoutDiscount",
                                    "bGridPrintPartlist",
                                    "bGridPrintPartlistWithoutPrices"};
    for (const char* language : {"English", "Magyar"}) {
        Resources().resetToDefaults();
        FakeUiServices ui;
        AppContext context(ui);
        TfMain& w = context.CreateMainWindow();
        test::WorkingDirScope cwd(test::SourceDir() / "data");
        const std::string file = std::string("Languages/") + language + ".lng";
        ASSERT_TRUE(w.LoadLanguage(file)) << language;
        const IniFile ini(test::SourceDir() / "data" / file);
        LanguageSections sections;
        sections.common = ini.ReadSectionValues("Common");
        sections.captions = ini.ReadSectionValues("Captions");
        for (const char* name : controls) {
            auto* control = w.pGrid->findChild<QAbstractButton*>(name);
            ASSERT_NE(control, nullptr) << name;
            // The caption as the file gives it, its references (the one word for Cancel) resolved.
            CaptionLines lines(FormCaptionLines(sections, "fMain"));
            const std::string caption = lines.Take(std::string("fMain.") + name).value_or("");
            EXPECT_FALSE(caption.empty()) << language << " has no caption for " << name;
            EXPECT_EQ(control->text().toStdString(), caption) << language << ": " << name;
        }
        Resources().resetToDefaults();
    }
}

// The toolkit's own dialogs (open, save, print) follow the language too: with the Hungarian file loaded
// their buttons read Hungarian, and back in English they read English again.
TEST(ShippedCaptions, TheToolkitsDialogsFollowTheLanguage) {
    Resources().resetToDefaults();
    FakeUiServices ui;
    AppContext context(ui);
    TfMain& w = context.CreateMainWindow();
    test::WorkingDirScope cwd(test::SourceDir() / "data");
    ASSERT_TRUE(w.LoadLanguage("Languages/Magyar.lng"));
    // The same word as the program's own Cancel buttons, not the toolkit's own choice.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Mégsem"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), "OK");
    ASSERT_TRUE(w.LoadLanguage("Languages/English.lng"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    Resources().resetToDefaults();
}

} // namespace
