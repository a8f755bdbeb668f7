// The worksheet export of the chimney editor (Country=RO) through the real main window: the file lists the
// part rows the editor's summary was made from, at the editor's quantity and discount, in every mode and
// entry; a chimney with no part rows is refused, never written as a file of titles reported as exported.
#include "tests/app_flow/FlowRig.h"
#include "tests/output_worksheet/WorksheetTestSupport.h"

#include "common/core/NumberText.h"
#include "common/qt/CommonText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fluvora::test {
namespace {

const char* const kRomania = "Country=RO\nLanguage=None\n";
const char* const kRomaniaStockOrder = "Country=RO\nLanguage=None\nStorageOrder=I\n";

// What a worksheet lists: its data rows, the pieces in all, and the sum of pieces times price.
struct Listed {
    int rows = 0;
    long long pieces = 0;
    double value = 0;
};

Listed ListedIn(const std::string& file) {
    Listed listed;
    const auto cells = CellsOf(TempDir::read(file));
    for (int row = 1; cells.count({row, 0}) != 0; ++row) {
        const double pieces = StrToFloatDot(LabelText(cells.at({row, 1})));
        const auto price = cells.find({row, 2});
        ++listed.rows;
        listed.pieces += static_cast<long long>(pieces);
        if (price != cells.end() && price->second.type != 0x0201) // a BLANK price adds nothing
            listed.value += pieces * StrToFloatDot(LabelText(price->second));
    }
    return listed;
}

// The chimney's part rows that name a catalogue part (the rows the worksheet can list), their pieces times
// the chimney quantity `quantity`.
Listed RowsOfChimney(const FlowRig& rig, std::int32_t chimney, int quantity) {
    const std::string from = " FROM kemenyalkatreszei k JOIN alkatreszek a ON a.azon=k.alkatreszazon WHERE "
                             "k.ajanlatkemenyeazon=" +
                             std::to_string(chimney);
    Listed rows;
    rows.rows = std::stoi(rig.Scalar("SELECT count(*)" + from));
    rows.pieces = quantity * std::stoll(rig.Scalar("SELECT total(k.mennyiseg)" + from));
    return rows;
}

// The export button pressed with `file` chosen; the messages it showed.
QStringList Export(FlowRig& rig, TpOffersChimneys& p, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    rig.ui.messages.clear();
    rig.ui.saveFiles = {QString::fromStdString(file.string())};
    Click(p.bOCExcelExport);
    return rig.Messages();
}

// The export pressed and its success told (with the count of characters the code page lacks).
bool Exported(FlowRig& rig, TpOffersChimneys& p, const std::filesystem::path& file) {
    const QStringList shown = Export(rig, p, file);
    return shown.size() == 1 &&
           shown[0].startsWith(QString::fromStdString("Exporting chimney parts to \"" + file.string() +
                                                      "\" successfully completed.")) &&
           std::filesystem::exists(file);
}

// The file lists the working chimney's rows at the editor's quantity, and its value is the net the editor
// shows.
void ExpectThePricedRows(FlowRig& rig, TfMain& w, const std::filesystem::path& file, int quantity) {
    TpOffersChimneys& p = *w.pOffersChimneys;
    const Listed listed = ListedIn(file.string());
    const Listed working = RowsOfChimney(rig, w.State().program.WorkingChimneyId, quantity);
    EXPECT_GT(working.rows, 0);
    EXPECT_EQ(listed.rows, working.rows);
    EXPECT_EQ(listed.pieces, working.pieces);
    EXPECT_EQ(FormatDecimals(listed.value, w.State().info.CurrencyDecimals, w.State().locale),
              p.pOCNettoSum->text().toStdString());
}

// A saved chimney (8 m, 1 piece, 10 %) opened for editing: before any change the worksheet lists its own
// rows, whose figures the editor shows; after a height and quantity change and Price, the rows Price made at
// the new quantity, summing to the net shown, not the saved rows at the new quantity.
TEST(WorksheetOfThePricedChimney, AnEditedChimneyAfterAHeightChangeAndPrice) {
    FlowRig rig("installed_hu_userdata", kRomania);
    const std::filesystem::path file = rig.dir.file("parts.xls");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
        ASSERT_TRUE(p.bOCExcelExport->isEnabled());
        ASSERT_TRUE(Exported(rig, p, file)) << rig.MessagesLine();
        const Listed saved = RowsOfChimney(rig, 1, 1);
        EXPECT_EQ(ListedIn(file.string()).rows, saved.rows);
        EXPECT_EQ(ListedIn(file.string()).pieces, saved.pieces);

        TypeHeight(w, "11");
        TypeText(p.eOCQuantity, "5");
        Click(p.bOCPrice);
        ASSERT_TRUE(p.bOCExcelExport->isEnabled()) << rig.MessagesLine();
        ASSERT_TRUE(Exported(rig, p, file)) << rig.MessagesLine();
        ExpectThePricedRows(rig, w, file, 5);
        EXPECT_NE(ListedIn(file.string()).pieces, 5 * saved.pieces) << "the saved 8 m rows";
    }),
              0);
}

// Stock-order mode, a new chimney added to an offer: before Price there is nothing to list, and the export
// says so and writes nothing; after Price the file lists the rows Price made, right after a start and after
// another chimney of the offer was opened for editing and cancelled.
TEST(WorksheetOfThePricedChimney, ANewChimneyOfAnOfferAfterAStartAndAfterAnotherChimney) {
    FlowRig rig("installed_hu_userdata", kRomaniaStockOrder);
    const std::filesystem::path file = rig.dir.file("parts.xls");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        for (const bool afterAnother : {false, true}) {
            SCOPED_TRACE(afterAnother ? "after another chimney" : "after a start");
            if (afterAnother) {
                ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
                Click(p.bOCCancel);
            }
            ASSERT_TRUE(InsertChimneyInOffer(w, 1));
            // Enabled as the add mode opens, before anything was priced.
            ASSERT_TRUE(p.bOCExcelExport->isEnabled());
            EXPECT_EQ(Export(rig, p, file), QStringList{CommonText("serrworksheetnoparts")});
            EXPECT_FALSE(std::filesystem::exists(file));
            TypeHeight(w, "13");
            TypeText(p.eOCQuantity, "2");
            Click(p.bOCPrice);
            ASSERT_TRUE(p.bOCExcelExport->isEnabled()) << rig.MessagesLine();
            ASSERT_TRUE(Exported(rig, p, file)) << rig.MessagesLine();
            ExpectThePricedRows(rig, w, file, 2);
            rig.ui.answers = {DialogAnswer::No}; // the save question
            Click(p.bOCCancel);
        }
    }),
              0);
}

// Another copy stores other price settings (and the catalogue's prices with them) after this copy's Price:
// the export refuses with the takeover message and writes nothing, this copy holds the stored settings, and
// the button waits for the next Price, after which the file carries the stored decimals.
TEST(WorksheetOfThePricedChimney, AnotherCopysPriceSettingsAreTakenOverNotExportedPast) {
    const char* const toEuro = "UPDATE info SET penznem='EUR', tizedesjegyek=2, valutaertek=392.45; UPDATE "
                               "alkatreszek SET egysegar=round(egysegarhuf/392.45, 2)";
    const char* const toForint =
        "UPDATE info SET penznem='HUF', tizedesjegyek=0, valutaertek=1; UPDATE alkatreszek SET "
        "egysegar=egysegarhuf";
    const struct {
        const char* before;
        const char* other;
        const char* currency;
        int decimals;
    } cases[] = {{toForint, toEuro, "EUR", 2}, {toEuro, toForint, "HUF", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        FlowRig rig("installed_hu_userdata", kRomania);
        rig.Exec(c.before);
        const std::filesystem::path file = rig.dir.file("parts.xls");
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ClickType(w, "btnQRV");
            TypeHeight(w, "9");
            TypeText(p.eOCDiscount, "15");
            Click(p.bOCPrice);
            ASSERT_TRUE(p.bOCExcelExport->isEnabled()) << rig.MessagesLine();
            rig.Exec(c.other);
            EXPECT_EQ(Export(rig, p, file), QStringList{CommonText("serrpricesettingschanged")});
            EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_EQ(w.State().info.CurrencyCode, c.currency);
            EXPECT_EQ(w.State().info.CurrencyDecimals, c.decimals);
            EXPECT_FALSE(p.bOCExcelExport->isEnabled());

            Click(p.bOCPrice);
            ASSERT_TRUE(Exported(rig, p, file)) << rig.MessagesLine();
            ExpectThePricedRows(rig, w, file, 1);
        }),
                  0);
        // Each price at the stored decimals: whole at 0, some with cents at 2.
        const auto cells = CellsOf(TempDir::read(file.string()));
        bool cents = false;
        for (int row = 1; cells.count({row, 2}) != 0; ++row) {
            const std::string price = LabelText(cells.at({row, 2}));
            const std::size_t point = price.find('.');
            EXPECT_TRUE(point == std::string::npos || price.size() - point - 1 <= std::size_t(c.decimals))
                << price;
            cents = cents || point != std::string::npos;
        }
        EXPECT_EQ(cents, c.decimals > 0);
    }
}

} // namespace
} // namespace fluvora::test
