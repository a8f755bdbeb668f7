// Leaving a field of the price settings dialog (maintenance mode, the dialog shown): every part's new price
// recomputed and the grid's new prices shown again, the repaint and whatever the grid put off until then
// included. Its floor, in the same run: filling a grid of the same class, set up and shown as the dialog's,
// with the same texts, from empty. At the Romanian catalogue's 338 parts and at 20,000 (the catalogue's
// parts repeated under numbered names). Goal: the field exit costs at most 1.5x the fill.
#include "bench/support/BenchMain.h"
#include "bench/support/RunFolder.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"
#include "common/qt/FakeUiServices.h"
#include "configurator/dialogs/TfModifyPrices.h"
#include "configurator/prices/PriceSettings.h"
#include "configurator/prices/PriceSettingsForm.h"

#include <QApplication>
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

// The texts the dialog's grid shows after an exit, row by row, and a grid of the same class set up and
// shown as the dialog's (a dialog's own grid, emptied).
void BM_BareFill(benchmark::State& state) {
    Dialog dialog(static_cast<std::size_t>(state.range(0)));
    dialog.form.eProfit->setText(QString::fromLatin1(Profit(0)));
    dialog.form.eProfitExit();
    QTableWidget& grid = *dialog.form.sgModify;
    const int rows = grid.rowCount();
    const int columns = grid.columnCount();
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(rows * columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            texts.push_back(grid.item(r, c)->text());
    for (auto _ : state) {
        state.PauseTiming();
        grid.setRowCount(0);
        QApplication::processEvents();
        state.ResumeTiming();
        grid.setRowCount(rows);
        std::size_t t = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid.setItem(r, c, new QTableWidgetItem(texts[t++]));
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareFill)->Arg(338)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fluvora
