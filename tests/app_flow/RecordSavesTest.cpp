// Every record editor through the real main window, opened from its grid in edit mode, changed and saved
// with OK: what the user typed is stored when no other copy of the program changed the record, also where
// the save's own statements change the record first (the default vendor's mark) or the program changed it
// while the editor was open (a part row of the edited chimney priced it again). A change another copy made
// after the editor opened (a second connection writing the row) is still refused: the warning, nothing
// written, the input kept.
#include "FlowRig.h"

#include "common/core/ResourceStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

QString RecordChanged() {
    return QString::fromStdString(ResStr("common", "swrnrecordchanged"));
}

// The record's row clicked and Modify pressed.
bool EditRow(TfMain& w, TDataTable kind, std::int32_t id) {
    if (!OpenGrid(w, kind) || !ClickGridRowOf(w, id))
        return false;
    Click(w.pGrid->bGridEdit);
    return w.State().program.Mode(kind) == pmEdit;
}

// The part rows of offer 1's chimney (its node in the tree), the row clicked and Modify pressed.
bool EditPartRow(TfMain& w, std::int32_t rowId) {
    if (!ChooseFirstChimneyNode(w, 1) || !ClickGridRowOf(w, rowId))
        return false;
    Click(w.pGrid->bGridEdit);
    return w.State().program.Mode(dtChimneysParts) == pmEdit;
}

// The vendor page's default box ticked from the keyboard.
void TickDefault(TfMain& w) {
    QCheckBox* box = w.pVendors->cbVDefaultVendor;
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, ' ');
    QApplication::processEvents();
}

struct EditCase {
    const char* what;
    TDataTable kind;
    std::function<bool(TfMain&)> open;        // the record's editor opened in edit mode
    std::function<QLineEdit*(TfMain&)> field; // the field the user changes
    const char* typed;
    bool tickDefault;          // the vendor page's default box ticked as well
    const char* stored;        // SELECT of the changed column of the record
    const char* expected;      // its value after the save
    const char* defaultsAfter; // the vendors marked default after the save (nullptr: not a vendor)
    const char* otherCopy;     // another copy's change of the record
    const char* otherColumn;   // SELECT of the column it changed
    const char* otherValue;
};

std::vector<EditCase> Cases() {
    return {
        {"customer", dtCustomers, [](TfMain& w) { return EditRow(w, dtCustomers, 2); },
         [](TfMain& w) { return w.pCustomers->eCTelephone; }, "+36 30 111 2222", false,
         "SELECT telefon FROM vevok WHERE azon=2", "+36 30 111 2222", nullptr,
         "UPDATE vevok SET email='other@example.hu' WHERE azon=2", "SELECT email FROM vevok WHERE azon=2",
         "other@example.hu"},
        {"the default vendor, its box ticked", dtVendors, [](TfMain& w) { return EditRow(w, dtVendors, 1); },
         [](TfMain& w) { return w.pVendors->eVTelFax; }, "+36 1 999 8888", false,
         "SELECT telefonfax FROM eladok WHERE azon=1", "+36 1 999 8888", "1",
         "UPDATE eladok SET cim='Máshol 1.' WHERE azon=1", "SELECT cim FROM eladok WHERE azon=1",
         "Máshol 1."},
        {"another vendor made the default", dtVendors, [](TfMain& w) { return EditRow(w, dtVendors, 2); },
         [](TfMain& w) { return w.pVendors->eVTelFax; }, "+36 1 777 6666", true,
         "SELECT telefonfax FROM eladok WHERE azon=2", "+36 1 777 6666", "2",
         "UPDATE eladok SET cim='Máshol 2.' WHERE azon=2", "SELECT cim FROM eladok WHERE azon=2",
         "Máshol 2."},
        {"pallet", dtPalettes, [](TfMain& w) { return EditRow(w, dtPalettes, 1); },
         [](TfMain& w) { return w.pPalettes->ePName; }, "Uj raklap", false,
         "SELECT nev FROM palettak WHERE azon=1", "Uj raklap", nullptr,
         "UPDATE palettak SET suly=99.5 WHERE azon=1", "SELECT suly FROM palettak WHERE azon=1", "99.5"},
        {"discount", dtDiscounts, [](TfMain& w) { return EditRow(w, dtDiscounts, 1); },
         [](TfMain& w) { return w.pDiscounts->eDDiscountName; }, "Uj kedvezmeny", false,
         "SELECT nev FROM engedmenyek WHERE azon=1", "Uj kedvezmeny", nullptr,
         "UPDATE engedmenyek SET szazalek=33.5 WHERE azon=1", "SELECT szazalek FROM engedmenyek WHERE azon=1",
         "33.5"},
        {"offer", dtOffers, [](TfMain& w) { return EditRow(w, dtOffers, 1); },
         [](TfMain& w) { return w.pOffers->eOValid; }, "45 napig", false,
         "SELECT ervenyes FROM ajanlatok WHERE azon=1", "45 napig", nullptr,
         "UPDATE ajanlatok SET megjegyzesek='note of the other copy' WHERE azon=1",
         "SELECT megjegyzesek FROM ajanlatok WHERE azon=1", "note of the other copy"},
        {"chimney", dtOffersChimneys, [](TfMain& w) { return EditChimneyOfLastOffer(w, 1); },
         [](TfMain& w) { return w.pOffersChimneys->eOCQuantity; }, "3", false,
         "SELECT mennyiseg FROM ajanlatkemenyei WHERE azon=1", "3", nullptr,
         "UPDATE ajanlatkemenyei SET nev='named elsewhere' WHERE azon=1",
         "SELECT nev FROM ajanlatkemenyei WHERE azon=1", "named elsewhere"},
        {"part row", dtChimneysParts, [](TfMain& w) { return EditPartRow(w, 8); },
         [](TfMain& w) { return w.pChimneysParts->eCPQuantity; }, "-1", false,
         "SELECT mennyiseg FROM kemenyalkatreszei WHERE azon=8", "-1", nullptr,
         "UPDATE kemenyalkatreszei SET egysegar=999 WHERE azon=8",
         "SELECT egysegar FROM kemenyalkatreszei WHERE azon=8", "999.0"},
    };
}

const char* const kDefaults = "SELECT group_concat(azon) FROM eladok WHERE alapert='T'";

TEST(RecordSaves, EachEditorStoresWhatItsUserTyped) {
    for (const EditCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        FlowRig rig("installed_hu_userdata", kStockOrder);
        ASSERT_EQ(rig.Scalar(kDefaults), "1");
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            ASSERT_TRUE(c.open(w));
            TypeText(c.field(w), c.typed);
            if (c.tickDefault)
                TickDefault(w);
            if (c.kind == dtVendors) {
                ASSERT_TRUE(w.pVendors->cbVDefaultVendor->isChecked());
            }
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes}; // the chimney's hand-edited rows, ring
            QAbstractButton* ok = w.Browser().Editor(c.kind)->OkButton();
            ASSERT_TRUE(ok->isEnabled());
            Click(ok);
            EXPECT_EQ(w.State().program.Mode(c.kind), pmBrowse);
            EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
        }),
                  0);
        EXPECT_FALSE(rig.Messages().contains(RecordChanged())) << rig.Messages().join(" / ").toStdString();
        EXPECT_EQ(rig.Scalar(c.stored), c.expected);
        if (c.defaultsAfter != nullptr) {
            EXPECT_EQ(rig.Scalar(kDefaults), c.defaultsAfter);
        }
    }
}

TEST(RecordSaves, AChangeOfAnotherCopyAfterTheEditorOpenedIsRefused) {
    for (const EditCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        FlowRig rig("installed_hu_userdata", kStockOrder);
        const std::string before = rig.Scalar(c.stored);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            ASSERT_TRUE(c.open(w));
            rig.Exec(c.otherCopy);
            QLineEdit* field = c.field(w);
            TypeText(field, c.typed);
            if (c.tickDefault)
                TickDefault(w);
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(w.Browser().Editor(c.kind)->OkButton());
            ASSERT_FALSE(rig.ui.messages.empty());
            EXPECT_EQ(rig.ui.messages.back().kind, MessageKind::Warning);
            EXPECT_EQ(rig.ui.messages.back().text, RecordChanged());
            EXPECT_EQ(w.State().program.Mode(c.kind), pmEdit);
            EXPECT_EQ(w.nbUI->currentWidget(), w.Browser().Editor(c.kind)->Page());
            EXPECT_EQ(field->text(), c.typed) << "the input stays";
        }),
                  0);
        EXPECT_EQ(rig.Scalar(c.stored), before);
        EXPECT_EQ(rig.Scalar(c.otherColumn), c.otherValue) << "the other copy's change is kept";
        if (c.kind == dtVendors) {
            EXPECT_EQ(rig.Scalar(kDefaults), "1") << "no mark was cleared";
        }
    }
}

// In stock-order mode the chimney editor's parts button, in edit mode, opens the edited chimney's part
// rows; saving or deleting one prices that chimney again while its editor stays in edit mode behind the
// list. Return leads back to the editor, whose OK then saves it: the program's own repricing does not refuse
// it; another copy's change of the chimney does, before or after the part row's change.
enum class PartRowStep { Saved, Deleted };
enum class Other { None, BeforePartRow, AfterPartRow };

void ChimneySavedAfterItsPartRow(PartRowStep step) {
    for (const Other other : {Other::None, Other::BeforePartRow, Other::AfterPartRow}) {
        SCOPED_TRACE(static_cast<int>(other));
        FlowRig rig("installed_hu_userdata", kStockOrder);
        const std::string priceBefore = rig.Scalar("SELECT egysegar FROM ajanlatkemenyei WHERE azon=1");
        const char* const otherCopy = "UPDATE ajanlatkemenyei SET nev='named elsewhere' WHERE azon=1";
        SaveResult saved;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
            ASSERT_EQ(w.tvNav->currentItem()->text(0).toStdString(),
                      rig.Scalar("SELECT nev FROM ajanlatok WHERE azon=1"));
            TypeText(p.eOCQuantity, "3");
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCPrice);
            ASSERT_TRUE(p.bOCParts->isEnabled());
            Click(p.bOCParts);
            ASSERT_EQ(w.State().program.CurrentTableKind, dtChimneysParts);
            if (other == Other::BeforePartRow)
                rig.Exec(otherCopy);
            ASSERT_TRUE(ClickGridRowOf(w, 8));
            if (step == PartRowStep::Saved) {
                Click(w.pGrid->bGridEdit);
                ASSERT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
                TypeText(w.pChimneysParts->eCPQuantity, "-1");
                Click(w.pChimneysParts->bCPOK);
                ASSERT_EQ(rig.Scalar("SELECT mennyiseg FROM kemenyalkatreszei WHERE azon=8"), "-1");
            } else {
                rig.ui.answers = {DialogAnswer::Yes};
                Click(w.pGrid->bGridDelete);
                ASSERT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE azon=8"), "0");
            }
            ASSERT_NE(rig.Scalar("SELECT egysegar FROM ajanlatkemenyei WHERE azon=1"), priceBefore)
                << "the chimney was priced again";
            EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmEdit);
            if (other == Other::AfterPartRow)
                rig.Exec(otherCopy);
            rig.ui.messages.clear();
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(w.pGrid->bGridChoose);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            Click(p.bOCOK);
            saved.Done = w.Browser().Bookkeeping().TableDone[ProgramState::Index(dtOffersChimneys)];
        }),
                  0);
        if (other == Other::None) {
            EXPECT_TRUE(saved.Done);
            EXPECT_FALSE(rig.Messages().contains(RecordChanged()))
                << rig.Messages().join(" / ").toStdString();
            EXPECT_EQ(rig.Scalar("SELECT mennyiseg FROM ajanlatkemenyei WHERE azon=1"), "3");
        } else {
            EXPECT_FALSE(saved.Done);
            EXPECT_TRUE(rig.Messages().contains(RecordChanged())) << rig.Messages().join(" / ").toStdString();
            EXPECT_EQ(rig.Scalar("SELECT nev || '/' || mennyiseg FROM ajanlatkemenyei WHERE azon=1"),
                      "named elsewhere/1");
        }
    }
}

TEST(RecordSaves, AChimneyPricedAgainByItsSavedPartRowIsStillSaved) {
    ChimneySavedAfterItsPartRow(PartRowStep::Saved);
}

// The repricing after a deleted part row carries the editor's version along, as the part row's save does.
TEST(RecordSaves, AChimneyPricedAgainAfterADeletedPartRowIsStillSaved) {
    ChimneySavedAfterItsPartRow(PartRowStep::Deleted);
}

} // namespace
} // namespace fluvora::test
