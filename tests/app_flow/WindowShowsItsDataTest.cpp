// After the maintainer's batch, the price menu items and a quick offer moved to another customer, the
// window shows what the database holds and asks nothing about an editor that is not on the screen.
#include "FlowRig.h"

#include "browser/Browser.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/DateTexts.h"
#include "configurator/dialogs/TfReadSizeLimits.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

QStringList ChildTexts(QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

TEST(WindowShowsItsData, AfterTheBasicChimneyBatchTheTreeListsNoDeletedOfferAndNoSaveIsAsked) {
    FlowRig rig("installed_hu_userdata");
    ASSERT_NE(rig.Scalar("SELECT count(*) FROM ajanlatok"), "0");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TBrowser& b = w.Browser();
        b.FillChildNodes(b.tnOffers);
        ASSERT_GT(b.tnOffers->childCount(), 0);
        // A quick chimney being worked on when the maintainer runs the batch.
        ClickType(w, "btnQRV");
        TypeHeight(w, "7");

        w.EnterMaintenanceMode();
        w.SetModalRunner([](QDialog& dialog) {
            auto& limits = dynamic_cast<TfReadSizeLimits&>(dialog);
            limits.eSizeFrom->setText("5");
            limits.eSizeTill->setText("5");
            limits.bOK->click();
            return dialog.result();
        });
        w.miGenerateBasicChimneyPriceList->trigger();
        ASSERT_EQ(rig.ui.messages.size(), 1u) << rig.Messages().join(" / ").toStdString();
        ASSERT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatok"), "0");
        b.FillChildNodes(b.tnOffers);
        EXPECT_EQ(ChildTexts(b.tnOffers), QStringList()) << ChildTexts(b.tnOffers).join(" / ").toStdString();

        // The chimney cannot be filed into an offer that is gone: the tree menu item asks nothing.
        w.miOpenTree->trigger();
        EXPECT_EQ(rig.ui.messages.size(), 1u) << rig.Messages().join(" / ").toStdString();
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE ajanlatazon <> 0"), "0");
    }),
              0);
}

// The price menu items reload the grid they keep the position of; a quick chimney on the screen stays.
TEST(WindowShowsItsData, PriceMenuItemsLeaveAnOpenQuickChimneyOnTheScreen) {
    for (const bool settings : {true, false}) {
        SCOPED_TRACE(settings ? "price settings" : "price import");
        FlowRig rig;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            ClickType(w, "btnQRV");
            TypeHeight(w, "7");
            w.EnterMaintenanceMode();
            w.SetModalRunner([](QDialog& dialog) {
                dialog.reject();
                return dialog.result();
            });
            QAction* item = settings ? w.miPriceSettings : w.miImportPrices;
            item->setEnabled(true); // reached however the menu stands
            item->trigger();
            EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_EQ(w.pOffersChimneys->cbOCHeight->currentText(), "7");
            EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmAdd);
        }),
                  0);
    }
}

TEST(WindowShowsItsData, AnOfferRenamedByAnotherCustomerShowsItsNewNameInTheTree) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    rig.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.'), (32, 'Második Kft.')");
    rig.Exec("INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) "
             "VALUES (40, 'Raktár', 1, 31, 'HUF', 0, 1)");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TBrowser& b = w.Browser();
        TpOffersChimneys& p = *w.pOffersChimneys;
        b.FillChildNodes(b.tnOffers);
        ASSERT_EQ(ChildTexts(b.tnOffers), QStringList{"Raktár"});
        const auto choose = [&w](QWidget* button, std::int32_t id) {
            Click(button);
            ASSERT_TRUE(ClickGridRowOf(w, id)) << id;
            Click(w.pGrid->bGridChoose);
        };
        ClickType(w, "btnQRV");
        choose(p.bOCCustomer, 31);
        choose(p.bOCOffer, 40);
        choose(p.bOCCustomer, 32);
        const QString renamed = "Második Kft. - " + ShortDateText(QDate(2024, 1, 15));
        ASSERT_EQ(p.cbOCOffer->currentText(), renamed);
        EXPECT_EQ(ChildTexts(b.tnOffers), QStringList{renamed})
            << ChildTexts(b.tnOffers).join(" / ").toStdString();
    }),
              0);
}

} // namespace
} // namespace fluvora::test
