// The chimney editor shows the type it works on: after a quick chimney is filed (OK, or Cancel answered
// Yes), the type caption, the option rows and the presets are those of the type the editor holds, and a
// type button gives the same presets every time it is pressed.
#include "FlowRig.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// What the user sees of the first flue's type and what hangs on it.
std::string Snapshot(TpOffersChimneys& p) {
    const FlueControls& f = p.flue1;
    QStringList s;
    s << "shown type " + (p.pOCFirstFlueTypeDisp->isVisibleTo(&p) ? p.pOCFirstFlueTypeDisp->text()
                                                                  : f.cbType->currentText());
    s << "held type " + f.cbType->currentText();
    s << "size " + f.cbSize->currentText() + " of " + ListItems(f.cbSize).join(',');
    s << "rows";
    for (QWidget* row :
         {static_cast<QWidget*>(f.cbUpperCleanerDoor), static_cast<QWidget*>(f.cbUptakeAdapter),
          static_cast<QWidget*>(f.cbUptakeAdapter45), static_cast<QWidget*>(f.cbUptakeAdapterCA),
          static_cast<QWidget*>(f.cbConnections), static_cast<QWidget*>(f.cbLASConnections),
          static_cast<QWidget*>(p.lOCRubberVisible)})
        s << (row->isVisibleTo(&p) ? "1" : "0");
    s << "covers " + ListItems(p.cbOCBetonCover).join(',') + " at " + p.cbOCBetonCover->currentText();
    s << QString("ventilation %1%2").arg(p.cbOCAerator->isChecked()).arg(p.cbOCAerator->isEnabled());
    s << QString("moulder ring %1%2").arg(p.cbOCMoulderRing->isChecked()).arg(p.cbOCMoulderRing->isEnabled());
    s << "discounts " + ListItems(p.cbOCDiscount).join(',');
    return s.join(" | ").toStdString();
}

struct Ending {
    const char* name;
    bool stockOrder; // Cancel asks only with an offer chosen, which only stock-order mode chooses
};

class QuickEditorType : public ::testing::TestWithParam<std::tuple<const char*, Ending>> {};

TEST_P(QuickEditorType, AfterFilingTheEditorShowsTheTypeItHolds) {
    const auto& [button, ending] = GetParam();
    FlowRig rig("installed_hu", ending.stockOrder ? "Country=HU\nLanguage=None\nStorageOrder=I\n"
                                                  : "Country=HU\nLanguage=None\n");
    rig.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.')");
    rig.Exec("INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) "
             "VALUES (40, 'Raktár', 1, 31, 'HUF', 0, 1)");
    const auto choose = [](TfMain& w, QWidget* chooseButton, std::int32_t id) {
        Click(chooseButton);
        ASSERT_TRUE(ClickGridRowOf(w, id)) << id;
        Click(w.pGrid->bGridChoose);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
    };
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        // What a fresh editor holds after the reset's presets: the QRV button's chimney.
        ClickType(w, "btnQRV");
        const std::string freshQrv = Snapshot(p);
        Click(p.bOCCancel);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pChoose);

        ClickType(w, button);
        const std::string first = Snapshot(p);
        TypeHeight(w, "8");
        Click(p.bOCPrice);
        choose(w, p.bOCCustomer, 31);
        if (ending.stockOrder) {
            choose(w, p.bOCOffer, 40);
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCCancel);
        } else {
            ASSERT_TRUE(p.bOCOK->isEnabled());
            Click(p.bOCOK);
        }
        ASSERT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei"), "1");
        ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        EXPECT_EQ(Snapshot(p), freshQrv) << "after " << ending.name << " of " << button;

        // Back to the chooser and the same button again: the same presets as the first time.
        Click(p.bOCCancel);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pChoose);
        ClickType(w, button);
        EXPECT_EQ(Snapshot(p), first) << button << " pressed again";
    }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Types, QuickEditorType,
                         ::testing::Combine(::testing::Values("btnNV", "btnQV", "btnQRV"),
                                            ::testing::Values(Ending{"OK", false},
                                                              Ending{"Cancel then Yes", true})),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param)) +
                                    (std::get<1>(param.param).stockOrder ? "_CancelYes" : "_Ok");
                         });

} // namespace
} // namespace fluvora::test
