// The batch's height dialog: its fixed captions, the snapping exits and what OK and Cancel leave.
#include "configurator/dialogs/TfReadSizeLimits.h"

#include "common/qt/FakeUiServices.h"

#include <gtest/gtest.h>

using namespace fluvora;

namespace {

// The default range is 5 to 12. Both heights read -1 until OK is pressed.
TEST(ReadSizeLimits, ShowsTheWarningAndTheDefaultRange) {
    const NumberLocale hu = NumberLocale::hungarian();
    FakeUiServices ui;
    TfReadSizeLimits form(hu, ui);
    EXPECT_EQ(form.objectName(), "fReadSizeLimits");
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Mérethatárok bekérése"));
    EXPECT_TRUE(form.mWarning->isReadOnly());
    EXPECT_EQ(form.mWarning->toPlainText(),
              QString::fromUtf8("Figyelem !\nA funkció törli az összes meglévő ajánlatot és kéményt !"));
    EXPECT_EQ(form.mWarning->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(form.lSizeLimits->text(),
              QString::fromUtf8("Kémények generálandók az alábbi mérethatárok között"));
    EXPECT_EQ(form.lSizeSeparator->text(), "-");
    EXPECT_EQ(form.eSizeFrom->text(), "5");
    EXPECT_EQ(form.eSizeTill->text(), "12");
    EXPECT_EQ(form.bOK->text(), QString::fromUtf8("&Rendben"));
    EXPECT_EQ(form.bCancel->text(), QString::fromUtf8("&Mégsem"));
    EXPECT_EQ(form.BatchHeightFrom(), -1);
    EXPECT_EQ(form.BatchHeightTill(), -1);
}

// Leaving an edit rounds up to the next third unless the value is already on one: 7,1 becomes
// 7,33, 7,34 becomes 7,67 and 7,68 becomes 8. Trailing zeros are dropped, as in "7,00" becoming
// "7". In the Hungarian locale "7.5" is unparsable, and that, a negative or an empty text all show
// "0".
TEST(ReadSizeLimits, LeavingAHeightSnapsItToThirds) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"7", "7"},    {"7,1", "7,33"}, {"7,34", "7,67"}, {"7,5", "7,67"},
                          {"7,68", "8"}, {"7,00", "7"},   {"007", "7"},     {"7.5", "0"},
                          {"-1", "0"},   {"abc", "0"},    {"", "0"},        {"29,99", "30"}};
    const NumberLocale hu = NumberLocale::hungarian();
    FakeUiServices ui;
    TfReadSizeLimits form(hu, ui);
    for (const Case& c : cases) {
        form.eSizeFrom->setText(QString::fromUtf8(c.typed));
        emit form.eSizeFrom->editingFinished(); // as leaving the edit does
        EXPECT_EQ(form.eSizeFrom->text().toStdString(), c.shown) << c.typed;
        form.eSizeTill->setText(QString::fromUtf8(c.typed));
        emit form.eSizeTill->editingFinished();
        EXPECT_EQ(form.eSizeTill->text().toStdString(), c.shown) << c.typed;
    }
    // A point locale snaps with its own separator.
    const NumberLocale en = NumberLocale::english();
    // The English locale reads "7.1" with its point separator and writes the snapped value as
    // "7.33".
    TfReadSizeLimits english(en, ui);
    english.eSizeTill->setText("7.1");
    english.eSizeTillExit();
    EXPECT_EQ(english.eSizeTill->text(), "7.33");
}

// OK does not snap either height. Each is read as an amount rounded to 2 decimals, so 12,678
// becomes 12.68.
TEST(ReadSizeLimits, OkTakesBothHeightsAsAmountsAndCancelTakesNothing) {
    const NumberLocale hu = NumberLocale::hungarian();
    FakeUiServices ui;
    TfReadSizeLimits form(hu, ui);
    form.eSizeFrom->setText("5,33");
    form.eSizeTill->setText("12,678"); // not left through its exit: taken as a 2-decimal amount
    form.bOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.BatchHeightFrom(), 5.33);
    EXPECT_DOUBLE_EQ(form.BatchHeightTill(), 12.68);

    // Cancel leaves both heights at -1, whatever was typed.
    TfReadSizeLimits cancelled(hu, ui);
    cancelled.eSizeFrom->setText("2");
    cancelled.bCancel->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.BatchHeightFrom(), -1);
    EXPECT_EQ(cancelled.BatchHeightTill(), -1);
}

} // namespace
