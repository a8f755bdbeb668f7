// The chimney editor driven as a user drives it: types, sizes, ventilation, connection counts, the height
// and the rubber grids, with the lists checked against the catalogue.
#include "ChimneyRig.h"

#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace fluvora {
namespace {

using test::ChimneyRig;

// A quick chimney in add mode on the page as designed (type list free), without a choice-page button.
void OpenQuick(ChimneyRig& rig) {
    // Quick mode and the chimney table kind go onto the shared state first, and only then is the
    // browser put into add mode for that table.
    rig.state.QuickMode = true;
    rig.state.CurrentTableKind = dtOffersChimneys;
    rig.browser->SetAddMode(dtOffersChimneys);
    ASSERT_EQ(rig.Mode(), pmAdd);
    // The streamed front() is evaluated only when the assertion fails, that is when escaped holds
    // at least one entry, so it is never read from an empty list.
    ASSERT_TRUE(rig.escaped.empty()) << rig.escaped.front();
}

QString Message(const ChimneyRig& rig, std::size_t i) {
    return i < rig.ui.messages.size() ? rig.ui.messages[i].text : QString("<none>");
}

TEST(ChimneyEditor, AddModePresetsAQrvChimney) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    EXPECT_EQ(p.cbOCFirstFlueType->currentText(), "QRV");
    EXPECT_EQ(ChimneyRig::Items(p.cbOCFirstFlueSize),
              (QStringList{"12", "14", "16", "18"}));    // QRV 20 withdrawn
    EXPECT_EQ(p.cbOCFirstFlueSize->currentText(), "12"); // "8" is not listed: the first size
    // The second flue starts with no type, and its type list leads with an empty item, so a
    // single-flue chimney is the default.
    EXPECT_EQ(p.flue2.cbType->currentText(), "");
    EXPECT_EQ(ChimneyRig::Items(p.flue2.cbType).first(), "");
    EXPECT_EQ(p.cbOCHeight->currentText(), "0");
    EXPECT_EQ(p.eOCQuantity->text(), "1");
    EXPECT_EQ(p.cbOCPaletteType->currentText(),
              QString::fromUtf8("EUR raklap (visszaváltható)")); // ALAPERT 'T'
    EXPECT_EQ(p.eOCPaletteUnitPrice->text(), "4500");
    EXPECT_EQ(p.eOCPaletteQuantity->text(), "1");
    // Index 1 is the preset cover; with QRV alone the cover list holds three items.
    EXPECT_EQ(p.cbOCBetonCover->currentIndex(), 1);
    EXPECT_FALSE(p.cbOCMoulderRing->isChecked());
    // QRV offers 90°, 45° and cockle adapters: the "Uptake Adapter" caption and the three lists show.
    for (QWidget* w : std::initializer_list<QWidget*>{p.flue1.lUptakeAdapter, p.flue1.cbUptakeAdapter,
                                                      p.flue1.cbUptakeAdapter45, p.flue1.cbUptakeAdapterCA})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // None of these controls is offered for a single QRV flue, so all of them start hidden, the
    // rubber grid and the second flue's options included.
    for (QWidget* w : std::initializer_list<QWidget*>{p.flue1.cbConnections, p.flue1.cbLASConnections,
                                                      p.flue1.sgUptakeWithRubber, p.flue2.cbUptakeAdapter,
                                                      p.flue2.cbUpperCleanerDoor, p.flue2.lcbRainProtector})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // Presetting the controls in add mode does not count as an edit; only a later user pick sets
    // the modified flag.
    EXPECT_FALSE(rig.state.TableModified[dtOffersChimneys]);
}

TEST(ChimneyEditor, TypeChangeRefillsSizesConnectionsCoversAndPallets) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    // NV lists only 14 to 18, so the size list is refilled; its connection list offers 1 or 2 and
    // defaults to 1.
    ChimneyRig::Pick(p.cbOCFirstFlueType, "NV");
    EXPECT_EQ(ChimneyRig::Items(p.cbOCFirstFlueSize), (QStringList{"14", "16", "18"}));
    EXPECT_EQ(ChimneyRig::Items(p.flue1.cbConnections), (QStringList{"1", "2"}));
    EXPECT_EQ(p.flue1.cbConnections->currentText(), "1");
    EXPECT_EQ(p.flue1.cbUptakeAdapterCA->currentText(), "0");
    EXPECT_FALSE(p.flue1.cbConnections->isHidden());
    EXPECT_TRUE(p.flue1.cbUptakeAdapter->isHidden());
    EXPECT_TRUE(p.flue1.lUptakeAdapter->isHidden()); // NV has connections: no "Uptake Adapter" caption
    // The flue row sits on columns 137 wide: the connections list starts in column 1 at 137+3 =
    // 140, and the cockle list in column 3 at 3*137+3 = 414.
    EXPECT_EQ(p.flue1.cbConnections->x(), 137 + 3);
    EXPECT_EQ(p.flue1.cbUptakeAdapterCA->x(), 3 * 137 + 3);
    // A single NV flue keeps three cover items, the same count as QRV (see CoverItemCount).
    EXPECT_EQ(p.cbOCBetonCover->count(), 3);
    EXPECT_TRUE(rig.state.TableModified[dtOffersChimneys]);

    // A single QV flue has only two covers, so the list shrinks and the selection falls back to
    // "Faced".
    ChimneyRig::Pick(p.cbOCFirstFlueType, "QV");
    EXPECT_EQ(p.cbOCBetonCover->count(), 2);
    EXPECT_EQ(p.cbOCBetonCover->currentText(), "Faced");
    EXPECT_EQ(p.cbOCFirstFlueSize->currentText(), "14"); // kept: QV has 14 as well
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "18");
    p.cbOCHeight->setEditText("5");
    // cbOCHeightExit is called directly here, the same step that leaving the height field runs.
    rig.editor->cbOCHeightExit();
    // Single QV 18 without ventilation, up to 6 m: the norm row listing QV.
    EXPECT_EQ(p.eOCPaletteQuantity->text(), "1");
    // The rain list stores each item's code in a string holder; the leading " " code means no rain
    // protector. EV is absent because it is not offered on a single QV 18 flue.
    QStringList rain;
    for (int i = 0; i < p.flue1.lcbRainProtector->count(); ++i)
        rain << GetStringHolderValue(p.flue1.lcbRainProtector, i);
    EXPECT_EQ(rain, (QStringList{" ", "EVU", "EVUSZ"}));
}

TEST(ChimneyEditor, CoverSelectionKeptWhileTheCountStays) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    ChimneyRig::Pick(p.cbOCBetonCover, "Brickset");
    // NV keeps three cover items, like QRV, so "Brickset" stays selected.
    ChimneyRig::Pick(p.cbOCFirstFlueType, "NV"); // still three items
    EXPECT_EQ(p.cbOCBetonCover->currentText(), "Brickset");
    // With no cover on a single flue of a type other than NVQ, the moulder ring is ticked and can
    // be edited.
    ChimneyRig::Pick(p.cbOCBetonCover, "None");
    EXPECT_TRUE(p.cbOCMoulderRing->isChecked());
    EXPECT_TRUE(p.cbOCMoulderRing->isEnabled());
    // NVQ has two cover items and is excluded from the moulder-ring rule, so both the cover
    // selection and the ring are reset.
    ChimneyRig::Pick(p.cbOCFirstFlueType, "NVQ"); // two items: back to Faced, no moulder ring
    EXPECT_EQ(p.cbOCBetonCover->currentText(), "Faced");
    EXPECT_FALSE(p.cbOCMoulderRing->isChecked());
    EXPECT_FALSE(p.cbOCMoulderRing->isEnabled());
}

TEST(ChimneyEditor, UptakeRubberGridOfQwz) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    ChimneyRig::Pick(p.cbOCFirstFlueType, "QWZ");
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "8");
    // The rows are the UptakeRubberDefaults text for QWZ 8, one row per comma-separated key=count
    // pair.
    EXPECT_EQ(ChimneyRig::Rows(p.flue1.sgUptakeWithRubber),
              (QStringList{"EBGF8=1", "EBGF10=1", "EBGF12=0", "EBGF14=1", "EBGF16=0", "EBGF18=0", "EBGF20=0",
                           "EBGF22=0"}));
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "22");
    // QWZ 22 has no default text, so the grid is left with no rows at all.
    EXPECT_TRUE(ChimneyRig::Rows(p.flue1.sgUptakeWithRubber).isEmpty());
    // In quick mode the grid stays hidden behind the hint until the flue panel is double-clicked.
    EXPECT_TRUE(p.flue1.sgUptakeWithRubber->isHidden());
    EXPECT_FALSE(p.lOCRubberVisible->isHidden());
    // A double-click on the first flue's panel sets RubberGridsUnlocked on the shared state, and
    // that reveals the grid in place of the hint label.
    QTest::mouseDClick(p.pOCFirstFlue, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(rig.state.RubberGridsUnlocked);
    EXPECT_FALSE(p.flue1.sgUptakeWithRubber->isHidden());
    EXPECT_TRUE(p.lOCRubberVisible->isHidden());
    ChimneyRig::Pick(p.cbOCFirstFlueType, "QRV");
    // QRV's default is the all-zero text, so the eight rows exist; the grid is still hidden
    // because the type has no rubbers.
    EXPECT_EQ(ChimneyRig::Rows(p.flue1.sgUptakeWithRubber).size(), 8);
    for (const QString& row : ChimneyRig::Rows(p.flue1.sgUptakeWithRubber))
        EXPECT_TRUE(row.endsWith("=0")) << row.toStdString();
    EXPECT_TRUE(p.flue1.sgUptakeWithRubber->isHidden()); // QRV has no rubbers
}

TEST(ChimneyEditor, RubberCellsTakeOnlyMainKeyboardDigits) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    ChimneyRig::Pick(p.cbOCFirstFlueType, "QWZ");
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "8");
    QTableWidget* grid = p.flue1.sgUptakeWithRubber;
    // The grid must be visible, otherwise editItem opens no line-edit editor for findChild to
    // return.
    grid->show();
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    auto* cell = grid->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    cell->clear();
    // Of "2a-" only the digit gets through. After that the keypad 5 and Shift+3 are refused and
    // the plain 7 is accepted, which leaves "27".
    QTest::keyClicks(cell, "2a-");
    QTest::keyClick(cell, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(cell, Qt::Key_3, Qt::ShiftModifier);
    QTest::keyClick(cell, Qt::Key_7);
    EXPECT_EQ(cell->text(), "27");
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool allowed;
    } cases[] = {
        {Qt::Key_0, Qt::NoModifier, true},         {Qt::Key_9, Qt::KeypadModifier, false},
        {Qt::Key_Enter, Qt::KeypadModifier, true}, {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Backspace, Qt::NoModifier, true}, {Qt::Key_Minus, Qt::NoModifier, false},
        {Qt::Key_Left, Qt::NoModifier, false},     {Qt::Key_Down, Qt::AltModifier, false},
        {Qt::Key_Tab, Qt::NoModifier, true},       {Qt::Key_Backtab, Qt::ShiftModifier, false},
    };
    // The same filter is called statically. A digit is accepted only from the main keys with no
    // modifier. Of the editing keys, Enter (even with the keypad modifier), Return, Backspace and
    // Tab pass, while Left, Alt+Down and Shift+Backtab are refused.
    for (const Case& c : cases)
        EXPECT_EQ(TChimneyEditor::WithRubberKeyDown(c.key, c.modifiers), c.allowed) << c.key;
}

TEST(ChimneyEditor, CountListsTakeOnlyWholeNumbers) {
    ChimneyRig rig;
    OpenQuick(rig);
    QLineEdit* typed = rig.P().flue1.cbUptakeAdapter45->lineEdit();
    typed->clear();
    // The comma, the letter and the minus sign are all dropped from "1,5x-", leaving "15": a count
    // list accepts whole numbers only.
    QTest::keyClicks(typed, "1,5x-");
    EXPECT_EQ(typed->text(), "15");
    EXPECT_TRUE(rig.escaped.empty()); // every text the list takes is a count
}

TEST(ChimneyEditor, LaterOfTwoDefaultRowsIsPreselected) {
    ChimneyRig rig;
    // Two CS90 rows for QRV 14 (1 and 2) are made defaults, and the CS45 row with count 0 is
    // deleted, so the 45° list has no "0" item and no default.
    rig.Exec("UPDATE bekotesek SET alapertelmezett='T' WHERE kemenytipuskod='QRV' AND meret='14' AND "
             "bekotestipus='CS90' AND szam IN (1,2); DELETE FROM bekotesek WHERE kemenytipuskod='QRV' AND "
             "meret='14' AND bekotestipus='CS45' AND szam=0");
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "14");
    // Of two default rows, the later one wins, giving "2", which matches DefaultConnectionText.
    EXPECT_EQ(p.flue1.cbUptakeAdapter->currentText(), "2");
    // No default row: the text stays "0" though "0" is not an item.
    EXPECT_EQ(ChimneyRig::Items(p.flue1.cbUptakeAdapter45), (QStringList{"1", "2"}));
    EXPECT_EQ(p.flue1.cbUptakeAdapter45->currentText(), "0");
}

TEST(ChimneyEditor, AdapterLimitInStockOrderMode) {
    // The third argument turns on stock-order mode, the only mode in which the adapter-sum limit
    // is checked.
    ChimneyRig rig("installed_hu_userdata", NumberLocale::hungarian(), true);
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "14");
    ASSERT_EQ(p.flue1.cbUptakeAdapter->currentText(), "1");
    // 90° 1 + 45° 1 + cockle 0 = 2 does not exceed the limit, so no warning is shown.
    ChimneyRig::Type(p.flue1.cbUptakeAdapter45, "1");
    EXPECT_TRUE(rig.ui.messages.empty());
    // 1 + 1 + 1 = 3 is over the limit: a warning is shown and the list that was just typed in goes
    // back to "0".
    ChimneyRig::Type(p.flue1.cbUptakeAdapterCA, "1");
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(Message(rig, 0), QString::fromStdString(ResStr("common", "swrntoomuchadapter")));
    EXPECT_EQ(p.flue1.cbUptakeAdapterCA->currentText(), "0");
    EXPECT_EQ(p.flue1.cbUptakeAdapter45->currentText(), "1"); // no compatibility check in this branch

    // An NV flue's cockle adapters are exempt: compared with the allowed pairs instead.
    ChimneyRig::Pick(p.cbOCFirstFlueType, "NV");
    ChimneyRig::Type(p.flue1.cbConnections, "2");
    ChimneyRig::Type(p.flue1.cbUptakeAdapterCA, "1");
    EXPECT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(p.flue1.cbUptakeAdapterCA->currentText(), "1");
    EXPECT_EQ(p.flue1.cbConnections->currentText(), "0"); // two connections and a cockle adapter: no pair
}

TEST(ChimneyEditor, PairWithoutAllowedRowResetsTheOtherList) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "14");
    // 90° = 2 with 45° = 0 and cockle 0 has an allowed row, so the pick stands.
    ChimneyRig::Pick(p.flue1.cbUptakeAdapter, "2"); // with 45° 0 and cockle 0: allowed
    EXPECT_EQ(p.flue1.cbUptakeAdapter->currentText(), "2");
    // No allowed row pairs two 90° adapters with one 45° adapter. The list just picked keeps its
    // value and the other list is reset to "0".
    ChimneyRig::Pick(p.flue1.cbUptakeAdapter45, "1"); // two 90° adapters stand with nothing else
    EXPECT_EQ(p.flue1.cbUptakeAdapter45->currentText(), "1");
    EXPECT_EQ(p.flue1.cbUptakeAdapter->currentText(), "0");
    ChimneyRig::Pick(p.flue1.cbUptakeAdapter, "1");
    EXPECT_EQ(p.flue1.cbUptakeAdapter45->currentText(), "1"); // 1 and 1 go together
    EXPECT_TRUE(rig.ui.messages.empty());                     // outside stock-order mode no adapter sum
}

// Each typed height is rounded up to the next third of a metre. For example, "8,4" becomes "8,67"
// and "29,9" becomes "30". A result above 30 is refused: "30,2" rounds up to 30,33 and "31" stays
// 31, and both leave "0" in the field with one message and one beep.
TEST(ChimneyEditor, HeightSnappedOrRefusedWhenTheFieldIsLeft) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
        const char* pallets;
    } cases[] = {{"8,4", "8,67", false, "2"},
                 {"31", "0", true, nullptr},
                 {"30,2", "0", true, nullptr},
                 {"29,9", "30", false, "3"},
                 {"5,5", "5,67", false, "1"}};
    for (const Case& c : cases) {
        // The recorder is cleared before each case so that message and beep counts are per case.
        rig.ui.messages.clear();
        rig.ui.beeps = 0;
        p.cbOCHeight->setEditText(c.typed);
        // A focus-out event triggers the height check exactly as tabbing out of the field would.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(p.cbOCHeight, &out);
        EXPECT_EQ(p.cbOCHeight->currentText(), c.shown) << c.typed;
        EXPECT_EQ(rig.ui.messages.size(), c.refused ? 1u : 0u) << c.typed;
        EXPECT_EQ(rig.ui.beeps, c.refused ? 1 : 0) << c.typed;
        if (c.refused)
            EXPECT_EQ(Message(rig, 0), "Maximum allowed chimney height is 30 m!");
        else
            EXPECT_EQ(p.eOCPaletteQuantity->text(), c.pallets) << c.typed;
    }
}

TEST(ChimneyEditor, HeightExitIsNotRunAgainInsideItsOwnMessage) {
    ChimneyRig rig;
    OpenQuick(rig);
    QComboBox* height = rig.P().cbOCHeight;
    // The message takes the focus from the field while it is open.
    rig.ui.during = [height] {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(height, &out);
    };
    height->setEditText("40");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(height, &out);
    // Only one message is recorded: the nested focus-out does not run the height check again.
    EXPECT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(height->currentText(), "0");
}

TEST(ChimneyEditor, VentilationKeepsTheTypeTheVentilatedRowsStillList) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    ChimneyRig::Pick(p.cbOCFirstFlueType, "QV");
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "16");
    // Ticking ventilation refills the type lists from the ventilated rows. QV and its 16 stay
    // because ventilated QV rows exist, and QWZ drops out.
    p.cbOCAerator->setChecked(true);
    EXPECT_EQ(p.cbOCFirstFlueType->currentText(), "QV");
    EXPECT_EQ(p.cbOCFirstFlueSize->currentText(), "16");
    EXPECT_FALSE(ChimneyRig::Items(p.cbOCFirstFlueType).contains("QWZ"));
    EXPECT_EQ(ChimneyRig::Items(p.flue2.cbType), (QStringList{"", "QV"}));
    // QV has ventilated and plain rows: the box stays free.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(p.cbOCAerator, &out);
    EXPECT_TRUE(p.cbOCAerator->isEnabled());
}

TEST(ChimneyEditor, SecondTypeChoiceVentilatesAndFixesTheBox) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "14");
    p.flue2.cbUpperCleanerDoor->setChecked(true);
    p.cbOCAerator->setChecked(true);
    // QRV/NV exists only ventilated, so choosing NV as the second type ticks ventilation and
    // disables it. In add mode this choice also unticks the second upper cleaner door, and only
    // size 14 is offered.
    ChimneyRig::Pick(p.flue2.cbType, "NV");
    EXPECT_TRUE(p.cbOCAerator->isChecked());
    EXPECT_FALSE(p.cbOCAerator->isEnabled());              // QRV/NV exists only ventilated
    EXPECT_FALSE(p.flue2.cbUpperCleanerDoor->isChecked()); // unticked in add mode
    EXPECT_EQ(ChimneyRig::Items(p.flue2.cbSize), (QStringList{"14"}));
    EXPECT_FALSE(p.flue2.cbConnections->isHidden());
    EXPECT_EQ(p.cbOCBetonCover->count(), 2);      // QRV/NV
    // Two flues at height 0 already need two pallets.
    EXPECT_EQ(p.eOCPaletteQuantity->text(), "2"); // two flues, height 0
}

TEST(ChimneyEditor, LayoutFollowsTheWindowWidth) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    // At 1024 wide with the tree shown, W = 824 and the column is 824/6 = 137. The size list is in
    // column 3 (3*137+3 = 414) and the height list in column 5 (5*137+3 = 688).
    EXPECT_EQ(p.cbOCFirstFlueSize->x(), 414); // 1024 with the tree: W = 824, c = 137
    EXPECT_EQ(p.cbOCHeight->x(), 688);
    // Here the layout width is 1600, so the column is 1600/6 = 266 and the top-row unit is 1600/8
    // = 200. That gives sizes at 3*266+3 = 801, the moulder ring at 7*200+3 = 1403, and the pallet
    // quantity and cockle list at 5*266+3 = 1333.
    rig.layoutWidth = 1600; // c = 266, e = 200
    rig.browser->FormResize();
    EXPECT_EQ(p.cbOCFirstFlueSize->x(), 801);
    EXPECT_EQ(p.flue2.cbSize->x(), 801);
    EXPECT_EQ(p.cbOCMoulderRing->x(), 1403);
    EXPECT_EQ(p.eOCPaletteQuantity->x(), 1333);
    EXPECT_EQ(p.flue1.cbUptakeAdapterCA->x(), 1333);
}

TEST(ChimneyEditor, ChangesEnablePriceByItsRuleAndClearTheSummary) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    // The summary and save buttons are seeded so that the next change can be seen to clear them.
    // Any edit, here the name, resets the sum to "0" and hides the buttons.
    p.pOCNettoSum->setText("123");
    p.pOCSavingButtons->show();
    p.eOCName->setText("x");
    // A height of "0" does not pass TextAboveZero, so pricing stays disabled.
    EXPECT_FALSE(p.bOCPrice->isEnabled()); // height "0"
    EXPECT_EQ(p.pOCNettoSum->text(), "0");
    EXPECT_TRUE(p.pOCSavingButtons->isHidden());
    p.cbOCHeight->setEditText("8");
    // PriceButtonEnabled needs a height above zero, pallets above zero and a connected flue. The
    // default 90° adapter 1 is what connects the flue.
    EXPECT_TRUE(p.bOCPrice->isEnabled()); // pallets 1 and the 90° adapter 1 connect the flue
    // With every offered connection list at zero, FlueConnected is false, so the price and list
    // buttons are disabled and Excel export is hidden.
    ChimneyRig::Pick(p.flue1.cbUptakeAdapter, "0");
    EXPECT_FALSE(p.bOCPrice->isEnabled());
    EXPECT_FALSE(p.bOCLists->isEnabled());
    EXPECT_TRUE(p.bOCExcelExport->isHidden());
}

TEST(ChimneyEditor, SaveAndPriceWithoutThePricingEngineSayNotAvailable) {
    ChimneyRig rig;
    OpenQuick(rig);
    rig.P().cbOCHeight->setEditText("8");
    // Saving fails without the pricing engine: the table is not marked done and the page stays in
    // add mode.
    EXPECT_FALSE(rig.browser->SaveEditorsContent(dtOffersChimneys));
    EXPECT_FALSE(rig.browser->Bookkeeping().TableDone[dtOffersChimneys]);
    EXPECT_EQ(rig.Mode(), pmAdd);
    // The price button reports the same missing-engine message, which makes two messages in all.
    emit rig.P().bOCPrice->clicked();
    ASSERT_EQ(rig.ui.messages.size(), 2u);
    for (const auto& m : rig.ui.messages)
        EXPECT_EQ(m.text, QString::fromStdString(ResStr("common", "serrchimneypricingmissing")));
    // The failed save leaves no nameless row in the chimney table.
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE nev=''"), "0");
}

TEST(ChimneyEditor, RecordReadsTheControls) {
    ChimneyRig rig;
    OpenQuick(rig);
    TpOffersChimneys& p = rig.P();
    // The type name RNOXD is stored under the code RN, the same pairing ChooseButtonOfRow uses.
    ChimneyRig::Pick(p.cbOCFirstFlueType, "RNOXD");
    ChimneyRig::Pick(p.cbOCFirstFlueSize, "15");
    p.cbOCHeight->setEditText("7,33");
    p.eOCName->setText("Kémény 1");
    const ChimneyRecord r = rig.editor->Record();
    EXPECT_EQ(r.First().TypeName, "RNOXD");
    EXPECT_EQ(r.First().TypeCode, "RN");
    EXPECT_EQ(r.First().Size, "15");
    EXPECT_EQ(r.First().Adapter90, "1");
    // " " is the rain code for no protector, the first item of the rain list.
    EXPECT_EQ(r.First().RainProtector, " ");
    EXPECT_FALSE(r.HasSecondFlue());
    EXPECT_EQ(r.Height, "7,33");
    EXPECT_EQ(r.Name, "Kémény 1");
    EXPECT_EQ(r.Cover, 1);
    EXPECT_EQ(r.PaletteId, 1);
    // RN 15 has combination 8. A pair with no matching row, such as RN 16, gives 0.
    EXPECT_EQ(rig.editor->ChimneyCombinationId(MakeChimney("RN", "15", "", "", "")), 8);
    EXPECT_EQ(rig.editor->ChimneyCombinationId(MakeChimney("RN", "16", "", "", "")), 0);
}

} // namespace
} // namespace fluvora
