// The choice page: buttons laid out from the catalogue's types, the hover pictures, and a button that
// starts a quick chimney of its type in the chimney editor.
#include "ChimneyRig.h"

#include "common/core/ResourceStrings.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <algorithm>

namespace fluvora {
namespace {

using test::ChimneyRig;

// One expected visible button and the y coordinate of its top edge.
struct Slot {
    ChooseButton button;
    int top;
};

// Visible buttons with their tops; every other button hidden and disabled; all of one height.
void ExpectButtons(const TpChoose& page, const std::vector<Slot>& visible, int height,
                   const std::string& what) {
    // Walks every button index, so any button missing from `visible` is checked to be both hidden
    // and disabled.
    for (int i = 0; i < kChooseButtonCount; ++i) {
        const auto b = static_cast<ChooseButton>(i);
        const TPanelAsButton* button = page.Button(b);
        const auto it =
            std::find_if(visible.begin(), visible.end(), [b](const Slot& s) { return s.button == b; });
        if (it == visible.end()) {
            EXPECT_TRUE(button->isHidden()) << what << ": " << button->objectName().toStdString();
            EXPECT_FALSE(button->isEnabled()) << what << ": " << button->objectName().toStdString();
            continue;
        }
        EXPECT_FALSE(button->isHidden()) << what << ": " << button->objectName().toStdString();
        EXPECT_TRUE(button->isEnabled()) << what << ": " << button->objectName().toStdString();
        EXPECT_EQ(button->y(), it->top) << what << ": " << button->objectName().toStdString();
        EXPECT_EQ(button->height(), height) << what << ": " << button->objectName().toStdString();
    }
}

// With n slots (the catalogue rows plus the double button), the unit is w = 596 div (3n - 1).
// Buttons are 2w high and start every 3w from y = 72. For three types, n = 4 and w = 54, giving a
// height of 108 and tops of 72 (slot 0), 396 (slot 2) and 558 (slot 3). With no types, n = 1 and
// the double button alone is 2 x 298 = 596 high.
TEST(ChoicePage, ButtonsTakeTheSlotsOfTheCatalogueRows) {
    // `what` labels failures and an empty `sql` keeps the fixture's catalogue. In the lower-case
    // case, 'qrv' still takes slot 0 but shows no button, so QV moves to slot 1 at 72 + 3 x 74.
    struct Case {
        const char* what;
        const char* sql;
        std::vector<Slot> visible;
        int height;
    } cases[] = {
        // Nine types and the double chimney: w = 596 div 29 = 20; QD and QWZ leave slots 7 and 8 empty.
        {"demo catalogue",
         "",
         {{ChooseButton::QRV, 72},
          {ChooseButton::QRVB, 132},
          {ChooseButton::RNOXD, 192},
          {ChooseButton::QV, 252},
          {ChooseButton::NV, 312},
          {ChooseButton::NVQ, 372},
          {ChooseButton::NVQF1, 432},
          {ChooseButton::Double, 612}},
         40},
        {"QRV, QD, QV",
         "DELETE FROM kemenytipusok WHERE kod NOT IN ('QRV','QD','QV'); UPDATE kemenytipusok SET "
         "disp_sorrend = "
         "CASE kod WHEN 'QRV' THEN 1 WHEN 'QD' THEN 2 ELSE 3 END",
         {{ChooseButton::QRV, 72}, {ChooseButton::QV, 396}, {ChooseButton::Double, 558}},
         108},
        {"no types", "DELETE FROM kemenytipusok", {{ChooseButton::Double, 72}}, 596},
        {"a code in lower case",
         "DELETE FROM kemenytipusok WHERE kod NOT IN ('QRV','QV'); UPDATE kemenytipusok "
         "SET kod='qrv' WHERE kod='QRV'",
         {{ChooseButton::QV, 72 + 3 * 74}, {ChooseButton::Double, 72 + 6 * 74}},
         2 * 74}, // w = 596 div 8
    };
    // A fresh rig per case, so one case's deletions never reach the next.
    for (const Case& c : cases) {
        ChimneyRig rig("installed_hu");
        if (*c.sql)
            rig.Exec(c.sql);
        // Called directly so the layout is computed from the catalogue as changed by the case's
        // SQL.
        rig.chooser->SetChimneyChooseBtns();
        ExpectButtons(*rig.choose, c.visible, c.height, c.what);
    }
}

TEST(ChoicePage, CaptionsAreTheCatalogueNamesAndTheDoubleCaptionIsQuoted) {
    ChimneyRig rig("installed_hu");
    // An apostrophe in the caption must come back unchanged on the double button.
    ASSERT_TRUE(Resources().set("common.scapdoublename", "KÉT KÜRTŐ'S"));
    rig.chooser->SetChimneyChooseBtns();
    EXPECT_EQ(rig.choose->btnRNOXD->caption(), "RNOXD");
    EXPECT_EQ(rig.choose->btnQRV->caption(), "QRV");
    EXPECT_EQ(rig.choose->btnDouble->caption(), QString::fromUtf8("KÉT KÜRTŐ'S"));
    EXPECT_FALSE(rig.choose->btnDouble->isHidden());
    // None of the layout handlers may have thrown.
    EXPECT_TRUE(rig.escaped.empty());
}

TEST(ChoicePage, HoverShowsOnlyTheEnteredButtonsPictures) {
    ChimneyRig rig("installed_hu");
    rig.chooser->SetChimneyChooseBtns();
    // Collects the names of the visible labels, chimney pictures first, then marketing pictures,
    // in list order.
    const auto shown = [&rig] {
        QStringList out;
        for (QLabel* l : rig.choose->iChimneyPicture)
            if (!l->isHidden())
                out << l->objectName();
        for (QLabel* l : rig.choose->iMarketingPicture)
            if (!l->isHidden())
                out << l->objectName();
        return out;
    };
    // Hovering QRVB shows the QRV pictures, so more than one button can share a picture pair.
    rig.chooser->btnCTMouseEnter(ChooseButton::QRVB);
    EXPECT_EQ(shown(), (QStringList{"iChimneyPictureQRV", "iMarketingPictureQRV"}));
    QEvent enter(QEvent::Enter);
    // A real Enter event, sent through Qt's dispatch, must reach the same hover handling and hide
    // the pictures the previous hover showed.
    QCoreApplication::sendEvent(rig.choose->btnNV, &enter);
    EXPECT_EQ(shown(), (QStringList{"iChimneyPictureNV", "iMarketingPictureNV"}));
}

TEST(ChoicePage, TypeButtonStartsAQuickChimneyOfItsType) {
    ChimneyRig rig("installed_hu_userdata");
    const int parts = std::stoi(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei"));
    // Adds a working chimney (-1) with a part, a chimney of offer -1, and a part of chimney 1. The
    // click must remove the first three and keep the last, so the parts count ends at parts + 2 -
    // 1 = parts + 1.
    rig.Exec(
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (-1, 'working', 1), (77, 'left', -1); "
        "INSERT INTO kemenyalkatreszei (ajanlatkemenyeazon, mennyiseg, modositva) VALUES (-1, 2, 'T'), (1, "
        "3, "
        "'F')");
    rig.chooser->SetChimneyChooseBtns();
    rig.Click(ChooseButton::QV);
    // The streamed front() is evaluated only when the assertion fails, that is, only when
    // `escaped` is not empty.
    ASSERT_TRUE(rig.escaped.empty()) << rig.escaped.front();
    TpOffersChimneys& p = rig.P();
    EXPECT_TRUE(rig.state.QuickMode);
    // A quick chimney starts with no offer and no customer, both held as -1.
    EXPECT_EQ(rig.state.QuickOfferId, -1);
    EXPECT_EQ(rig.state.QuickCustomerId, -1);
    EXPECT_EQ(rig.state.QuickVendorId, 1); // the vendor marked default among two
    EXPECT_EQ(rig.state.CurrentTableKind, dtOffersChimneys);
    EXPECT_EQ(rig.Mode(), pmAdd);
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon=-1 OR ajanlatazon=-1"), "0");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei"), std::to_string(parts + 1));
    EXPECT_EQ(rig.nbUI->currentWidget(), rig.page);
    EXPECT_EQ(p.pOCCaption->text(), "Quick Chimney");
    // The type reads as a fixed caption in the type list's place; the second flue is gone.
    EXPECT_FALSE(p.cbOCFirstFlueType->isVisible());
    EXPECT_FALSE(p.cbOCFirstFlueType->isEnabled());
    EXPECT_TRUE(p.pOCFirstFlueTypeDisp->isVisible());
    EXPECT_EQ(p.pOCFirstFlueTypeDisp->text(), "QV");
    // The fixed caption takes exactly the place of the hidden type list.
    EXPECT_EQ(p.pOCFirstFlueTypeDisp->pos(), p.cbOCFirstFlueType->pos());
    EXPECT_FALSE(p.gbOCSecondFlue->isVisible());
    EXPECT_EQ(ChimneyRig::Items(p.cbOCFirstFlueSize), (QStringList{"14", "16", "18", "20"}));
    EXPECT_EQ(ChimneyRig::Items(p.cbOCBetonCover), (QStringList{"None", "Faced"}));
    EXPECT_EQ(p.cbOCBetonCover->currentText(), "Faced");
    EXPECT_EQ(ChimneyRig::Items(p.cbOCDiscount),
              (QStringList{QString::fromUtf8("Törzsvásárlói kedvezmény"),
                           QString::fromUtf8("Viszonteladói kedvezmény")}));
    EXPECT_EQ(p.flue1.cbUptakeAdapter->currentText(), "1"); // the default row of CS90
    EXPECT_FALSE(p.bOCExcelExport->isVisible());
    EXPECT_FALSE(p.bOCLists->isEnabled());
    EXPECT_FALSE(p.bOCOK->isEnabled());
    EXPECT_TRUE(p.bOCCustomer->isVisible());
    EXPECT_FALSE(p.eOCName->isVisible()); // outside stock-order mode
}

TEST(ChoicePage, DoubleButtonOpensTwoVentilatedFlues) {
    ChimneyRig rig("installed_hu");
    rig.chooser->SetChimneyChooseBtns();
    // The double button starts a ventilated QRV second flue of size 14 instead of a fixed single
    // type.
    rig.Click(ChooseButton::Double);
    ASSERT_TRUE(rig.escaped.empty()) << rig.escaped.front();
    TpOffersChimneys& p = rig.P();
    EXPECT_TRUE(p.cbOCAerator->isChecked());
    EXPECT_EQ(p.flue2.cbType->currentText(), "QRV");
    EXPECT_EQ(p.flue2.cbSize->currentText(), "14");
    EXPECT_TRUE(p.cbOCFirstFlueType->isVisible());
    EXPECT_TRUE(p.cbOCFirstFlueType->isEnabled());
    EXPECT_FALSE(p.pOCFirstFlueTypeDisp->isVisible());
    EXPECT_TRUE(p.gbOCSecondFlue->isVisible());
    EXPECT_EQ(rig.editor->DiscountKey(), "DUPLA");
    EXPECT_EQ(ChimneyRig::Items(p.cbOCDiscount),
              (QStringList{QString::fromUtf8("Dupla kémény kedvezmény"),
                           QString::fromUtf8("Nagykereskedői kedvezmény")}));
    // Only ventilated types for the first flue; QRV/QRV has two cover items once the height is given.
    EXPECT_FALSE(ChimneyRig::Items(p.cbOCFirstFlueType).contains("QWZ"));
    // setEditText does not run the editor's handler, so cbOCHeightExit is called as leaving the
    // field would.
    p.cbOCHeight->setEditText("8");
    rig.editor->cbOCHeightExit();
    EXPECT_EQ(p.cbOCBetonCover->count(), 2);
    EXPECT_EQ(rig.Mode(), pmAdd);
}

TEST(ChoicePage, AButtonWhoseNameIsNotListedGetsTheFirstType) {
    ChimneyRig rig("installed_hu");
    rig.Exec("UPDATE kemenytipusok SET nev='RN-X' WHERE kod='RN'"); // the editor still knows RN as RNOXD
    rig.chooser->SetChimneyChooseBtns();
    rig.Click(ChooseButton::RNOXD);
    // A button whose type name is not in the list falls back to the list's first type, QRV here,
    // in both the list and the fixed caption.
    EXPECT_EQ(rig.P().cbOCFirstFlueType->currentText(), "QRV");
    EXPECT_EQ(rig.P().pOCFirstFlueTypeDisp->text(), "QRV");
}

TEST(ChoicePage, StockOrderModeShowsTheOfferHead) {
    // The third argument turns storage-order mode on, which shows the offer head.
    ChimneyRig rig("installed_hu", NumberLocale::hungarian(), true);
    rig.chooser->SetChimneyChooseBtns();
    rig.Click(ChooseButton::QRV);
    TpOffersChimneys& p = rig.P();
    for (QWidget* w :
         std::initializer_list<QWidget*>{p.lOCName, p.eOCName, p.lOCOffer, p.cbOCOffer, p.bOCCustomer,
                                         p.bOCOffer, p.bOCVendor, p.cbOCOfferAppend})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // The append box is shown but stays off and disabled while no offer is chosen.
    EXPECT_FALSE(p.cbOCOfferAppend->isEnabled());
    EXPECT_FALSE(p.cbOCOfferAppend->isChecked());
    EXPECT_FALSE(p.bOCOffer->isEnabled()); // until vendor and customer are chosen
    EXPECT_FALSE(p.bOCParts->isEnabled());
}

} // namespace
} // namespace fluvora
