// Every caption a shipped language file gives a control of the main window fits that control: a label cut
// short ("Csomagolási egységá...") is a caption the user cannot read.
#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/FakeUiServices.h"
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

namespace {

// Room beside the frame or indicator of a control for its text.
int TextRoom(QWidget* w) {
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
               box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    if (qobject_cast<QAbstractButton*>(w))
        return w->width() - 8;
    if (qobject_cast<QGroupBox*>(w))
        return w->width() - 16;
    return w->width();
}

QString CaptionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->wordWrap() || !label->pixmap().isNull() ? QString() : label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return {};
}

int WidestLine(const QFontMetrics& m, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QRegularExpression("\\r?\\n")))
        widest = std::max(widest, m.horizontalAdvance(QString(line).remove('&')));
    return widest;
}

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
