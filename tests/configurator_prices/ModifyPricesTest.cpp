// The price-settings dialog on a copy of the installed database: loading, the grid, the questions and
// the one transaction that stores the settings and every new price.
#include "PricesDb.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"

#include "configurator/dialogs/ModifyPrices.h"
#include "configurator/dialogs/TfModifyPrices.h"
#include "configurator/prices/PriceSettings.h"
#include "configurator/prices/PriceSettingsSave.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace fluvora;
using fluvora::test::PricesDb;

namespace {

// A modal runner that works the dialog the way a user would and answers with OK or Cancel.
DialogHooks Runner(std::function<void(TfModifyPrices&)> work, bool ok, int* runs = nullptr) {
    // The hooks stand in for the modal loop: ModifyPrices hands its dialog to runModal, and the
    // bool returned is taken as whether the dialog was accepted.
    DialogHooks hooks;
    // `runs` is an optional counter pointer. Only NoPartsShowsNoDialog passes one, to prove the
    // runner was never entered.
    hooks.runModal = [work = std::move(work), ok, runs](QDialog& dialog) {
        if (runs)
            ++*runs;
        // The reference form of dynamic_cast throws std::bad_cast if ModifyPrices ever hands over
        // another dialog class, so a wrong dialog fails the test loudly.
        auto& form = dynamic_cast<TfModifyPrices&>(dialog);
        // No real show event happens here, so FormShow is called by hand. Every check and edit in
        // `work` sees the fields and grid as they stand after it.
        form.FormShow();
        // `work` may be an empty std::function, as in the "nothing touched" case. Calling an empty
        // one would throw std::bad_function_call.
        if (work)
            work(form);
        // Cancel path: OK is never clicked, so no question is asked.
        // CancelOrNoLeaveEverythingUntouched expects zero messages when ok is false.
        if (!ok)
            return false;
        // Clicking OK runs the dialog's own OK handling: validation, the queued question, the
        // store. When it refuses or the answer is No, the result stays short of Accepted.
        form.bOK->click();
        return form.result() == QDialog::Accepted;
    };
    return hooks;
}

// Sets the text and then calls the field's exit handler through the member pointer, as leaving the
// field would. setText alone runs no exit handler, which ARateOfZeroTypedBeforeOkIsStoredAsOne
// relies on.
void Type(QLineEdit* edit, const char* text, void (TfModifyPrices::*exitEvent)(), TfModifyPrices& form) {
    edit->setText(QString::fromUtf8(text));
    (form.*exitEvent)();
}

// A linear search on the name column. The first row whose name matches gives the cell of the given
// column.
QString Cell(TfModifyPrices& form, const char* partName, int column) {
    for (int r = 0; r < form.sgModify->rowCount(); ++r)
        if (form.sgModify->item(r, TfModifyPrices::colName)->text() == QString::fromUtf8(partName))
            return form.sgModify->item(r, column)->text();
    // A sentinel text, so a missing part shows up in the failed expectation instead of
    // dereferencing a null item.
    return "<no row>";
}

// Rows are found by this name rather than by id, because the grid is sorted by name and the id
// column is hidden.
constexpr const char* kPart = "Könnyűbeton köpenyelem NV14"; // azon 1, base 5200

// On installed_ro the rate 81.25 is shown in the Hungarian locale with a decimal comma and four
// decimals, as "81,2500".
TEST(ModifyPrices, FillsTheDialogFromTheInfoRowAndTheCatalogue) {
    PricesDb db("installed_ro");
    db.app().locale = NumberLocale::hungarian();
    const std::string parts = db.Scalar("SELECT count(*) FROM alkatreszek");
    // Set only inside `work`. It proves the checks ran at all; if the runner never called `work`,
    // every EXPECT in it would silently be skipped.
    bool checked = false;
    ModifyPrices(db.session(),
                 Runner(
                     [&](TfModifyPrices& form) {
                         EXPECT_EQ(form.objectName(), "fModifyPrices");
                         EXPECT_EQ(form.cbCurrencyCode->count(), 6);
                         EXPECT_EQ(form.cbCurrencyCode->currentText(), "RON");
                         EXPECT_EQ(form.eCurrencyRate->text(), "81,2500");
                         EXPECT_EQ(form.eProfit->text(), "0");
                         EXPECT_EQ(form.eDecimals->text(), "2");
                         EXPECT_EQ(form.eValidFrom->text(), "01.03.2024 08:00:00");
                         EXPECT_TRUE(form.eValidFrom->isReadOnly());
                         EXPECT_TRUE(form.cbDailyRate->isChecked());
                         // Scalar returns text, so the row count is compared as a string.
                         EXPECT_EQ(std::to_string(form.sgModify->rowCount()), parts);
                         EXPECT_TRUE(form.sgModify->isColumnHidden(TfModifyPrices::colId));
                         EXPECT_EQ(form.sgModify->horizontalHeaderItem(2)->text(), "Commodity Index");
                         EXPECT_EQ(form.sgModify->horizontalHeaderItem(3)->text(),
                                   "Original Unitprice (HUF)");
                         EXPECT_EQ(form.sgModify->horizontalHeaderItem(4)->text(), "Unitprice");
                         // Sorted by name.
                         EXPECT_LE(form.sgModify->item(0, 1)->text(), form.sgModify->item(1, 1)->text());
                         checked = true;
                     },
                     false));
    EXPECT_TRUE(checked);
}

// Worked number for kPart: base 10000 / rate 400 = 25, times 1.1 for 10% profit = 27.5. At 2
// decimals this is shown with the Hungarian comma as "27,5".
TEST(ModifyPrices, StoresSettingsAndEveryNewPriceAfterYes) {
    PricesDb db("installed_hu");
    db.app().locale = NumberLocale::hungarian();
    // A round base for part 1, so the expected price in the grid is exact.
    db.Exec("UPDATE alkatreszek SET egysegarhuf=10000 WHERE azon=1");
    // The queued answer to the new-prices warning that OK raises; without Yes nothing is stored.
    db.ui().answers = {DialogAnswer::Yes};
    const bool stored = ModifyPrices(
        db.session(), Runner(
                          [](TfModifyPrices& form) {
                              form.cbCurrencyCode->setCurrentText("EUR");
                              // setCurrentText does not run the exit handler, so it is called by
                              // hand, as a user leaving the combo would.
                              form.cbCurrencyCodeExit();
                              Type(form.eCurrencyRate, "400", &TfModifyPrices::eCurrencyRateExit, form);
                              Type(form.eProfit, "10", &TfModifyPrices::eProfitExit, form);
                              Type(form.eDecimals, "2", &TfModifyPrices::eDecimalsExit, form);
                              EXPECT_EQ(Cell(form, kPart, 4), "27,5");
                          },
                          true));
    ASSERT_TRUE(stored);
    // Exactly one message: the Yes/No warning. Any refusal would have added a second.
    ASSERT_EQ(db.ui().messages.size(), 1u);
    EXPECT_EQ(db.ui().messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(db.ui().messages[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(db.ui().messages[0].text.toStdString(), ResStr("common", "swrnnewprices"));
    EXPECT_EQ(
        db.Scalar("SELECT penznem || '|' || tizedesjegyek || '|' || valutaertek || '|' || haszon || '|' || "
                  "DAILY_CURRENCY_RATE FROM info"),
        "EUR|2|400.0|10.0|F");
    EXPECT_EQ(db.Scalar("SELECT egysegar FROM alkatreszek WHERE azon=1"), "27.5");
    // Every part follows the formula (base / 400 * 1.1 at 2 decimals), none is left behind.
    EXPECT_EQ(
        db.Scalar("SELECT count(*) FROM alkatreszek WHERE abs(egysegar - round(egysegarhuf / 400.0 * 1.1 "
                  "+ 1e-9, 2)) > 0.001"),
        "0");
    // OK stamps the rate's validity anew, so it no longer holds the installed moment.
    EXPECT_NE(db.Scalar("SELECT CURRENCY_RATE_FROM FROM info"), "2024.03.01 08:00:00");
    // The in-memory info is updated along with the database, so later pricing sees the new
    // currency and decimals.
    EXPECT_EQ(db.app().info.CurrencyDecimals, 2);
    EXPECT_EQ(db.app().info.CurrencyCode, "EUR");
}

TEST(ModifyPrices, CancelOrNoLeaveEverythingUntouched) {
    // false cancels the dialog. true presses OK and then answers No to the question. Neither may
    // change a price or a setting.
    for (bool ok : {false, true}) {
        PricesDb db("installed_hu");
        const auto before = db.Prices();
        const std::string info = db.Scalar("SELECT penznem || valutaertek || haszon || tizedesjegyek || "
                                           "CURRENCY_RATE_FROM FROM info");
        db.ui().answers = {DialogAnswer::No};
        const bool stored = ModifyPrices(db.session(), Runner(
                                                           [](TfModifyPrices& form) {
                                                               form.cbCurrencyCode->setCurrentText("EUR");
                                                               Type(form.eCurrencyRate, "400",
                                                                    &TfModifyPrices::eCurrencyRateExit, form);
                                                           },
                                                           ok));
        EXPECT_FALSE(stored);
        // The warning is raised only by OK, so cancelling yields no message and OK with No yields
        // one.
        EXPECT_EQ(db.ui().messages.size(), ok ? 1u : 0u) << "the question comes only after OK";
        EXPECT_EQ(db.Prices(), before);
        EXPECT_EQ(db.Scalar("SELECT penznem || valutaertek || haszon || tizedesjegyek || CURRENCY_RATE_FROM "
                            "FROM info"),
                  info);
    }
}

// The number columns stay as wide as their texts: after an exit that lengthens every new price, the shown
// dialog's price column takes the longest of them.
TEST(ModifyPrices, ThePriceColumnFollowsItsTextsAfterAnExit) {
    // Maintenance mode, where column four of the grid is editable.
    PricesDb db("installed_ro");
    db.app().MaintenanceMode = true;
    int before = 0, after = 0, needed = 0;
    ModifyPrices(db.session(),
                 Runner(
                     [&](TfModifyPrices& form) {
                         // Shown for real, and events processed, so the header has laid-out
                         // section sizes to compare.
                         form.show();
                         QApplication::processEvents();
                         QHeaderView& header = *form.sgModify->horizontalHeader();
                         before = header.sectionSize(TfModifyPrices::colNewPrice);
                         // A huge profit lengthens every new price's text. The dialog is cancelled
                         // afterwards, so nothing is stored.
                         Type(form.eProfit, "99999999", &TfModifyPrices::eProfitExit, form);
                         QApplication::processEvents();
                         after = header.sectionSize(TfModifyPrices::colNewPrice);
                         // `needed` is the widest new-price text in the grid's own font. The
                         // column must be at least that wide after the exit.
                         const QFontMetrics metrics(form.sgModify->font());
                         for (int r = 0; r < form.sgModify->rowCount(); ++r)
                             needed = std::max(
                                 needed, metrics.horizontalAdvance(
                                             form.sgModify->item(r, TfModifyPrices::colNewPrice)->text()));
                         // Hidden again before the runner returns.
                         form.hide();
                     },
                     false));
    EXPECT_GT(after, before);
    EXPECT_GE(after, needed);
}

// Every confirmed OK stamps the rate's validity with the moment of the OK, also when its user changed
// nothing or only passed through a field; the settings and the prices stay as stored then.
TEST(ModifyPrices, EveryConfirmedOkStampsTheRatesValidity) {
    // Each case names what the user did before OK. An empty `work` means OK on the dialog as
    // loaded.
    const struct {
        const char* what;
        std::function<void(TfModifyPrices&)> work;
    } cases[] = {
        {"nothing touched", {}},
        {"through the rate field", [](TfModifyPrices& form) { form.eCurrencyRateExit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PricesDb db("installed_ro");
        db.app().locale = NumberLocale::hungarian();
        const auto before = db.Prices();
        const std::string settings = db.Scalar(
            "SELECT penznem || '/' || valutaertek || '/' || haszon || '/' || tizedesjegyek FROM info");
        // The installed stamp, in day.month.year form, which the OK must replace.
        ASSERT_EQ(db.Scalar("SELECT CURRENCY_RATE_FROM FROM info"), "01.03.2024 08:00:00");
        // A fixed clock on the test UI, so the new stamp can be checked for this exact moment.
        db.ui().clock = QDateTime(QDate(2025, 5, 6), QTime(14, 45, 10));
        db.ui().answers = {DialogAnswer::Yes};
        EXPECT_TRUE(ModifyPrices(db.session(), Runner(c.work, true)));
        const std::string stamp = db.Scalar("SELECT CURRENCY_RATE_FROM FROM info");
        // Only the year and the time are searched for, so the check does not pin the stamp's date
        // layout.
        EXPECT_NE(stamp.find("2025"), std::string::npos) << stamp;
        EXPECT_NE(stamp.find("14:45:10"), std::string::npos) << stamp;
        EXPECT_EQ(db.Scalar("SELECT penznem || '/' || valutaertek || '/' || haszon || '/' || tizedesjegyek "
                            "FROM info"),
                  settings);
        EXPECT_EQ(db.Prices(), before);
    }
}

TEST(ModifyPrices, DailyRateModeAsksTheConversionQuestion) {
    PricesDb db("installed_ro");
    // In daily-rate mode OK asks a different question, swrnvariblenewprices, instead of
    // swrnnewprices.
    db.app().info.DailyCurrencyRate = true;
    // OK with nothing edited. No answers are queued, so only the question's text is checked, not
    // what gets stored.
    ModifyPrices(db.session(), Runner({}, true));
    ASSERT_EQ(db.ui().messages.size(), 1u);
    EXPECT_EQ(db.ui().messages[0].text.toStdString(), ResStr("common", "swrnvariblenewprices"));
}

// With an empty catalogue ModifyPrices returns false before any dialog or message: `runs` stays 0.
TEST(ModifyPrices, NoPartsShowsNoDialog) {
    PricesDb db("installed_hu");
    db.Exec("DELETE FROM alkatreszek");
    int runs = 0;
    EXPECT_FALSE(ModifyPrices(db.session(), Runner({}, true, &runs)));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(db.ui().messages.empty());
}

TEST(ModifyPrices, ARateOfZeroTypedBeforeOkIsStoredAsOne) {
    PricesDb db("installed_ro");
    db.ui().answers = {DialogAnswer::Yes};
    ASSERT_TRUE(ModifyPrices(db.session(), Runner(
                                               [](TfModifyPrices& form) {
                                                   // Text only, no exit handler, so only the OK
                                                   // handling can catch the zero rate. It stores 1.0,
                                                   // and part 1's price becomes its base 5200 / 1 =
                                                   // 5200.0.
                                                   form.eCurrencyRate->setText(
                                                       "0"); // no exit event before OK
                                               },
                                               true)));
    EXPECT_EQ(db.Scalar("SELECT valutaertek FROM info"), "1.0");
    EXPECT_EQ(db.Scalar("SELECT egysegar FROM alkatreszek WHERE azon=1"), "5200.0");
}

TEST(ModifyPrices, HufOutsideMaintenanceStoresTheBasePricesRounded) {
    PricesDb db("installed_ro");
    db.Exec("UPDATE alkatreszek SET egysegarhuf=1234.56 WHERE azon=1");
    db.ui().answers = {DialogAnswer::Yes};
    ASSERT_TRUE(ModifyPrices(db.session(), Runner(
                                               [](TfModifyPrices& form) {
                                                   form.cbCurrencyCode->setCurrentText("HUF");
                                                   form.cbCurrencyCodeExit();
                                                   EXPECT_EQ(form.eCurrencyRate->text(), "1");
                                                   EXPECT_EQ(form.eProfit->text(), "0");
                                                   Type(form.eDecimals, "0", &TfModifyPrices::eDecimalsExit,
                                                        form);
                                               },
                                               true)));
    EXPECT_EQ(db.Scalar("SELECT penznem || '|' || valutaertek || '|' || haszon FROM info"), "HUF|1.0|0.0");
    EXPECT_EQ(db.Scalar("SELECT egysegar FROM alkatreszek WHERE azon=1"), "1235.0");
    // round with no digit count rounds to a whole number. Every part's price must equal its
    // rounded base.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM alkatreszek WHERE egysegar <> round(egysegarhuf + 1e-9)"), "0");
}

TEST(ModifyPrices, MaintainerTypesANewPriceInColumnFour) {
    for (bool maintenance : {false, true}) {
        PricesDb db("installed_hu");
        db.app().MaintenanceMode = maintenance;
        db.app().locale = NumberLocale::hungarian();
        db.ui().answers = {DialogAnswer::Yes};
        ASSERT_TRUE(ModifyPrices(
            db.session(),
            Runner(
                [&](TfModifyPrices& form) {
                    // Editing is judged by the grid's edit triggers: none outside maintenance
                    // mode.
                    const bool editable = form.sgModify->editTriggers() != QAbstractItemView::NoEditTriggers;
                    EXPECT_EQ(editable, maintenance);
                    for (int r = 0; r < form.sgModify->rowCount(); ++r) {
                        if (form.sgModify->item(r, 1)->text() != QString::fromUtf8(kPart))
                            continue;
                        // Column three, the original price, is never editable, in either mode.
                        EXPECT_FALSE(form.sgModify->item(r, 3)->flags() & Qt::ItemIsEditable);
                        // In maintenance mode 4321,126 is rounded to 2 decimals, giving 4321,13.
                        // Outside it, the stored 5200 comes back, with a no-break space as
                        // thousands separator.
                        form.sgModify->item(r, 4)->setText("4321,126");
                        // Outside maintenance mode the stored price
                        // stays and shows again.
                        EXPECT_EQ(form.sgModify->item(r, 4)->text(), maintenance ? "4321,13" : "5\u00A0200");
                    }
                },
                true)));
        EXPECT_EQ(db.Scalar("SELECT egysegar FROM alkatreszek WHERE azon=1"),
                  maintenance ? "4321.13" : "5200.0");
    }
}

// The profit and a unit price typed in maintenance: each bound itself is stored, a value beyond it is
// refused with its field named (the price by its part and column) and nothing is stored.
TEST(ModifyPrices, TheProfitAndATypedPriceTakeTheirBoundsAndNothingBeyond) {
    // Each case lists what is typed, the refusal expected and the info profit and part 1 price
    // that must be stored afterwards.
    struct Case {
        const char* what;
        const char* profit;  // typed into eProfit, or nullptr
        const char* price;   // typed as the new price of kPart, or nullptr
        const char* refusal; // the message, or nullptr when stored
        const char* stored;  // haszon | egysegar of kPart afterwards
    };
    // A typed price's field is named by its part and the column header, joined with " / ".
    const std::string priceCaption = std::string(kPart) + " / Unitprice";
    const std::string refusedPrice = "Invalid value in the field \"" + priceCaption +
                                     "\": \"10000000,01\". It must be from 0 to 10000000.";
    // The largest profit on base 5200: 5200 × (1 + 1000/100) = 57200. Every refused case keeps
    // profit 0 and price 5200.
    const Case cases[] = {
        {"the largest profit", "1000", nullptr, nullptr, "1000.0|57200.0"},
        {"a profit beyond it", "1000,01", nullptr,
         "Invalid value in the field \"Profit (%)\": \"1000,01\". It must be from 0 to 1000.", "0.0|5200.0"},
        {"a profit of 1 000 000 000", "1000000000", nullptr,
         "Invalid value in the field \"Profit (%)\": \"1000000000\". It must be from 0 to 1000.",
         "0.0|5200.0"},
        {"the largest price", nullptr, "10000000", nullptr, "0.0|10000000.0"},
        {"a price beyond it", nullptr, "10000000,01", refusedPrice.c_str(), "0.0|5200.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PricesDb db("installed_hu");
        db.app().MaintenanceMode = true;
        db.app().locale = NumberLocale::hungarian();
        db.ui().answers = {DialogAnswer::Yes};
        bool stillOpen = false;
        ModifyPrices(db.session(),
                     Runner(
                         [&](TfModifyPrices& form) {
                             if (c.profit)
                                 Type(form.eProfit, c.profit, &TfModifyPrices::eProfitExit, form);
                             for (int r = 0; c.price && r < form.sgModify->rowCount(); ++r)
                                 if (form.sgModify->item(r, 1)->text() == QString::fromUtf8(kPart))
                                     form.sgModify->item(r, 4)->setText(c.price);
                             // OK is clicked inside `work` so the result can be read. The runner
                             // gets false and does not click again.
                             form.bOK->click();
                             stillOpen = form.result() != QDialog::Accepted;
                         },
                         false));
        // A refusal keeps the dialog open; any stored case closes it as accepted.
        EXPECT_EQ(stillOpen, c.refusal != nullptr);
        if (c.refusal) {
            ASSERT_FALSE(db.ui().messages.empty());
            EXPECT_EQ(db.ui().messages.back().text.toStdString(), c.refusal);
        }
        // info has one row, so the cross join yields the profit next to part 1's price.
        EXPECT_EQ(db.Scalar("SELECT haszon || '|' || egysegar FROM info, alkatreszek WHERE azon=1"),
                  c.stored);
    }
}

// A rate that makes a unit price beyond the largest one (every profit that would is beyond its own bound)
// is refused with the part named; nothing is written and the dialog stays open.
TEST(ModifyPrices, AUnitPriceBeyondAnyAmountIsRefused) {
    PricesDb db("installed_ro");
    const auto before = db.Prices();
    db.ui().answers = {DialogAnswer::Yes};
    bool stillOpen = false;
    EXPECT_FALSE(ModifyPrices(db.session(), Runner(
                                                [&](TfModifyPrices& form) {
                                                    // At rate 0.0001 a base of 1000.01 gives 1000.01 /
                                                    // 0.0001 = 10,000,100, beyond the 10,000,000 cap.
                                                    Type(form.eCurrencyRate, "0.0001",
                                                         &TfModifyPrices::eCurrencyRateExit, form);
                                                    form.bOK->click();
                                                    stillOpen = form.result() != QDialog::Accepted;
                                                },
                                                false)));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(db.Prices(), before);
    EXPECT_EQ(db.Scalar("SELECT valutaertek FROM info"), "81.25");
    // Two messages, the refusal being the second. The rate is checked against the parts ordered by
    // id, so the first part above 1000 is named.
    ASSERT_EQ(db.ui().messages.size(), 2u);
    // 1 000.01 forints and more divide to more than 10 000 000 at the rate 0.0001.
    const std::string part =
        db.Scalar("SELECT nev FROM alkatreszek WHERE egysegarhuf > 1000 ORDER BY azon LIMIT 1");
    EXPECT_EQ(
        db.ui().messages[1].text.toStdString(),
        Format(ResStr("common", "serrpricenotusable"), {part, "10,000,000.00"}, NumberLocale::english()));
}

// The trigger aborts the update of part 300 partway through the price updates. Every earlier write
// must be rolled back with it.
TEST(StorePriceSettingsChange, AFailureOnAnyPartRollsEverythingBack) {
    PricesDb db("installed_hu");
    const auto before = db.Prices();
    db.Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON alkatreszek WHEN new.azon = 300 BEGIN SELECT RAISE(ABORT, "
        "'refused'); END");
    PriceSettingsChange change;
    // Shown is what the dialog loaded and Typed what the user changed. Here only the currency and
    // rate differ.
    change.Shown = LoadPriceSettings(db.ds().dsCom);
    change.Typed = change.Shown;
    change.Typed.Currency = "EUR";
    change.Typed.Rate = 392.45;
    EXPECT_THROW(StorePriceSettingsChange(db.ds().dsTrs, change, "now"), DatabaseError);
    EXPECT_EQ(db.Prices(), before);
    EXPECT_EQ(db.Scalar("SELECT penznem FROM info"), "HUF");
    // The failure stays visible to the error policy after the rollback.
    EXPECT_NE(db.ds().dsTrs.ReturnCode(), 0);
    EXPECT_NE(db.ds().dsTrs.ReturnCode(), 101);

    // A rate no price can be divided by is refused before anything is written.
    change.Typed.Rate = 0;
    // A zero rate is not thrown; it comes back as a refusal result naming the rate setting.
    const PriceSettingsSaveResult refused = StorePriceSettingsChange(db.ds().dsTrs, change, "now");
    EXPECT_EQ(refused.Refusal, PriceSettingsRefusal::SettingOutOfRange);
    EXPECT_EQ(refused.Setting, PriceSetting::Rate);
    // Still the installed HUF at rate 1.0, showing that the refusal came before any write.
    EXPECT_EQ(db.Scalar("SELECT valutaertek || penznem FROM info"), "1.0HUF");
    EXPECT_EQ(db.Prices(), before);
}

} // namespace
