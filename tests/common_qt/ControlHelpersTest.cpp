/*
 * Tests for the Qt control helpers, each run against FakeUiServices, which records messages,
 * opened files and quit requests for the test to read back. CheckFieldFilled fails a blank line
 * edit, a combo without a selection, or any other control. On failure it shows an error built from
 * the current "common.serrfieldempty" text. The remaining tests cover combo selection, the
 * editable look, placement relative to the parent, shell opening and out-of-memory handling.
 */
#include "common/qt/ControlHelpers.h"

#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/FakeUiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace fluvora;

namespace {

// Registers the built-in texts so CheckFieldFilled finds "common.serrfieldempty".
void ensureCommonTexts() {
    RegisterCommonTexts(Resources());
}

// A shown, active window so focus can be observed.
struct Window {
    QWidget window;
    Window() {
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // Activates the window both through the window system and within Qt. The wait's result is
        // discarded, so a window that never becomes active does not fail the test here.
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

TEST(CheckFieldFilled, BlankEditFailsTakesTheFocusAndShowsTheCaption) {
    ensureCommonTexts();
    Window w;
    // Parented to the window, so both edits are deleted with it.
    auto* name = new QLineEdit(&w.window);
    auto* other = new QLineEdit(&w.window);
    name->show();
    other->show();
    // Focus starts on the other edit, so the test shows that CheckFieldFilled moved it.
    other->setFocus();
    FakeUiServices ui;
    // Empty, spaces only, and tab plus newline all count as blank; each failure adds one message,
    // giving three.
    for (const char* blank : {"", "   ", "\t \n"}) {
        name->setText(blank);
        EXPECT_FALSE(CheckFieldFilled(name, "Name", ui, NumberLocale::english())) << '"' << blank << '"';
    }
    EXPECT_TRUE(name->hasFocus());
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text, "Field \"Name\" has to be filled.");
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.messages[0].buttons, DialogButtons::Ok);

    // Spaces around a non-space character still count as filled, and no message is added.
    name->setText("  x ");
    EXPECT_TRUE(CheckFieldFilled(name, "Name", ui, NumberLocale::english()));
    EXPECT_EQ(ui.messages.size(), 3u);
}

TEST(CheckFieldFilled, ComboPassesWithASelectionOnly) {
    ensureCommonTexts();
    FakeUiServices ui;
    QComboBox combo;
    combo.addItems({"EUR", "HUF"});
    combo.setCurrentIndex(1);
    // A combo passes when its current index is 0 or more, and fails at -1.
    EXPECT_TRUE(CheckFieldFilled(&combo, "Currency", ui, NumberLocale::english()));
    combo.setCurrentIndex(-1);
    EXPECT_FALSE(CheckFieldFilled(&combo, "Currency", ui, NumberLocale::english()));
    EXPECT_EQ(ui.messageTexts(), QStringList{"Field \"Currency\" has to be filled."});
}

TEST(CheckFieldFilled, UsesTheCurrentTextEvenWithAWrongPlaceholder) {
    ensureCommonTexts();
    const std::string builtIn = Resources().defaultText("common.serrfieldempty");
    // The set text carries a %d after the %s that the call has no value for. Only the start up to
    // that placeholder is checked, which shows the current text is used with the caption inserted.
    ASSERT_TRUE(
        Resources().set("common.serrfieldempty", "A(z) \"%s\" mez\xC5\x91 %d kit\xC3\xB6ltend\xC5\x91."));
    FakeUiServices ui;
    QLineEdit edit;
    EXPECT_FALSE(CheckFieldFilled(&edit, QString::fromUtf8("N\xC3\xA9v"), ui, NumberLocale::hungarian()));
    // The built-in text is restored before the ASSERT, since a failing ASSERT returns early and
    // would leave the changed text for later tests.
    Resources().set("common.serrfieldempty", builtIn);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QString::fromUtf8("A(z) \"N\xC3\xA9v\" mez\xC5\x91 ")));
}

TEST(CheckFieldFilled, AnyOtherControlFails) {
    ensureCommonTexts();
    FakeUiServices ui;
    QCheckBox box("ticked");
    box.setChecked(true);
    // A checkbox is neither an edit nor a combo, so it fails even when ticked; null fails too, and
    // both still show a message.
    EXPECT_FALSE(CheckFieldFilled(&box, "Flag", ui, NumberLocale::english()));
    EXPECT_FALSE(CheckFieldFilled(nullptr, "None", ui, NumberLocale::english()));
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST(SelectComboText, ExactMatchOrTheFirstItem) {
    struct Case {
        const char* text;
        int expected;
    };
    // Matching is exact and case-sensitive. "QRV" selects the first of its two items (1, not 4).
    // "qrv", "" and "QV " match nothing and select index 0, whatever the previous index was.
    const Case cases[] = {{"QRV", 1}, {"qrv", 0}, {"QWZ", 3}, {"", 0}, {"QV ", 0}};
    QComboBox combo;
    combo.addItems({"QV", "QRV", "QD", "QWZ", "QRV"});
    for (const Case& c : cases) {
        combo.setCurrentIndex(2);
        SelectComboText(&combo, c.text);
        EXPECT_EQ(combo.currentIndex(), c.expected) << c.text;
    }
    QComboBox empty;
    // In an empty combo the index stays at -1.
    SelectComboText(&empty, "QV");
    EXPECT_EQ(empty.currentIndex(), -1);
}

TEST(SetControlEditable, EnabledStateAndFieldColour) {
    const QPalette system = QApplication::palette();
    ASSERT_NE(system.color(QPalette::Base), system.color(QPalette::Button)); // else the test proves nothing
    QLineEdit edit;
    // Disabling paints the Base role in the Button colour, for the Disabled and Active groups
    // alike. Enabling gives back the system Base colour.
    SetControlEditable(&edit, false);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Base), system.color(QPalette::Button));
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Base), system.color(QPalette::Button));
    SetControlEditable(&edit, true);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Base), system.color(QPalette::Base));
    EXPECT_EQ(edit.palette().color(QPalette::Inactive, QPalette::Base), system.color(QPalette::Base));
}

TEST(Placement, SizesAndPositionsFollowTheParent) {
    QWidget parent;
    parent.setGeometry(0, 0, 500, 300);
    auto* control = new QWidget(&parent);
    auto* neighbour = new QWidget(&parent);
    control->setGeometry(10, 20, 50, 40);
    neighbour->setGeometry(0, 70, 30, 30);

    // The width becomes the parent's width minus the value, 500 - 30 = 470, with the left edge
    // kept.
    SetWidthToParent(control, 30);
    EXPECT_EQ(control->geometry(), QRect(10, 20, 470, 40));
    // The height likewise becomes 300 - 100 = 200.
    SetHeightToParent(control, 100);
    EXPECT_EQ(control->geometry(), QRect(10, 20, 470, 200));
    // The left edge becomes 500 - 120 = 380, and the width is kept even though the control now
    // overhangs the parent.
    SetLeftFromParentRight(control, 120);
    EXPECT_EQ(control->geometry(), QRect(380, 20, 470, 200));

    // The control's x becomes 500 × 0.401, rounded to 201. The neighbour's x is the control's x
    // plus the gap of 8, 209. Both keep their y.
    PlaceAtFractionWithNeighbour(control, neighbour, 8, 0.401); // 200.5 rounds up
    EXPECT_EQ(control->pos(), QPoint(201, 20));
    EXPECT_EQ(neighbour->pos(), QPoint(209, 70));

    QWidget orphan;
    orphan.setGeometry(5, 5, 10, 10);
    SetWidthToParent(&orphan, 3);
    // Without a parent both helpers leave the geometry unchanged, and a null neighbour is
    // accepted.
    PlaceAtFractionWithNeighbour(&orphan, nullptr, 0, 0.5);
    EXPECT_EQ(orphan.geometry(), QRect(5, 5, 10, 10));
}

TEST(ShellAndOutOfMemory, GoThroughTheServices) {
    FakeUiServices ui;
    // The path reaches the services as given.
    ShellOpenFile(ui, "help/fluvora_en.pdf");
    EXPECT_EQ(ui.shellOpened, std::vector<QString>{"help/fluvora_en.pdf"});
    // One error message is shown and exactly one quit is requested.
    HandleOutOfMemory(ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Out of memory");
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.quitRequests, 1);
}
