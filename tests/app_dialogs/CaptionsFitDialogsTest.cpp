// The dialogs as a user opens them and the grid of every table kind, in both shipped languages, at the
// smallest screen the program supports (1024 x 768): every caption reads whole, every tab of a tab bar is
// in sight (no scroll arrows) and every grid header fits its column.
#include "WindowRig.h"

#include "app/dialogs/TfFirstWarning.h"
#include "support/CaptionFit.h"

#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace fluvora {
namespace {

std::string Joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults)
        out += "\n  " + f;
    return out;
}

TEST(CaptionsFit, DialogsTabBarsAndGridHeadersInBothLanguages) {
    for (const char* language : {"English", "Magyar"}) {
        SCOPED_TRACE(language);
        test::WindowRig rig("installed_hu_userdata", std::string("Language=") + language + "\n");
        TfMain& w = rig.w();
        w.resize(test::kSmallestScreenWidth, 740);
        w.show();
        w.tvNawShow(true);
        rig.ui.passwords.push_back(QString("KAVEN2024"));
        w.miLogin->trigger(); // maintenance mode: every tab field, the price settings, the catalogue grids
        ASSERT_TRUE(rig.state().MaintenanceMode);

        std::vector<std::string> shown;
        w.SetModalRunner([&](QDialog& dialog) {
            dialog.show();
            QApplication::processEvents();
            shown.push_back(dialog.objectName().toStdString());
            const std::vector<std::string> faults = test::CaptionMisfits(dialog);
            EXPECT_TRUE(faults.empty()) << Joined(faults);
            dialog.hide();
            return int(QDialog::Rejected);
        });
        w.miSettings->trigger();
        w.miAbout->trigger();
        w.miPriceSettings->trigger();
        EXPECT_EQ(shown, (std::vector<std::string>{"fSettings", "fAbout", "fModifyPrices"}));
        {
            TfFirstWarning warning(w.Datasets().dsWrk3, rig.ui, rig.state(), &w);
            warning.show();
            QApplication::processEvents();
            const std::vector<std::string> faults = test::CaptionMisfits(warning);
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        }

        // Every grid: the master files (the catalogue's among them), the offers, an offer's chimneys and a
        // chimney's parts.
        TBrowser& browser = w.Browser();
        std::vector<QTreeWidgetItem*> nodes;
        for (int i = 0; i < browser.tnMasterFiles->childCount(); ++i)
            nodes.push_back(browser.tnMasterFiles->child(i));
        nodes.push_back(browser.tnOffers);
        browser.FillChildNodes(browser.tnOffers);
        for (int i = 0; i < browser.tnOffers->childCount(); ++i) {
            QTreeWidgetItem* offer = browser.tnOffers->child(i);
            browser.FillChildNodes(offer);
            if (offer->childCount() > 0) {
                nodes.push_back(offer);
                nodes.push_back(offer->child(0));
                break;
            }
        }
        ASSERT_EQ(nodes.size(), 15u);
        for (QTreeWidgetItem* node : nodes) {
            w.tvNav->setCurrentItem(node);
            QApplication::processEvents();
            const std::vector<std::string> faults = test::CaptionMisfits(*w.pGrid);
            EXPECT_TRUE(faults.empty()) << node->text(0).toStdString() << Joined(faults);
        }
    }
}

} // namespace
} // namespace fluvora
