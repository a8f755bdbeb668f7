// The Price button's work on a two-flue chimney without widgets: name designation, request, Collect,
// answer parsing, the generation transaction with its catalogue lookups and inserts, the pricing queries and
// the summary. Its floor, measured in the same run: the same Collect call plus a bare transaction of
// prepared statements that deletes and inserts the same rows.
#include "bench/support/PartRowsFloor.h"
#include "bench/support/RunFolder.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "configurator/pricing/ChimneyCalculator.h"
#include "configurator/pricing/ChimneyNaming.h"
#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/CollectRequest.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace fluvora;

ChimneyRecord TwoFlueChimney() {
    ChimneyRecord r;
    for (FlueRecord& f : r.Flue) {
        f.TypeName = f.TypeCode = "QRV";
        f.Size = "14";
        f.Adapter90 = "1";
    }
    r.Flue[0].RainProtector = "EV";
    r.Ventilated = true;
    r.Height = "8,33";
    r.Quantity = "2";
    r.Discount = "5";
    r.PaletteQuantity = "1";
    r.PaletteUnitPrice = "4500";
    r.PackingUnitPrice = "1200";
    r.Name = "1. - Offer";
    return r;
}

// A copy of the installed HU fixture in the run's folder with the datasets pointed at it.
class Bench {
public:
    Bench() {
        RegisterCommonTexts(Resources());
        file_ = (bench::RunFolder() / "price.sdb").string();
        std::filesystem::copy_file(FLUVORA_FIXTURE_DB, file_,
                                   std::filesystem::copy_options::overwrite_existing);
        datasets.SetFileName(file_);
        info.VatPercent = 27;
        info.DatabaseCountry = "HU";
        info.CurrencyRate = 1;
        info.CurrencyCode = "HUF";
    }
    ~Bench() { std::filesystem::remove(file_); }
    const std::string& file() const { return file_; }
    PricingContext ctx() { return PricingContext{datasets, info, locale, false, -1}; }

    Datasets datasets;
    InfoSettings info;
    NumberLocale locale = NumberLocale::hungarian();

private:
    std::string file_;
};

void BM_PriceButton(benchmark::State& state) {
    Bench b;
    ZentropeCalculator calculator;
    ChimneyRecord record = TwoFlueChimney();
    for (auto _ : state) {
        record.Name = UpdateChimneyNameDesignation(record, NameOrigin::User).Name;
        const auto summary = PriceChimney(b.ctx(), -1, record, calculator, nullptr);
        if (!summary || summary->UnitPrice <= 0) {
            state.SkipWithError("the chimney was not priced");
            break;
        }
        benchmark::DoNotOptimize(summary->texts.pOCFullBruttoSum);
    }
}

void BM_CollectAndBareInserts(benchmark::State& state) {
    Bench b;
    ZentropeCalculator calculator;
    const ChimneyRecord record = TwoFlueChimney();
    // The rows the Price button writes, taken from one run of it.
    PriceChimney(b.ctx(), -1, record, calculator, nullptr);
    sqlite3* db = nullptr;
    sqlite3_open_v2(b.file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const std::vector<bench::PartRow> rows = bench::ReadPartRows(db, "ajanlatkemenyeazon=-1");
    {
        bench::BarePartRowWriter writer(
            db, "DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 AND modositva='F'");
        const std::string request = BuildCollectRequest(record, "HU", b.locale);
        for (auto _ : state) {
            benchmark::DoNotOptimize(calculator.Collect(request));
            if (!writer.Write(rows)) {
                state.SkipWithError("commit failed");
                break;
            }
        }
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_PriceButton)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectAndBareInserts)->Unit(benchmark::kMicrosecond);
