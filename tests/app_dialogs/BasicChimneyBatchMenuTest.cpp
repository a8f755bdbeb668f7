// The basic-chimney batch from the File menu of a started window: only after the maintenance login, the
// range asked in its dialog, the batch run with a progress display, and its closing message.
#include "WindowRig.h"

#include "configurator/dialogs/TfReadSizeLimits.h"

#include <QAction>
#include <QProgressDialog>
#include <gtest/gtest.h>

using namespace fluvora;

namespace {

TEST(BasicChimneyBatchMenu, RunsForAMaintainerWithTheRangeOfItsDialog) {
    test::WindowRig rig("installed_hu_userdata");
    TfMain& w = rig.w();
    int dialogs = 0;
    w.SetModalRunner([&](QDialog& dialog) {
        ++dialogs;
        // No progress display stands over the range while it is being typed.
        EXPECT_EQ(w.findChild<QProgressDialog*>("pdBasicChimneyBatch"), nullptr);
        auto& limits = dynamic_cast<TfReadSizeLimits&>(dialog);
        limits.eSizeFrom->setText("5");
        limits.eSizeFromExit();
        limits.eSizeTill->setText("5,9"); // snapped to 6 when the edit is left
        limits.eSizeTillExit();
        limits.bOK->click();
        return dialog.result();
    });

    // Outside maintenance mode the item is hidden; reached anyway, it does nothing.
    w.miGenerateBasicChimneyPriceList->setEnabled(true);
    w.miGenerateBasicChimneyPriceList->trigger();
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.LastMessage().toStdString();
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatok"), "2");

    w.EnterMaintenanceMode();
    ASSERT_TRUE(w.miGenerateBasicChimneyPriceList->isVisible());
    w.miGenerateBasicChimneyPriceList->trigger();
    EXPECT_EQ(dialogs, 1);
    const int basics = std::stoi(rig.Scalar("SELECT count(*) FROM V_ALAPKEMENYEK"));
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatok"), "0");
    EXPECT_EQ(rig.Scalar("SELECT group_concat(h, ';') FROM (SELECT DISTINCT magassag h FROM ajanlatkemenyei "
                         "ORDER BY h)"),
              "5.0;5.33;5.67;6.0");
    EXPECT_EQ(rig.Scalar("SELECT count(DISTINCT ajanlatkemenyeazon) FROM kemenyalkatreszei"),
              std::to_string(4 * basics));
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE egysegar <> 0"), "0");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatazon <> 0"), "0");
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(rig.ui.messages[0].buttons, DialogButtons::Yes);
    EXPECT_EQ(rig.LastMessage().toStdString(),
              "All chimneys (" + std::to_string(4 * basics) + ") generating successfully completed. !");
    // No offer is left chosen for a quick chimney: every offer is gone.
    EXPECT_FALSE(rig.state().program.QuickMode);
    EXPECT_EQ(rig.state().program.QuickOfferId, -1);
    // The progress display showed every chimney and is gone with the batch.
    EXPECT_EQ(w.findChild<QProgressDialog*>("pdBasicChimneyBatch"), nullptr);
}

// Another copy went from HUF with 0 decimals to EUR with 2 after this copy started: the batch prices every
// part row in the settings stored, each net the quantity times the unit price at 2 decimals (not rounded to
// the 0 this copy held), and this copy takes those settings over.
TEST(BasicChimneyBatchMenu, TheRowsArePricedInTheSettingsStoredAndTheCopyTakesThemOver) {
    test::WindowRig rig("installed_hu_userdata");
    TfMain& w = rig.w();
    ASSERT_EQ(rig.state().info.CurrencyDecimals, 0);
    rig.Exec("UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45; UPDATE alkatreszek SET "
             "egysegar=round(egysegarhuf/392.45, 2)");
    w.SetModalRunner([](QDialog& dialog) {
        auto& limits = dynamic_cast<TfReadSizeLimits&>(dialog);
        limits.eSizeFrom->setText("5");
        limits.eSizeTill->setText("5");
        limits.bOK->click();
        return dialog.result();
    });
    w.EnterMaintenanceMode();
    w.miGenerateBasicChimneyPriceList->trigger();
    ASSERT_EQ(rig.ui.messages.size(), 1u) << rig.LastMessage().toStdString();
    EXPECT_EQ(rig.ui.messages[0].kind, MessageKind::Information);
    const std::string rows = " FROM kemenyalkatreszei k JOIN alkatreszek a ON a.azon = k.alkatreszazon";
    ASSERT_NE(rig.Scalar("SELECT count(*)" + rows), "0");
    // (A row the calculator marks unpriced carries no net.)
    EXPECT_EQ(rig.Scalar("SELECT count(*)" + rows +
                         " WHERE k.nettoertek <> 0 AND (k.egysegar <> a.egysegar OR k.nettoertek <> "
                         "round(k.mennyiseg * k.egysegar, 2))"),
              "0");
    EXPECT_NE(rig.Scalar("SELECT count(*)" + rows + " WHERE k.nettoertek <> round(k.nettoertek)"), "0");
    EXPECT_EQ(rig.state().info.CurrencyCode, "EUR");
    EXPECT_EQ(rig.state().info.CurrencyDecimals, 2);
    EXPECT_DOUBLE_EQ(rig.state().info.CurrencyRate, 392.45);
}

TEST(BasicChimneyBatchMenu, CancelChangesNothingAndAFailureIsShownWithNothingChanged) {
    test::WindowRig rig("installed_hu_userdata");
    TfMain& w = rig.w();
    w.EnterMaintenanceMode();
    bool ok = false;
    w.SetModalRunner([&ok](QDialog& dialog) {
        auto& limits = dynamic_cast<TfReadSizeLimits&>(dialog);
        (ok ? limits.bOK : limits.bCancel)->click();
        return dialog.result();
    });
    const std::string before =
        rig.Scalar("SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT count(*) "
                   "FROM ajanlatkemenyei) || '|' || (SELECT count(*) FROM kemenyalkatreszei)");
    w.miGenerateBasicChimneyPriceList->trigger();
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_FALSE(rig.state().program.QuickMode);

    // Without the view the batch cannot insert its chimneys: everything is rolled back and the failure is
    // shown with its own message, not passed out of the handler. The batch's connection is not one the
    // database error policy watches, so the program goes on.
    rig.Exec("DROP VIEW V_ALAPKEMENYEK");
    ok = true;
    w.miGenerateBasicChimneyPriceList->trigger();
    EXPECT_EQ(rig.Scalar("SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT count(*) FROM "
                         "ajanlatkemenyei) || '|' || (SELECT count(*) FROM kemenyalkatreszei)"),
              before);
    ASSERT_FALSE(rig.ui.messages.empty());
    EXPECT_EQ(rig.ui.messages.back().kind, MessageKind::Error);
    EXPECT_TRUE(rig.LastMessage().contains("no such table: V_ALAPKEMENYEK"))
        << rig.LastMessage().toStdString();
    EXPECT_EQ(rig.ui.quitRequests, 0);
}

// A range no chimney can have is refused at OK, with the dialog open and nothing deleted: once a range of
// 5 to 40 stored 120 chimneys without parts behind 120 messages, and any upper bound was taken.
TEST(BasicChimneyBatchMenu, ARangeBeyondTheChimneysHeightsIsRefusedAndDeletesNothing) {
    const struct {
        const char* from;
        const char* till;
        const char* message;
    } cases[] = {
        {"5", "31", "Maximum allowed chimney height is 30 m!"},
        {"31", "5", "Maximum allowed chimney height is 30 m!"},
        {"5", "2000000000", "Maximum allowed chimney height is 30 m!"},
        {"0", "10", "Both heights of the range must be above 0 m."},
        {"abc", "10", "Both heights of the range must be above 0 m."},
    };
    for (const auto& c : cases) {
        test::WindowRig rig("installed_hu_userdata");
        TfMain& w = rig.w();
        w.EnterMaintenanceMode();
        const auto rows = [&rig] {
            return rig.Scalar("SELECT (SELECT count(*) FROM ajanlatok) || '|' || (SELECT count(*) FROM "
                              "ajanlatkemenyei) || '|' || (SELECT count(*) FROM kemenyalkatreszei)");
        };
        const std::string before = rows();
        const bool stillOpen = test::OkThroughMenu<TfReadSizeLimits>(w, w.miGenerateBasicChimneyPriceList,
                                                                     [&](TfReadSizeLimits& limits) {
                                                                         limits.eSizeFrom->setText(c.from);
                                                                         limits.eSizeTill->setText(c.till);
                                                                     });
        EXPECT_TRUE(stillOpen) << c.from << ".." << c.till;
        EXPECT_EQ(rig.ui.messageTexts(), QStringList({c.message})) << c.from << ".." << c.till;
        EXPECT_EQ(rows(), before) << c.from << ".." << c.till;
    }
}

} // namespace
