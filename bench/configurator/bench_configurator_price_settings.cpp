// Leaving a field of the price settings dialog (maintenance mode, the dialog shown): every part's new price
// recomputed and the grid's new prices shown again, the repaint and whatever the grid put off until then
// included. Its floor, in the same run: the work no exit can avoid, the new price texts (made beforehand)
// set on the existing items of the dialog's price column with the columns sized to their contents held,
// then the same repaint. At the Romanian catalogue's 338 parts and at 20,000 (the catalogue's parts
// repeated under numbered names). Goal: the field exit costs at most 1.5x the floor.
#include "bench/support/BenchMain.h"
#include "bench/support/RunFolder.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"
#include "common/qt/FakeUiServices.h"
#include "configurator/dialogs/ContentColumnsHeld.h"
#include "configurator/dialogs/TfModifyPrices.h"
#include "configurator/prices/PriceSettings.h"
#include "configurator/prices/PriceSettingsForm.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fluvora {
namespace {

struct Catalogue {
    PriceSettings settings;
    std::vector<PartPriceRow> parts;
};

// The Romanian catalogue as the dialog reads it, from a copy in the run's folder; with it the texts the
// dialog reads for its captions.
const Catalogue& RomanianCatalogue() {
    static const Catalogue catalogue = [] {
        RegisterCommonTexts(Resources());
        const std::filesystem::path file = bench::RunFolder() / "price_settings.sdb";
        std::filesystem::copy_file(FLUVORA_FIXTURE_DB, file);
        Dataset ds("dsCom");
        ds.SetFileName(file.string());
        Catalogue c;
        c.settings = LoadPriceSettings(ds);
        c.parts = LoadPartPrices(ds, c.settings.Decimals);
        return c;
    }();
    return catalogue;
}

// `count` parts: the catalogue's, then its parts again under numbered names and keys.
std::vector<PartPriceRow> Parts(std::size_t count) {
    const std::vector<PartPriceRow>& catalogue = RomanianCatalogue().parts;
    std::vector<PartPriceRow> parts;
    parts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        PartPriceRow row = catalogue[i % catalogue.size()];
        if (i >= catalogue.size()) {
            row.Id = static_cast<std::int32_t>(i + 1);
            row.Name += " " + std::to_string(i / catalogue.size());
        }
        parts.push_back(std::move(row));
    }
    return parts;
}

// The dialog over `count` parts, in maintenance mode, shown and settled.
struct Dialog {
    explicit Dialog(std::size_t count)
        : form(PriceSettingsForm(RomanianCatalogue().settings, Parts(count), true, NumberLocale::hungarian()),
               {}, ui) {
        form.show();
        QApplication::processEvents();
    }
    FakeUiServices ui;
    TfModifyPrices form;
};

// Two profits in turn, so every exit changes every new price.
const char* Profit(std::int64_t i) {
    return i % 2 == 0 ? "7,5" : "12";
}

void BM_FieldExit(benchmark::State& state) {
    Dialog dialog(static_cast<std::size_t>(state.range(0)));
    std::int64_t i = 0;
    for (auto _ : state) {
        dialog.form.eProfit->setText(QString::fromLatin1(Profit(i++)));
        dialog.form.eProfitExit();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FieldExit)->Arg(338)->Arg(20000)->Unit(benchmark::kMillisecond);

// The texts of the price column after an exit with each of the two profits, read from the dialog's grid,
// then set in turn on the same items as the exit sets them: signals blocked, the columns held.
void BM_PriceColumnFloor(benchmark::State& state) {
    Dialog dialog(static_cast<std::size_t>(state.range(0)));
    QTableWidget& grid = *dialog.form.sgModify;
    std::vector<QString> texts[2];
    for (std::int64_t p = 0; p < 2; ++p) {
        dialog.form.eProfit->setText(QString::fromLatin1(Profit(p)));
        dialog.form.eProfitExit();
        for (int r = 0; r < grid.rowCount(); ++r)
            texts[p].push_back(grid.item(r, TfModifyPrices::colNewPrice)->text());
    }
    QApplication::processEvents();
    std::int64_t i = 0;
    for (auto _ : state) {
        const std::vector<QString>& shown = texts[i++ % 2];
        {
            const QSignalBlocker blocker(grid);
            const ContentColumnsHeld held(*grid.horizontalHeader());
            for (int r = 0; r < grid.rowCount(); ++r)
                grid.item(r, TfModifyPrices::colNewPrice)->setText(shown[static_cast<std::size_t>(r)]);
        }
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PriceColumnFloor)->Arg(338)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fluvora
